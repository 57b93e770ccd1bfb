// Building the board from LevelProfile::main, spread over frames: a column of slots or chips per frame,
// one frame per blocker, jelly, special piece and per slot while the border is drawn.
#include <array>
#include <memory>
#include <utility>
#include <vector>

#include "board/BlockInterface.h"
#include "board/ContentAssistant.h"
#include "board/FieldAssistant.h"
#include "board/LevelProfile.h"
#include "board/Slot.h"
#include "board/SlotGenerator.h"
#include "board/SlotGravity.h"
#include "board/SlotTeleport.h"
#include "board/Utils.h"
#include "boosters/SUBoosterButton.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "pieces/Jelly.h"
#include "session/SessionAssistant.h"

namespace {
constexpr float wallOffset = 0.353f;  // a border sprite sits on the slot's edge, half a slot spacing out
const Vector3 firstChipsStart(0, 4, 0);  // the first chips wait above the board until the session starts
// By gravity code.
constexpr std::array<Side, 4> gravityDirections = {Side::Bottom, Side::Left, Side::Top, Side::Right};

std::string Key(int x, int y) { return std::to_string(x) + "_" + std::to_string(y); }

// Which way a marker drawn for gravity Bottom (the exit, the gravity arrow) turns for each gravity code.
float MarkerAngle(int gravityCode) {
  switch (gravityCode) {
    case 1: return -90;
    case 2: return 180;
    case 3: return 90;
    default: return 0;
  }
}

const char* BlockerTemplate(int code) {
  if (code >= 1 && code <= 3) return "Block";
  if (code == 4) return "Weed";
  if (code == 5) return "Branch";
  return nullptr;
}

// A blocker or jelly on the slot. Their templates come with the pieces themselves; until the content has one,
// nothing is made and nothing reported.
GameObject* NewCellObject(const std::string& key, const std::string& name, Slot* slot) {
  if (!slot || !ContentAssistant::main || !ContentAssistant::main->HasItem(key)) return nullptr;
  GameObject* go = ContentAssistant::main->GetItem(key, slot->transform().position());
  if (!go) return nullptr;
  go->SetName(name);
  go->transform.SetParent(&slot->transform(), true);
  return go;
}
}  // namespace

Routine FieldAssistant::CreateField() {
  std::shared_ptr<LevelProfile> level = LevelProfile::main;
  if (!level) {
    Log::Write("FieldAssistant: no level is chosen, so there is no board to build");
    co_return;
  }
  RemoveField();
  field = std::make_unique<Field>(level->width, level->height);
  field->chipCount = level->chipCount;
  Slot::field = field.get();
  co_await GenerateSlots();
  co_await GenerateBlocks();
  Slot::Initialize();
  MarkTeleports();
  co_await GenerateWalls();
  SlotGravity::Reshading();
  co_await GenerateJelly();
  co_await GenerateChips();
  co_await GeneratePowerups();
  SUBoosterButton::Generate(Slot::folder ? &Slot::folder->transform : nullptr);
}

void FieldAssistant::MarkTeleports() {
  for (const auto& [key, slot] : Slot::all) {
    SlotTeleport* teleport = slot->slotTeleport;
    Slot* target = teleport ? teleport->target.Get() : nullptr;
    if (!target) continue;
    NewCellObject("TeleportEntry", "TeleportEntry", slot);
    if (!target->transform().Find("TeleportExit")) NewCellObject("TeleportExit", "TeleportExit", target);
  }
}

Routine FieldAssistant::GenerateSlots() {
  std::shared_ptr<LevelProfile> level = LevelProfile::main;
  if (!level || !field) co_return;
  GameObject* folder = GameObject::Create("Slots");
  Slot::folder = folder;
  Slot::all.Clear();
  Ref<GameObject> folderRef = folder;
  int w = field->width, h = field->height;
  for (int x = 0; x < w; x++) {
    co_await NextFrame{};
    // Removed meanwhile: the level was left while it was being built.
    if (!folderRef) co_return;
    for (int y = 0; y < h; y++) {
      int ay = field->AuthoringY(y);
      field->slots[x][y] = level->GetSlot(x, ay);
      field->generator[x][y] = level->GetGenerator(x, ay);
      field->sugarDrop[x][y] = level->GetSugarDrop(x, ay);
      field->teleport[x][y] = level->GetTeleport(x, ay);
      if (!field->slots[x][y]) continue;

      Vector3 p(-(slotoffset * ((w - 1) * 0.5f - x)), -(slotoffset * ((h - 1) * 0.5f - y)), 0);
      GameObject* go = ContentAssistant::main ? ContentAssistant::main->GetItem("SlotEmpty", p) : nullptr;
      if (!go) continue;
      Slot* slot = go->GetComponent<Slot>();
      if (!slot) {
        Log::Write("FieldAssistant: template \"SlotEmpty\" carries no Slot");
        GameObject::Destroy(go);
        continue;
      }
      go->SetName("Slot_" + CellName(x, y));
      go->transform.SetParent(&folderRef->transform, true);
      slot->x = x;
      slot->y = y;
      Slot::all.Add(slot->key(), slot);
      if (field->generator[x][y]) go->AddComponent<SlotGenerator>();
      if (field->teleport[x][y] > 0 && slot->slotTeleport) slot->slotTeleport->targetID = field->teleport[x][y];
      int gravityCode = level->GetGravity(x, ay);
      // Other codes keep the direction the template carries.
      if (gravityCode >= 0 && gravityCode <= 3 && slot->slotGravity)
        slot->slotGravity->gravityDirection = gravityDirections[static_cast<size_t>(gravityCode)];
      // Falling sideways or up is shown, or a player could not tell where the chips will go.
      if (gravityCode >= 1 && gravityCode <= 3)
        if (GameObject* arrow = NewCellObject("GravityArrow", "GravityArrow", slot))
          arrow->transform.localRotation = MarkerAngle(gravityCode);

      if (level->target == FieldTarget::SugarDrop && field->sugarDrop[x][y]) {
        slot->sugarDropSlot = true;
        if (GameObject* marker = ContentAssistant::main->GetItem("SugarDrop", p)) {
          marker->SetName("SugarDrop");
          marker->transform.SetParent(&go->transform, false);
          marker->transform.localPosition = Vector3::zero();
          // Drawn for gravity Bottom; turned to point along the slot's own gravity.
          marker->transform.localRotation = MarkerAngle(gravityCode);
        }
      }
    }
  }
}

Routine FieldAssistant::GenerateBlocks() {
  std::shared_ptr<LevelProfile> level = LevelProfile::main;
  if (!level || !field) co_return;
  for (int x = 0; x < field->width; x++)
    for (int y = 0; y < field->height; y++) {
      int code = level->GetBlock(x, field->AuthoringY(y));
      field->blocks[x][y] = code;
      if (!field->slots[x][y] || code < 1) continue;
      Slot* slot = Slot::GetSlot(x, y);
      const char* key = BlockerTemplate(code);
      if (GameObject* go = key ? NewCellObject(key, std::string(key) + "_" + CellName(x, y), slot) : nullptr) {
        if (BlockInterface* block = go->GetComponent<BlockInterface>()) {
          slot->SetBlock(block);
          block->slot = slot;
          if (code <= 3) block->SetLevel(code);
          block->Initialize();
        }
      }
      co_await NextFrame{};
    }
}

Routine FieldAssistant::GenerateWalls() {
  std::shared_ptr<LevelProfile> level = LevelProfile::main;
  if (!level || !field) co_return;
  int w = field->width, h = field->height;
  // A wall is recorded on both slots it separates, so each slot's wallMask is complete for the diagonal rule.
  auto wall = [](int x, int y, Side side) {
    Slot* s = Slot::GetSlot(x, y);
    if (!s) return;
    Slot* n = (*s)[side];
    s->SetWall(side);
    if (n) n->SetWall(Utils::MirrorSide(side));
  };
  for (int x = 0; x + 1 < w; x++)
    for (int y = 0; y < h; y++) {
      field->wallsV[x][y] = level->GetWallV(x, field->AuthoringY(y));
      if (field->wallsV[x][y] && field->slots[x][y]) wall(x, y, Side::Right);
    }
  for (int x = 0; x < w; x++)
    for (int y = 0; y + 1 < h; y++) {
      // The authoring wall under row h - 2 - y is the edge between field rows y and y + 1.
      field->wallsH[x][y] = level->GetWallH(x, h - 2 - y);
      if (field->wallsH[x][y] && field->slots[x][y]) wall(x, y, Side::Top);
    }

  // The border follows every missing link (board edge, hole or wall), each edge drawn once.
  std::vector<std::pair<std::string, std::string>> drawn;
  auto isDrawn = [&drawn](const std::string& a, const std::string& b) {
    for (const auto& [p, q] : drawn)
      if ((p == a && q == b) || (p == b && q == a)) return true;
    return false;
  };
  std::vector<std::string> keys;
  for (const auto& [key, slot] : Slot::all) keys.push_back(key);
  for (const std::string& key : keys) {
    co_await NextFrame{};
    Slot* slot = Slot::all.Get(key);
    if (!slot || !ContentAssistant::main) continue;
    for (Side side : Utils::straightSides) {
      if ((*slot)[side]) continue;
      int dx = Utils::SideOffsetX(side), dy = Utils::SideOffsetY(side);
      std::string other = Key(slot->x + dx, slot->y + dy);
      if (isDrawn(key, other)) continue;
      GameObject* sprite = ContentAssistant::main->GetItem("Wall");
      if (!sprite) break;
      sprite->transform.SetParent(&slot->transform(), false);
      sprite->transform.localPosition = Vector3(dx * wallOffset, dy * wallOffset, 0);
      sprite->SetName("Wall_" + std::string(SideName(side)));
      if (dy != 0) sprite->transform.localRotation = 90;
      drawn.emplace_back(key, std::move(other));
    }
  }
}

Routine FieldAssistant::GenerateJelly() {
  std::shared_ptr<LevelProfile> level = LevelProfile::main;
  if (!level || !field || level->target != FieldTarget::Jelly) co_return;
  for (int x = 0; x < field->width; x++)
    for (int y = 0; y < field->height; y++) {
      int code = level->GetJelly(x, field->AuthoringY(y));
      field->jellies[x][y] = code;
      if (!field->slots[x][y] || code < 1) continue;
      Slot* slot = Slot::GetSlot(x, y);
      if (GameObject* go = NewCellObject(code == 1 ? "SingleLayerJelly" : "Jelly", "Jelly_" + CellName(x, y), slot))
        slot->SetJelly(go->GetComponent<Jelly>());
      co_await NextFrame{};
    }
}

Routine FieldAssistant::GenerateChips() {
  std::shared_ptr<LevelProfile> level = LevelProfile::main;
  if (!level || !field) co_return;
  field->ReadLayer(field->chips, *level, &LevelProfile::GetChip);
  field->FirstChipGeneration();
  if (SessionAssistant::main) SessionAssistant::main->colorMask = field->colorMask;
  co_await NextFrame{};
  for (int x = 0; x < field->width; x++) {
    co_await NextFrame{};
    for (int y = 0; y < field->height; y++) {
      int block = field->blocks[x][y];
      int c = field->chips[x][y];
      if (block == 4 || c < 0) continue;
      // A branch holds a chip; a stone never sits under one.
      if (c != 9 && (block == 0 || block == 5))
        GetNewSimpleChip(x, y, firstChipsStart, c);
      else if (c == 9 && block == 0)
        GetNewStone(x, y, firstChipsStart);
    }
  }
}

Routine FieldAssistant::GeneratePowerups() {
  std::shared_ptr<LevelProfile> level = LevelProfile::main;
  if (!level || !field) co_return;
  field->ReadLayer(field->powerUps, *level, &LevelProfile::GetPowerup);
  for (int x = 0; x < field->width; x++)
    for (int y = 0; y < field->height; y++) {
      int code = field->powerUps[x][y];
      if (!field->slots[x][y] || code < 1) continue;
      std::string kind;
      if (SessionAssistant::main)
        for (const SessionAssistant::PowerUps& k : SessionAssistant::main->powerups)
          if (k.levelEditorID == code) {
            kind = k.name;
            break;
          }
      // A code no kind answers to is skipped.
      if (!kind.empty()) AddPowerup(x, y, kind);
      co_await NextFrame{};
    }
}
