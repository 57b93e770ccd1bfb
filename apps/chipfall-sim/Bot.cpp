// The bot's loop: wait for a resting board, swap a found move, continue at the out-of-moves offer.
#include "Bot.h"

#include <random>

#include "Scenario.h"
#include "SimSession.h"
#include "Snapshot.h"
#include "board/Chip.h"
#include "board/Level.h"
#include "board/LevelFile.h"
#include "board/Slot.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "session/AnimationAssistant.h"
#include "progress/UserProfileUtils.h"
#include "session/SessionAssistant.h"

namespace {
using json = nlohmann::json;

// A fixed clock, so lives and timers read the same in the run and in its replay.
const char* const kClock = "2026-01-01 12:00:00";

// Frames for the level popup to come up before its toggles are pressed.
constexpr int kPopupFrames = 30;

// Game seconds of rest before the bot swaps, as a player glances at the board.
constexpr float kRestHold = 0.25f;

bool IsEndPage(const std::string& page) { return page == "YouWin" || page == "YouWinBestScore" || page == "YouLose"; }

// After the end page the board must be gone with nothing of it left.
void CheckEnd(BotRun& run, const LevelProfile& level) {
  const SessionAssistant* s = SessionAssistant::main;
  if (s && (s->animate || s->matching || s->gravity))
    run.problems.push_back("counters not 0 at the end: animate " + std::to_string(s->animate) + ", matching " +
                           std::to_string(s->matching) + ", gravity " + std::to_string(s->gravity));
  // A shipped level always has a board a mix can help: giving up means the board was stuck.
  if (s && s->shuffleGaveUp)
    run.problems.push_back("a shuffle gave up with " +
                           (level.limitation == Limitation::Moves ? std::to_string(s->movesCount) + " move(s)"
                                                                  : std::to_string(static_cast<int>(s->timeLeft)) + " s") +
                           " left");
  size_t chips = Scene::FindObjectsOfType<Chip>().size(), slots = Scene::FindObjectsOfType<Slot>().size();
  if (Slot::folder.Get() || chips || slots)
    run.problems.push_back("board objects left after the board was removed: " + std::to_string(slots) + " slot(s), " +
                           std::to_string(chips) + " chip(s)");
}
}  // namespace

BotRun PlayLevel(const LevelProfile& level, uint32_t seed, BotKind kind, const std::vector<std::string>& boosters,
                 float maxSeconds) {
  BotRun run;
  Scenario scenario;
  json file = {{"seed", seed}, {"level", LevelToJson(level)}, {"clock", {{"local", kClock}}}};
  json actions = json::array();
  if (!boosters.empty()) {
    // A returning player (past the first-level shortcut) with lives and one of each booster, who picks the
    // level, equips the boosters on its popup and starts it.
    std::string inventory = "live:5";
    for (const std::string& id : boosters) inventory += ";" + id + ":1";
    file["store"] = {{"FirstPass", 1}, {UserProfileUtils::inventoryKey, inventory}};
    actions.push_back({{"do", "loadLevel"}, {"n", 1}});
    actions.push_back({{"do", "frames"}, {"n", kPopupFrames}});
    for (const std::string& id : boosters) actions.push_back({{"do", "booster"}, {"item", id}});
  }
  std::string error;
  // Through the same reader as the replay, so both play the very same profile.
  if (!ParseScenario(file.dump(), "run", scenario, error)) {
    run.result = "stuck";
    run.problems.push_back("the level does not read back from its own file form: " + error);
    run.scenario = file;
    return run;
  }
  actions.push_back({{"do", "start"}});
  std::mt19937 rng(seed);
  {
    SimSession session(scenario);
    if (!boosters.empty()) {
      Level::LoadLevel(1);
      session.Frames(kPopupFrames);
      for (const std::string& id : boosters) SimSession::PressBooster(id);
    }
    session.Start(error);
    long limit = session.frames() + static_cast<long>(maxSeconds * 60);  // the backend's 60 frames a second
    float startTime = Time::time, held = 0;
    bool continued = false, leftRead = false;
    std::string page;
    while (session.frames() < limit) {
      json pageJson = PageJson();
      page = pageJson.is_string() ? pageJson.get<std::string>() : "";
      if (IsEndPage(page)) break;
      SessionAssistant* s = SessionAssistant::main;
      if (s && s->reachedTheTarget && !leftRead) {
        run.left = level.limitation == Limitation::Moves ? s->movesCount : static_cast<int>(s->timeLeft);
        leftRead = true;
      }
      if (page != "NoMoreMoves") continued = false;
      if (page == "NoMoreMoves" && !continued) {
        actions.push_back({{"do", "call"}, {"name", "Continue"}, {"atFrame", session.frames()}});
        SimSession::Call("Continue");
        continued = true;
      }
      if (page != "Field") held = 0;
      // Once the limit is spent or the goal reached the game only finishes the level and takes no swap.
      const bool swapTaken = AnimationAssistant::main && AnimationAssistant::main->CanSwap();
      // The board is searched last: once the moves are spent it rests for long stretches with nothing to do,
      // and a flying ladybird holds a still board for hundreds of frames.
      if (page == "Field" && SimSession::BoardStill(held, kRestHold) && swapTaken && NothingInFlight() &&
          SimSession::NoMatchWaits()) {
        held = 0;
        std::vector<SessionAssistant::Move> moves = s->FindMoves();
        if (!moves.empty()) {
          const SessionAssistant::Move& m = PickMove(moves, kind, rng);
          Side side = SideTowards(m);
          actions.push_back({{"do", "swap"}, {"x", m.fromX}, {"y", m.fromY}, {"side", SideName(side)},
                             {"atFrame", session.frames()}});
          SimSession::Swap(m.fromX, m.fromY, side);
          if (level.limitation != Limitation::Moves) ++run.movesUsed;
        }
      }
      session.Frames(1);
    }
    run.result = IsEndPage(page) ? page : "stuck";
    if (!IsEndPage(page))
      run.problems.push_back("no end page within " + std::to_string(static_cast<int>(maxSeconds)) +
                             " game seconds (page " + (page.empty() ? "none" : page) + ")");
    else
      CheckEnd(run, level);
    if (const SessionAssistant* s = SessionAssistant::main) {
      run.score = s->score;
      run.stars = s->stars;
      // The bot never buys moves, so what the counter lost is what it spent; on a win the finishing bonus
      // spends the rest, which the count read when the goal was met leaves out.
      if (level.limitation == Limitation::Moves)
        run.movesUsed = level.moveCount - (leftRead ? run.left : s->movesCount);
    }
    run.simSeconds = Time::time - startTime;
    run.frames = session.frames();
    run.finalSnapshot = session.Snapshot("end");
    run.wallSeconds = session.wallSeconds();
    actions.push_back({{"do", "frames"}, {"n", 0}, {"atFrame", session.frames()}});
    actions.push_back({{"do", "snapshot"}, {"label", "end"}});
    if (size_t left = session.RoutinesLeftOnceAllIsDestroyed())
      run.problems.push_back(std::to_string(left) + " routine(s) still running once every object was destroyed");
  }
  file["actions"] = actions;
  run.scenario = file;
  return run;
}
