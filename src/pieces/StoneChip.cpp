// The stone's destroy routine.
#include "pieces/StoneChip.h"

#include "board/Chip.h"
#include "board/ContentAssistant.h"
#include "engine/animation/Animation.h"
#include "engine/core/GameObject.h"
#include "ui/AudioAssistant.h"

namespace {
constexpr std::string_view minimizing = "Minimizing";
}  // namespace

void StoneChip::Awake() {
  ChipKind::Awake();
  // Told apart from a plain chip by this component and its negative colour id, not by the type string.
  if (chip) chip->chipType = "SimpleChip";
}

Routine StoneChip::DestroyChipRoutine() {
  Animation* anim = GetComponent<Animation>();
  SetMatching(true);
  AudioAssistant::Shot("StoneCrush");
  if (anim) anim->Play(minimizing);
  co_await WaitForSeconds{0.1f};

  SetMatching(false);
  if (chip) {
    chip->SetScore(1);
    chip->ParentRemove();
  }
  if (ContentAssistant::main) ContentAssistant::main->GetItem("StoneCrush", transform().position());

  while (anim && anim->IsPlaying(minimizing)) co_await NextFrame{};
  GameObject::Destroy(gameObject());
}
