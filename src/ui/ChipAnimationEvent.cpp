// Cross-fades asked for by animation events.
#include "ui/ChipAnimationEvent.h"

#include "engine/animation/Animation.h"
#include "engine/core/GameObject.h"

void ChipAnimationEvent::Awake() { OnMessage("PlayAnimation", &ChipAnimationEvent::OnPlayAnimation); }

void ChipAnimationEvent::PlayAnimation(const std::string& name) {
  // Without an Animation on the same object the event does nothing.
  if (Animation* player = GetComponent<Animation>()) player->CrossFade(name, fadeSeconds);
}

void ChipAnimationEvent::OnPlayAnimation(const std::any& name) {
  // The pointer form of any_cast gives null rather than throwing, so an argument of another type
  // is ignored.
  if (const std::string* text = std::any_cast<std::string>(&name)) PlayAnimation(*text);
}
