// A hand-built board for the refill tests: slots with their gravity and teleport components, generators
// and teleports where a test puts them, the game's chip templates and factories, and chips that count how
// often they came to rest.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "board/Chip.h"
#include "board/Field.h"
#include "board/LevelProfile.h"
#include "board/Slot.h"
#include "board/SlotForChip.h"
#include "board/SlotGenerator.h"
#include "board/SlotGravity.h"
#include "board/SlotTeleport.h"
#include "board/Utils.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "session/AnimationAssistant.h"
#include "session/SessionAssistant.h"
#include "support/BoardScene.h"
#include "TestPieces.h"

// Test names and failure messages show sides by name.
inline void PrintTo(Side side, std::ostream* os) { *os << SideName(side); }

// Counts the "OnHit" messages of its chip: one each time the chip comes to rest.
class HitCounter : public Component {
 public:
  int hits = 0;
  void Awake() override { OnMessage("OnHit", &HitCounter::Hit); }
  void Hit() { hits++; }
};

class GravityFixture : public ::testing::Test {
 protected:
  static constexpr float kFrame = BoardScene::kFrame;
  using Cells = std::set<std::pair<int, int>>;

  void SetUp() override {
    Random::InitState(1234);
    scene = std::make_unique<BoardScene>();
    session = scene->session;
    session->colorMask = {0, 1, 2, 3, 4, 5};
    session->isPlaying = true;
    GameObject::Create("AnimationAssistant")->AddComponent<AnimationAssistant>();
  }
  void TearDown() override { Scene::Teardown(); }

  // The slots of a w x h board but the holes, all falling towards `gravity`, not linked yet: a test adds
  // generators and teleports, then calls Link.
  void Layout(int w, int h, Side gravity = Side::Bottom, const Cells& holes = {}) {
    level = BoardScene::NewLevel(w, h);
    LevelProfile::main = level;
    scene->field->field = std::make_unique<Field>(w, h);
    Field* field = scene->field->field.get();
    field->chipCount = 6;
    Slot::field = field;
    GameObject* folder = GameObject::Create("Slots");
    Slot::folder = folder;
    for (int x = 0; x < w; x++)
      for (int y = 0; y < h; y++) {
        if (holes.count({x, y})) continue;
        field->slots[x][y] = true;
        GameObject* go = GameObject::Create("Slot_" + std::to_string(x) + "x" + std::to_string(y), &folder->transform);
        go->transform.localPosition = Vector3(0.7f * (x - (w - 1) / 2.f), 0.7f * (y - (h - 1) / 2.f), 0);
        // The template's order: the slot wakes before the parts that link themselves to it.
        Slot* slot = go->AddComponent<Slot>();
        slot->x = x;
        slot->y = y;
        Slot::all.Add(slot->key(), slot);
        go->AddComponent<SlotForChip>();
        go->AddComponent<SlotGravity>()->gravityDirection = gravity;
        go->AddComponent<SlotTeleport>();
      }
  }

  // Links the board, walls each (cell, side) on both slots it separates, and computes the shadows.
  void Link(const std::vector<std::pair<std::pair<int, int>, Side>>& walls = {}) {
    Slot::Initialize();
    for (const auto& [cell, side] : walls) {
      Slot* s = At(cell.first, cell.second);
      Slot* n = (*s)[side];
      s->SetWall(side);
      if (n) n->SetWall(Utils::MirrorSide(side));
    }
    SlotGravity::Reshading();
  }

  void Build(int w, int h, Side gravity = Side::Bottom, const Cells& holes = {}) {
    Layout(w, h, gravity, holes);
    Link();
  }

  static Slot* At(int x, int y) { return Slot::GetSlot(x, y); }
  static Vector3 PositionOf(int x, int y) { return At(x, y)->transform().position(); }

  static SlotGenerator* AddGenerator(int x, int y) { return At(x, y)->gameObject()->AddComponent<SlotGenerator>(); }
  static void AddTeleport(int x, int y, int targetX, int targetY) {
    // The level's id of the target's authoring cell.
    int row = LevelProfile::main->height - 1 - targetY;
    At(x, y)->slotTeleport->targetID = targetX + LevelProfile::maxSize * row + 1;
  }

  // A blocker on the slot, as the builder leaves it: registered, and the slot closed to chips.
  static ProbeBlocker* AddBlock(int x, int y) {
    Slot* slot = At(x, y);
    GameObject* go = GameObject::Create("Block", &slot->transform());
    auto* block = go->AddComponent<ProbeBlocker>();
    block->slot = slot;
    slot->SetBlock(block);
    slot->gravity = false;
    return block;
  }
  // Takes the blocker away as a blocker's removal does, shadows recomputed.
  static void RemoveBlock(int x, int y) {
    Slot* slot = At(x, y);
    GameObject::Destroy(slot->GetBlock()->gameObject());
    slot->SetBlock(nullptr);
    slot->gravity = true;
    SlotGravity::Reshading();
  }

  // A new chip with a hit counter at `position`, held by the slot at (x, y), still moving.
  static Chip* NewChip(int x, int y, Vector3 position, int id = 0) {
    GameObject* go = GameObject::Create("Chip");
    go->transform.SetPosition(position);
    Chip* chip = go->AddComponent<Chip>();
    chip->id = id;
    go->AddComponent<HitCounter>();
    At(x, y)->SetChip(chip);
    return chip;
  }
  // The same at rest in its slot.
  static Chip* RestingChip(int x, int y, int id = 0) {
    Chip* chip = NewChip(x, y, PositionOf(x, y), id);
    BoardScene::Settle(chip);
    return chip;
  }
  // Takes the chip off the board at once: its slot is empty from now on.
  static void Remove(Chip* chip) {
    chip->ParentRemove();
    GameObject::Destroy(chip->gameObject());
  }

  static int Hits(Chip* chip) { return chip->GetComponent<HitCounter>()->hits; }
  static Slot* SlotOf(Chip* chip) {
    SlotForChip* holder = chip->parentSlot.Get();
    return holder ? holder->slot : nullptr;
  }
  static bool AtRestIn(Chip* chip, int x, int y) {
    return SlotOf(chip) == At(x, y) && chip->transform().position() == PositionOf(x, y) && !chip->move;
  }

  static void Frames(int n) { BoardScene::Frames(n); }
  // Steps at least one frame, then until nothing is counted as moving; false when that takes more than
  // `maxFrames`.
  bool SettleBoard(int maxFrames = 600) {
    Frames(1);
    return BoardScene::StepUntil([this] { return session->gravity == 0; }, maxFrames);
  }

  std::unique_ptr<BoardScene> scene;
  SessionAssistant* session = nullptr;
  std::shared_ptr<LevelProfile> level;
};
