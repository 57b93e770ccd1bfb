// Blends what the playing clips of one player say about each animated property, then writes
// the result to the targets. Its scratch storage is reused, so sampling allocates nothing once
// warmed up.
#pragma once

#include <string>
#include <vector>

#include "engine/animation/AnimationClip.h"
#include "engine/core/BlockPool.h"

class GameObject;
class Transform;

class PoseBlender {
 public:
  void Clear();
  // Adds the clip's values at `clipTime`, weighted, for targets found under `root`.
  void Add(const Transform& root, const AnimationClip& clip, float clipTime, float weight);
  // Float properties get the weighted mean of the clips that animate them; stepped ones (sprite,
  // active) take the value of the heaviest clip.
  void Apply();
  // One clip alone, written straight to its targets with the values Add and Apply would give it. False,
  // having written nothing, when the clip animates one property twice or has more curves than it keeps
  // track of: the caller then blends.
  static bool ApplyAlone(const Transform& root, const AnimationClip& clip, float clipTime, float weight);

 private:
  struct FloatChannel {
    GameObject* target;
    AnimatedProperty property;
    float sum;
    float weight;
  };
  struct SpriteChannel {
    GameObject* target;
    const std::string* sprite;
    float weight;
  };

  // Pooled: each piece's player fills them anew.
  std::vector<FloatChannel, PoolAllocator<FloatChannel>> floats_;
  std::vector<SpriteChannel, PoolAllocator<SpriteChannel>> sprites_;
};
