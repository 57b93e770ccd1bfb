// Boards of fixed colours for the match tests, drawn as rows of letters, on a score level with the
// field assistant in place, so that detection, values and resolution all see one board.
#pragma once

#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "board/BlockInterface.h"
#include "board/FieldAssistant.h"
#include "board/LevelProfile.h"
#include "board/BoardFixture.h"
#include "pieces/SimpleChip.h"
#include "pieces/StoneChip.h"

// A blocker that counts its hits.
class CountingBlock : public BlockInterface {
 public:
  int hits = 0;
  void BlockCrush(bool) override { hits++; }
  bool CanBeCrushedByNearSlot() override { return true; }
  void Initialize() override {}
};

class MatchFixture : public BoardFixture {
 protected:
  void SetUp() override {
    BoardFixture::SetUp();
    level = std::make_shared<LevelProfile>();
    LevelProfile::main = level;
    fieldAssistant = GameObject::Create("FieldAssistant")->AddComponent<FieldAssistant>();
  }
  void TearDown() override {
    BoardFixture::TearDown();
    LevelProfile::main = nullptr;
  }

  // For tables of boards: a fresh scene for the next case.
  void NextCase() {
    TearDown();
    SetUp();
  }

  // Rows from the top. R G B Y P O: the six colours; U: the universal colour; S: a stone; '.': an empty
  // slot; '#': no slot. Plain chips carry the real plain-chip kind, so they go off as in play.
  void Board(const std::vector<std::string>& rows) {
    int h = static_cast<int>(rows.size()), w = static_cast<int>(rows.front().size());
    std::set<std::pair<int, int>> holes;
    for (int y = 0; y < h; y++)
      for (int x = 0; x < w; x++)
        if (Letter(rows, x, y) == '#') holes.insert({x, y});
    Build(w, h, holes);
    fieldAssistant->field = std::move(field);
    Slot::field = fieldAssistant->field.get();
    for (int y = 0; y < h; y++)
      for (int x = 0; x < w; x++) {
        char c = Letter(rows, x, y);
        if (c == '.' || c == '#') continue;
        Chip* chip = RestingChip(x, y, c == 'S' ? -1 : ColourId(c));
        if (c == 'S')
          chip->gameObject()->AddComponent<StoneChip>();
        else
          chip->gameObject()->AddComponent<SimpleChip>();
      }
  }

  static int ColourId(char c) {
    const std::string letters = "RGBYPO";
    return c == 'U' ? Chip::universalColor : static_cast<int>(letters.find(c));
  }

  static Chip* At(int x, int y) { return Slot::GetSlot(x, y)->GetChip(); }

  static CountingBlock* PutBlock(int x, int y) {
    Slot* slot = Slot::GetSlot(x, y);
    CountingBlock* block = GameObject::Create("Block", &slot->transform())->AddComponent<CountingBlock>();
    block->slot = slot;
    slot->SetBlock(block);
    slot->gravity = false;  // as under every blocker: nothing falls into the slot
    return block;
  }

  // Sets a resting chip moving, so it is not ready while anything on the board moves.
  static void SetMoving(Chip* chip) {
    chip->move = true;
    chip->SetGravity(true);
  }

  std::shared_ptr<LevelProfile> level;
  FieldAssistant* fieldAssistant = nullptr;

 private:
  // Row 0 of the picture is the top row of the board.
  static char Letter(const std::vector<std::string>& rows, int x, int y) {
    return rows[rows.size() - 1 - static_cast<size_t>(y)][static_cast<size_t>(x)];
  }
};
