// The end-of-level pages: the out-of-moves offer, the win pages with their stars and score, the lose
// page with what was missing. Each is laid out inside the popup box its panel was made with.
#include "content/EndPages.h"

#include <array>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "board/Level.h"
#include "board/LevelProfile.h"
#include "boosters/BoosterButton.h"
#include "content/PageClips.h"
#include "content/PagePanels.h"
#include "content/SpriteNames.h"
#include "content/StorePage.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "progress/UserProfile.h"
#include "session/SessionAssistant.h"
#include "ui/ButtonSound.h"
#include "ui/CPanel.h"
#include "ui/DinaLabel.h"
#include "ui/ItemCountLabel.h"
#include "ui/ItemMask.h"
#include "ui/LimitationMask.h"
#include "ui/LoseReason.h"
#include "ui/ScoreTally.h"
#include "ui/UIAssistant.h"

namespace {
// Moves a button the page table made into a mask's group, keeping its place in the box.
void Adopt(GameObject* box, const char* button, GameObject* group) {
  if (GameObject* go = PanelChild(box, button)) go->transform.SetParent(&group->transform, false);
}

void Caption(GameObject* parent, const char* name, float fromTop, const std::string& text, float size = 24,
             Color colour = PanelColour::soft) {
  AddLabel(PanelNode(parent, name, {0.5f, 1}, {0, -fromTop}, {400, size * 2.2f}), text, size, colour, "DejaVuSans");
}

// A caption filled from the live game values.
void LiveCaption(GameObject* parent, const char* name, float fromTop, std::string format, std::vector<std::string> keys,
                 float size, Color colour = PanelColour::soft) {
  GameObject* go = PanelNode(parent, name, {0.5f, 1}, {0, -fromTop}, {400, size * 2.2f});
  AddLabel(go, "", size, colour);
  go->AddComponent<DinaLabel>(std::move(format), std::move(keys));
}

// The panel's dimmer becomes the full-screen backdrop: these pages stand where the board was.
void OverBackdrop(CPanel* panel) {
  if (Image* dim = panel->gameObject()->GetComponent<Image>()) {
    dim->sprite = SpriteNames::backdrop;
    dim->color = Color::white();
  }
}

// --- NoMoreMoves ---------------------------------------------------------------------------------

struct Offer {
  const char* name;
  Limitation limit;
  std::string_view item;
  const char* title;
  const char* icon;
  const char* button;
  std::string pitch;
  const char* none;
  const char* getMore;
};

// What one kind of limit shows: its title and icon, the extra it spends when the player holds one, and
// a plain word when not. Only the group of the level's own limit is shown.
void BuildOffer(GameObject* box, const Offer& offer) {
  GameObject* group = PanelFill(box, offer.name);
  group->AddComponent<LimitationMask>(std::vector<Limitation>{offer.limit});
  AddHeadline(group, offer.title, {0, -78});
  AddPicture(PanelNode(group, "Icon", {0.5f, 1}, {0, -210}, {120, 120}), offer.icon);

  const std::string item(offer.item);
  GameObject* owned = PanelFill(group, "Owned");
  owned->AddComponent<ItemMask>(item, ItemMask::ComparisonOperator::Greater, 0);
  Caption(owned, "Pitch", 320, offer.pitch);
  Adopt(box, offer.button, owned);
  if (GameObject* button = PanelChild(owned, offer.button)) {
    AddClipPlayer(button, PulseClip(), true);
    GameObject* badge = PanelNode(button, "Count", {1, 1}, {-14, -10}, {48, 48});
    AddPicture(badge, SpriteNames::badge);
    GameObject* number = PanelFill(badge, "Number");
    AddLabel(number, "", 24);
    number->AddComponent<ItemCountLabel>(item, "{0}");
  }

  GameObject* missing = PanelFill(group, "NoneOwned");
  missing->AddComponent<ItemMask>(item, ItemMask::ComparisonOperator::EqualLess, 0);
  Caption(missing, "Pitch", 320, offer.none);
  // Opens the store on the extra; closing it comes back here, where the one bought is ready to spend.
  GameObject* buy = PanelNode(missing, "GetMoreButton", {0.5f, 0}, {0, ButtonY(0, 2)}, buttonSize);
  buy->AddComponent<Image>(SpriteNames::button)->color = PanelColour::mainButton;
  buy->AddComponent<Button>()->onClick.AddListener([item] {
    BoosterButton::boosterSelectedId = item;
    if (UIAssistant::main) UIAssistant::main->ShowPage("Store");
  });
  buy->AddComponent<ButtonSound>();
  GameObject* label = PanelFill(buy, "Label");
  label->GetComponent<RectTransform>()->anchoredPosition = {0, 4};
  AddLabel(label, offer.getMore, 30);
  AddItemBadge(buy, item, 44);
}

void BuildNoMoreMoves(GameObject* box) {
  const Offer offers[] = {
      {"MovesOffer", Limitation::Moves, ItemId::move, "Out of moves", SpriteNames::iconMoves, "AddExtraMovesButton",
       "Take " + std::to_string(SessionAssistant::extraMoves) + " more moves and finish the level!", "You have no extra moves left.",
       "Get more moves"},
      {"TimeOffer", Limitation::Time, ItemId::time, "Out of time", SpriteNames::iconTime, "AddExtraTimeButton",
       "Take " + std::to_string(SessionAssistant::extraSeconds) + " more seconds and finish the level!", "You have no extra time left.",
       "Get more time"},
  };
  // Only one offer shows at a time, so both take the place just above "Give up".
  for (const char* button : {"AddExtraMovesButton", "AddExtraTimeButton"}) MoveChild(box, button, {0, ButtonY(0, 2)});
  for (const Offer& offer : offers) BuildOffer(box, offer);
}

// --- YouWin, YouWinBestScore ---------------------------------------------------------------------

struct StarPlace {
  Vector2 position;  // from the box's top edge
  float size;
  float tilt;
};
// The middle star stands highest and largest, the outer ones lean outwards.
constexpr std::array<StarPlace, 3> starPlaces = {{{{-118, -58}, 104, 14}, {{0, -34}, 132, 0}, {{118, -58}, 104, -14}}};

void BuildWin(CPanel* panel, bool bestScore) {
  OverBackdrop(panel);
  GameObject* box = PanelContent(panel);
  MoveChild(box, "Title", {0, -150});

  GameObject* tally = PanelNode(box, "Score", {0.5f, 1}, {0, -262}, {400, 80});
  AddLabel(tally, "0", 60);
  auto* counter = tally->AddComponent<ScoreTally>();
  GameObject* stars = PanelFill(box, "Stars");
  for (size_t i = 0; i < starPlaces.size(); ++i) {
    const StarPlace& place = starPlaces[i];
    GameObject* slot = PanelNode(stars, "Star" + std::to_string(i + 1), {0.5f, 1}, place.position,
                                 {place.size, place.size});
    slot->transform.localRotation = place.tilt;
    AddPicture(slot, SpriteNames::starEmpty);
    GameObject* earned = PanelFill(slot, "Earned");
    AddPicture(earned, SpriteNames::star);
    AddClipPlayer(earned, StarPopClip(), false);
    earned->SetActive(false);
    counter->stars[i] = earned;
  }
  Caption(box, "ScoreCaption", 208, "Score", 22);
  LiveCaption(box, "Best", 318, "Best: {0}", {"BestScore"}, 24,
              bestScore ? PanelColour::gold : PanelColour::soft);
  if (GameObject* next = PanelChild(box, "NextLevelButton")) {
    AddClipPlayer(next, PulseClip(), true);
    // After the last level there is no next one to offer.
    UIAssistant::onShowPage.Subscribe([button = Ref<GameObject>(next), page = panel->gameObject()->name()](
                                          const std::string& shown) {
      GameObject* go = button.Get();
      if (go && shown == page)
        go->SetActive(LevelProfile::main && Level::all.count(LevelProfile::main->level + 1) > 0);
    });
  }
  PairButtons(box, "RestartButton", "QuitButton", 0);
  MoveChild(box, "NextLevelButton", {0, ButtonY(0, 2)});
}

// --- YouLose -------------------------------------------------------------------------------------

void BuildLose(CPanel* panel) {
  OverBackdrop(panel);
  GameObject* box = PanelContent(panel);
  LiveCaption(box, "Level", 132, "Level {0}", {"CurrentLevel"}, 26);
  GameObject* heart = PanelNode(box, "LostLife", {0.5f, 1}, {0, -222}, {150, 110});
  AddPicture(PanelNode(heart, "Icon", {0.5f, 0.5f}, {-28, 0}, {96, 96}), SpriteNames::iconHeart);
  AddLabel(PanelNode(heart, "Count", {0.5f, 0.5f}, {48, -8}, {80, 60}), "-1", 40);
  GameObject* reason = PanelNode(box, "Reason", {0.5f, 1}, {0, -318}, {380, 70});
  AddLabel(reason, "", 24, PanelColour::soft, "DejaVuSans");
  reason->AddComponent<LoseReason>();
}
}  // namespace

void BuildEndPages(const std::map<std::string, CPanel*>& panels) {
  auto panel = [&panels](const char* name) -> CPanel* {
    auto found = panels.find(name);
    return found == panels.end() ? nullptr : found->second;
  };
  if (CPanel* p = panel("Loading")) BuildLoadingPage(PanelContent(p));
  if (CPanel* p = panel("TargetIsReached")) BuildTargetReachedPage(PanelContent(p));
  if (CPanel* p = panel("NoMoreMoves")) BuildNoMoreMoves(PanelContent(p));
  if (CPanel* p = panel("YouWin")) BuildWin(p, false);
  if (CPanel* p = panel("YouWinBestScore")) BuildWin(p, true);
  if (CPanel* p = panel("YouLose")) BuildLose(p);
  if (CPanel* p = panel("Pause")) BuildPausePage(PanelContent(p));
}
