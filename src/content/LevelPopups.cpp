// The level popups as content: the chosen level's number, stars, goal and best score, and the wait for the
// next life. They read the level the registry made current, so one popup serves every level.
#include "content/LevelPopups.h"

#include <climits>
#include <string>
#include <vector>

#include "content/BoosterButtons.h"
#include "content/LevelPopupGuide.h"
#include "content/PagePanels.h"
#include "content/SpriteNames.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"
#include "ui/DinaLabel.h"
#include "ui/LivesMask.h"
#include "ui/ScoreStar.h"
#include "ui/TargetDescriptionDisplay.h"
#include "ui/map/StarLevelButton.h"

namespace {
constexpr float textWidth = 380;

// Below the title, `fromTop` canvas units from the box's upper edge to the element's centre.
GameObject* Under(GameObject* box, const std::string& name, float fromTop, Vector2 size) {
  return PanelNode(box, name, {0.5f, 1}, {0, -fromTop}, size);
}

// The title the page table made, so its text follows the level.
void TitleFollows(GameObject* box, std::string format, std::vector<std::string> keys) {
  Transform* title = box->transform.Find("Title");
  if (!title || !title->gameObject()->GetComponent<Text>()) return;
  title->gameObject()->AddComponent<DinaLabel>(std::move(format), std::move(keys));
}

void AddStars(GameObject* box) {
  GameObject* row = Under(box, "Stars", 156, {300, 100});
  struct Place {
    StarType type;
    float x, y, side;
  };
  // The middle star larger and raised, like a podium.
  const Place places[] = {{StarType::First, -88, -6, 70}, {StarType::Second, 0, 6, 86}, {StarType::Third, 88, -6, 70}};
  for (const Place& p : places) {
    GameObject* go = PanelNode(row, "Star" + std::to_string(static_cast<int>(p.type) + 1), {0.5f, 0.5f},
                               {p.x, p.y}, {p.side, p.side});
    AddPicture(go, SpriteNames::starEmpty);
    auto* star = go->AddComponent<ScoreStar>();
    star->starType = p.type;
    star->fullStar = SpriteNames::star;
    star->emptyStar = SpriteNames::starEmpty;
    star->fromCurrentScore = false;
  }
}
}  // namespace

void BuildLevelSelectedPopup(CPanel* panel) {
  GameObject* box = PanelContent(panel);
  if (!box) return;
  if (GameObject* play = PanelChild(box, "PlayButton")) play->AddComponent<StarLevelButton>();
  TitleFollows(box, "Level {0}", {"CurrentLevel"});
  AddStars(box);
  GameObject* goal = Under(box, "Goal", 262, {textWidth, 112});
  AddLabel(goal, "", 22, PanelColour::soft, "DejaVuSans");
  goal->AddComponent<TargetDescriptionDisplay>();
  GameObject* best = Under(box, "BestScore", 340, {textWidth, 40});
  AddLabel(best, "", 26, PanelColour::gold);
  best->AddComponent<DinaLabel>("Best score: {0}", std::vector<std::string>{"BestScore"});
  BuildStartUpToggles(box);
  AddGoalPicture(box);
  AddLevelTip(box);  // after everything under the goal, which it moves down
}

void BuildNotEnoughLives(CPanel* panel) {
  GameObject* box = PanelContent(panel);
  if (!box) return;
  GameObject* heart = Under(box, "Heart", 210, {140, 140});
  AddPicture(heart, SpriteNames::iconHeart);
  GameObject* count = PanelNode(heart, "Count", {0.5f, 0.5f}, {0, 6}, {140, 60});
  AddLabel(count, "", 48);
  count->AddComponent<DinaLabel>("{0}", std::vector<std::string>{"LivesCount"}, livesLabelRefresh);

  // Lives come back while the popup is up, and it says so.
  GameObject* waiting = PanelFill(box, "Waiting");
  waiting->AddComponent<LivesMask>(INT_MIN, 0);
  AddLabel(Under(waiting, "Message", 326, {textWidth, 64}), "Every level you start takes a life.\nThe next one comes in",
           22, PanelColour::soft, "DejaVuSans");
  GameObject* timer = Under(waiting, "Timer", 392, {textWidth, 60});
  AddLabel(timer, "", 50, PanelColour::gold);
  timer->AddComponent<DinaLabel>("{0}", std::vector<std::string>{"NextLiveTimer"}, livesLabelRefresh);
  GameObject* back = PanelFill(box, "LifeIsBack");
  back->AddComponent<LivesMask>(1, INT_MAX);
  AddLabel(Under(back, "Message", 350, {textWidth, 80}), "A life is back!\nClose this and pick your level.", 24);
}
