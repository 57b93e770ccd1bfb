// A procedural wobble: sine waves (and a steady turn) on an object's rotation, scale and position, in real
// time, around the pose it had when it was made or last recalculated.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"

class LinearAnimatior : public Component {
 public:
  bool rotZ = false;
  float rotZampl = 0, rotZfreq = 0, rotZoffset = 0, rotZphase = 0, rotZvelocity = 0;
  bool sizeX = false;
  float sizeXampl = 0, sizeXfreq = 0, sizeXoffset = 1;
  bool sizeY = false;
  float sizeYampl = 0, sizeYfreq = 0, sizeYoffset = 1;
  bool posX = false;
  float posXampl = 0, posXfreq = 0, posXoffset = 1, posXvelocity = 0;  // the velocity is not read
  bool posY = false;
  float posYampl = 0, posYfreq = 0, posYoffset = 1, posYvelocity = 0;
  Vector3 z;  // scratch

  // Takes the object's current pose as the centre of every wave.
  void Recalculate();

  void Awake() override { Recalculate(); }
  void Update() override;
};
