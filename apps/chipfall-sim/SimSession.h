// One game run headless: the store, clock and game scene of a scenario, stepped frame by frame, with
// the player's actions (page calls, swaps, drags) and snapshots. Scenarios, the bot and soak share it.
#pragma once

#include <functional>
#include <string>

#include <nlohmann/json.hpp>

#include "Scenario.h"
#include "board/Side.h"
#include "engine/backend/headless/HeadlessBackend.h"

class SimSession {
 public:
  // Builds the game scene and steps until the game has started. Ends it in the destructor.
  explicit SimSession(const Scenario& scenario);
  ~SimSession();
  SimSession(const SimSession&) = delete;
  SimSession& operator=(const SimSession&) = delete;

  void Frames(int n);
  void Seconds(float t) { Frames(backend_.FramesIn(t)); }
  // Steps until `done` holds after a frame, for at most `seconds` of frames; false (and the next
  // snapshot marked) on timeout.
  bool Until(const std::function<bool()>& done, float seconds);
  // Starts the level loaded last, else level 1, as its start button does, until the session plays.
  bool Start(std::string& error);
  // Counts game seconds in `held` while nothing moves or goes off; true once that lasted over `hold`.
  static bool BoardStill(float& held, float hold);
  // No match waits to be found. The search costs as much as a frame, so it is asked last.
  static bool NoMatchWaits();
  // Still for over `hold` and no match waits.
  static bool BoardResting(float& held, float hold) { return BoardStill(held, hold) && NoMatchWaits(); }
  // Until the board has been resting for more than `hold` game seconds.
  bool Idle(float timeout, float hold = 0.5f);
  // A page button as a player presses it.
  static void Call(const std::string& name);
  // The swap hook on the chip at field cell (x, y); false when there is no chip there.
  static bool Swap(int x, int y, Side side);
  // A pointer press on the centre of cell (x, y) as the control camera sees it, a move by `by` pixels
  // over a few frames and a release, stepped to the end; false when the cell is not on the board.
  bool Drag(int x, int y, Vector2 by, bool touch);
  // A press and release on the centre of cell (x, y), stepped to the end; false when it is not on the board.
  bool Tap(int x, int y, bool touch);
  // Presses the shown booster button of `item`: a tool on the play screen or a start-up toggle on the
  // level popup; false when none of that item is shown.
  static bool PressBooster(const std::string& item);

  // Destroys every object of the scene and steps the frame that ends them; returns the routines still
  // running then, which can only be running on destroyed objects. The session is spent afterwards.
  size_t RoutinesLeftOnceAllIsDestroyed();

  nlohmann::json Snapshot(const std::string& label);
  long frames() const { return frames_; }
  double wallSeconds() const;

 private:
  // Queues a pointer gesture from the centre of cell (x, y) as the control camera sees it, with the control
  // reading touches or the mouse as asked, and steps it to the end; false when the cell is not on the board.
  bool Gesture(int x, int y, bool touch, const std::function<void(PointerKind, Vector2)>& queue);

  const Scenario& scenario_;
  HeadlessBackend backend_;
  size_t soundMark_ = 0;
  bool timedOut_ = false;
  long frames_ = 0;
  double wallStart_ = 0;
};

// Side names as the scenario and record files write them; Side::Null for an unknown name.
Side SideFromName(const std::string& name);
