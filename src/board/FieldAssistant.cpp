// Starting a level, removing the board, the piece factories and the hit entry points of a cell.
#include "board/FieldAssistant.h"

#include <algorithm>
#include <array>
#include <utility>

#include "board/BlockInterface.h"
#include "board/Chip.h"
#include "board/ContentAssistant.h"
#include "board/LevelProfile.h"
#include "board/Slot.h"
#include "board/SlotForChip.h"
#include "board/Utils.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "pieces/SimpleChip.h"
#include "pieces/StoneChip.h"
#include "progress/LiveSystemAssistant.h"
#include "session/GameCamera.h"
#include "session/SessionAssistant.h"
#include "ui/CPanel.h"
#include "ui/UIAssistant.h"

namespace {
[[maybe_unused]] const bool cleared = Scene::AddResetHook([] { FieldAssistant::main = nullptr; });
const MessageName jellyCrush("JellyCrush");

bool IsColour(int id) { return id >= 0 && id <= 5; }
// Colours in play, held to what the colour tables can name.
int ColoursInPlay(int chipCount) { return std::clamp(chipCount, 1, 6); }

const SessionAssistant::PowerUps* FindKind(const std::string& name) {
  if (!SessionAssistant::main) return nullptr;
  for (const SessionAssistant::PowerUps& kind : SessionAssistant::main->powerups)
    if (kind.name == name) return &kind;
  return nullptr;
}
}  // namespace

int FieldAssistant::width() { return main && main->field ? main->field->width : 0; }
int FieldAssistant::height() { return main && main->field ? main->field->height : 0; }

void FieldAssistant::Awake() { main = this; }

void FieldAssistant::OnDestroy() {
  if (main == this) main = nullptr;
  if (field && Slot::field == field.get()) Slot::field = nullptr;
}

void FieldAssistant::StartLevel() {
  // A second press while the board is still being built would spend another life and build two boards
  // into one another.
  if (starting_.IsRunning()) return;
  starting_ = StartRoutine(StartLevelRoutine());
}

Routine FieldAssistant::StartLevelRoutine() {
  if (UIAssistant::main) UIAssistant::main->ShowPage("Loading");
  while (CPanel::uiAnimation > 0) co_await NextFrame{};
  LiveSystemAssistant::BurnLive();
  if (SessionAssistant* session = SessionAssistant::main) {
    // Disabled while building: no motion, refill, matching or input on a half-built board.
    session->SetEnabled(false);
    session->Reset();
  }
  co_await CreateField();
  if (SessionAssistant* session = SessionAssistant::main) {
    session->SetEnabled(true);
    session->EventCounter();
    if (const LevelProfile* level = LevelProfile::main.get()) session->StartSession(level->target, level->limitation);
  }
  if (GameCamera::main) GameCamera::main->ShowField();
  if (UIAssistant::main) UIAssistant::main->ShowPage("Field");
}

void FieldAssistant::RemoveField() {
  if (GameObject* folder = Slot::folder.Get()) GameObject::Destroy(folder);
  Slot::folder = {};
}

Slot* FieldAssistant::SlotAt(int x, int y) const {
  Slot* slot = Slot::GetSlot(x, y);
  if (!slot) Log::Write("FieldAssistant: there is no slot at (" + std::to_string(x) + ", " + std::to_string(y) + ")");
  return slot;
}

Chip* FieldAssistant::PutNewPiece(int x, int y, const std::string& key, const std::string& name, Vector3 position) {
  // Checked before cloning: a chip that never reaches a holder would stay counted as moving for good.
  Slot* slot = SlotAt(x, y);
  if (!slot || !ContentAssistant::main) return nullptr;
  GameObject* go = ContentAssistant::main->GetItem(key, position);
  if (!go) return nullptr;
  Chip* chip = go->GetComponent<Chip>();
  if (!chip) {
    Log::Write("FieldAssistant: template \"" + key + "\" carries no Chip");
    GameObject::Destroy(go);
    return nullptr;
  }
  go->SetName(name);
  // The new piece takes over where the old one is, so a piece made in place of another does not fly in.
  if (Chip* held = slot->GetChip()) go->transform.SetPosition(held->transform().position());
  slot->SetChip(chip);
  return chip;
}

Chip* FieldAssistant::GetNewSimpleChip(int x, int y, Vector3 position) {
  if (!field) return nullptr;
  int index = Random::Range(0, ColoursInPlay(field->chipCount));
  const std::array<int, 6>& mask = SessionAssistant::main ? SessionAssistant::main->colorMask : field->colorMask;
  return GetNewSimpleChip(x, y, position, mask[static_cast<size_t>(index)]);
}

Chip* FieldAssistant::GetNewSimpleChip(int x, int y, Vector3 position, int id) {
  if (!IsColour(id)) {
    Log::Write("FieldAssistant: a plain chip of colour " + std::to_string(id) + " does not exist");
    return nullptr;
  }
  // Built once: a refill asks for these names with every chip.
  static const auto names = [] {
    std::array<std::pair<std::string, std::string>, 6> n;
    for (size_t i = 0; i < n.size(); ++i) n[i] = {"SimpleChip" + Chip::chipTypes[i], "Chip_" + Chip::chipTypes[i]};
    return n;
  }();
  const auto& [key, name] = names[static_cast<size_t>(id)];
  return PutNewPiece(x, y, key, name, position);
}

Chip* FieldAssistant::GetNewStone(int x, int y, Vector3 position) { return PutNewPiece(x, y, "Stone", "Stone", position); }

Chip* FieldAssistant::GetSugarChip(int x, int y, Vector3 position) { return PutNewPiece(x, y, "Sugar", "Sugar", position); }

Chip* FieldAssistant::GetNewCrossBomb(int x, int y, Vector3 position, int id) {
  if (!IsColour(id)) return nullptr;
  const std::string& colour = Chip::chipTypes[static_cast<size_t>(id)];
  return PutNewPiece(x, y, "CrossBomb" + colour, "CrossBomb_" + colour, position);
}

Chip* FieldAssistant::GetNewBomb(int x, int y, const std::string& powerup, Vector3 position, int id) {
  const SessionAssistant::PowerUps* kind = FindKind(powerup);
  if (!kind) return nullptr;
  std::string key = kind->contentName;
  if (kind->color) {
    if (!IsColour(id)) return nullptr;
    key += Chip::chipTypes[static_cast<size_t>(id)];
  }
  return PutNewPiece(x, y, key, key, position);
}

Chip* FieldAssistant::AddPowerup(int x, int y, const std::string& powerup) {
  Slot* slot = SlotAt(x, y);
  // An unknown kind leaves the piece there rather than removing it for nothing.
  if (!slot || !slot->slotForChip || !FindKind(powerup)) return nullptr;
  Chip* c = slot->GetChip();
  // A piece without a colour of its own (a stone, a rainbow heart) gives no colour to take over. The draw
  // is of a level colour index, not through the colour mask.
  int chipCount = LevelProfile::main ? LevelProfile::main->chipCount : field ? field->chipCount : 6;
  int colour = c && IsColour(c->id) ? c->id : Random::Range(0, ColoursInPlay(chipCount));
  // Removed without its destroy routine; it is still the slot's chip until the end of the frame, so the new
  // piece appears where it was.
  if (c) GameObject::Destroy(c->gameObject());
  return GetNewBomb(x, y, powerup, slot->slotForChip->transform().position(), colour);
}

void FieldAssistant::AddPowerup(const std::string& powerup) {
  static std::vector<SimpleChip*> chips;  // kept: the level's end asks for a bomb per move left
  Scene::FindObjectsOfType(chips);
  // Every chip may be going off at once; the draw below would then never end.
  if (std::none_of(chips.begin(), chips.end(), [](SimpleChip* c) { return !c->matching(); })) return;
  SimpleChip* picked = nullptr;
  do picked = chips[static_cast<size_t>(Random::Range(0, static_cast<int>(chips.size())))];
  while (picked->matching());
  SlotForChip* holder = picked->chip ? picked->chip->parentSlot.Get() : nullptr;
  if (!holder || !holder->slot) return;
  AddPowerup(holder->slot->x, holder->slot->y, powerup);
}

Jelly* FieldAssistant::GetJelly(int x, int y) const {
  Slot* slot = field && field->GetSlot(x, y) ? Slot::GetSlot(x, y) : nullptr;
  return slot ? slot->GetJelly() : nullptr;
}

BlockInterface* FieldAssistant::GetBlock(int x, int y) const {
  Slot* slot = field && field->GetSlot(x, y) ? Slot::GetSlot(x, y) : nullptr;
  return slot ? slot->GetBlock() : nullptr;
}

void FieldAssistant::JellyCrush(int x, int y) {
  if (GameObject* jelly = GameObject::Find("Jelly_" + CellName(x, y)))
    jelly->SendMessage(jellyCrush, SendMessageOptions::DontRequireReceiver);
}

void FieldAssistant::BlockCrush(int x, int y, bool radius, bool force) {
  if (radius)
    for (Side side : Utils::straightSides) {
      int nx = x + Utils::SideOffsetX(side), ny = y + Utils::SideOffsetY(side);
      if (BlockInterface* block = GetBlock(nx, ny); block && block->CanBeCrushedByNearSlot()) block->BlockCrush(force);
      Slot* near = field && field->GetSlot(nx, ny) ? Slot::GetSlot(nx, ny) : nullptr;
      if (Chip* chip = near ? near->GetChip() : nullptr; chip && chip->GetComponent<StoneChip>()) chip->DestroyChip();
    }
  if (BlockInterface* block = GetBlock(x, y)) block->BlockCrush(force);
}
