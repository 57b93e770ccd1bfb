// Builds the current level's board over several frames (slots, blockers, links, walls, jelly, chips,
// special pieces) and offers the factories that put new pieces into slots and the entry points that hit
// the blockers and jelly of a cell.
#pragma once

#include <memory>
#include <string>

#include "board/Field.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Routine.h"

class BlockInterface;
class Chip;
class Jelly;
class Slot;

class FieldAssistant : public Component {
 public:
  static inline FieldAssistant* main = nullptr;

  float slotoffset = 0.7f;  // scene units between neighbouring slot centres
  // The board being played; null before the first build, kept after RemoveField until the next build.
  std::unique_ptr<Field> field;

  // The current board's size, 0 while there is none.
  static int width();
  static int height();

  void Awake() override;
  void OnDestroy() override;

  // Starts a level from LevelProfile::main: spends a life, resets the session, builds, starts the session.
  void StartLevel();
  Routine StartLevelRoutine();
  Routine CreateField();
  Routine GenerateSlots();
  // Both ends of every teleport get a marker, so a player sees where chips vanish and where they come back.
  void MarkTeleports();
  Routine GenerateBlocks();
  Routine GenerateWalls();
  Routine GenerateJelly();
  Routine GenerateChips();
  Routine GeneratePowerups();
  // Removes the slot folder with everything on the board.
  void RemoveField();

  // Each factory needs a slot at (x, y) and returns null without one (or without its template). The new
  // piece starts at `position` (or where the slot's chip is) and travels into the slot by gravity.
  Chip* GetNewSimpleChip(int x, int y, Vector3 position);  // a colour in play, through the colour mask
  Chip* GetNewSimpleChip(int x, int y, Vector3 position, int id);
  Chip* GetNewStone(int x, int y, Vector3 position);
  Chip* GetSugarChip(int x, int y, Vector3 position);
  Chip* GetNewCrossBomb(int x, int y, Vector3 position, int id);
  // The special piece of kind `powerup` (a name of the session's powerups), in colour `id` when the kind is
  // coloured; null for an unknown kind.
  Chip* GetNewBomb(int x, int y, const std::string& powerup, Vector3 position, int id);

  // Replaces the piece at (x, y) by a special piece of its colour, without the old piece's effects.
  Chip* AddPowerup(int x, int y, const std::string& powerup);
  // The same on a random plain chip that is not going off.
  void AddPowerup(const std::string& powerup);

  Jelly* GetJelly(int x, int y) const;
  BlockInterface* GetBlock(int x, int y) const;
  void JellyCrush(int x, int y);
  // Hits the blocker at (x, y); with `radius` also the near-crushable blockers and the stones of its four
  // straight neighbours.
  void BlockCrush(int x, int y, bool radius, bool force);

 private:
  // x + "x" + y, the part of an object's name that places it on the board.
  static std::string CellName(int x, int y) { return std::to_string(x) + "x" + std::to_string(y); }

  RoutineHandle starting_;
  Slot* SlotAt(int x, int y) const;
  Chip* PutNewPiece(int x, int y, const std::string& key, const std::string& name, Vector3 position);
};
