// The can-it-end check of a level that has passed the format check.
#include "board/LevelFileCheck.h"

#include "board/LevelFileReport.h"

namespace {

// A cell of the model as the author wrote it: column, row from the top of the level's layers.
std::string AuthoringCell(const LevelBoardModel& model, int cell) {
  // Model rows count from the bottom and layer rows from the top, so the row is flipped for the
  // message. On a board 5 wide and 4 high, cell 7 is x 2, y 1 and prints as (2, 2).
  int x = cell % model.width, y = cell / model.width;
  return "(" + std::to_string(x) + ", " + std::to_string(model.height - 1 - y) + ")";
}

std::string CellList(const LevelBoardModel& model, const std::vector<int>& cells) {
  std::string text;
  for (int cell : cells) text += (text.empty() ? "" : ", ") + AuthoringCell(model, cell);
  return text;
}

void CheckColours(const LevelProfile& level, LevelFileReport& report) {
  if (level.chipCount < 3)
    report.Add("chipCount", "must be at least 3 for a level that can end, found " + std::to_string(level.chipCount) +
                                ": with fewer colours every refill makes new matches and the board never comes to rest");
  if (level.target != FieldTarget::Color) return;
  // Colour indexes start at 0 but messages count from 1: with chipCount 4 the loop looks at
  // indexes 4 and 5 and names them colours 5 and 6.
  for (int i = level.chipCount; i < 6; i++)
    if (int count = level.GetTargetCount(i); count > 0)
      report.Add("countOfEachTargetCount[" + std::to_string(i) + "]",
                 "asks for " + std::to_string(count) + " chips of colour " + std::to_string(i + 1) + ", but chipCount " +
                     std::to_string(level.chipCount) + " puts only colours 1 to " + std::to_string(level.chipCount) +
                     " in play, so the goal can never be met");
}

void CheckBoard(const LevelProfile& level, LevelFileReport& report) {
  // Blockers are left out, so a slot that is cut off only until a blocker goes is not reported as
  // starved.
  LevelBoardModel board = LevelBoardModel::Of(level, false);
  // Circles follow gravity links alone, so a wall or a hole on the way breaks one, and teleports
  // play no part.
  for (const std::vector<int>& circle : board.GravityCircles())
    report.Add("layers.gravity", "gravity runs in a circle through " + CellList(board, circle) +
                                     ", so chips there never come to rest");

  bool anyGenerator = false;
  for (size_t i = 0; i < board.slot.size(); i++) anyGenerator = anyGenerator || (board.slot[i] && board.generator[i]);
  if (!anyGenerator) {
    report.Add("layers.generator", "no slot of the board drops new chips; mark at least one slot with G (without a "
                                   "generator layer the generators stand on the top row)");
    return;  // every slot would be listed below as well
  }

  std::vector<bool> reached = board.Reachable();
  // Listed row by row from the top, as the layers read.
  std::vector<int> starved;
  for (int y = board.height - 1; y >= 0; y--)
    for (int x = 0; x < board.width; x++) {
      int cell = board.Index(x, y);
      // Holes are never reached either, so without the slot test each of them would be listed as
      // starved.
      if (board.slot[static_cast<size_t>(cell)] && !reached[static_cast<size_t>(cell)]) starved.push_back(cell);
    }
  if (!starved.empty())
    report.Add("layers.slot", std::to_string(starved.size()) +
                                  " slot(s) can never be refilled: no generator reaches them through falls, diagonal "
                                  "slides or teleports, even with every blocker gone: " + CellList(board, starved));
}

}  // namespace

// Both checks run whatever the first one finds, so one call gives the colour and the board
// problems together. The result comes from this call's own report, because the list passed in may
// already hold messages from other files.
bool CheckLevelCanEnd(const LevelProfile& level, const std::string& fileName, std::vector<std::string>& errors) {
  LevelFileReport report(fileName, errors);
  CheckColours(level, report);
  CheckBoard(level, report);
  return report.count == 0;
}
