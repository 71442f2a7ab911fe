/*
 * Runs the gear, the two toggles and the fade of the panel. The first frame subscribes the presses
 * and then applies the stored settings; after that, a toggle press flips its stored value and
 * swaps the icon. Gear presses and hiding the gear both end in the OpenClose routine, which
 * replaces any fade still running. Without save data the toggles do nothing, while the gear still
 * opens and closes the panel.
 */
#include "game/ui/settings_ui.h"

#include "engine/core/time.h"
#include "game/core/extensions.h"
#include "game/core/save_load_system.h"
#include "game/feel/taptic.h"

namespace {

void ShowSprite(engine::UiImage* image, const engine::Sprite& sprite) {
  if (image) image->sprite = sprite;
}

// Looks up the image on the button's own scene object; an unset button gives null, which SetAlphas
// skips.
engine::Graphic* ImageOf(const engine::Button* button) {
  return button ? button->Owner().GetComponent<engine::UiImage>() : nullptr;
}

}  // namespace

void SettingsUI::OnFirstFrame() {
  if (engine::UiImage* gear = settings.Get())
    if (engine::Button* button = gear->Owner().GetComponent<engine::Button>())
      gearConnection = button->onClick.Subscribe([this] { OnClickOnSettings(); });
  if (engine::Button* button = soundButton.Get())
    soundConnection = button->onClick.Subscribe([this] { OnSoundClick(); });
  if (engine::Button* button = vibrationButton.Get())
    vibrationConnection = button->onClick.Subscribe([this] { OnVibrationClick(); });
  Init();
}

// The three press handlers capture this, so their connections must not outlast the component.
void SettingsUI::OnDestroy() {
  gearConnection.Reset();
  soundConnection.Reset();
  vibrationConnection.Reset();
  storedVibrationConnection.Reset();
}

void SettingsUI::Init() {
  if (!SaveLoadSystem::Instance()) return;  // no save data: icons and haptics keep their defaults
  SettingsData& stored = SLS::Data().Settings;
  ShowSprite(sound.Get(), stored.SoundEnabled.Value() ? soundOn : soundOff);
  ShowSprite(vibration.Get(), stored.VibrationEnabled.Value() ? vibrationOn : vibrationOff);
  // Set directly, so the switch is already right before any change is reported.
  Taptic::tapticOn = stored.VibrationEnabled.Value();
  // Whoever changes the stored setting later, the toggle or any other writer, the switch follows it.
  storedVibrationConnection = stored.VibrationEnabled.OnValueChanged.Subscribe([](bool on) { Taptic::tapticOn = on; });
}

void SettingsUI::ShowSettingsButton() {
  if (engine::UiImage* gear = settings.Get()) gear->Owner().SetActive(true);
}

void SettingsUI::HideSettingsButton() {
  if (engine::UiImage* gear = settings.Get()) gear->Owner().SetActive(false);
  // A fade left running would write the same five alphas as the new one.
  StopAllRoutines();
  StartRoutine(OpenClose(false));
}

void SettingsUI::OnClickOnSettings() {
  // A press during a fade reverses it, but the new fade starts from its own end value, not from
  // the alpha shown.
  settingsOpened = !settingsOpened;
  StopAllRoutines();
  StartRoutine(OpenClose(settingsOpened));
}

void SettingsUI::OnSoundClick() {
  if (!SaveLoadSystem::Instance()) return;
  StoredValue<bool>& stored = SLS::Data().Settings.SoundEnabled;
  const bool on = !stored.Value();
  stored.SetValue(on);
  ShowSprite(sound.Get(), on ? soundOn : soundOff);
}

void SettingsUI::OnVibrationClick() {
  if (!SaveLoadSystem::Instance()) return;
  StoredValue<bool>& stored = SLS::Data().Settings.VibrationEnabled;
  const bool on = !stored.Value();
  stored.SetValue(on);
  ShowSprite(vibration.Get(), on ? vibrationOn : vibrationOff);
  Taptic::tapticOn = on;
}

void SettingsUI::SetAlphas(float alpha) {
  for (engine::Graphic* image :
       {static_cast<engine::Graphic*>(sound.Get()), static_cast<engine::Graphic*>(vibration.Get()),
        ImageOf(soundButton.Get()), ImageOf(vibrationButton.Get()), static_cast<engine::Graphic*>(underlayImage.Get())})
    if (image) image->color = Extensions::WithAlpha(image->color, alpha);
}

void SettingsUI::SetPanelActive(bool active) {
  if (engine::SceneObject* panel = panelObject.Get()) panel->SetActive(active);
  if (engine::Button* button = vibrationButton.Get()) button->Owner().SetActive(active);
}

engine::Routine SettingsUI::OpenClose(bool open) {
  const float duration = 0.2f;
  float t = 0;
  // The panel must be active before the fade in and stay active until the fade out ends, or the
  // fade would not be seen.
  if (open) SetPanelActive(true);
  // With frames of 0.08 s, opening writes alpha 0.4, 0.8 and 1.2, then exactly 1 a frame later.
  while (t < duration) {
    t += engine::Time::deltaTime;
    // Not clamped: the last pass may overshoot a little before the exact value below.
    SetAlphas(open ? t / duration : 1 - t / duration);
    co_await engine::NextFrame();
  }
  SetAlphas(open ? 1.0f : 0.0f);
  if (!open) SetPanelActive(false);
}
