// A small board for tests: slot objects named, placed and linked as the board builder leaves them,
// a Field for SetChip to keep current, a session, and chips that can be put at rest in their slots.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <utility>

#include "board/Chip.h"
#include "board/Field.h"
#include "board/Slot.h"
#include "board/SlotForChip.h"
#include "board/Utils.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "session/SessionAssistant.h"

class BoardFixture : public ::testing::Test {
 protected:
  static constexpr float kFrame = 1.f / 60;

  void SetUp() override {
    session = GameObject::Create("Session")->AddComponent<SessionAssistant>();
    session->isPlaying = true;
  }
  void TearDown() override { Scene::Teardown(); }

  static void Frames(int n) {
    for (int i = 0; i < n; ++i) Scene::Step(kFrame);
  }

  // Every cell of a w x h board except `holes`, 0.7 units apart around the origin, then linked.
  void Build(int w, int h, const std::set<std::pair<int, int>>& holes = {}) {
    GameObject* folder = GameObject::Create("Slots");
    Slot::folder = folder;
    field = std::make_unique<Field>(w, h);
    Slot::field = field.get();
    for (int x = 0; x < w; x++)
      for (int y = 0; y < h; y++) {
        if (holes.count({x, y})) continue;
        field->slots[x][y] = true;
        GameObject* go = GameObject::Create("Slot_" + std::to_string(x) + "x" + std::to_string(y), &folder->transform);
        go->transform.localPosition = Vector3(0.7f * (x - (w - 1) / 2.f), 0.7f * (y - (h - 1) / 2.f), 0);
        go->AddComponent<SlotForChip>();
        Slot* slot = go->AddComponent<Slot>();
        slot->x = x;
        slot->y = y;
      }
    Slot::Initialize();
  }

  // A wall recorded on both slots it separates, the neighbour taken before any cutting.
  static void Wall(int x, int y, Side side) {
    Slot* s = Slot::GetSlot(x, y);
    Slot* n = (*s)[side];
    s->SetWall(side);
    if (n) n->SetWall(Utils::MirrorSide(side));
  }

  static Chip* NewChip(int id, int powerId = 0) {
    Chip* chip = GameObject::Create("Chip")->AddComponent<Chip>();
    chip->id = id;
    chip->powerId = powerId;
    return chip;
  }

  // A chip in the slot at (x, y), at rest there and no longer counted as moving.
  static Chip* RestingChip(int x, int y, int id) {
    Chip* chip = NewChip(id);
    Slot* slot = Slot::GetSlot(x, y);
    slot->SetChip(chip);
    chip->transform().SetPosition(slot->transform().position());
    chip->move = false;
    chip->velocity = 0;
    chip->SetGravity(false);
    return chip;
  }

  SessionAssistant* session = nullptr;
  std::unique_ptr<Field> field;
};
