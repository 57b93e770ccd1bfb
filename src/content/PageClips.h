// The little motions of the pages between levels, as shared clips: all played in real time.
#pragma once

#include <memory>

class AnimationClip;

// A star that grows past its size with a small turn and settles.
std::shared_ptr<const AnimationClip> StarPopClip();
// A slow endless turn, for the celebration rays.
std::shared_ptr<const AnimationClip> SpinClip();
// An endless hop of the loading chips; `index` 0 to 2 starts each a little later than the one before.
std::shared_ptr<const AnimationClip> HopClip(int index);
// An endless gentle swell, for the button a player is most likely to want.
std::shared_ptr<const AnimationClip> PulseClip();
