// The board a level will build, worked out by the builder's and gravity's own rules. Every rule here follows
// the code that does it on the real board (FieldBuilder, Slot, SlotTeleport, SlotGravity); a test compares
// the two for every shipped level, so a change there that this misses fails at once.
#include <algorithm>
#include <cmath>
#include <queue>

#include "board/LevelFileCheck.h"
#include "board/Utils.h"

namespace {

constexpr std::array<Side, 4> gravityDirections = {Side::Bottom, Side::Left, Side::Top, Side::Right};
// The slot template falls to the bottom; gravity codes outside 0..3 keep that.
constexpr Side templateGravity = Side::Bottom;

size_t At(int cell) { return static_cast<size_t>(cell); }

class Walls {
 public:
  explicit Walls(LevelBoardModel& model) : model_(model), mask_(model.slot.size()) {}

  // Recorded on both slots the wall separates, the neighbour taken before anything is cut.
  void Between(int cell, Side side) {
    int other = model_.Link(cell, side);
    Set(cell, side);
    if (other >= 0) Set(other, Utils::MirrorSide(side));
  }

 private:
  void Set(int cell, Side side) {
    std::array<bool, 9>& mask = mask_[At(cell)];
    mask[SideValue(side)] = true;
    for (Side s : Utils::straightSides)
      if (mask[SideValue(s)]) Cut(cell, s);
    for (Side s : Utils::slantedSides)
      if (mask[SideValue(Utils::SideHorizontal(s))] && mask[SideValue(Utils::SideVertical(s))]) Cut(cell, s);
  }

  void Cut(int cell, Side side) {
    int& there = model_.link[At(cell)][SideValue(side)];
    if (there >= 0) model_.link[At(there)][SideValue(Utils::MirrorSide(side))] = -1;
    there = -1;
  }

  LevelBoardModel& model_;
  std::vector<std::array<bool, 9>> mask_;
};

}  // namespace

LevelBoardModel LevelBoardModel::Of(const LevelProfile& level, bool withBlockers) {
  LevelBoardModel m;
  m.width = std::clamp(level.width, 1, LevelProfile::maxSize);
  m.height = std::clamp(level.height, 1, LevelProfile::maxSize);
  const int w = m.width, h = m.height;
  const size_t cells = static_cast<size_t>(w * h);
  m.slot.assign(cells, false);
  m.generator.assign(cells, false);
  m.blocker.assign(cells, false);
  m.gravity.assign(cells, templateGravity);
  m.link.assign(cells, {});
  m.teleport.assign(cells, -1);
  m.shadow.assign(cells, false);
  for (int x = 0; x < w; x++)
    for (int y = 0; y < h; y++) {
      size_t i = At(m.Index(x, y));
      int row = h - 1 - y;
      m.slot[i] = level.GetSlot(x, row);
      if (!m.slot[i]) continue;
      m.generator[i] = level.GetGenerator(x, row);
      int block = level.GetBlock(x, row);
      m.blocker[i] = withBlockers && block >= 1 && block <= 5;
      int code = level.GetGravity(x, row);
      if (code >= 0 && code <= 3) m.gravity[i] = gravityDirections[static_cast<size_t>(code)];
    }

  for (int x = 0; x < w; x++)
    for (int y = 0; y < h; y++) {
      size_t i = At(m.Index(x, y));
      m.link[i].fill(-1);
      if (!m.slot[i]) continue;
      for (Side side : Utils::allSides) {
        int j = m.Index(x + Utils::SideOffsetX(side), y + Utils::SideOffsetY(side));
        if (j >= 0 && m.slot[At(j)]) m.link[i][SideValue(side)] = j;
      }
      // The teleport id names an authoring cell: id - 1 = column + 12 * row from the top.
      int id = level.GetTeleport(x, h - 1 - y);
      if (id > 0) {
        int row = (id - 1) / LevelProfile::maxSize;
        int target = m.Index(id - 1 - LevelProfile::maxSize * row, h - 1 - row);
        if (target >= 0 && m.slot[At(target)]) m.teleport[i] = target;
      }
    }

  Walls walls(m);
  for (int x = 0; x + 1 < w; x++)
    for (int y = 0; y < h; y++)
      if (level.GetWallV(x, h - 1 - y) && m.slot[At(m.Index(x, y))]) walls.Between(m.Index(x, y), Side::Right);
  for (int x = 0; x < w; x++)
    for (int y = 0; y + 1 < h; y++)
      if (level.GetWallH(x, h - 2 - y) && m.slot[At(m.Index(x, y))]) walls.Between(m.Index(x, y), Side::Top);

  // The generators' shadows: straight falls light the cells they pass, a walk ending at a cell an earlier one
  // lit; then, on a board with teleports, walks that go on through them past lit cells.
  bool teleports = false;
  for (size_t i = 0; i < cells; i++) {
    m.shadow[i] = m.slot[i];
    teleports = teleports || m.teleport[i] >= 0;
  }
  std::vector<bool> visited(cells);
  auto next = [&m](int cell, bool throughTeleports) {
    if (throughTeleports && m.teleport[At(cell)] >= 0) return m.teleport[At(cell)];
    return m.Link(cell, m.gravity[At(cell)]);
  };
  for (int pass = 0; pass < (teleports ? 2 : 1); pass++)
    for (int g = 0; g < static_cast<int>(cells); g++) {
      if (!m.slot[At(g)] || !m.generator[At(g)]) continue;
      std::fill(visited.begin(), visited.end(), false);
      for (int s = g; s >= 0 && !m.blocker[At(s)] && (pass == 1 || m.shadow[At(s)]) && !visited[At(s)];
           s = next(s, pass == 1)) {
        visited[At(s)] = true;
        m.shadow[At(s)] = false;
      }
      m.shadow[At(g)] = false;
    }
  return m;
}

std::vector<bool> LevelBoardModel::Reachable() const {
  std::vector<bool> reached(slot.size(), false);
  std::queue<int> open;
  auto reach = [&](int cell) {
    if (cell < 0 || reached[At(cell)] || blocker[At(cell)]) return;
    reached[At(cell)] = true;
    open.push(cell);
  };
  for (int i = 0; i < static_cast<int>(slot.size()); i++)
    if (slot[At(i)] && generator[At(i)]) reach(i);
  while (!open.empty()) {
    int s = open.front();
    open.pop();
    Side g = gravity[At(s)];
    int below = Link(s, g);
    reach(below);
    reach(teleport[At(s)]);
    // A chip slides only off a chip below it, only into a shadowed slot, and only round a corner that is open
    // one way or the other.
    if (below < 0 || blocker[At(below)]) continue;
    for (int turn : {1, -1}) {
      int target = Link(s, Utils::RotateSide(g, turn));
      if (target < 0 || !shadow[At(target)]) continue;
      Side aside = Utils::RotateSide(g, 2 * turn);
      if (Link(below, aside) >= 0 || Link(Link(s, aside), g) >= 0) reach(target);
    }
  }
  return reached;
}

std::vector<std::vector<int>> LevelBoardModel::GravityCircles() const {
  // 0: not seen, 1: on the walk being followed, 2: done.
  std::vector<int> state(slot.size(), 0);
  std::vector<std::vector<int>> circles;
  for (int start = 0; start < static_cast<int>(slot.size()); start++) {
    if (!slot[At(start)] || state[At(start)] != 0) continue;
    std::vector<int> walk;
    int s = start;
    for (; s >= 0 && state[At(s)] == 0; s = Link(s, gravity[At(s)])) {
      state[At(s)] = 1;
      walk.push_back(s);
    }
    if (s >= 0 && state[At(s)] == 1) circles.emplace_back(std::find(walk.begin(), walk.end(), s), walk.end());
    for (int cell : walk) state[At(cell)] = 2;
  }
  return circles;
}
