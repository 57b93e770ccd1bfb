// The block's hits, its look per level and its break.
#include "pieces/Block.h"

#include <algorithm>

#include "board/ContentAssistant.h"
#include "board/Field.h"
#include "board/Slot.h"
#include "engine/animation/Animation.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/render/SpriteRenderer.h"
#include "session/SessionAssistant.h"
#include "ui/AudioAssistant.h"

namespace {
constexpr std::string_view blockCrush = "BlockCrush";
constexpr std::string_view blockDestroy = "BlockDestroy";
}  // namespace

int Block::Count() { return static_cast<int>(Scene::FindObjectsOfType<Block>().size()); }

void Block::Awake() {
  // The session's block target counts through this; a board without blocks never sets it, and counts none.
  SessionAssistant::blockCounter = &Block::Count;
}

void Block::Initialize() {
  if (slot) slot->gravity = false;
  sr = GetComponent<SpriteRenderer>();
  RecordEvent();
  ShowLevel();
  anim = GetComponent<Animation>();
}

void Block::BlockCrush(bool force) {
  if (destroying || !CountHit(force)) return;
  level--;
  if (slot) slot->WriteField(&Field::blocks, level);
  if (level > 0) {
    if (anim) anim->Play(blockCrush);
    AudioAssistant::Shot("BlockHit");
    ShowLevel();
    return;
  }
  // The slot opens at once; the crate's break plays over chips already falling in.
  if (slot) slot->SetScore(1);
  FreeSlot();
  destroying = true;
  // An inactive object runs no routine, so it would never go.
  if (gameObject()->activeInHierarchy())
    StartRoutine(DestroyRoutine());
  else
    GameObject::Destroy(gameObject());
}

void Block::ShowLevel() {
  if (!sr || sprites.empty()) return;
  sr->sprite = sprites[static_cast<size_t>(std::clamp(level - 1, 0, static_cast<int>(sprites.size()) - 1))];
}

Routine Block::DestroyRoutine() {
  destroying = true;
  if (ContentAssistant::main && !crush_effect.empty())
    ContentAssistant::main->GetItem(crush_effect, transform().position());
  if (anim) anim->Play(blockDestroy);
  AudioAssistant::Shot("BlockCrush");
  while (anim && anim->IsPlaying(blockDestroy)) co_await NextFrame{};
  GameObject::Destroy(gameObject());
}
