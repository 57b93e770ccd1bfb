// The pages around play: the loading screen, the short celebration when the goal is reached, and the
// pause box with its music switch.
#include <string>

#include "content/EndPages.h"
#include "content/PageClips.h"
#include "content/PagePanels.h"
#include "content/SettingsPanel.h"
#include "content/SpriteNames.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "ui/AudioAssistant.h"
#include "ui/BoardSpan.h"
#include "ui/ButtonSound.h"
#include "ui/DinaLabel.h"
#include "ui/MuteIcon.h"
#include "ui/PlayOnEnable.h"
#include "ui/UIAssistant.h"

namespace {
constexpr float chipSize = 64;
constexpr float chipSpacing = 84;
const Color raysColour{1.00f, 0.85f, 0.40f, 0.75f};
const Color lightDim{0.02f, 0.01f, 0.06f, 0.35f};
constexpr float titleSize = 54;
const Color titleShadow{0.10f, 0.05f, 0.15f, 0.8f};
const Color bandColour{0.10f, 0.06f, 0.18f, 0.78f};
}  // namespace

void BuildLoadingPage(GameObject* screen) {
  GameObject* logo = PanelNode(screen, "Logo", {0.5f, 0.5f}, {0, 150}, {500, 120});
  AddLabel(logo, "Chipfall", 84);
  AddLabel(PanelNode(screen, "Tagline", {0.5f, 0.5f}, {0, 80}, {500, 40}), "sweet falls, bright chains", 22,
           PanelColour::soft, "DejaVuSans");
  // Three chips of the board hop in turn while the level is made.
  const char* chips[] = {SpriteNames::chip[0], SpriteNames::chip[3], SpriteNames::chip[2]};
  for (int i = 0; i < 3; ++i) {
    GameObject* chip = PanelNode(screen, "Chip" + std::to_string(i + 1), {0.5f, 0.5f},
                                 {chipSpacing * static_cast<float>(i - 1), -60}, {chipSize, chipSize});
    AddPicture(chip, chips[i]);
    AddClipPlayer(chip, HopClip(i), true);
  }
  AddLabel(PanelNode(screen, "Caption", {0.5f, 0.5f}, {0, -140}, {400, 40}), "Loading...", 24, PanelColour::soft);
  // What the game waits for, when it waits for more than a level (a lost connection).
  GameObject* status = PanelNode(screen, "WaitingStatus", {0.5f, 0.5f}, {0, -186}, {440, 34});
  AddLabel(status, "", 20, PanelColour::soft, "DejaVuSans");
  status->AddComponent<DinaLabel>("{0}", std::vector<std::string>{"WaitingStatus"});
}

void BuildTargetReachedPage(GameObject* box) {
  // No box: the news stands on its own over the lightly dimmed board.
  if (Image* plate = box->GetComponent<Image>()) plate->SetEnabled(false);
  if (Image* dim = box->transform.parent()->gameObject()->GetComponent<Image>()) dim->color = lightDim;
  GameObject* rays = PanelNode(box, "Rays", {0.5f, 0.5f}, {0, 60}, {560, 560});
  AddPicture(rays, SpriteNames::rays, raysColour);
  AddClipPlayer(rays, SpinClip(), true);
  // Made after the rays so it is drawn over them.
  GameObject* star = PanelNode(box, "Star", {0.5f, 0.5f}, {0, 60}, {190, 190});
  AddPicture(star, SpriteNames::star);
  AddClipPlayer(star, StarPopClip(), false);
  star->AddComponent<PlayOnEnable>();
  // The celebration stands over the board, wherever the layout put it, on a band as wide as the board.
  box->AddComponent<BoardSpan>(true, false);
  AddPicture(PanelNode(box, "Band", {0.5f, 1}, {0, -420}, {popupSize.x, 120}), SpriteNames::panel, bandColour)
      ->preserveAspect = false;
  PanelChild(box, "Band")->AddComponent<BoardSpan>(false, true);
  // The headline, wider than a box's title so it stays on one line, over a shadow that keeps it
  // readable on the bright rays.
  GameObject* title = PanelChild(box, "Title");
  Text* text = title ? title->GetComponent<Text>() : nullptr;
  if (!text) return;
  const Vector2 at{0, -420}, size{540, 100};
  AddLabel(PanelNode(box, "TitleShadow", {0.5f, 1}, at + Vector2{0, -4}, size), text->text, titleSize, titleShadow);
  title->transform.SetAsLastSibling();
  MoveChild(box, "Title", at);
  title->GetComponent<RectTransform>()->sizeDelta = size;
  text->fontSize = titleSize;
  text->color = PanelColour::gold;
}

void BuildPausePage(GameObject* box) {
  GameObject* level = PanelNode(box, "Level", {0.5f, 1}, {0, -132}, {400, 50});
  AddLabel(level, "", 26, PanelColour::soft);
  level->AddComponent<DinaLabel>("Level {0}", std::vector<std::string>{"CurrentLevel"});

  GameObject* mute = PanelNode(box, "MuteButton", {0.5f, 1}, {0, -236}, {104, 104});
  mute->AddComponent<Image>(SpriteNames::buttonSmall)->color = PanelColour::secondButton;
  auto* button = mute->AddComponent<Button>();
  mute->AddComponent<ButtonSound>();
  GameObject* iconObject = PanelNode(mute, "Icon", {0.5f, 0.5f}, {0, 4}, {60, 60});
  AddPicture(iconObject, SpriteNames::iconSoundOn);
  auto* icon = iconObject->AddComponent<MuteIcon>();
  icon->on = SpriteNames::iconSoundOn;
  icon->off = SpriteNames::iconSoundOff;
  Ref<MuteIcon> shown(icon);
  button->onClick.AddListener([shown] {
    if (AudioAssistant::main) AudioAssistant::main->MuteButton();
    if (MuteIcon* i = shown.Get()) i->UpdateIcon();
  });
  // The switch may have been flipped elsewhere since the page was last up.
  UIAssistant::onShowPage.Subscribe([shown](const std::string& page) {
    if (MuteIcon* i = shown.Get(); i && page == "Pause") i->UpdateIcon();
  });
  AddLabel(PanelNode(box, "MuteCaption", {0.5f, 1}, {0, -312}, {300, 36}), "Music", 22, PanelColour::soft,
           "DejaVuSans");

  AddSettingsCog(box, {1, 1}, {-52, -52});
  PairButtons(box, "RestartButton", "QuitButton", 0);
  MoveChild(box, "ResumeButton", {0, ButtonY(0, 2)});
}
