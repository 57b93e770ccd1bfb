// Lets authored animation clips fire effects by name: a clip event "SoundShot" with the effect's
// name as its text reaches this component on the animated object.
#pragma once

#include <any>
#include <string>

#include "engine/core/Component.h"

class AudioEvent : public Component {
 public:
  void Awake() override;
  void SoundShot(const std::string& clip);

 private:
  void OnSoundShot(const std::any& argument);
};
