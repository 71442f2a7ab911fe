// SettingsUI: the gear button and its small panel with the sound and vibration toggles. Both settings
// live in the save data; the panel shows them with on/off icons, and the vibration setting drives the
// haptics switch from the panel's first frame on. The panel opens and closes with a 0.2 s fade of its
// five images.
#pragma once

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/ref.h"
#include "engine/core/routine.h"
#include "engine/core/scene_object.h"
#include "engine/render/texture.h"
#include "engine/ui/button.h"
#include "engine/ui/ui_image.h"

class SettingsUI : public engine::Component {
 public:
  /// Icons of each setting when on and off.
  engine::Sprite soundOn, soundOff, vibrationOn, vibrationOff;
  engine::Ref<engine::Button> soundButton;
  /// Its scene object is on while the panel is open or opening.
  engine::Ref<engine::Button> vibrationButton;
  /// The panel's backdrop.
  engine::Ref<engine::UiImage> underlayImage;
  /// The gear button, shown and hidden.
  engine::Ref<engine::UiImage> settings;
  /// Show the icons of the two settings.
  engine::Ref<engine::UiImage> sound;
  engine::Ref<engine::UiImage> vibration;
  /// Optional: the object holding the panel, switched with the vibration toggle's object, so that the
  /// closed panel's backdrop and toggles take no touch.
  engine::Ref<engine::SceneObject> panelObject;

  /// Icons from the stored settings, and the haptics switch from the stored vibration setting.
  void Init();
  void ShowSettingsButton();
  /// Hides the gear and fades the panel out; the open/closed state of the gear stays as it was.
  void HideSettingsButton();
  /// The gear's press: flips the open state and fades the panel that way from its beginning.
  void OnClickOnSettings();
  /// The sound toggle's press: stores the flipped setting and shows its icon.
  void OnSoundClick();
  /// The vibration toggle's press: stores the flipped setting, shows its icon, switches haptics.
  void OnVibrationClick();

  /// Whether the last gear press opened the panel.
  bool SettingsOpened() const { return settingsOpened; }

  template <class F>
  void DeclareFields(F& f) {
    engine::DeclareSpriteField(f, "soundOn", soundOn, *this);
    engine::DeclareSpriteField(f, "soundOff", soundOff, *this);
    engine::DeclareSpriteField(f, "vibrationOn", vibrationOn, *this);
    engine::DeclareSpriteField(f, "vibrationOff", vibrationOff, *this);
    f("soundButton", soundButton);
    f("vibrationButton", vibrationButton);
    f("underlayImage", underlayImage);
    f("settings", settings);
    f("sound", sound);
    f("vibration", vibration);
    f("panelObject", panelObject);
  }

 protected:
  /// Subscribes the press handlers to the gear and the toggles, then Init().
  void OnFirstFrame() override;
  void OnDestroy() override;

 private:
  engine::Routine OpenClose(bool open);
  /// The five images' alpha, in the fade's order.
  void SetAlphas(float alpha);
  void SetPanelActive(bool active);

  bool settingsOpened = false;
  engine::Connection gearConnection, soundConnection, vibrationConnection, storedVibrationConnection;
};
