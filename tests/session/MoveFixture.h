// Boards for move search, hints and shuffling: the letter boards of the match tests on a level of the
// board's size, with walls and blocks written into the board's grids as the builder leaves them, sugar
// drops, chips that can flash, and a picture of the board to compare before and after.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/animation/Animation.h"
#include "pieces/SugarChip.h"
#include "session/MatchFixture.h"

class MoveFixture : public MatchFixture {
 protected:
  using Move = SessionAssistant::Move;
  static constexpr int sugarId = -3;  // as the content's sugar drop carries

  // As MatchFixture::Board, and D: a sugar drop. The level takes the board's size.
  void Board(const std::vector<std::string>& rows) {
    std::vector<std::string> plain = rows;
    for (std::string& row : plain)
      for (char& c : row)
        if (c == 'D') c = '.';
    MatchFixture::Board(plain);
    int h = static_cast<int>(rows.size()), w = static_cast<int>(rows.front().size());
    level->width = w;
    level->height = h;
    for (int y = 0; y < h; y++)
      for (int x = 0; x < w; x++)
        if (rows[static_cast<size_t>(h - 1 - y)][static_cast<size_t>(x)] == 'D')
          RestingChip(x, y, sugarId)->gameObject()->AddComponent<SugarChip>();
  }

  // Rows from the top whose colours repeat no sooner than three cells down and six across: no swap on it
  // lines anything up, and it holds no match.
  static std::vector<std::string> NoMoveRows(int w, int h) {
    std::vector<std::string> rows;
    for (int y = h - 1; y >= 0; y--) {
      std::string row;
      for (int x = 0; x < w; x++) row += "RGBYPO"[(x + 2 * y) % 6];
      rows.push_back(row);
    }
    return rows;
  }

  Field& Grid() const { return *fieldAssistant->field; }
  // A wall on the edge right of (x, y), or above it; the grid keeps it even where there is no slot.
  void WallRight(int x, int y) {
    Grid().wallsV[static_cast<size_t>(x)][static_cast<size_t>(y)] = true;
    if (Slot::GetSlot(x, y)) Wall(x, y, Side::Right);
  }
  void WallAbove(int x, int y) {
    Grid().wallsH[static_cast<size_t>(x)][static_cast<size_t>(y)] = true;
    if (Slot::GetSlot(x, y)) Wall(x, y, Side::Top);
  }
  // A block of one hit over the chip of (x, y), in the board's grid and on the slot.
  void Block(int x, int y) {
    Grid().blocks[static_cast<size_t>(x)][static_cast<size_t>(y)] = 1;
    PutBlock(x, y);
  }

  // Rows from the top, drawn as Board takes them: letters for colours, U, S, D, '.' for an empty slot and
  // '#' for no slot.
  static std::vector<std::string> Picture() {
    std::vector<std::string> rows;
    for (int y = FieldAssistant::height() - 1; y >= 0; y--) {
      std::string row;
      for (int x = 0; x < FieldAssistant::width(); x++) row += Letter(x, y);
      rows.push_back(row);
    }
    return rows;
  }

  // Gives every chip on the board a looping "Flashing" clip, as the plain chips' template does.
  static void Flashable() {
    auto clip = std::make_shared<AnimationClip>("Flashing", 0.8f, WrapMode::Loop);
    for (const auto& [key, slot] : Slot::all)
      if (Chip* chip = slot->GetChip()) {
        Animation* anim = chip->GetComponent<Animation>();
        if (!anim) anim = chip->gameObject()->AddComponent<Animation>();
        anim->AddClip(std::shared_ptr<const AnimationClip>(clip));
        chip->anim = anim;
      }
  }
  static bool Flashing(const Chip* chip) { return chip && chip->anim && chip->anim->IsPlaying("Flashing"); }
  // Cells whose chip flashes, as "x,y" in board order.
  static std::vector<std::string> FlashingCells() {
    std::vector<std::string> cells;
    for (const auto& [key, slot] : Slot::all)
      if (Flashing(slot->GetChip())) cells.push_back(std::to_string(slot->x) + "," + std::to_string(slot->y));
    return cells;
  }

  // "fromX,fromY>toX,toY potencial", then the solution's kind and origin: "line@x,y", "square@x,y" or "none".
  static std::string Describe(const Move& m) {
    std::string s = std::to_string(m.fromX) + "," + std::to_string(m.fromY) + ">" + std::to_string(m.toX) + "," +
                    std::to_string(m.toY) + " " + std::to_string(m.potencial) + " ";
    if (!m.solution) return s + "none";
    return s + (m.solution->q ? "square@" : "line@") + std::to_string(m.solution->x) + "," +
           std::to_string(m.solution->y);
  }
  std::vector<std::string> Moves() {
    std::vector<std::string> list;
    for (const Move& m : session->FindMoves()) list.push_back(Describe(m));
    return list;
  }

  // Steps until `done` holds, at most `maxFrames`; true when it held.
  static bool StepUntil(const std::function<bool()>& done, int maxFrames) {
    for (int i = 0; i < maxFrames && !done(); i++) Frames(1);
    return done();
  }

  void ExpectIdle() const {
    EXPECT_EQ(session->animate, 0);
    EXPECT_EQ(session->matching, 0);
    EXPECT_EQ(session->gravity, 0);
  }

 private:
  static char Letter(int x, int y) {
    Slot* slot = Slot::GetSlot(x, y);
    if (!slot) return '#';
    Chip* chip = slot->GetChip();
    if (!chip) return '.';
    if (chip->chipType == "SugarChip") return 'D';
    if (chip->id == Chip::universalColor) return 'U';
    if (chip->id >= 0 && chip->id < 6) return "RGBYPO"[chip->id];
    return 'S';
  }
};
