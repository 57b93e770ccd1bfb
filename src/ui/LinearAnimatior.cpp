// The wobble's waves, on the real clock so they run while the game clock stands.
#include "ui/LinearAnimatior.h"

#include <cmath>

#include "engine/core/Time.h"
#include "engine/core/Transform.h"

// Called in mid-wave, this takes the displaced pose as the new centre, so the object must be at
// rest for its centre to stay put.
void LinearAnimatior::Recalculate() {
  const Transform& t = transform();
  sizeXoffset = t.localScale.x;
  sizeYoffset = t.localScale.y;
  rotZoffset = t.localRotation;
  posXoffset = t.localPosition.x;
  posYoffset = t.localPosition.y;
}

void LinearAnimatior::Update() {
  const float t = static_cast<float>(Time::unscaledTime);
  Transform& tr = transform();
  // The phase is added to the time before the frequency multiplies it, so it shifts the wave by
  // seconds, not by an angle.
  if (rotZ) tr.localRotation = rotZoffset + std::sin(rotZfreq * (rotZphase + t)) * rotZampl + rotZvelocity * t;
  if (sizeX || sizeY) {
    // Starting from the current scale keeps the axes whose wave is off.
    z = tr.localScale;
    if (sizeX) z.x = sizeXoffset + std::sin(sizeXfreq * t) * sizeXampl;
    if (sizeY) z.y = sizeYoffset + std::sin(sizeYfreq * t) * sizeYampl;
    tr.localScale = z;
  }
  if (posX || posY) {
    z = tr.localPosition;
    if (posX) z.x = posXoffset + std::sin(posXfreq * t) * posXampl;
    if (posY) z.y = posYoffset + std::sin(posYfreq * t) * posYampl;
    tr.localPosition = z;
  }
}
