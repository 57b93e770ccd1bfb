// How the hint shows on every piece: the chips of the hinted move swell and wiggle, with a warm glow
// behind them, so the hint stands out on the dark board (a dimming pulse alone hardly showed).
#pragma once

#include <memory>

class AnimationClip;
class GameObject;

// The looped "Flashing" clip; it starts and ends at rest (scale 1, no turn, no glow).
std::shared_ptr<const AnimationClip> HintClip();
// The glow behind a piece, unseen until the hint clip brings it up. Every template that plays the clip
// adds it.
void AddHintGlow(GameObject* piece);
