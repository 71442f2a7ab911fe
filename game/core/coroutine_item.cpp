/*
 * Starting asks the stored factory for a fresh routine, runs it on the host and keeps the handle
 * that stopping later uses.
 */
#include "game/core/coroutine_item.h"

#include <utility>

CoroutineItem::CoroutineItem(engine::Component* host_, RoutineFactory routine_, bool start)
    : host(host_), routine(std::move(routine_)) {
  if (start) Start();
}

// The copy's handle stays empty, so stopping it cannot touch the original's routine.
CoroutineItem::CoroutineItem(const CoroutineItem& other) : host(other.host), routine(other.routine) {}

void CoroutineItem::Start() {
  engine::Component* target = host.Get();
  if (!target || !routine) return;
  coroutine = target->StartRoutine(routine());
}

void CoroutineItem::Stop() {
  if (coroutine.IsEmpty()) return;
  if (engine::Component* target = host.Get()) target->StopRoutine(coroutine);
}
