// Restarting the object's clip when it is shown.
#include "ui/PlayOnEnable.h"

#include "engine/animation/Animation.h"
#include "engine/core/GameObject.h"

void PlayOnEnable::OnEnable() {
  if (Animation* player = GetComponent<Animation>()) player->Play();
}
