// The birth guard and the shared routine steps of the special pieces.
#include "pieces/SpecialPiece.h"

#include <algorithm>

#include "board/Chip.h"
#include "board/ContentAssistant.h"
#include "board/FieldAssistant.h"
#include "board/Slot.h"
#include "board/SlotForChip.h"
#include "engine/animation/Animation.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/render/ParticleSystem.h"
#include "session/SessionAssistant.h"

namespace {
constexpr float arriveStartSpeed = 3.0f;  // as a chip starts to fall
}  // namespace

void SpecialPiece::Awake() {
  ChipKind::Awake();
  anim = GetComponent<Animation>();
  birth = SessionAssistant::main ? SessionAssistant::main->eventCount : 0;
}

// True means the piece was made during the current event and must survive it, so the caller has to
// stop at once. A piece born at count 7 is spared while the count is 7 and can go off once it is
// 8. Clearing destroying makes it an ordinary target again. Without a session nothing is guarded.
bool SpecialPiece::BirthGuard() {
  SessionAssistant* session = SessionAssistant::main;
  if (!session || birth != session->eventCount) return false;
  if (chip) chip->destroying = false;
  return true;
}

Slot* SpecialPiece::GetSlot() const {
  SlotForChip* holder = chip ? chip->parentSlot.Get() : nullptr;
  return holder ? holder->slot : nullptr;
}

Routine SpecialPiece::PlayAndWait(std::string_view clip) {
  if (anim) anim->Play(clip);
  co_await WaitClip(clip);
}

// Returns without waiting a frame when there is no animation or the clip is not playing.
Routine SpecialPiece::WaitClip(std::string_view clip) {
  while (anim && anim->IsPlaying(clip)) co_await NextFrame{};
}

Routine SpecialPiece::Arrive() {
  if (!chip) co_return;
  Transform& t = transform();
  // The holder is read anew each frame, so a piece handed to another slot heads for the new one,
  // and a piece that loses its slot stops waiting.
  while (SlotForChip* holder = chip->parentSlot.Get()) {
    Vector3 home = holder->transform().position();
    if (Chip::SamePosition(t.position(), home)) break;
    SessionAssistant* session = SessionAssistant::main;
    // A pushed chip swings back by itself; the board stands still while the game is not played.
    if (chip->impulse == Vector3::zero() && session && session->isPlaying) {
      // Starts at no less than 3, gains speed with the chip's acceleration and is capped at
      // velocityLimit.
      chip->velocity = std::min(std::max(chip->velocity, arriveStartSpeed) + chip->acceleration * Time::deltaTime,
                                Chip::velocityLimit);
      t.SetPosition(Vector3::MoveTowards(t.position(), home, chip->velocity * Time::deltaTime));
    }
    co_await NextFrame{};
  }
  // Only a chip still marked as moving is brought to rest here.
  if (!chip->move) co_return;
  chip->move = false;
  chip->velocity = 0;
  chip->SetGravity(false);
}

void SpecialPiece::Effect(const std::string& name) const {
  ContentAssistant* content = ContentAssistant::main;
  if (!content || !content->HasItem(name)) return;
  GameObject* go = content->GetItem(name, transform().position());
  ParticleSystem* burst = go ? go->GetComponent<ParticleSystem>() : nullptr;
  // An id outside the colour table leaves the effect in its template's own colour.
  if (burst && chip && chip->id >= 0 && chip->id < static_cast<int>(Chip::colors.size()))
    burst->startColor = Chip::colors[static_cast<size_t>(chip->id)];
}

bool SpecialPiece::InsideField(int x, int y) {
  return x >= 0 && y >= 0 && x < FieldAssistant::width() && y < FieldAssistant::height();
}

void SpecialPiece::JellyCrush(int x, int y) {
  if (FieldAssistant::main) FieldAssistant::main->JellyCrush(x, y);
}

void SpecialPiece::BlockCrush(int x, int y, bool radius, bool force) {
  if (FieldAssistant::main) FieldAssistant::main->BlockCrush(x, y, radius, force);
}

// Blocker and jelly are hit even where no chip lies. The result is null in that case, so
// Ladybird::Crush pushes the surroundings only if a chip was struck.
Slot* SpecialPiece::HitCell(int x, int y, bool force, float weight) {
  BlockCrush(x, y, false, force);
  JellyCrush(x, y);
  return Strike(x, y, weight);
}

Slot* SpecialPiece::Strike(int x, int y, float weight) {
  Slot* slot = Slot::GetSlot(x, y);
  Chip* struck = slot ? slot->GetChip() : nullptr;
  if (!struck) return nullptr;
  // Set first, so the weight is in place when the destruction starts.
  struck->SetScore(weight);
  struck->DestroyChip();
  return slot;
}
