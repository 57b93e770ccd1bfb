// The goal picture and the tip row of the level popup, and which picture each level gets.
#include "content/LevelPopupGuide.h"

#include "board/LevelProfile.h"
#include "content/PagePanels.h"
#include "content/SpriteNames.h"
#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "ui/LevelPicture.h"

namespace {
constexpr float pictureSize = 64;
constexpr float rowWidth = 400;
constexpr float textWidth = rowWidth - pictureSize - 16;
constexpr float tipRowHeight = 96;
constexpr float tipFromTop = 388;     // the row's centre, under the goal sentence
constexpr float tipRoom = tipRowHeight + 14;  // what the box grows by
constexpr float tipRoomFrom = 330;    // what stood from here down moves under the tip row
const Color tipPlate{0.16f, 0.12f, 0.30f, 0.9f};

// Cells of the authoring grid holding any of the codes `match` accepts, in the level's own size.
template <class Match>
bool AnyCell(const LevelProfile& level, Match match) {
  for (int y = 0; y < level.height && y < LevelProfile::maxSize; ++y)
    for (int x = 0; x < level.width && x < LevelProfile::maxSize; ++x)
      if (level.GetSlot(x, y) && match(x, y)) return true;
  return false;
}

const char* ColourPicture(const LevelProfile& level) {
  // The first colour the goal asks for; the first chip otherwise.
  for (int i = 0; i < 6; ++i)
    if (level.GetTargetCount(i) > 0) return SpriteNames::chip[static_cast<size_t>(i)];
  return SpriteNames::chip[0];
}
}  // namespace

std::string GoalPictureOf(const LevelProfile& level) {
  switch (level.target) {
    case FieldTarget::None: return SpriteNames::star;
    case FieldTarget::Jelly: return SpriteNames::jelly[0];
    case FieldTarget::Block: return SpriteNames::block[0];
    case FieldTarget::Color: return ColourPicture(level);
    case FieldTarget::SugarDrop: return SpriteNames::sugar;
  }
  return "";
}

std::string TipPictureOf(const LevelProfile& level) {
  if (AnyCell(level, [&](int x, int y) { return level.GetTeleport(x, y) > 0; })) return SpriteNames::teleportEntry;
  if (AnyCell(level, [&](int x, int y) { int g = level.GetGravity(x, y); return g >= 1 && g <= 3; }))
    return SpriteNames::gravityArrow;
  if (AnyCell(level, [&](int x, int y) { return level.GetPowerup(x, y) > 0; })) return SpriteNames::bomb[0];
  if (AnyCell(level, [&](int x, int y) { return level.GetBlock(x, y) == 4; })) return SpriteNames::weed;
  if (AnyCell(level, [&](int x, int y) { return level.GetBlock(x, y) == 5; })) return SpriteNames::branch;
  if (level.target == FieldTarget::SugarDrop) return SpriteNames::sugar;
  if (level.buttonPortion > 0 || AnyCell(level, [&](int x, int y) { return level.GetChip(x, y) == 9; }))
    return SpriteNames::stone;
  if (AnyCell(level, [&](int x, int y) { int b = level.GetBlock(x, y); return b >= 1 && b <= 3; }))
    return SpriteNames::block[0];
  if (level.target == FieldTarget::Color) return ColourPicture(level);
  if (AnyCell(level, [&](int x, int y) { return level.GetJelly(x, y) > 0; })) return SpriteNames::jelly[0];
  if (level.limitation == Limitation::Time) return SpriteNames::iconTime;
  return SpriteNames::hand;
}

void AddGoalPicture(GameObject* box) {
  GameObject* goal = PanelChild(box, "Goal");
  RectTransform* rt = goal ? goal->GetComponent<RectTransform>() : nullptr;
  if (!rt) return;
  // The sentence moves right to make room for its picture at the row's left.
  const Vector2 centre = rt->anchoredPosition;
  rt->anchoredPosition = centre + Vector2{(pictureSize + 16) / 2, 0};
  rt->sizeDelta.x = textWidth;
  GameObject* picture = PanelNode(box, "GoalPicture", {0.5f, 1}, centre + Vector2{-rowWidth / 2 + pictureSize / 2, 0},
                                  {pictureSize, pictureSize});
  AddPicture(picture, "");
  picture->AddComponent<LevelPicture>(&GoalPictureOf);
}

void AddLevelTip(GameObject* box) {
  // The box grows by the row, and what stood under the goal moves down with it; the buttons at the
  // bottom move with the box's lower edge.
  if (RectTransform* rt = box->GetComponent<RectTransform>()) rt->sizeDelta.y += tipRoom;
  for (int i = 0; i < box->transform.childCount(); ++i) {
    RectTransform* child = box->transform.GetChild(i)->gameObject()->GetComponent<RectTransform>();
    if (child && child->anchorMin.y == 1 && child->anchorMax.y == 1 && child->anchoredPosition.y <= -tipRoomFrom)
      child->anchoredPosition.y -= tipRoom;
  }
  GameObject* row = PanelNode(box, "Tip", {0.5f, 1}, {0, -tipFromTop}, {rowWidth + 20, tipRowHeight - 10});
  auto* tip = row->AddComponent<LevelTipDisplay>();
  GameObject* plate = PanelFill(row, "Plate");
  AddPicture(plate, SpriteNames::panel, tipPlate)->preserveAspect = false;
  GameObject* picture = PanelNode(plate, "Picture", {0, 0.5f}, {pictureSize / 2 + 14, 0}, {pictureSize - 6, pictureSize - 6});
  AddPicture(picture, "");
  picture->AddComponent<LevelPicture>(&TipPictureOf);
  GameObject* text = PanelNode(plate, "Text", {0, 0.5f}, {pictureSize + 24 + textWidth / 2, 0}, {textWidth, tipRowHeight - 14});
  tip->text = AddLabel(text, "", 19, Color::white(), "DejaVuSans");
}
