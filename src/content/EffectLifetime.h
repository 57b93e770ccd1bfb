// One-shot particle effects of the content remove themselves once their last particle is gone.
#pragma once

#include "ui/ParticleEffect.h"

// Waits out the system's emission and its longest particle life, then destroys its object. Start it
// on the system itself, so it ends with the object if something else removes that first.
inline Routine RemoveWhenSpent(ParticleSystem* ps) { return ParticleEffect::Kill(ps); }
