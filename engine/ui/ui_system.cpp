/*
 * Flattens the canvas trees into one list of elements, back to front, and reads it both ways:
 * forwards to draw, backwards to find what a pointer hits. A press looks up the objects that will
 * answer it and keeps them in pointers_ until the release. Moves in between only store a position,
 * which becomes at most one drag callback after the frame's events. Handlers can change the scene,
 * so target objects are held as Refs across their calls.
 */
#include "engine/ui/ui_system.h"

#include <algorithm>

#include "engine/core/input.h"
#include "engine/core/scene_object.h"
#include "engine/render/enabled_list.h"
#include "engine/render/render_system.h"
#include "engine/render/screen_canvas.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/graphic.h"
#include "engine/ui/pointer_events.h"
#include "engine/ui/rect_transform.h"

namespace engine {
namespace {

constexpr int kMouse = -1;

// alpha and blocks are passed by value, so a group affects its own object and what lies below it
// but not its siblings. Groups of alpha 0.5 and 0.4, one inside the other, give 0.2 to the inner
// one's graphics.
void Walk(const SceneObject& object, const UiPlacement& placement, float alpha, bool blocks,
          std::vector<UiSystem::Element>& out) {
  if (!object.ActiveInHierarchy() || object.IsDestroyPending()) return;
  for (const CanvasGroup* group : object.GetComponents<CanvasGroup>()) {
    if (!group->IsEnabled()) continue;
    alpha *= group->alpha;
    // Once off it stays off: a group further down cannot turn pointers back on for its part.
    blocks = blocks && group->blocksRaycasts;
  }
  const float scale = std::fabs(placement.scale.y);
  for (Graphic* graphic : object.GetComponents<Graphic>())
    if (graphic->IsEnabled())
      out.push_back({graphic, placement.Pixels(), alpha, scale, blocks && graphic->raycastTarget});
  for (const Transform* child : object.GetTransform().Children()) {
    // A child without a RectTransform hands its parent's placement on to its own children
    // unchanged.
    const RectTransform* rect = child->Owner().GetComponent<RectTransform>();
    Walk(child->Owner(), rect ? rect->PlaceIn(placement) : placement, alpha, blocks, out);
  }
}

template <class Handler>
bool HasHandler(const SceneObject& object) {
  for (const auto& component : object.Components())
    if (ComponentCast<Handler>(component.get()) && component->IsActiveAndEnabled()) return true;
  return false;
}

// The first object from `start` up its parents with an active handler of the kind.
template <class Handler>
SceneObject* FindHandler(SceneObject* start) {
  for (Transform* t = start ? &start->GetTransform() : nullptr; t; t = t->Parent())
    if (HasHandler<Handler>(t->Owner())) return &t->Owner();
  return nullptr;
}

// Calls every active handler of the kind on the object. Handlers may switch each other off or
// destroy things; each is asked again just before its call.
template <class Handler, class Call>
void Send(const Ref<SceneObject>& target, Call&& call) {
  SceneObject* object = target.Get();
  if (!object) return;
  // Gathered before the first call, so that handlers may add or remove components. Inactive ones
  // are included: one that an earlier handler switches on is still called.
  std::vector<Ref<Component>> handlers;
  for (const auto& component : object->Components())
    if (ComponentCast<Handler>(component.get())) handlers.emplace_back(component.get());
  for (const Ref<Component>& handler : handlers) {
    Component* component = handler.Get();
    if (component && component->IsActiveAndEnabled() && !component->IsDestroyPending())
      call(*ComponentCast<Handler>(component));
  }
}

}  // namespace

UiSystem& UiSystem::Install(Runtime& runtime) {
  if (UiSystem* existing = runtime.FindSystem<UiSystem>()) return *existing;
  return static_cast<UiSystem&>(runtime.AdoptSystem(std::make_unique<UiSystem>(runtime)));
}

const std::vector<Canvas*>& UiSystem::RootCanvases() const {
  canvasesNow_.clear();
  for (const Canvas* canvas : EnabledList<Canvas>::All())
    if (&canvas->Owner().GetRuntime() == &runtime_ && !canvas->Owner().IsDestroyPending())
      canvasesNow_.push_back(canvas->Id());
  std::sort(canvasesNow_.begin(), canvasesNow_.end());
  // Which canvas is a root, and the creation order, hold while no canvas comes, goes or moves in
  // the hierarchy; each root found is checked to be still there, on, and not being destroyed.
  bool same = rootsFound_ && canvasesNow_ == canvasesSeen_ && Transform::ReparentCount() == reparentsSeen_;
  // The id is resolved first: for a destroyed canvas it no longer gives the stored pointer, and
  // the && stops before that pointer is followed.
  for (size_t i = 0; same && i < roots_.size(); ++i)
    same = Object::Resolve(rootIds_[i]) == roots_[i] && roots_[i]->IsActiveAndEnabled() &&
           !roots_[i]->Owner().IsDestroyPending();
  if (same) return roots_;
  roots_.clear();
  rootIds_.clear();
  for (Canvas* canvas : runtime_.FindObjectsOfType<Canvas>()) {
    if (canvas->IsEnabled() && RootCanvasOf(canvas->Owner()) == canvas) {
      roots_.push_back(canvas);
      rootIds_.push_back(canvas->Id());
    }
  }
  canvasesSeen_.swap(canvasesNow_);
  reparentsSeen_ = Transform::ReparentCount();
  rootsFound_ = true;
  return roots_;
}

std::vector<UiSystem::Element> UiSystem::Elements() const {
  // A copy, since sorting the cached list itself would lose the creation order that later calls
  // rely on.
  std::vector<Canvas*> roots = RootCanvases();
  // Stable, so equal orders keep creation order: canvases A, B, C with orders 1, 0, 1 come out as
  // B, A, C.
  std::stable_sort(roots.begin(), roots.end(),
                   [](const Canvas* a, const Canvas* b) { return a->sortingOrder < b->sortingOrder; });
  std::vector<Element> elements;
  for (const Canvas* canvas : roots)
    Walk(canvas->Owner(), RectTransform::PlacementOf(canvas->Owner()), 1, true, elements);
  return elements;
}

SceneObject* UiSystem::HitObject(const Vector2& pixels) const {
  Graphic* hit = Raycast(pixels);
  return hit ? &hit->Owner() : nullptr;
}

// Builds the element list anew on each call. An element that takes no pointers is passed over, so
// the one beneath it can be hit.
Graphic* UiSystem::Raycast(const Vector2& pixels) const {
  const std::vector<Element> elements = Elements();
  for (auto it = elements.rbegin(); it != elements.rend(); ++it)
    if (it->takesPointers && it->pixels.Contains(pixels)) return it->graphic;
  return nullptr;
}

void UiSystem::Draw(ScreenCanvas& canvas) const {
  for (const Element& element : Elements()) element.graphic->Draw(canvas, element.pixels, element.alpha, element.scale);
}

void UiSystem::Render() {
  if (RenderSystem* renderer = runtime_.FindSystem<RenderSystem>()) Draw(renderer->Canvas());
}

void UiSystem::SetSelected(SceneObject* object) {
  if (object == selected_.Get()) return;
  const Ref<SceneObject> previous = selected_;
  // Changed before the handlers run, so that one asking Selected() gets the new object.
  selected_ = Ref<SceneObject>(object);
  Send<ISelectHandler>(previous, [](ISelectHandler& handler) { handler.OnDeselect(); });
  Send<ISelectHandler>(selected_, [](ISelectHandler& handler) { handler.OnSelect(); });
}

bool UiSystem::IsPointerOnUi(int pointerId) const {
  const auto it = pointers_.find(pointerId);
  return it != pointers_.end() && it->second.onUi;
}

void UiSystem::DispatchUi() {
  for (const InputEvent& event : Input::FrameEvents()) {
    switch (event.type) {
      case InputEvent::Type::PointerDown:
        if (event.button == 0) Press(kMouse, event.position);
        break;
      // Without a press there is no entry, so plain hovering is ignored.
      case InputEvent::Type::PointerMove:
        if (auto it = pointers_.find(kMouse); it != pointers_.end()) it->second.position = event.position;
        break;
      case InputEvent::Type::PointerUp:
        if (event.button == 0) Release(kMouse, event.position);
        break;
      case InputEvent::Type::TouchDown: Press(event.button, event.position); break;
      case InputEvent::Type::TouchMove:
        if (auto it = pointers_.find(event.button); it != pointers_.end()) it->second.position = event.position;
        break;
      case InputEvent::Type::TouchUp: Release(event.button, event.position); break;
      case InputEvent::Type::KeyDown:
      case InputEvent::Type::KeyUp: break;
    }
  }
  // One drag callback per pointer and frame, with all of the frame's movement.
  for (auto& [id, pointer] : pointers_) Drag(id, pointer);
}

void UiSystem::Press(int id, const Vector2& position) {
  // A down without the up of the last one (a lost event): that press ends first.
  if (auto it = pointers_.find(id); it != pointers_.end()) Release(id, it->second.position);
  SceneObject* hitObject = HitObject(position);
  Pointer& pointer = pointers_[id];
  pointer.pressPosition = pointer.position = pointer.lastDrag = position;
  pointer.onUi = hitObject != nullptr;
  // Each kind is searched for separately, so a press on a button inside a draggable panel can
  // click the one and drag the other. Over no element all four stay empty, but the entry is still
  // kept, with onUi false.
  pointer.down = Ref<SceneObject>(FindHandler<IPointerDownHandler>(hitObject));
  pointer.up = Ref<SceneObject>(FindHandler<IPointerUpHandler>(hitObject));
  pointer.click = Ref<SceneObject>(FindHandler<IPointerClickHandler>(hitObject));
  pointer.drag = Ref<SceneObject>(FindHandler<IDragHandler>(hitObject));
  // A press where no select handler is found clears the selection.
  SetSelected(FindHandler<ISelectHandler>(hitObject));
  PointerEventData data{id, position, position, {0, 0}, false};
  Send<IPointerDownHandler>(pointer.down, [&](IPointerDownHandler& handler) { handler.OnPointerDown(data); });
}

void UiSystem::Drag(int id, Pointer& pointer) {
  if (!pointer.drag || pointer.position == pointer.lastDrag) return;
  // Measured from the press, and only until dragging starts. With the threshold at 10, a move of 6
  // reports nothing and leaves lastDrag alone; 6 more the same way give a first callback with a
  // delta of 12, so no movement is lost.
  if (!pointer.dragging && glm::length(pointer.position - pointer.pressPosition) < dragThreshold) return;
  pointer.dragging = true;
  PointerEventData data{id, pointer.position, pointer.pressPosition, pointer.position - pointer.lastDrag, true};
  pointer.lastDrag = pointer.position;
  Send<IDragHandler>(pointer.drag, [&](IDragHandler& handler) { handler.OnDrag(data); });
}

void UiSystem::Release(int id, const Vector2& position) {
  auto it = pointers_.find(id);
  if (it == pointers_.end()) return;
  it->second.position = position;
  // Movement not yet reported goes out now, because the entry is gone before DispatchUi reaches
  // its own drag loop.
  Drag(id, it->second);
  // The pointer is done before the handlers run, so that one of them may press anew.
  const Pointer pointer = it->second;
  pointers_.erase(it);
  PointerEventData data{id, position, pointer.pressPosition, {0, 0}, pointer.dragging};
  // Goes to the object found at the press, wherever the pointer is now. A drag does not rule out
  // the click that follows; handlers are told of it in the data.
  Send<IPointerUpHandler>(pointer.up, [&](IPointerUpHandler& handler) { handler.OnPointerUp(data); });
  // A click needs the release over the element that was pressed (after the up handlers ran).
  if (pointer.click && FindHandler<IPointerClickHandler>(HitObject(position)) == pointer.click.Get())
    Send<IPointerClickHandler>(pointer.click, [&](IPointerClickHandler& handler) { handler.OnPointerClick(data); });
}

}  // namespace engine
