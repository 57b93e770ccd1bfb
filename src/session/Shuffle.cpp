// Shuffling: when the board comes to rest without a move the chips are mixed, with the board shrunk and
// swaying meanwhile, until a move exists and no match is ready; a board that cannot get there loses the level.
#include <cmath>
#include <string>
#include <vector>

#include "board/Chip.h"
#include "board/Slot.h"
#include "board/Utils.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Random.h"
#include "engine/core/Ref.h"
#include "engine/core/Time.h"
#include "session/AnimationAssistant.h"
#include "session/SessionAssistant.h"
#include "ui/AudioAssistant.h"
#include "ui/EasingFunctions.h"

namespace {
const std::string sugarChip = "SugarChip";

constexpr float idleBeforeCheck = 1.0f;
constexpr float resizeSpeed = 3.0f;  // shrink and grow progress per real second
constexpr float shrunkScale = 0.6f;
constexpr int attemptLimit = 100;  // more failed attempts than this after the first mix lose the level

// Degrees the shrunk board sways by, on the real clock so it sways while the game is paused.
float Sway() { return 3 * std::sin(40 * static_cast<float>(Time::unscaledTime)); }

void Pose(const Ref<GameObject>& folder, float scale, float rotation) {
  GameObject* go = folder.Get();
  if (!go) return;
  go->transform.localScale = Vector3(scale, scale, scale);
  go->transform.localRotation = rotation;
}

bool Movable(const Chip* chip) { return chip && chip->chipType != sugarChip; }

std::vector<Slot*> Live(const std::vector<Ref<Slot>>& slots) {
  std::vector<Slot*> live;
  live.reserve(slots.size());
  for (const Ref<Slot>& slot : slots) live.push_back(slot.Get());
  return live;
}

// Breaks up each ready match by trading one of its chips with a chip of another colour somewhere else.
void BreakUp(const std::vector<SessionAssistant::Solution>& solutions, const std::vector<Slot*>& slots) {
  if (slots.empty()) return;
  for (const SessionAssistant::Solution& s : solutions) {
    Slot* slot = slots[static_cast<size_t>(Random::Range(0, static_cast<int>(slots.size()) - 1))];
    Chip* chip = slot ? slot->GetChip() : nullptr;
    if (!Movable(chip) || chip->id == s.id) continue;
    Chip* matched = s.chips[static_cast<size_t>(Random::Range(0, static_cast<int>(s.chips.size()) - 1))];
    AnimationAssistant::SwapTwoItemNow(chip, matched);
  }
}
}  // namespace

void SessionAssistant::RawShuffle(const std::vector<Slot*>& slots) {
  EventCounter();
  for (size_t i = 1; i < slots.size(); i++) {
    size_t j = i == 1 ? 0 : static_cast<size_t>(Random::Range(0, static_cast<int>(i) - 1));
    Chip* a = slots[i] ? slots[i]->GetChip() : nullptr;
    Chip* b = slots[j] ? slots[j]->GetChip() : nullptr;
    // Sugar drops keep their place: their way to the exits is the level's puzzle.
    if (Movable(a) && Movable(b)) AnimationAssistant::SwapTwoItemNow(a, b);
  }
}

Routine SessionAssistant::ShuffleRoutine() {
  // One check per event: a board that had a move keeps it until something happens.
  int checked = 0;
  while (true) {
    co_await Utils::WaitFor([this] { return CanIWait(); }, idleBeforeCheck);
    // The wait ends a frame after it last looked: a piece may have struck since, with chips now falling.
    if (!CanIWait()) continue;
    // A reached goal is not shuffled away: a shuffle that gave up would turn the win into a loss.
    if (eventCount > checked && !targetRoutineIsOver && !reachedTheTarget) {
      checked = eventCount;
      co_await Shuffle(false);
    }
  }
}

Routine SessionAssistant::Shuffle(bool f) {
  // Only a board at rest is taken: chips still falling would stop where they are while play is held.
  if (!CanIWait()) co_return;
  std::vector<Move> moves = FindMoves();
  if (!moves.empty() && !f) co_return;
  isPlaying = false;
  shuffling = true;
  std::vector<Ref<Slot>> board;
  board.reserve(Slot::all.Count());
  for (const auto& [key, slot] : Slot::all) board.emplace_back(slot);
  // The board taken away meanwhile (the level left) ends the shuffle: there is nothing left to give back.
  const Ref<GameObject> folder = Slot::folder;
  const bool hadFolder = static_cast<bool>(folder);
  auto removed = [&folder, hadFolder] { return hadFolder && !folder; };

  float t = 0;
  do {
    t += resizeSpeed * Time::unscaledDeltaTime;
    float e = EasingFunctions::easeInOutQuad(t);
    Pose(folder, Mathf::Lerp(1, shrunkScale, e), Mathf::Lerp(0, Sway(), e));
    co_await NextFrame{};
    if (removed()) co_return;
  } while (t < 1);

  if (f || moves.empty()) RawShuffle(Live(board));
  moves = FindMoves();
  std::vector<Solution> solutions = FindSolutions();
  for (int attempts = 0;;) {
    if (solutions.empty() && !moves.empty()) {
      AudioAssistant::Shot("Shuffle");
      break;
    }
    if (attempts > attemptLimit) {
      // The target routine decides as at the end of the limit; a goal reached meanwhile gets its board back
      // for the win, anything else leaves the board to the loss.
      shuffleGaveUp = true;
      shuffling = false;
      while (!targetRoutineIsOver) co_await NextFrame{};
      if (removed() || !reachedTheTarget) co_return;
      break;
    }
    // Without a ready match there is no move either, so only a new mix can help.
    if (solutions.empty())
      RawShuffle(Live(board));
    else
      BreakUp(solutions, Live(board));
    attempts++;
    if (GameObject* go = folder.Get()) go->transform.localRotation = Sway();
    co_await NextFrame{};
    if (removed()) co_return;
    // Looked at after the frame, so the chips the next attempt trades are the ones on the board now.
    moves = FindMoves();
    solutions = FindSolutions();
  }

  for (t = 0; t < 1;) {
    t += resizeSpeed * Time::unscaledDeltaTime;
    float e = EasingFunctions::easeInOutQuad(t);
    Pose(folder, Mathf::Lerp(shrunkScale, 1, e), Mathf::Lerp(Sway(), 0, e));
    co_await NextFrame{};
    if (removed()) co_return;
  }
  Pose(folder, 1, 0);
  shuffling = false;
  isPlaying = true;
}
