// The tool buttons and the start-up toggles: layout, icons, badges and the items they stand for.
#include "content/BoosterButtons.h"

#include <string>
#include <vector>

#include "boosters/BoosterButton.h"
#include "boosters/BoosterList.h"
#include "boosters/BoosterShake.h"
#include "boosters/SUBoosterButton.h"
#include "content/BoosterPages.h"
#include "content/PagePanels.h"
#include "content/SpriteNames.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "progress/ItemCounter.h"
#include "ui/ButtonSound.h"
#include "ui/ItemMask.h"
#include "ui/PackedGrid.h"
#include "ui/HudLayout.h"
#include "ui/ScreenOrientationMask.h"

namespace {
using Orientation = ScreenOrientationMask::ScreenOrientation;
using Comparison = ItemMask::ComparisonOperator;

constexpr float portraitButton = 80;
constexpr float portraitPitch = 96;
constexpr float portraitBottom = 10;  // canvas units from the screen's lower edge
constexpr float landscapeButton = 58;
constexpr float landscapePitch = 66;  // four fit the side column
constexpr float landscapeColumnCentre = HudLayout::sideMargin + HudLayout::sideWidth / 2;
constexpr float landscapeBottom = 22;
constexpr float toggleSize = 96;
constexpr float togglePitch = 120;
constexpr float togglesFromTop = 436;  // the popup box's upper edge to the toggles' centres

const Color badgeColour{0.86f, 0.22f, 0.36f, 1};
const Color tileColour{0.27f, 0.24f, 0.45f, 1};

struct Tool {
  const char* name;
  const char* item;
  BoosterButton::BoosterButtonType type;
  const char* value;  // the page, or the message
  std::vector<Limitation> limits;
};

// The hand saves a move, which a timed level does not count, so only move levels offer it.
const std::vector<Tool>& Tools() {
  using Type = BoosterButton::BoosterButtonType;
  static const std::vector<Tool> tools = {
      {"SpoonButton", "spoon", Type::Page, BoosterPages::spoon, {Limitation::Moves, Limitation::Time}},
      {"FingerButton", "finger", Type::Page, BoosterPages::finger, {Limitation::Moves, Limitation::Time}},
      {"HandButton", "hand", Type::Page, BoosterPages::hand, {Limitation::Moves}},
      {"ShakerButton", "shaker", Type::Message, "BoosterActivate", {Limitation::Moves, Limitation::Time}},
  };
  return tools;
}

// The corner badge: the count while the player owns one or more, a "+" (the way to the store) otherwise.
// The item is given by the button above it.
void AddBadge(GameObject* control, float side) {
  const Vector2 corner{-side * 0.12f, -side * 0.12f}, size{side * 0.42f, side * 0.42f};
  GameObject* owned = PanelFill(control, "Owned");
  owned->AddComponent<ItemMask>("", Comparison::Greater, 0);
  GameObject* badge = PanelNode(owned, "Badge", {1, 1}, corner, size);
  AddPicture(badge, SpriteNames::badge, badgeColour);
  GameObject* count = PanelFill(badge, "Count");
  AddLabel(count, "0", side * 0.24f);
  count->AddComponent<ItemCounter>();

  GameObject* none = PanelFill(control, "None");
  none->AddComponent<ItemMask>("", Comparison::EqualLess, 0);
  GameObject* plus = PanelNode(none, "Badge", {1, 1}, corner, size);
  AddPicture(plus, SpriteNames::badge, PanelColour::mainButton);
  AddLabel(PanelFill(plus, "Plus"), "+", side * 0.32f);
}

GameObject* Control(GameObject* parent, const std::string& name, Vector2 anchor, Vector2 position, float side) {
  GameObject* go = PanelNode(parent, name, anchor, position, {side, side});
  go->AddComponent<Image>(SpriteNames::buttonSmall)->color = PanelColour::secondButton;
  go->AddComponent<Button>();
  go->AddComponent<ButtonSound>();
  return go;
}

// The item's own picture, the one the store shows too.
void AddIcon(GameObject* control, const char* item, float side) {
  AddPicture(PanelNode(control, "Icon", {0.5f, 0.5f}, {0, side * 0.04f}, {side * 0.7f, side * 0.7f}),
             std::string(SpriteNames::ItemIcon(item)));
}

void BuildToolRow(GameObject* hud, Orientation orientation, Vector2 anchor, Vector2 position, float side, float pitch) {
  GameObject* layout = PanelFill(hud, orientation == Orientation::Portrait ? "ToolsPortrait" : "ToolsLandscape");
  layout->AddComponent<ScreenOrientationMask>(orientation);
  GameObject* row = PanelNode(layout, "Tools", anchor, position, {pitch * 4, side});
  for (const Tool& tool : Tools()) {
    GameObject* go = Control(row, tool.name, {0.5f, 0.5f}, {0, 0}, side);
    AddIcon(go, tool.item, side);
    AddBadge(go, side);
    if (tool.type == BoosterButton::BoosterButtonType::Message) go->AddComponent<BoosterShake>();
    go->AddComponent<BoosterButton>(tool.item, tool.type, tool.value, tool.limits);
  }
  // A timed level hides the hand; the others close up rather than leave its gap.
  row->AddComponent<PackedGrid>(4, Vector2{pitch, side});
  row->AddComponent<BoosterList>();
}
}  // namespace

void BuildBoosterButtons(GameObject* hud) {
  if (!hud) return;
  BuildToolRow(hud, Orientation::Portrait, {0.5f, 0}, {0, portraitBottom + portraitButton / 2}, portraitButton,
               portraitPitch);
  BuildToolRow(hud, Orientation::Landscape, {0, 0}, {landscapeColumnCentre, landscapeBottom + landscapeButton / 2},
               landscapeButton, landscapePitch);
}

void BuildStartUpToggles(GameObject* box) {
  if (!box) return;
  PairButtons(box, "CloseButton", "PlayButton", 0);
  struct Toggle {
    const char* name;
    const char* item;
  };
  const Toggle toggles[] = {{"BombsToggle", "bombs"}, {"RainbowToggle", "rainbow"}, {"LadybirdToggle", "ladybird"}};
  GameObject* row = PanelNode(box, "StartUpBoosters", {0.5f, 1}, {0, -togglesFromTop}, {togglePitch * 3, toggleSize});
  float x = -togglePitch;
  for (const Toggle& t : toggles) {
    GameObject* go = Control(row, t.name, {0.5f, 0.5f}, {x, 0}, toggleSize);
    go->GetComponent<Image>()->color = Color{0, 0, 0, 0};  // the two state tiles below give the look
    GameObject* off = PanelFill(go, "Unselected");
    AddPicture(off, SpriteNames::buttonSmall, tileColour)->preserveAspect = false;
    GameObject* on = PanelFill(go, "Selected");
    AddPicture(on, SpriteNames::buttonSmall, PanelColour::gold)->preserveAspect = false;
    AddIcon(go, t.item, toggleSize);
    AddBadge(go, toggleSize);
    auto* toggle = go->AddComponent<SUBoosterButton>(t.item);
    toggle->selected = on;
    toggle->unselected = off;
    on->SetActive(false);  // a new toggle starts unequipped
    x += togglePitch;
  }
}
