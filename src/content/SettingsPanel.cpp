// The settings panel as content: two rows (music, effects), each a caption, a round switch with the
// sound picture and a volume slider, over the page it was opened from; its Close is the way back.
#include "content/SettingsPanel.h"

#include <string>

#include "content/PagePanels.h"
#include "content/SpriteNames.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "ui/AudioAssistant.h"
#include "ui/ButtonSound.h"
#include "ui/SoundSettings.h"
#include "ui/UIAssistant.h"

namespace {
// The switch takes 72 of the 380 units at the left edge and the slider 240 at the right, which
// leaves 68 between them. A wider track or switch eats into that gap.
constexpr float rowWidth = 380;
constexpr float switchSize = 72;
constexpr Vector2 sliderSize{240, 22};
constexpr float knobSize = 40;
const Color trackColour{0.25f, 0.22f, 0.40f, 1};

// Hands back two things: the button's object as the result and its picture through `icon`. No
// click listener is added here, since the action depends on the view and on the row's kind, which
// Row knows.
GameObject* Switch(GameObject* row, Image*& icon) {
  GameObject* go = PanelNode(row, "Switch", {0, 0.5f}, {switchSize / 2, -4}, {switchSize, switchSize});
  go->AddComponent<Image>(SpriteNames::buttonSmall)->color = PanelColour::secondButton;
  go->AddComponent<Button>();
  go->AddComponent<ButtonSound>();
  icon = AddPicture(PanelNode(go, "Icon", {0.5f, 0.5f}, {0, 3}, {switchSize * 0.6f, switchSize * 0.6f}),
                    SpriteNames::iconSoundOn);
  return go;
}

// A horizontal slider from 0 to 1 with a fill and a knob; the whole track takes the drag.
Slider* VolumeSlider(GameObject* row) {
  GameObject* track = PanelNode(row, "Volume", {1, 0.5f}, {-sliderSize.x / 2, -18}, sliderSize);
  track->AddComponent<Image>(SpriteNames::scoreBar)->color = trackColour;
  GameObject* fill = PanelFill(track, "Fill");
  // The fill stretches along the track, so its picture gives up its own proportions.
  AddPicture(fill, SpriteNames::scoreBarFill)->preserveAspect = false;
  GameObject* knob = PanelNode(track, "Knob", {0, 0.5f}, {0, 0}, {knobSize, knobSize});
  AddPicture(knob, SpriteNames::buttonSmall, PanelColour::gold);
  auto* slider = track->AddComponent<Slider>();
  slider->fillRect = fill->GetComponent<RectTransform>();
  slider->handleRect = knob->GetComponent<RectTransform>();
  return slider;
}

// `fromTop` counts downwards from the box's top edge and is negated for the position. The callers'
// 190 and 330 lie 140 apart, so rows 110 high keep 30 free between them.
void Row(GameObject* box, SoundSettings* view, const char* name, const char* caption, float fromTop, bool music) {
  GameObject* row = PanelNode(box, name, {0.5f, 1}, {0, -fromTop}, {rowWidth, 110});
  AddLabel(PanelNode(row, "Caption", {1, 0.5f}, {-sliderSize.x / 2, 26}, {sliderSize.x, 36}), caption, 26);
  Image* icon = nullptr;
  GameObject* toggle = Switch(row, icon);
  Slider* slider = VolumeSlider(row);
  // The click listener runs long after this call, so it holds a Ref and asks for the view on each
  // click; once the view is gone, a click does nothing.
  Ref<SoundSettings> shown(view);
  toggle->GetComponent<Button>()->onClick.AddListener([shown, music] {
    if (SoundSettings* v = shown.Get()) music ? v->ToggleMusic() : v->ToggleEffects();
  });
  // The volume goes straight to the audio object, not through the view. `main` is read at each
  // change, so moving the slider while there is none has no effect.
  slider->onValueChanged.AddListener([music](float value) {
    if (!AudioAssistant::main) return;
    music ? AudioAssistant::main->SetMusicVolume(value) : AudioAssistant::main->SetEffectsVolume(value);
  });
  (music ? view->musicIcon : view->effectsIcon) = icon;
  (music ? view->musicSlider : view->effectsSlider) = slider;
}
}  // namespace

void BuildSettingsPanel(CPanel* panel) {
  GameObject* box = PanelContent(panel);
  if (!box) return;
  // The view comes before the rows, because Row stores each icon and slider in it and the switches
  // call back into it.
  auto* view = box->AddComponent<SoundSettings>();
  view->on = SpriteNames::iconSoundOn;
  view->off = SpriteNames::iconSoundOff;
  Row(box, view, "Music", "Music", 190, true);
  Row(box, view, "Effects", "Sound effects", 330, false);
}

void ShowSettings(bool visible) {
  if (UIAssistant::main) UIAssistant::main->SetPanelVisible("Settings", visible, false);
}

// The picture keeps to 0.62 of the button's size, about 40 units for the default 64. The click
// listener captures nothing, so it does not depend on `parent`.
GameObject* AddSettingsCog(GameObject* parent, Vector2 anchor, Vector2 position, float size) {
  GameObject* go = PanelNode(parent, "SettingsButton", anchor, position, {size, size});
  go->AddComponent<Image>(SpriteNames::buttonSmall)->color = PanelColour::secondButton;
  go->AddComponent<Button>()->onClick.AddListener([] { ShowSettings(true); });
  go->AddComponent<ButtonSound>();
  AddPicture(PanelNode(go, "Icon", {0.5f, 0.5f}, {0, 2}, {size * 0.62f, size * 0.62f}), SpriteNames::iconSettings);
  return go;
}
