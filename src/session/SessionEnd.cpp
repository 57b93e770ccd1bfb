// The end of a level run: leftover moves or seconds turned into bombs, every special piece set off, and
// the win and lose screens with what a win records.
#include <algorithm>
#include <cmath>
#include <memory>
#include <utility>

#include "board/Chip.h"
#include "board/FieldAssistant.h"
#include "board/Level.h"
#include "board/LevelProfile.h"
#include "board/Utils.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/storage/KeyValueStore.h"
#include "progress/ItemCounter.h"
#include "progress/LiveSystemAssistant.h"
#include "progress/ProfileAssistant.h"
#include "progress/SeedReward.h"
#include "progress/UserProfileUtils.h"
#include "session/GameCamera.h"
#include "session/SessionAssistant.h"
#include "ui/AudioAssistant.h"
#include "ui/CPanel.h"

namespace {
constexpr int bombBatch = 8;
constexpr float bombPause = 0.1f;
constexpr float quietDelay = 0.5f;
constexpr float secondsPerBomb = 3;
// A piece under a branch goes at the second try, the branch taking the first; one that keeps turning
// destruction down (not destroyable) is left alone after that, so the collapse cannot go on for ever.
constexpr int refusalsToSkip = 2;
}  // namespace

Routine SessionAssistant::BurnLastMovesToPowerups() {
  burningLastMoves = true;
  co_await CollapseAllPowerups();
  std::shared_ptr<LevelProfile> level = LevelProfile::main;
  int bombs = 0;
  if (level && level->limitation == Limitation::Moves)
    bombs = movesCount;
  else if (level && level->limitation == Limitation::Time)
    bombs = static_cast<int>(std::ceil(timeLeft / secondsPerBomb));
  while (bombs > 0) {
    for (int i = 0; i < bombBatch && bombs > 0; i++) {
      bombs--;
      movesCount = std::max(movesCount - 1, 0);
      timeLeft = std::max(timeLeft - secondsPerBomb, 0.f);
      const char* kind = Random::Range(0, 2) == 0 ? "SimpleBomb" : "CrossBomb";
      if (FieldAssistant::main) FieldAssistant::main->AddPowerup(kind);
      co_await WaitForSeconds{bombPause};
    }
    co_await Utils::WaitFor([this] { return CanIWait(); }, quietDelay);
    co_await CollapseAllPowerups();
  }
  burningLastMoves = false;
}

void SessionAssistant::Update() {
  const bool tapped = Input::GetMouseButtonDown(0) || (Input::touchCount > 0 && Input::GetTouch(0).phase == TouchPhase::Began);
  if (burningLastMoves && isPlaying && tapped) hurryingBonus = true;
  // Back to one step as soon as the bonus ends or the level is left during it.
  Time::stepsPerFrame = burningLastMoves && hurryingBonus && isPlaying ? bonusSpeedUp : 1;
}

Routine SessionAssistant::CollapseAllPowerups() {
  std::vector<std::pair<Handle, int>> refusals;  // by chip
  auto refusalsOf = [&refusals](const Chip* c) -> int& {
    for (auto& [id, count] : refusals)
      if (id == c->Component::id()) return count;
    return refusals.emplace_back(c->Component::id(), 0).second;
  };
  while (true) {
    co_await Utils::WaitFor([this] { return CanIWait(); }, quietDelay);
    std::vector<Chip*> pieces = FindPowerups();
    std::erase_if(pieces, [&refusalsOf](const Chip* c) { return refusalsOf(c) >= refusalsToSkip; });
    if (pieces.empty()) {
      co_await Utils::WaitFor([this] { return CanIWait(); }, quietDelay);
      co_return;
    }
    std::erase_if(pieces, [](const Chip* c) { return c->destroying; });
    if (pieces.empty()) continue;
    Chip* picked = pieces[static_cast<size_t>(Random::Range(0, static_cast<int>(pieces.size())))];
    EventCounter();
    picked->DestroyChip();
    if (!picked->destroying) refusalsOf(picked)++;
  }
}

bool SessionAssistant::RecordWin() {
  if (winRecorded_) return false;
  winRecorded_ = true;
  KeyValueStore::SetInt("FirstPass", 1);
  // Gives back the life that starting the level took.
  LiveSystemAssistant::lives(LiveSystemAssistant::lives() + 1);

  std::shared_ptr<UserProfile> profile = ProfileAssistant::main ? ProfileAssistant::main->local_profile : nullptr;
  std::shared_ptr<LevelProfile> level = LevelProfile::main;
  if (!profile || !level) return false;
  if (profile->current_level == level->level && Level::all.count(level->level + 1) > 0) profile->current_level++;
  // Read before the score is recorded, or no score could ever beat it. A first win has no record to beat.
  const int best = profile->GetScore(level->level);
  // Paid against the old best score, so only stars new to this level earn seeds.
  if (SeedReward::Pay(*profile, *level, score) > 0) ItemCounter::RefreshAll();
  profile->SetScore(level->level, score);
  return best > 0 && score > best;
}

Routine SessionAssistant::YouWin() {
  AudioAssistant::Shot("YouWin");
  const bool newBest = RecordWin();
  isPlaying = false;

  if (GameCamera::main) GameCamera::main->HideField();
  co_await NextFrame{};
  while (CPanel::uiAnimation > 0) co_await NextFrame{};
  co_await NextFrame{};
  ShowPage(newBest ? "YouWinBestScore" : "YouWin");
  std::shared_ptr<UserProfile> profile = ProfileAssistant::main ? ProfileAssistant::main->local_profile : nullptr;
  if (profile) UserProfileUtils::WriteProfileOnDevice(*profile);
}

void SessionAssistant::ShowLosePopup() {
  AudioAssistant::Shot("YouLose");
  isPlaying = false;
  if (GameCamera::main) GameCamera::main->HideField();
  StartRoutine(ShowPageWhenPanelsRest("YouLose"));
}

void SessionAssistant::ShowYouWinPopup() {
  std::shared_ptr<UserProfile> profile = ProfileAssistant::main ? ProfileAssistant::main->local_profile : nullptr;
  std::shared_ptr<LevelProfile> level = LevelProfile::main;
  if (profile && level && score > profile->GetScore(level->level)) {
    profile->SetScore(level->level, score);
    ShowPage("YouWinBestScore");
  } else {
    ShowPage("YouWin");
  }
}
