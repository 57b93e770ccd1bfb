// The play screen's display as content: its layouts, sprites, label formats and the star clip. Its bar and
// column take their sizes from HudLayout, which the board camera frames around, so each layout stays
// inside the band the board leaves it.
#include "content/FieldHud.h"

#include <memory>
#include <string>
#include <vector>

#include "board/Chip.h"
#include "content/BackKey.h"
#include "content/BoosterButtons.h"
#include "content/PagePanels.h"
#include "content/SpriteNames.h"
#include "engine/animation/Animation.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "ui/ColorTargetBar.h"
#include "session/SessionAssistant.h"
#include "ui/ButtonSound.h"
#include "ui/DinaLabel.h"
#include "ui/HudLayout.h"
#include "ui/LimitationMask.h"
#include "ui/ModeMask.h"
#include "ui/PackedGrid.h"
#include "ui/ScoreBar.h"
#include "ui/ScoreBarNotch.h"
#include "ui/ScoreBarStar.h"
#include "ui/ScoreCounter.h"
#include "ui/ScreenOrientationMask.h"
#include "ui/SessionMask.h"
#include "ui/UIAssistant.h"
#include "ui/UiWorldAnchor.h"

namespace {
using Orientation = ScreenOrientationMask::ScreenOrientation;

// Canvas units.
constexpr float portraitHeight = HudLayout::portraitBar;
constexpr float landscapeWidth = HudLayout::sideWidth;
constexpr float landscapeMargin = HudLayout::sideMargin;
constexpr float barShare = 0.8f;  // of the score's cell, leaving room for the end stars
constexpr float barHeight = 14;
constexpr float starSize = 30;
constexpr float notchWidth = 4;
constexpr float iconSize = 34;
constexpr float pauseSize = 44;
constexpr float liveRefresh = 0.1f;  // real seconds between refreshes of values that change in play
constexpr float starPopSeconds = 0.35f;

const Color panelColour{0.10f, 0.09f, 0.16f, 0.85f};
const Color captionColour{0.8f, 0.8f, 0.9f, 1};
const Color reminderColour{0.28f, 0.16f, 0.36f, 0.97f};

// A rectangle given by its anchors in the parent, with the size it adds to the anchors' span.
struct Box {
  Vector2 anchorMin{0.5f, 0.5f};
  Vector2 anchorMax{0.5f, 0.5f};
  Vector2 size{0, 0};
  Vector2 position{0, 0};
  Vector2 pivot{0.5f, 0.5f};
};
const Box fill{{0, 0}, {1, 1}};

GameObject* Node(GameObject* parent, const std::string& name, const Box& box) {
  GameObject* go = GameObject::Create(name, &parent->transform);
  RectTransform* rt = RectTransform::Ensure(go);
  rt->anchorMin = box.anchorMin;
  rt->anchorMax = box.anchorMax;
  rt->sizeDelta = box.size;
  rt->anchoredPosition = box.position;
  rt->pivot = box.pivot;
  return go;
}

// The display never takes a tap: the board next to it must get every one.
Image* AddImage(GameObject* go, const char* sprite, Color colour = Color::white()) {
  auto* image = go->AddComponent<Image>(sprite);
  image->color = colour;
  image->raycastTarget = false;
  return image;
}

Text* AddText(GameObject* go, float size, const char* font = "Comfortaa", Color colour = Color::white()) {
  auto* text = go->AddComponent<Text>();
  text->font = font;
  text->fontSize = size;
  text->color = colour;
  text->raycastTarget = false;
  return text;
}

void Label(GameObject* parent, const std::string& name, const Box& box, float size, std::string format,
           std::vector<std::string> keys) {
  GameObject* go = Node(parent, name, box);
  AddText(go, size);
  go->AddComponent<DinaLabel>(std::move(format), std::move(keys), liveRefresh);
}

// An icon on the left of its box and a live value beside it.
void IconValue(GameObject* parent, const char* sprite, std::string format, std::vector<std::string> keys) {
  AddImage(Node(parent, "Icon", {{0, 0.5f}, {0, 0.5f}, {iconSize, iconSize}, {iconSize / 2 + 10, 0}}), sprite);
  Label(parent, "Value", {{0, 0}, {1, 1}, {-(iconSize + 14), 0}, {(iconSize + 14) / 2, 0}}, 30, std::move(format),
        std::move(keys));
}

void BuildLimit(GameObject* parent, const Box& box) {
  GameObject* cell = Node(parent, "Limit", box);
  GameObject* moves = Node(cell, "Moves", fill);
  moves->AddComponent<LimitationMask>(std::vector<Limitation>{Limitation::Moves});
  IconValue(moves, SpriteNames::iconMoves, "{0}", {"CurrentMoves"});
  GameObject* time = Node(cell, "Time", fill);
  time->AddComponent<LimitationMask>(std::vector<Limitation>{Limitation::Time});
  IconValue(time, SpriteNames::iconTime, "{0}", {"CurrentTime"});
}

std::shared_ptr<const AnimationClip> StarGetClip() {
  static const auto clip = [] {
    auto c = std::make_shared<AnimationClip>("StarGet", starPopSeconds);
    AnimationCurve pop({{0, 0}, {starPopSeconds * 0.6f, 1.35f}, {starPopSeconds, 1}}, CurveInterpolation::Smooth);
    c->SetCurve("", AnimatedProperty::LocalScaleX, pop);
    c->SetCurve("", AnimatedProperty::LocalScaleY, pop);
    return std::shared_ptr<const AnimationClip>(c);
  }();
  return clip;
}

// A mark on the bar with an empty star, and the full star that pops in over it when it is earned.
void BuildNotch(GameObject* bar, StarType type) {
  GameObject* notch = Node(bar, "Notch" + std::to_string(static_cast<int>(type) + 1),
                           {{0, 0.5f}, {0, 0.5f}, {notchWidth, barHeight + 6}, {0, 0}, {0, 0.5f}});
  AddImage(notch, SpriteNames::notch);
  notch->AddComponent<ScoreBarNotch>(type);
  AddImage(Node(notch, "Empty", {{0.5f, 1}, {0.5f, 1}, {starSize, starSize}}), SpriteNames::starEmpty);
  GameObject* star = Node(notch, "Star", {{0.5f, 1}, {0.5f, 1}, {starSize, starSize}});
  AddImage(star, SpriteNames::star);
  auto* player = star->AddComponent<Animation>();  // before the star, which takes it on creation
  player->clip = StarGetClip();
  player->AddClip(StarGetClip());
  player->playAutomatically = false;
  player->useUnscaledTime = true;
  star->AddComponent<ScoreBarStar>(type);
}

void BuildScore(GameObject* parent, const Box& box) {
  GameObject* cell = Node(parent, "Score", box);
  GameObject* value = Node(cell, "ScoreValue", {{0, 0.5f}, {1, 1}});
  AddText(value, 30);
  value->AddComponent<ScoreCounter>();

  // Stretched with its cell, so its stars at the ends stay clear of the limit and the goal beside it.
  GameObject* bar = Node(cell, "ScoreBar", {{0.5f - barShare / 2, 0.3f}, {0.5f + barShare / 2, 0.3f}, {0, barHeight}});
  AddImage(bar, SpriteNames::scoreBar);
  GameObject* fillArea = Node(bar, "Fill", fill);
  AddImage(fillArea, SpriteNames::scoreBarFill);
  auto* slider = bar->AddComponent<Slider>();
  slider->interactable = false;
  slider->fillRect = fillArea->GetComponent<RectTransform>();
  bar->AddComponent<ScoreBar>();
  for (StarType type : {StarType::First, StarType::Second, StarType::Third}) BuildNotch(bar, type);
}

// The colour goal: a small grid of chip icons, each with its count and the stand-in that collected chips
// fly to.
void BuildColorGoal(GameObject* goal) {
  GameObject* colours = Node(goal, "ColorGoal", fill);
  auto* mask = colours->AddComponent<ModeMask>(std::vector<FieldTarget>{FieldTarget::Color});
  auto* bar = colours->AddComponent<ColorTargetBar>();
  bar->modeMask = mask;
  const Vector2 itemSize{50, 44};
  colours->AddComponent<PackedGrid>(3, itemSize);  // a level asks for a few colours: they stand together
  for (size_t i = 0; i < Chip::chipTypes.size(); i++) {
    GameObject* item = Node(colours, "ColorTarget" + Chip::chipTypes[i], {{0.5f, 0.5f}, {0.5f, 0.5f}, itemSize});
    GameObject* icon = Node(item, "Icon", {{0, 0.5f}, {0, 0.5f}, {26, 26}, {13, 0}});
    AddImage(icon, SpriteNames::chip[i]);
    icon->AddComponent<UiWorldAnchor>("ColorTargetItem" + Chip::chipTypes[i]);
    GameObject* count = Node(item, "Count", {{0, 0}, {1, 1}, {-26, 0}, {13, 0}});
    Text* text = AddText(count, 18);
    bar->items[i] = item;
    bar->counters[i] = text;
  }
}

// Over the goal once it is done while the score it also needs is not: what is left to do.
void BuildScoreReminder(GameObject* goal) {
  GameObject* reminder = Node(goal, "ScoreStillNeeded", fill);
  reminder->AddComponent<SessionMask>(SessionMask::Rule::ScoreStillNeeded);
  GameObject* plate = Node(reminder, "Plate", fill);
  AddImage(plate, SpriteNames::panel, reminderColour);
  Label(plate, "Text", fill, 18, "Now reach\n{0} points", {"FirstStarScore"});
}

// "Shuffling" over the middle of the board while it is mixed; `offset` is the board's centre from the
// screen's, in canvas units.
void BuildShuffleNotice(GameObject* layout, Vector2 offset) {
  GameObject* notice = Node(layout, "ShuffleNotice", fill);
  notice->AddComponent<SessionMask>(SessionMask::Rule::Shuffling);
  GameObject* plate = Node(notice, "Plate", {{0.5f, 0.5f}, {0.5f, 0.5f}, {260, 70}, offset});
  AddImage(plate, SpriteNames::panel, panelColour);
  AddText(Node(plate, "Text", fill), 30)->text = "Shuffling...";
}

void BuildGoal(GameObject* parent, const Box& box) {
  GameObject* goal = Node(parent, "Goal", box);
  GameObject* score = Node(goal, "ScoreGoal", fill);
  score->AddComponent<ModeMask>(std::vector<FieldTarget>{FieldTarget::None});
  AddText(Node(score, "Caption", {{0, 0.55f}, {1, 1}}), 16, "DejaVuSans", captionColour)->text = "Target";
  Label(score, "Value", {{0, 0}, {1, 0.6f}}, 26, "{0}", {"FirstStarScore"});

  struct Counted {
    const char* name;
    FieldTarget target;
    const char* sprite;
    const char* format;
    std::vector<std::string> keys;
  };
  const Counted counted[] = {
      {"JellyGoal", FieldTarget::Jelly, SpriteNames::jelly[0], "{0}", {"JellyCount"}},
      {"BlockGoal", FieldTarget::Block, SpriteNames::block[0], "{0}", {"BlockCount"}},
      {"SugarGoal", FieldTarget::SugarDrop, SpriteNames::sugar, "{0}/{1}", {"SugarCount", "SugarCountTotal"}},
  };
  for (const Counted& c : counted) {
    GameObject* go = Node(goal, c.name, fill);
    go->AddComponent<ModeMask>(std::vector<FieldTarget>{c.target});
    IconValue(go, c.sprite, c.format, c.keys);
  }
  BuildColorGoal(goal);
  BuildScoreReminder(goal);
}

// The one control of the display. Only while a level is played: over an end page or mid-build there is
// nothing to pause.
void BuildPauseButton(GameObject* parent, const Box& box) {
  GameObject* go = Node(parent, "PauseButton", box);
  go->AddComponent<Image>(SpriteNames::buttonSmall)->color = PanelColour::secondButton;
  go->AddComponent<Button>()->onClick.AddListener([] {
    if (UIAssistant::main && SessionAssistant::main && SessionAssistant::main->isPlaying &&
        UIAssistant::main->GetCurrentPage() == "Field")
      UIAssistant::main->ShowPage("Pause");
  });
  go->AddComponent<ButtonSound>();
  AddBackKey(go);  // during play the back key pauses
  AddImage(Node(go, "Icon", {{0.5f, 0.5f}, {0.5f, 0.5f}, {pauseSize * 0.55f, pauseSize * 0.55f}}), SpriteNames::iconPause);
}

GameObject* Layout(GameObject* hud, Orientation orientation, const char* name) {
  GameObject* layout = Node(hud, name, fill);
  layout->AddComponent<ScreenOrientationMask>(orientation);
  return layout;
}

// Across the top: the level over its limit, the score, the goal side by side.
void BuildPortrait(GameObject* hud) {
  GameObject* strip = Node(Layout(hud, Orientation::Portrait, "Portrait"), "Panel",
                           {{0, 1}, {1, 1}, {0, portraitHeight}, {0, 0}, {0.5f, 1}});
  AddImage(strip, SpriteNames::panel, panelColour);
  BuildPauseButton(strip, {{0, 0.5f}, {0, 0.5f}, {pauseSize, pauseSize}, {pauseSize / 2 + 10, 0}});
  Label(strip, "Level", {{0.11f, 0.68f}, {0.3f, 1}}, 17, "Level {0}", {"CurrentLevel"});
  BuildLimit(strip, {{0.11f, 0}, {0.3f, 0.74f}});
  BuildScore(strip, {{0.3f, 0}, {0.68f, 1}});
  BuildGoal(strip, {{0.68f, 0}, {1, 1}});
  BuildShuffleNotice(strip->transform.parent()->gameObject(),
                     {0, (HudLayout::toolBand - HudLayout::portraitBar) / 2});
}

// Down the left side: level, limit, score, goal one under the other.
void BuildLandscape(GameObject* hud) {
  GameObject* column =
      Node(Layout(hud, Orientation::Landscape, "Landscape"), "Panel",
           {{0, 0}, {0, 1}, {landscapeWidth, -2 * landscapeMargin}, {landscapeMargin, 0}, {0, 0.5f}});
  AddImage(column, SpriteNames::panel, panelColour);
  Label(column, "Level", {{0, 0.86f}, {1, 1}}, 28, "Level {0}", {"CurrentLevel"});
  BuildPauseButton(column, {{1, 1}, {1, 1}, {pauseSize, pauseSize}, {-(pauseSize / 2 + 10), -(pauseSize / 2 + 10)}});
  BuildLimit(column, {{0.15f, 0.68f}, {0.85f, 0.86f}});
  BuildScore(column, {{0, 0.46f}, {1, 0.68f}});
  BuildGoal(column, {{0.1f, 0.2f}, {0.9f, 0.44f}});  // the tool buttons stand under it
  BuildShuffleNotice(column->transform.parent()->gameObject(),
                     {(HudLayout::sideMargin + HudLayout::sideWidth) / 2, 0});
}
}  // namespace

void BuildFieldHud(GameObject* fieldPanel) {
  if (!fieldPanel) return;
  GameObject* hud = Node(fieldPanel, "FieldHud", fill);
  // Built inactive: the masks decide on their children when enabled, so they must have them by then.
  hud->SetActive(false);
  BuildPortrait(hud);
  BuildLandscape(hud);
  BuildBoosterButtons(hud);
  hud->SetActive(true);
}
