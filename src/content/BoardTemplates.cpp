// The slot, wall and exit-marker templates, with their looks, and the entry point that registers every
// board template.
#include "content/BoardTemplates.h"

#include "board/ContentAssistant.h"
#include "board/Slot.h"
#include "board/SlotForChip.h"
#include "board/SlotGravity.h"
#include "board/SlotTeleport.h"
#include "content/BlockerTemplates.h"
#include "content/BoosterTemplates.h"
#include "content/BoardLayers.h"
#include "content/ChipTemplates.h"
#include "content/PieceTemplates.h"
#include "content/ScoreBubbleTemplate.h"
#include "content/SpriteNames.h"
#include "engine/physics2d/BoxCollider2D.h"
#include "engine/render/SpriteRenderer.h"

namespace {
// Authored looks of the board family.
constexpr float slotSpacing = 0.7f;  // the hit shape covers the whole cell, so taps between tiles still land
constexpr float tileSize = 0.66f;
constexpr Color tileColour{0.16f, 0.18f, 0.3f, 0.6f};
constexpr Vector2 wallSize{0.06f, 0.74f};  // upright; turned for the top and bottom edges
constexpr Color wallColour{0.9f, 0.92f, 1.0f, 0.9f};
constexpr float markerSize = 0.7f;
constexpr float ringSize = 0.78f;
constexpr float handSize = 0.8f;
constexpr Color ringColour{1.0f, 0.85f, 0.35f, 1};

SpriteRenderer* AddSprite(GameObject* go, const char* sprite, Vector2 size, int order, Color colour = Color::white()) {
  auto* renderer = go->AddComponent<SpriteRenderer>();
  renderer->sprite = sprite;
  renderer->size = size;
  renderer->sortingOrder = order;
  renderer->color = colour;
  return renderer;
}

GameObject* SlotEmpty() {
  GameObject* go = GameObject::Create("SlotEmpty");
  go->AddComponent<Slot>();
  go->AddComponent<SlotForChip>();
  // Chips fall down unless the level gives the slot another direction.
  go->AddComponent<SlotGravity>()->gravityDirection = Side::Bottom;
  go->AddComponent<SlotTeleport>();
  AddSprite(go, "slot", {tileSize, tileSize}, BoardLayers::slot, tileColour);
  go->AddComponent<BoxCollider2D>()->size = {slotSpacing, slotSpacing};
  return go;
}

GameObject* Wall() {
  GameObject* go = GameObject::Create("Wall");
  AddSprite(go, "wall", wallSize, BoardLayers::wall, wallColour);
  return go;
}

GameObject* Marker(const char* name, const char* sprite) {
  GameObject* go = GameObject::Create(name);
  AddSprite(go, sprite, {markerSize, markerSize}, BoardLayers::exitMarker);
  return go;
}

// The exit and the gravity arrow are drawn pointing down, for gravity Bottom; the builder turns them for other
// directions.
GameObject* SugarDrop() { return Marker("SugarDrop", SpriteNames::sugarExit); }
GameObject* GravityArrow() { return Marker("GravityArrow", SpriteNames::gravityArrow); }
GameObject* TeleportEntry() { return Marker("TeleportEntry", SpriteNames::teleportEntry); }
GameObject* TeleportExit() { return Marker("TeleportExit", SpriteNames::teleportExit); }

// Around a chip chosen by a tap, over the chip so it shows on every piece.
GameObject* SelectionRing() {
  GameObject* go = GameObject::Create("SelectionRing");
  AddSprite(go, SpriteNames::selectionRing, {ringSize, ringSize}, BoardLayers::chip + 1, ringColour);
  return go;
}

// The first-time guide's hand, over everything on the board.
GameObject* GuideHand() {
  GameObject* go = GameObject::Create("GuideHand");
  AddSprite(go, SpriteNames::hand, {handSize, handSize}, BoardLayers::effect + 5);
  return go;
}
}  // namespace

void RegisterBoardTemplates(ContentAssistant& content) {
  content.Register("SlotEmpty", &SlotEmpty, "Board");
  content.Register("Wall", &Wall, "Board");
  content.Register("SugarDrop", &SugarDrop, "Board");
  content.Register("GravityArrow", &GravityArrow, "Board");
  content.Register("TeleportEntry", &TeleportEntry, "Board");
  content.Register("TeleportExit", &TeleportExit, "Board");
  content.Register("SelectionRing", &SelectionRing, "Board");
  content.Register("GuideHand", &GuideHand, "Board");
  RegisterChipTemplates(content);
  RegisterPieceTemplates(content);
  RegisterBlockerTemplates(content);
  RegisterScoreBubbleTemplate(content);
  RegisterBoosterTemplates(content);
}
