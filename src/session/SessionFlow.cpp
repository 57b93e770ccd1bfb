// Starting a level run: its routines and goal, the target check, the main loop that decides win or loss,
// and the steps the other parts of the run share.
#include <algorithm>
#include <array>
#include <memory>
#include <string_view>
#include <utility>

#include "board/Chip.h"
#include "board/FieldAssistant.h"
#include "board/LevelProfile.h"
#include "board/Utils.h"
#include "engine/core/Scene.h"
#include "pieces/Jelly.h"
#include "pieces/SugarChip.h"
#include "progress/ItemCounter.h"
#include "progress/ProfileAssistant.h"
#include "session/AnimationAssistant.h"
#include "session/GameCamera.h"
#include "session/SessionAssistant.h"
#include "ui/AudioAssistant.h"
#include "ui/CPanel.h"
#include "ui/UIAssistant.h"

namespace {
// Seconds between two looks at the goal, so a goal met just after one look is noticed about a
// third of a second later.
constexpr float targetCheckPeriod = 0.33f;
}  // namespace

void SessionAssistant::StartSession(FieldTarget sessionType, Limitation limitationType) {
  // Routines of an earlier run must not live on, or two main loops would decide the same board.
  StopAllRoutines();
  std::shared_ptr<LevelProfile> level = LevelProfile::main;
  isPlaying = true;
  blockCountTotal = BlockCount();

  if (limitationType == Limitation::Time)
    StartRoutine(TimeLimitation());
  else if (limitationType == Limitation::Moves)
    StartRoutine(MovesLimitation());

  // With no special goal this stays true, so the score alone decides in TargetSession.
  std::function<bool()> goal = [] { return true; };
  switch (sessionType) {
    case FieldTarget::None: break;
    case FieldTarget::Jelly:
      jellyCountTotal = JellyCount();
      Jelly::need_to_update_potentials = true;
      goal = [] { return JellyCount() == 0; };
      break;
    case FieldTarget::Block: goal = [] { return BlockCount() == 0; }; break;
    case FieldTarget::Color:
      if (level)
        for (size_t i = 0; i < colorMask.size(); i++) {
          // The mask position picks the level's count and the mask value picks where it is stored:
          // with colorMask[0] == 3, GetTargetCount(0) goes into entry 3.
          int colour = colorMask[i];
          // A mask entry that names no colour has no count to take.
          if (colour >= 0 && colour < static_cast<int>(countOfEachTargetCount.size()))
            countOfEachTargetCount[static_cast<size_t>(colour)] = level->GetTargetCount(static_cast<int>(i));
        }
      // A count at or below zero is met, so one that overshoots does no harm.
      goal = [this] {
        return std::none_of(countOfEachTargetCount.begin(), countOfEachTargetCount.end(), [](int c) { return c > 0; });
      };
      break;
    case FieldTarget::SugarDrop: {
      int needed = level ? level->targetSugarDropsCount : 0;
      targetSugarDropsCount = 0;
      creatingSugarDropsCount = needed;
      // `needed` is captured by value, so later changes to the level or to creatingSugarDropsCount
      // do not move the goal. Enough drops alone are not sufficient: none may still be live.
      goal = [this, needed] { return targetSugarDropsCount >= needed && SugarChip::live_count == 0; };
      break;
    }
  }
  // Copied before the next line moves `goal` away; in the other order goalHolds could end up
  // empty.
  goalHolds = goal;
  StartRoutine(TargetSession(std::move(goal)));

  StartRoutine(BaseSession());
  StartRoutine(ShowingHintRoutine());
  StartRoutine(ShuffleRoutine());
  StartRoutine(FindingSolutionsRoutine());
  StartRoutine(IllnessRoutine());
}

Routine SessionAssistant::TargetSession(std::function<bool()> success) {
  reachedTheTarget = false;
  std::shared_ptr<LevelProfile> level = LevelProfile::main;
  // Without a level nothing can be reached; the limit routine ends the run as lost.
  if (!level) co_return;
  const int firstStar = level->firstStarScore;
  // A score level ends early only at the third star; any other goal ends as soon as it holds.
  const int toBeat = level->target == FieldTarget::None ? level->thirdStarScore : firstStar;
  bool firstCheck = true;
  while (true) {
    // With the limit used up, a goal held now must keep the out-of-moves offer away.
    if (!firstCheck && GetResource() == 0 && score >= firstStar && success()) reachedTheTarget = true;
    firstCheck = false;
    // The early mark above does not end the loop: OutOfLimitOffer sees it and returns without an
    // offer, then the limit routine sets outOfLimit, which ends it here.
    if (outOfLimit || shuffleGaveUp || (score >= toBeat && success())) {
      // Asked again because a used-up limit or a failed shuffle can also lead here. With stars at
      // 1000 and 3000, a score level at 1500 plays on, but counts as won once the limit is out.
      if (score >= firstStar && success()) reachedTheTarget = true;
      // Set last: BaseSession and Shuffle read reachedTheTarget as soon as they see this flag.
      targetRoutineIsOver = true;
      co_return;
    }
    co_await WaitForSeconds{targetCheckPeriod};
  }
}

// Either flag ends the wait. If the limit routine finishes first, the result is whatever
// TargetSession last stored, as the goal is not tested again here.
Routine SessionAssistant::BaseSession() {
  while (!limitationRoutineIsOver && !targetRoutineIsOver) co_await NextFrame{};
  if (reachedTheTarget) {
    // CanSwap tests this flag, so the player can start no more swaps during the ending.
    if (AnimationAssistant::main) AnimationAssistant::main->iteraction = false;
    co_await WaitForSeconds{0.2f};
    ShowPage("TargetIsReached");
    AudioAssistant::Shot("TargetIsReached");
    co_await Utils::WaitFor([] { return CPanel::uiAnimation == 0; }, 0.4f);
    ShowPage("Field");
    co_await BurnLastMovesToPowerups();
    // Pieces set off by the leftover moves must come to rest before the field is removed.
    co_await Utils::WaitFor([this] { return CanIWait(); }, 1);
    if (GameCamera* camera = GameCamera::main) co_await camera->HideFieldRoutine();
    if (FieldAssistant::main) FieldAssistant::main->RemoveField();
    StartRoutine(YouWin());
    co_return;
  }
  co_await LoseRoutine();
}

Routine SessionAssistant::LoseRoutine() {
  if (GameCamera* camera = GameCamera::main) co_await camera->HideFieldRoutine();
  if (FieldAssistant::main) FieldAssistant::main->RemoveField();
  ShowLosePopup();
}

std::vector<Chip*> SessionAssistant::FindPowerups() const {
  // Names are compared whole with chipType, so a new kind is found only once it is listed here.
  static constexpr std::array<std::string_view, 5> kinds = {"SimpleBomb", "CrossBomb", "ColorBomb", "RainbowHeart",
                                                            "Ladybird"};
  static std::vector<Chip*> chips;  // kept: asked once a frame while the level's end sets pieces off
  Scene::FindObjectsOfType(chips);
  // A separate list for the caller, so the next call refilling the static buffer leaves it intact.
  std::vector<Chip*> found;
  for (Chip* chip : chips)
    if (std::find(kinds.begin(), kinds.end(), chip->chipType) != kinds.end()) found.push_back(chip);
  return found;
}

void SessionAssistant::OnApplicationPause(bool /*paused*/) {
  // Shuffle and QuitRoutine clear isPlaying, so no pause page appears over either.
  if (isPlaying) ShowPage("Pause");
}

void SessionAssistant::ShowPage(const std::string& page) {
  if (UIAssistant::main) UIAssistant::main->ShowPage(page);
}

// The page name is taken by value because the routine outlives the call that started it, as in
// Continue.
Routine SessionAssistant::ShowPageWhenPanelsRest(std::string page) {
  while (CPanel::uiAnimation > 0) co_await NextFrame{};
  ShowPage(page);
}

// OutOfLimitOffer repeats its wait while this is true; an empty board gives false.
bool SessionAssistant::AnyChipDestroying() {
  std::vector<Chip*> chips = Scene::FindObjectsOfType<Chip>();
  return std::any_of(chips.begin(), chips.end(), [](const Chip* c) { return c->destroying; });
}

// Takes one item, or returns false with nothing taken. Callers test it last, so a tap refused for
// another reason costs nothing.
bool SessionAssistant::SpendItem(std::string_view item) {
  ProfileAssistant* profiles = ProfileAssistant::main;
  UserProfile* profile = profiles ? profiles->local_profile.get() : nullptr;
  if (!profile || profile->Item(item) < 1) return false;
  profile->Item(item, profile->Item(item) - 1);
  ItemCounter::RefreshAll();
  return true;
}
