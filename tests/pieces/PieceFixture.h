// A board scene for the special pieces: an empty board of the game's real templates with the session
// playing, pieces put at rest where a test wants them, jelly stand-ins and blockers that count their hits,
// and a run-until-settled that every effect test ends with.
#pragma once

#include <gtest/gtest.h>

#include <any>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "board/BlockInterface.h"
#include "board/Chip.h"
#include "board/Slot.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "support/BoardScene.h"

// Stands in for a cell's jelly: counts the hits sent to it by name.
class JellyStandIn : public Component {
 public:
  int hits = 0;
  void Awake() override { OnMessage(MessageName("JellyCrush"), &JellyStandIn::Hit); }
  void Hit() { hits++; }
};

// A blocker that counts its hits, and whether each was forced.
class HitBlocker : public BlockInterface {
 public:
  int hits = 0;
  int forced = 0;
  void BlockCrush(bool force) override {
    hits++;
    forced += force ? 1 : 0;
  }
  bool CanBeCrushedByNearSlot() override { return true; }
  void Initialize() override {}
};

class PieceFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    Log::echo = false;
    Random::InitState(11);
    scene = std::make_unique<BoardScene>();
  }
  void TearDown() override {
    scene.reset();
    Scene::Teardown();
    LevelProfile::main = nullptr;
  }

  // A w x h board without chips (and without `holes`), the session playing.
  void Board(int w, int h, const std::set<std::pair<int, int>>& holes = {}, FieldTarget target = FieldTarget::None) {
    auto level = BoardScene::NewLevel(w, h);
    level->chip->fill(-1);
    level->target = target;
    for (auto [x, y] : holes) level->SetSlot(x, BoardScene::AuthoringRow(*level, y), false);
    ASSERT_GE(scene->Build(level), 0);
    scene->session->isPlaying = true;
  }

  // Colour of the plain chip FillPlain puts at (x, y): never three of one colour in a line or a square.
  static int PlainColour(int x, int y) { return (x + 2 * y) % 5; }
  // Every free slot without a blocker filled with plain chips.
  void FillPlain() {
    for (const auto& [key, slot] : Slot::all)
      if (!slot->GetChip() && !slot->GetBlock()) Plain(slot->x, slot->y, PlainColour(slot->x, slot->y));
  }

  Chip* Plain(int x, int y, int id) { return Rest(scene->field->GetNewSimpleChip(x, y, Vector3(), id)); }
  // A special piece by kind name, at rest in its slot.
  Chip* Piece(const std::string& kind, int x, int y, int id = 0) {
    return Rest(scene->field->GetNewBomb(x, y, kind, Vector3(), id));
  }
  static Chip* Rest(Chip* chip) {
    EXPECT_NE(chip, nullptr);
    if (chip) BoardScene::Settle(chip);
    return chip;
  }

  // A counting jelly on every slot, named as the board builder names jelly.
  std::map<std::pair<int, int>, JellyStandIn*> Jellies() {
    std::map<std::pair<int, int>, JellyStandIn*> jellies;
    for (const auto& [key, slot] : Slot::all) {
      std::string name = "Jelly_" + std::to_string(slot->x) + "x" + std::to_string(slot->y);
      jellies[{slot->x, slot->y}] = GameObject::Create(name, &slot->transform())->AddComponent<JellyStandIn>();
    }
    return jellies;
  }

  static HitBlocker* Blocker(int x, int y) {
    Slot* slot = Slot::GetSlot(x, y);
    auto* block = GameObject::Create("Block_" + std::to_string(x) + "x" + std::to_string(y), &slot->transform())
                      ->AddComponent<HitBlocker>();
    block->slot = slot;
    slot->SetBlock(block);
    return block;
  }

  bool Idle() const {
    return scene->session->animate == 0 && scene->session->matching == 0 && scene->session->gravity == 0;
  }
  // Steps until every object in `gone` is removed and no counter is raised; fails the test otherwise.
  void Settle(const std::vector<Ref<GameObject>>& gone, int maxFrames = 1200) {
    auto done = [&] {
      for (const Ref<GameObject>& g : gone)
        if (g) return false;
      return Idle();
    };
    ASSERT_TRUE(BoardScene::StepUntil(done, maxFrames)) << "the effect did not settle";
    // A few frames more: nothing is left to raise a counter again.
    BoardScene::Frames(30);
    EXPECT_EQ(scene->session->animate, 0);
    EXPECT_EQ(scene->session->matching, 0);
    EXPECT_EQ(scene->session->gravity, 0);
  }

  // A fresh event, so pieces made so far go off when hit.
  void NextEvent() { scene->session->EventCounter(); }

  std::unique_ptr<BoardScene> scene;
};
