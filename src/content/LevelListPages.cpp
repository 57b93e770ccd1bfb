// The level list as content: the backdrop, the header with the player's lives and stars, the grid of
// level buttons with its pager, and the level button itself, laid out for portrait and landscape.
#include "content/LevelListPages.h"

#include <climits>
#include <memory>
#include <string>
#include <vector>

#include "content/LevelPopups.h"
#include "content/PagePanels.h"
#include "content/SpriteNames.h"
#include "content/StorePage.h"
#include "engine/animation/Animation.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "progress/LiveSystemAssistant.h"
#include "ui/ButtonSound.h"
#include "ui/CPanel.h"
#include "ui/DinaLabel.h"
#include "ui/LevelButton.h"
#include "ui/LevelGrid.h"
#include "ui/LivesMask.h"
#include "ui/OrientationRect.h"

namespace {
using Box = OrientationRect::Box;

// Canvas units.
constexpr float buttonSide = 124;
constexpr float cellPitch = 150;
constexpr float starSide = 34;
constexpr float headerPortrait = 236;  // title over the lives and stars boxes
constexpr float headerLandscape = 116;  // all three in one row
constexpr float pagerHeight = 104;
constexpr float arrowSide = 76;
constexpr float infoTextLeft = 76;  // the icon's column in an info box
constexpr float infoIcon = 54;
constexpr Vector2 infoSize{220, 84};
constexpr float infoGap = 12;  // between the two boxes when they share a row under the title

constexpr float frontierSeconds = 1.2f;
constexpr float lockedSeconds = 0.36f;

const Color boxColour{0.10f, 0.08f, 0.20f, 0.78f};
const Color unlockedColour{1.00f, 0.60f, 0.26f, 1};
const Color lockedColour{0.36f, 0.32f, 0.52f, 1};

std::shared_ptr<const AnimationClip> FrontierClip() {
  static const auto clip = [] {
    auto c = std::make_shared<AnimationClip>("Frontier", frontierSeconds, WrapMode::Loop);
    AnimationCurve pulse({{0, 1}, {frontierSeconds / 2, 1.08f}, {frontierSeconds, 1}}, CurveInterpolation::Smooth);
    c->SetCurve("", AnimatedProperty::LocalScaleX, pulse);
    c->SetCurve("", AnimatedProperty::LocalScaleY, pulse);
    return std::shared_ptr<const AnimationClip>(c);
  }();
  return clip;
}

// A short shake: the button says no.
std::shared_ptr<const AnimationClip> LockedClip() {
  static const auto clip = [] {
    auto c = std::make_shared<AnimationClip>("Locked", lockedSeconds);
    const float step = lockedSeconds / 4;
    c->SetCurve("", AnimatedProperty::LocalRotation,
                AnimationCurve({{0, 0}, {step, -9}, {2 * step, 8}, {3 * step, -4}, {lockedSeconds, 0}},
                               CurveInterpolation::Smooth));
    return std::shared_ptr<const AnimationClip>(c);
  }();
  return clip;
}

// Star k lights from k stars up: it shows the full star for every count from k, nothing below.
Ref<ScoreStarFromMemory> AddStar(GameObject* row, int k, Vector2 at, float side) {
  GameObject* slot = PanelNode(row, "Star" + std::to_string(k), {0.5f, 0.5f}, at, {side, side});
  AddPicture(slot, SpriteNames::starEmpty);
  GameObject* lit = PanelFill(slot, "Lit");
  AddPicture(lit, SpriteNames::star);
  auto* star = lit->AddComponent<ScoreStarFromMemory>();
  star->oneStar = k <= 1 ? SpriteNames::star : "";
  star->twoStar = k <= 2 ? SpriteNames::star : "";
  star->threeStar = SpriteNames::star;
  return star;
}

LevelButton* MakeLevelButton(Transform* parent) {
  GameObject* go = PanelNode(parent->gameObject(), "LevelButton", {0.5f, 0.5f}, {0, 0}, {buttonSide, buttonSide});
  go->tag = "LevelButton";
  go->AddComponent<Image>(SpriteNames::buttonSmall);
  go->AddComponent<Button>();
  auto* player = go->AddComponent<Animation>();
  player->AddClip(FrontierClip());
  player->AddClip(LockedClip());
  player->playAutomatically = false;
  player->useUnscaledTime = true;  // the list moves while the game clock stands
  auto* button = go->AddComponent<LevelButton>();  // after the image, button and player it takes on creation
  button->unlockedTint = unlockedColour;
  button->lockedTint = lockedColour;
  button->frontierClip = FrontierClip()->name;
  button->lockedClip = LockedClip()->name;

  // The sprite's lower lip is its shadow: the face sits a little above the centre.
  GameObject* number = PanelNode(go, "Number", {0.5f, 0.5f}, {0, 10}, {buttonSide, 64});
  button->level_number = AddLabel(number, "", 50);

  GameObject* lock = PanelNode(go, "Lock", {0.5f, 0.5f}, {0, 8}, {60, 60});
  AddPicture(lock, SpriteNames::iconLock);
  button->lockIcon = lock;

  GameObject* goal = PanelNode(go, "Goal", {1, 1}, {-20, -22}, {30, 30});
  button->goalIcon = AddPicture(goal, "");
  button->targets = {FieldTarget::Jelly, FieldTarget::Block, FieldTarget::Color,
                     FieldTarget::SugarDrop};
  button->sprites = {SpriteNames::jelly[0], SpriteNames::block[0], SpriteNames::chip[2],
                     SpriteNames::sugar};

  // Across the lower edge, the middle star a little higher.
  GameObject* row = PanelNode(go, "Stars", {0.5f, 0}, {0, 10}, {3 * starSide, starSide});
  button->starRow = row;
  for (int k = 1; k <= 3; k++)
    button->stars.push_back(AddStar(row, k, {static_cast<float>(k - 2) * (starSide - 2), k == 2 ? 6.f : 0.f},
                                    starSide));
  return button;
}

GameObject* Placed(GameObject* parent, const std::string& name, Box portrait, Box landscape) {
  GameObject* go = PanelFill(parent, name);
  go->AddComponent<OrientationRect>(portrait, landscape);
  return go;
}

// A line of text in an info box, beside its icon, `y` above the box's middle.
Text* InfoLine(GameObject* parent, const std::string& name, float y, const std::string& text, float size,
               Color colour = Color::white(), const char* font = "Comfortaa") {
  GameObject* go = PanelFill(parent, name);
  RectTransform* rt = go->GetComponent<RectTransform>();
  rt->anchorMin = {0, 0.5f};
  rt->anchorMax = {1, 0.5f};
  rt->sizeDelta = {-infoTextLeft - 12, size * 1.4f};
  rt->anchoredPosition = {(infoTextLeft - 12) / 2, y};
  Text* label = AddLabel(go, text, size, colour, font);
  label->alignment = TextAnchor::MiddleLeft;
  return label;
}

// A rounded box with an icon on its left and lines of text beside it.
GameObject* InfoBox(GameObject* header, const std::string& name, const char* icon, Box portrait, Box landscape) {
  GameObject* box = Placed(header, name, portrait, landscape);
  AddPicture(box, SpriteNames::panel, boxColour)->preserveAspect = false;
  AddPicture(PanelNode(box, "Icon", {0, 0.5f}, {infoTextLeft / 2, 0}, {infoIcon, infoIcon}), icon);
  return box;
}

// The lives left, on the heart, and when the next one comes (or that they are all there).
void BuildLives(GameObject* header) {
  GameObject* box = InfoBox(header, "Lives", SpriteNames::iconHeart, {{0.5f, 1}, {0.5f, 1}, {-(infoSize.x + infoGap) / 2, -176}, infoSize},
                            {{1, 1}, {1, 1}, {-24 - infoSize.x * 1.5f - infoGap, -58}, infoSize});
  GameObject* count = PanelNode(box, "Count", {0, 0.5f}, {infoTextLeft / 2, 3}, {infoIcon, 40});
  AddLabel(count, "", 24);
  count->AddComponent<DinaLabel>("{0}", std::vector<std::string>{"LivesCount"}, livesLabelRefresh);
  InfoLine(box, "Caption", 15, "Lives", 19, PanelColour::soft, "DejaVuSans");

  GameObject* refilling = PanelFill(box, "Refilling");
  refilling->AddComponent<LivesMask>(0, LiveSystemAssistant::lives_limit - 1);
  InfoLine(refilling, "Timer", -14, "", 25)
      ->gameObject()
      ->AddComponent<DinaLabel>("+1 in {0}", std::vector<std::string>{"NextLiveTimer"}, livesLabelRefresh);
  GameObject* full = PanelFill(box, "Full");
  full->AddComponent<LivesMask>(LiveSystemAssistant::lives_limit, INT_MAX);
  InfoLine(full, "Note", -14, "Full", 25);
}

Text* BuildStars(GameObject* header) {
  GameObject* box = InfoBox(header, "Stars", SpriteNames::star, {{0.5f, 1}, {0.5f, 1}, {(infoSize.x + infoGap) / 2, -176}, infoSize},
                            {{1, 1}, {1, 1}, {-24 - infoSize.x / 2, -58}, infoSize});
  InfoLine(box, "Caption", 15, "Stars", 19, PanelColour::soft, "DejaVuSans");
  return InfoLine(box, "Count", -14, "", 25, PanelColour::gold);
}

void BuildHeader(GameObject* list, LevelGrid* grid) {
  GameObject* header = PanelFill(list, "Header");
  GameObject* title = Placed(header, "Title", {{0.5f, 1}, {0.5f, 1}, {0, -70}, {240, 70}},
                             {{0, 1}, {0, 1}, {190, -44}, {340, 60}});
  AddLabel(title, "Chipfall", 56);
  GameObject* caption = Placed(header, "Caption", {{0.5f, 1}, {0.5f, 1}, {0, -120}, {440, 28}},
                               {{0, 1}, {0, 1}, {190, -90}, {340, 26}});
  AddLabel(caption, "Choose a level", 20, PanelColour::soft, "DejaVuSans");
  BuildLives(header);
  grid->starsLabel = BuildStars(header);
  AddStoreButton(header);
}

GameObject* Arrow(GameObject* pager, const std::string& name, float x, const char* glyph, void (LevelGrid::*turn)(),
                  LevelGrid* grid) {
  GameObject* go = PanelNode(pager, name, {0.5f, 0.5f}, {x, 0}, {arrowSide, arrowSide});
  go->AddComponent<Image>(SpriteNames::buttonSmall)->color = PanelColour::secondButton;
  go->AddComponent<Button>()->onClick.AddListener([target = Ref<LevelGrid>(grid), turn] {
    if (LevelGrid* g = target.Get()) (g->*turn)();
  });
  go->AddComponent<ButtonSound>();
  GameObject* label = PanelNode(go, "Label", {0.5f, 0.5f}, {0, 4}, {arrowSide, arrowSide});
  AddLabel(label, glyph, 34, Color::white(), "DejaVuSans");
  return go;
}

void BuildPager(GameObject* list, LevelGrid* grid) {
  GameObject* pager = PanelNode(list, "Pager", {0.5f, 0}, {0, pagerHeight / 2}, {360, pagerHeight});
  grid->pager = pager;
  grid->previousArrow = Arrow(pager, "PreviousPage", -130, "\u25C0", &LevelGrid::PreviousPage, grid);
  grid->nextArrow = Arrow(pager, "NextPage", 130, "\u25B6", &LevelGrid::NextPage, grid);
  grid->pageLabel = AddLabel(PanelNode(pager, "PageNumber", {0.5f, 0.5f}, {0, 0}, {160, 50}), "", 30);
}

LevelGrid* BuildGrid(GameObject* list) {
  // Under the header down to the screen's edge; the pager takes the bottom band when it is needed.
  GameObject* area = Placed(list, "Grid", {{0, 0}, {1, 1}, {0, -headerPortrait / 2}, {-24, -headerPortrait}},
                            {{0, 0}, {1, 1}, {0, -headerLandscape / 2}, {-24, -headerLandscape}});
  auto* grid = area->AddComponent<LevelGrid>();  // after the rectangle, so it lays out inside the new one
  grid->cellSize = {cellPitch, cellPitch};
  grid->pagerHeight = pagerHeight;
  grid->makeButton = &MakeLevelButton;
  return grid;
}

void BuildLevelList(CPanel* panel) {
  GameObject* list = PanelContent(panel);
  if (!list) return;
  AddPicture(PanelFill(list, "Backdrop"), SpriteNames::backdrop)->preserveAspect = false;
  LevelGrid* grid = BuildGrid(list);
  BuildHeader(list, grid);
  BuildPager(list, grid);
}

CPanel* Find(const std::map<std::string, CPanel*>& panels, const std::string& name) {
  auto found = panels.find(name);
  return found == panels.end() ? nullptr : found->second;
}
}  // namespace

void BuildLevelListPages(const std::map<std::string, CPanel*>& panels) {
  BuildLevelList(Find(panels, "LevelList"));
  BuildLevelSelectedPopup(Find(panels, "LevelSelectedPopup"));
  BuildNotEnoughLives(Find(panels, "NotEnoughLives"));
}
