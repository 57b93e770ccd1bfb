// The state of the level being played: score, moves, time, goal and activity counters, movement and
// event ids, and the readiness tests that keep swapping, matching and falling from overlapping.
#pragma once

#include <array>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Component.h"

class Chip;

class SessionAssistant : public Component {
 public:
  // One authored rule that turns a solution of a given shape into a special piece.
  struct Combinations {
    int priority = 0;  // tried in ascending order
    std::string powerup;  // name of the PowerUps entry to create
    bool horizontal = true;
    bool vertical = true;
    bool square = false;  // a square rule ignores the line fields and minCount
    int minCount = 4;
    std::string tag;  // "Tag1".."Tag3" log a line when the rule fires
  };

  // One authored kind of special piece.
  struct PowerUps {
    std::string name;
    std::string contentName;  // template name, or its prefix when the kind comes in colours
    bool color = true;
    int levelEditorID = 0;
    std::string levelEditorName;
  };

  // One match found on the board. Its chips are plain pointers: a list is used within the frame it was found in.
  struct Solution {
    int count = 0;
    int potential = 0;  // taken when the solution was built
    int id = 0;  // the colour matched (the colour tried, for a universal origin)
    std::vector<Chip*> chips;  // the origin chip first
    int x = 0;
    int y = 0;
    bool v = false;
    bool h = false;
    bool q = false;  // a square: h and v are then clear
  };

  static inline SessionAssistant* main = nullptr;
  static constexpr int scoreC = 10;  // points per unit of chip score value

  int blockCountTotal = 0;
  int jellyCountTotal = 0;
  bool squareCombination = true;
  std::vector<Combinations> combinations;
  std::vector<PowerUps> powerups;
  std::vector<Solution> solutions;  // appended by AddSolution; nothing reads it
  // Activity counters: each is raised and lowered in pairs by its owners.
  int animate = 0;   // swaps in progress
  int matching = 0;  // pieces and combination effects going off
  int gravity = 0;   // chips moving under gravity
  int lastMovementId = 0;
  int movesCount = 0;
  int swapEvent = 0;
  std::array<int, 6> countOfEachTargetCount{};  // by colour id: chips still to collect
  float timeLeft = 0;
  int eventCount = 0;
  int score = 0;
  std::array<int, 6> colorMask{};  // level colour index -> chip colour id
  int targetSugarDropsCount = 0;
  int creatingSugarDropsCount = 0;
  bool isPlaying = false;
  bool outOfLimit = false;
  bool reachedTheTarget = false;
  int creatingSugarTask = 0;
  bool firstChipGeneration = false;
  int stars = 0;
  bool targetRoutineIsOver = false;
  bool limitationRoutineIsOver = false;
  bool wait = false;  // waiting on the out-of-moves offer

  void Awake() override;
  void OnDestroy() override;

  // Prepares for a new level from LevelProfile::main; the session is left not playing.
  void Reset();
  void EventCounter() { eventCount++; }
  int GetMovementID() { return ++lastMovementId; }
  int GetMovesCount() const { return movesCount; }
  // The share of the limit left: 1 when the level has neither a move nor a time limit.
  float GetResource() const;
  std::string GetTargetModeName() const;

  bool CanIAnimate() const { return isPlaying && gravity == 0 && matching == 0; }
  bool CanIMatch() const { return isPlaying && animate == 0 && gravity == 0; }
  // Chips that are already falling keep falling whatever else goes on.
  bool CanIGravity() const { return isPlaying && ((animate == 0 && matching == 0) || gravity > 0); }
  bool CanIWait() const { return isPlaying && animate == 0 && matching == 0 && gravity == 0; }

  void AddSolution(Solution s) { solutions.push_back(std::move(s)); }
  // Every line and square on the board, overlapping ones included.
  std::vector<Solution> FindSolutions() const;
  // Detection after each settled wave of movement, handing what it finds to MatchSolutions.
  Routine FindingSolutionsRoutine();
  // Accepts disjoint solutions, best potential first; scores, destroys and makes special pieces.
  void MatchSolutions(std::vector<Solution>& list);

  // Adds scoreC * value, rounded halves to even, to the score; returns the points added.
  int AddScore(float value);

  // Changes with every Reset and differs between session components, so a chip counted as moving
  // before a Reset cannot lower the fresh counter after it.
  int gravityEpoch() const { return gravityEpoch_; }

 private:
  void NewGravityEpoch() { gravityEpoch_ = ++lastGravityEpoch_; }

  int gravityEpoch_ = 0;
  static inline int lastGravityEpoch_ = 0;
};
