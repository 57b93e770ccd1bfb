// The game's board scene for tests: the template registry with the board templates, a session with the
// special-piece rules, and the board builder, plus helpers to describe a level, build it frame by frame and
// put its pieces at rest.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "board/Chip.h"
#include "board/ContentAssistant.h"
#include "board/FieldAssistant.h"
#include "board/LevelProfile.h"
#include "board/Slot.h"
#include "session/SessionAssistant.h"

class BoardScene {
 public:
  static constexpr float kFrame = 1.f / 60;

  // Creates the three singletons in a scene that has none (tests tear the scene down themselves).
  BoardScene();

  ContentAssistant* content = nullptr;
  SessionAssistant* session = nullptr;
  FieldAssistant* field = nullptr;

  // A w x h description with every cell a slot and, unlike a new LevelProfile, no generators and no
  // sugar-drop exits, so nothing refills behind a test's back. Cells are set in field coordinates through
  // Cell (authoring row = h - 1 - y).
  static std::shared_ptr<LevelProfile> NewLevel(int w, int h);
  static int AuthoringRow(const LevelProfile& level, int fieldY) { return level.height - 1 - fieldY; }
  // Random colour codes 1..6, [x][y] in field coordinates, with no ready line or square: filled column by
  // column from the bottom, each cell avoids completing one, as a board looks after play has settled.
  static std::vector<std::vector<int>> DealWithoutMatches(int w, int h);

  // Makes `level` current and runs CreateField to its end. Returns the frames it took, or -1 when it had not
  // ended after `maxFrames`.
  int Build(std::shared_ptr<LevelProfile> level, int maxFrames = 5000);

  static void Frames(int n);
  // Steps until `done` holds, at most `maxFrames`; true when it held (at once: no frame stepped).
  static bool StepUntil(const std::function<bool()>& done, int maxFrames = 600);

  // Puts a chip at rest in its holder: at the holder's position, not moving, not counted as moving.
  static void Settle(Chip* chip);
  // Settles every chip held by a slot of the board.
  static void SettleAll();

  // The chip held at (x, y), or null.
  static Chip* ChipAt(int x, int y);
  // Names of the direct children of the slot at (x, y) that start with `prefix`.
  static std::vector<std::string> ChildrenOf(int x, int y, const std::string& prefix);
};
