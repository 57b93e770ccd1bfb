// Session state: registration, the reset for a new level, the share of the limit left and score points.
#include "session/SessionAssistant.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "board/LevelProfile.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "session/AnimationAssistant.h"

namespace {
// Holds the state of one level run and publishes the live component through main. Awake registers
// it and orders the combination rules, Reset then loads the limits from the current LevelProfile
// and zeroes the counters, and the remaining methods read or raise those values during play.
void ClearStatics() { SessionAssistant::main = nullptr; }
[[maybe_unused]] const bool cleared = Scene::AddResetHook(&ClearStatics);
}  // namespace

void SessionAssistant::Awake() {
  main = this;
  NewGravityEpoch();
  // MatchSolutions walks the rules in this order and stops at the first that places a piece; the
  // stable sort keeps equal priorities in their authored order.
  std::stable_sort(combinations.begin(), combinations.end(),
                   [](const Combinations& a, const Combinations& b) { return a.priority < b.priority; });
}

void SessionAssistant::OnDestroy() {
  if (main == this) main = nullptr;
  Time::stepsPerFrame = 1;  // a bonus hurried when the session went
}

void SessionAssistant::Reset() {
  const LevelProfile* level = LevelProfile::main.get();
  animate = gravity = matching = 0;
  NewGravityEpoch();
  stars = eventCount = lastMovementId = swapEvent = score = 0;
  firstChipGeneration = true;
  isPlaying = false;
  movesCount = level ? level->moveCount : 0;
  timeLeft = level ? static_cast<float>(level->duration) : 0.f;
  countOfEachTargetCount = {};
  creatingSugarTask = 0;
  reachedTheTarget = outOfLimit = targetRoutineIsOver = limitationRoutineIsOver = false;
  burningLastMoves = hurryingBonus = shuffling = false;
  goalHolds = {};
  // An offer or a shuffle left unanswered when the last run was left must not carry over to this one.
  wait = shuffleGaveUp = winRecorded_ = false;
  if (AnimationAssistant::main) AnimationAssistant::main->iteraction = true;
}

bool SessionAssistant::GoalDoneButScoreShort() const {
  const LevelProfile* level = LevelProfile::main.get();
  return isPlaying && level && level->target != FieldTarget::None && score < level->firstStarScore && goalHolds &&
         goalHolds();
}

float SessionAssistant::GetResource() const {
  const LevelProfile* level = LevelProfile::main.get();
  if (!level) return 0;
  // A limit of 0 leaves no share at all, rather than a division by zero.
  switch (level->limitation) {
    case Limitation::Time:
      return level->duration > 0 ? timeLeft / static_cast<float>(level->duration) : 0.f;
    case Limitation::Moves:
      // With 5 of 20 moves left this is 0.25; without the casts the integer division would give 0.
      return level->moveCount > 0 ? static_cast<float>(movesCount) / static_cast<float>(level->moveCount) : 0.f;
  }
  return 1;
}

std::string SessionAssistant::GetTargetModeName() const {
  if (!LevelProfile::main) return "Unknown";
  switch (LevelProfile::main->target) {
    case FieldTarget::None: return "Target Score";
    case FieldTarget::Jelly: return "Jelly Crush";
    case FieldTarget::Block: return "Block Crush";
    case FieldTarget::Color: return "Color Collection";
    case FieldTarget::SugarDrop: return "Sugar Drop";
  }
  return "Unknown";
}

int SessionAssistant::AddScore(float value) {
  // In a wider type and held at the ends of int: an endless cascade must not wrap the score round.
  constexpr double lowest = std::numeric_limits<int>::min(), highest = std::numeric_limits<int>::max();
  // The product stays in float, as it always was, so every chip is worth what it was.
  const double points = std::nearbyint(static_cast<float>(scoreC) * value);
  if (std::isnan(points)) return 0;
  const double before = score;
  score = static_cast<int>(std::clamp(before + points, lowest, highest));
  return static_cast<int>(std::clamp(score - before, lowest, highest));
}
