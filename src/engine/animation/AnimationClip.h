// A named clip: curves bound to properties of the animated object or its children, stepped
// sprite keys, and events. Clips are authored once and shared by every clone that plays them.
#pragma once

#include <any>
#include <string>
#include <vector>

#include "engine/animation/AnimationCurve.h"
#include "engine/core/Message.h"

enum class WrapMode { Once, Loop, PingPong, ClampForever };

enum class AnimatedProperty {
  LocalPositionX,
  LocalPositionY,
  LocalPositionZ,
  LocalScaleX,
  LocalScaleY,
  LocalScaleZ,
  LocalRotation,  // degrees
  // The tint of the target's sprite renderer; a target without one tints its text mesh, and
  // one without that its line renderer (both ends).
  ColorR,
  ColorG,
  ColorB,
  ColorA,
  Active,  // stepped: above 0.5 is active
};

// `path` names the target relative to the animated object: "" is the object itself, "Body/Eye"
// is its child "Eye" of its child "Body". A path that names nothing is skipped.
struct CurveBinding {
  std::string path;
  AnimatedProperty property = AnimatedProperty::LocalPositionX;
  AnimationCurve curve;
};

struct SpriteKey {
  float time = 0;
  std::string sprite;
};

// Stepped sprite names for the target's sprite renderer, ordered by time.
struct SpriteBinding {
  std::string path;
  std::vector<SpriteKey> keys;
};

// Sent to the animated object (no receiver required) when playback passes `time`.
struct AnimationEvent {
  float time = 0;
  MessageName message;
  std::any parameter;  // empty, a std::string or a float, as the receiver expects
};

class AnimationClip {
 public:
  std::string name;
  float length = 0;  // seconds
  WrapMode wrapMode = WrapMode::Once;
  std::vector<CurveBinding> curves;
  std::vector<SpriteBinding> sprites;

  AnimationClip() = default;
  AnimationClip(std::string clipName, float clipLength, WrapMode mode = WrapMode::Once)
      : name(std::move(clipName)), length(clipLength), wrapMode(mode) {}

  AnimationClip& SetCurve(std::string path, AnimatedProperty property, AnimationCurve curve);
  AnimationClip& SetSprites(std::string path, std::vector<SpriteKey> keys);
  AnimationClip& AddEvent(float time, MessageName message, std::any parameter = {});
  // Ordered by time.
  const std::vector<AnimationEvent>& events() const { return events_; }

  // The clip time shown at playback time `time` (which keeps growing while a clip loops).
  static float WrapTime(double time, float length, WrapMode mode);

 private:
  std::vector<AnimationEvent> events_;
};
