// The state of the level being played: score, moves, time, goal and activity counters, movement and
// event ids, and the readiness tests that keep swapping, matching and falling from overlapping.
#pragma once

#include <array>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "board/ChipList.h"
#include "board/LevelProfile.h"
#include "engine/core/Component.h"

class Chip;
class Slot;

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
    ChipList chips;  // the origin chip first
    int x = 0;
    int y = 0;
    bool v = false;
    bool h = false;
    bool q = false;  // a square: h and v are then clear
  };

  // One swap of two neighbouring chips worth making, as move search found it.
  struct Move {
    int fromX = 0;
    int fromY = 0;
    int toX = 0;  // fromX or fromX + 1
    int toY = 0;  // fromY or fromY + 1
    std::optional<Solution> solution;  // the better of the two the swap would make
    int potencial = 0;
  };

  static inline SessionAssistant* main = nullptr;
  static constexpr int scoreC = 10;  // points per unit of chip score value
  // Block pieces (not branches or weed) and jelly pieces on the board now. Those kinds install these;
  // while one is not installed the board holds none of that kind.
  static inline int (*blockCounter)() = nullptr;
  static inline int (*jellyCounter)() = nullptr;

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
  bool shuffling = false;  // the board is being shuffled
  // The level's goal condition, set as the session starts (empty before).
  std::function<bool()> goalHolds;
  // The leftover-moves bonus is running, and the player tapped to hurry it.
  bool burningLastMoves = false;
  bool hurryingBonus = false;
  // Game steps per shown frame while the bonus is hurried.
  static constexpr int bonusSpeedUp = 4;
  // A shuffle found no board with a move: the run ends as at the end of its limit.
  bool shuffleGaveUp = false;

  void Awake() override;
  void OnDestroy() override;
  // A tap during the bonus hurries it: the frame loop then runs several whole game steps per shown frame.
  void Update() override;
  // Pausing and resuming the application during play both bring up the pause page.
  void OnApplicationPause(bool paused) override;

  // A goal level whose goal is done while the score stays below the first star, which it also needs.
  bool GoalDoneButScoreShort() const;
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
  // The same into `found`, replacing what it held; a list kept between calls then seldom allocates.
  void FindSolutions(std::vector<Solution>& found) const;
  // Whether FindSolutions would find any; stops at the first.
  bool AnySolution() const;
  // Detection after each settled wave of movement, handing what it finds to MatchSolutions.
  Routine FindingSolutionsRoutine();
  // Accepts disjoint solutions, best potential first; scores, destroys and makes special pieces.
  void MatchSolutions(std::vector<Solution>& list);

  // Adds scoreC * value, rounded halves to even, to the score; returns the points added.
  int AddScore(float value);

  // Moves, the hint and the shuffle (MoveSearch.cpp, Hint.cpp, Shuffle.cpp).
  // Every swap of neighbours that makes a match or sets off two special pieces, in the order examined; the
  // board is left as it was. Empty without a level or an active board builder.
  std::vector<Move> FindMoves();
  // Exchanges the chips of the move's two cells in their holders, where they are drawn; twice restores them.
  void AnalizSwap(const Move& move);
  // Flashes the chips of a random move's match until the next event; only while playing.
  void ShowHint();
  Routine ShowingHintRoutine();
  Routine ShuffleRoutine();
  // Shuffles until the board has a move and no ready match, or gives the level up; `f` shuffles even when a
  // move exists. Play is held meanwhile.
  Routine Shuffle(bool f);
  void RawShuffle(const std::vector<Slot*>& slots);

  // The level run, from the built board to a win, a loss or leaving (SessionFlow.cpp, SessionLimits.cpp,
  // SessionEnd.cpp, SessionLeave.cpp).
  void StartSession(FieldTarget sessionType, Limitation limitationType);
  Routine TargetSession(std::function<bool()> success);
  Routine MovesLimitation();
  Routine TimeLimitation();
  Routine BaseSession();
  // A lost level: the camera flies out, the board goes, the lose page comes up.
  Routine LoseRoutine();
  Routine BurnLastMovesToPowerups();
  Routine CollapseAllPowerups();
  Routine YouWin();
  // What a win keeps: the first pass, the life given back, the next level unlocked, the best score. Once
  // a run, whichever way the player leaves a reached target; true when the score beat a kept best.
  bool RecordWin();
  void ShowLosePopup();
  void ShowYouWinPopup();
  // What one "move" or "time" item buys at the out-of-moves offer.
  static constexpr int extraMoves = 5;
  static constexpr int extraSeconds = 15;
  void AddExtraMoves();
  void AddExtraTime();
  void Continue();
  void PlayNextLevel();
  void RestartLevel();
  void Quit();
  Routine PlayLevelRoutine(int level);
  Routine QuitRoutine();
  // Lets weed spread one step after each swap that hit no weed, while any weed is left (WeedRoutine.cpp).
  Routine IllnessRoutine();
  // Every special piece on the board: bombs, cross and colour bombs, rainbow hearts and ladybirds.
  std::vector<Chip*> FindPowerups() const;
  static int BlockCount() { return blockCounter ? blockCounter() : 0; }
  static int JellyCount() { return jellyCounter ? jellyCounter() : 0; }

  // Changes with every Reset and differs between session components, so a chip counted as moving
  // before a Reset cannot lower the fresh counter after it.
  int gravityEpoch() const { return gravityEpoch_; }

 private:
  void NewGravityEpoch() { gravityEpoch_ = ++lastGravityEpoch_; }

  static void ShowPage(const std::string& page);
  // A page change asked for while a panel animates is dropped; this waits for the panels instead.
  Routine ShowPageWhenPanelsRest(std::string page);
  // Waits for a settled board, then offers more moves or time unless the goal is reached.
  Routine OutOfLimitOffer();
  // Takes one of the item from the profile; false (nothing taken) without one.
  static bool SpendItem(std::string_view item);
  static bool AnyChipDestroying();

  int gravityEpoch_ = 0;
  bool winRecorded_ = false;
  static inline int lastGravityEpoch_ = 0;
};
