/*
 * Turns one share of the group into marker colours and a bar value. InitStageBar numbers the row
 * and ends at share 0, so a caller that wants another share sets it afterwards. Reset and EndStage
 * recolour markers only and leave the bar as it was.
 */
#include "game/ui/stage_progress.h"

#include <string>

#include "engine/core/log.h"
#include "engine/core/text.h"

Stage* StageProgress::At(int index) const {
  if (index < 0 || index >= static_cast<int>(stages.size())) return nullptr;
  return stages[static_cast<size_t>(index)].Get();
}

void StageProgress::InitStageBar(int _startValueCounting) {
  startValueCounting = _startValueCounting;
  engine::Log::Debug("StageProgress startValueCounting = " + std::to_string(_startValueCounting));
  int number = _startValueCounting;
  for (const engine::Ref<Stage>& stage : stages) {
    if (Stage* marker = stage.Get()) marker->SetStageText(std::to_string(number));
    // Counts past an empty reference too, so a marker's number follows from its position.
    ++number;
  }
  CallSetStageByValue(0);
}

void StageProgress::CallSetStageByValue(float _coeff) {
  // Cleared first, so a share lower than the last one leaves no later marker done.
  for (const engine::Ref<Stage>& stage : stages)
    if (Stage* marker = stage.Get()) marker->Inactive();
  // With 5 markers a share of 0.5 gives 2.5, cut to 2: markers 0 and 1 are done and marker 2 is in
  // progress.
  const int index = static_cast<int>(_coeff * static_cast<float>(stages.size()));
  LvlProgressBar* bar = currentProgressBar.Get();
  if (bar) bar->SetProgressBarValue(_coeff);
  engine::Log::Debug("StageProgress targetDiscreteIndex = " + std::to_string(index) +
                     " _coeff = " + engine::FormatFloat(_coeff) +
                     " currentProgressBar = " + (bar ? bar->Owner().Name() : std::string("none")));
  for (int i = 0; i < index; ++i)
    if (Stage* marker = At(i)) marker->Done();
  // A share of 1 or more (or an empty row) has no marker in progress.
  if (Stage* current = At(index)) current->InProgress();
}

void StageProgress::ToHideStageContainer(bool _isHide) {
  if (engine::SceneObject* container = toHideObject.Get()) container->SetActive(!_isHide);
}

void StageProgress::Reset() {
  for (const engine::Ref<Stage>& stage : stages)
    if (Stage* marker = stage.Get()) marker->Inactive();
  if (Stage* first = At(0)) first->InProgress();
}

void StageProgress::EndStage(int stage) {
  if (Stage* done = At(stage - 1)) done->Done();
  if (Stage* next = At(stage)) next->InProgress();
}
