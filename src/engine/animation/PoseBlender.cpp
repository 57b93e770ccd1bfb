// Resolving clip targets and writing blended values to transforms, renderers and active flags.
#include "engine/animation/PoseBlender.h"

#include <string>
#include <string_view>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextMesh.h"

namespace {
// Walks the path one name at a time, from the root down. Empty parts are skipped, so "" gives the
// root itself and "Body//Eye" finds the same child as "Body/Eye". The first name without a match
// makes `at` null, which ends the loop and gives null.
GameObject* Resolve(const Transform& root, std::string_view path) {
  const Transform* at = &root;
  while (at && !path.empty()) {
    size_t slash = path.find('/');
    std::string_view part = path.substr(0, slash);
    if (!part.empty()) at = at->Find(part);
    // The last part needs its own case: npos + 1 wraps to 0, so substr would hand back the same
    // path and the loop would never end.
    path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
  }
  return at ? at->gameObject() : nullptr;
}

// A clip's curves come in runs on one path (a score bubble's four on its number): each run is looked up
// once. Nothing can rename or move children while a pose is gathered.
class RunTargets {
 public:
  explicit RunTargets(const Transform& root) : root_(root) {}
  GameObject* For(const std::string& path) {
    // A null last_ means nothing was looked up yet, so a first path of "" is still resolved. A
    // failed lookup is kept as well and gives null for the whole run. The address of the path is
    // stored, not a copy, so the string must outlive the next call.
    if (!last_ || *last_ != path) {
      last_ = &path;
      target_ = Resolve(root_, path);
    }
    return target_;
  }

 private:
  const Transform& root_;
  const std::string* last_ = nullptr;
  GameObject* target_ = nullptr;
};

// The active flag steps whatever its curve says; every other property follows its curve.
bool Stepped(const CurveBinding& b) { return b.property == AnimatedProperty::Active; }
float Sample(const CurveBinding& b, float clipTime) {
  return b.curve.Evaluate(clipTime, Stepped(b) ? CurveInterpolation::Stepped : b.curve.interpolation);
}

void SetChannel(Color& c, AnimatedProperty property, float v) {
  switch (property) {
    case AnimatedProperty::ColorR: c.r = v; break;
    case AnimatedProperty::ColorG: c.g = v; break;
    case AnimatedProperty::ColorB: c.b = v; break;
    case AnimatedProperty::ColorA: c.a = v; break;
    default: break;
  }
}

void SetColorChannel(GameObject* go, AnimatedProperty property, float v) {
  if (auto* sprite = go->GetComponent<SpriteRenderer>()) {
    SetChannel(sprite->color, property, v);
  } else if (auto* text = go->GetComponent<TextMesh>()) {
    SetChannel(text->color, property, v);
  } else if (auto* line = go->GetComponent<LineRenderer>()) {
    SetChannel(line->startColor, property, v);
    SetChannel(line->endColor, property, v);
  }
}

// Position writes also call Scene::WakeUpdates for the object; scale and rotation writes do not.
// The four colour channels arrive through the default case.
void SetProperty(GameObject* go, AnimatedProperty property, float v) {
  Transform& t = go->transform;
  switch (property) {
    case AnimatedProperty::LocalPositionX: t.localPosition.x = v; Scene::WakeUpdates(go); break;
    case AnimatedProperty::LocalPositionY: t.localPosition.y = v; Scene::WakeUpdates(go); break;
    case AnimatedProperty::LocalPositionZ: t.localPosition.z = v; Scene::WakeUpdates(go); break;
    case AnimatedProperty::LocalScaleX: t.localScale.x = v; break;
    case AnimatedProperty::LocalScaleY: t.localScale.y = v; break;
    case AnimatedProperty::LocalScaleZ: t.localScale.z = v; break;
    case AnimatedProperty::LocalRotation: t.localRotation = v; break;
    case AnimatedProperty::Active: go->SetActive(v > 0.5f); break;
    default: SetColorChannel(go, property, v); break;
  }
}

// Gives the last key at or before `time`. With keys at 0.5 and 1.0, times 0.2 and 0.7 both show
// the first and 1.0 shows the second. Null comes back only for a binding without keys. The result
// points into the binding.
const std::string* SpriteAt(const SpriteBinding& binding, float time) {
  const std::string* shown = nullptr;
  for (const SpriteKey& k : binding.keys) {
    if (k.time > time && shown) break;
    shown = &k.sprite;  // before the first key, the first key's sprite holds
  }
  return shown;
}
}  // namespace

// Must run before the first Add of a new pose, or the old sums would mix into it. Clearing a
// vector keeps its capacity for the next pose.
void PoseBlender::Clear() {
  floats_.clear();
  sprites_.clear();
}

// Called once per clip between Clear and Apply. Sprite channels keep pointers to names inside the
// clip, so the clip must stay alive and unchanged until Apply has run.
void PoseBlender::Add(const Transform& root, const AnimationClip& clip, float clipTime, float weight) {
  RunTargets targets(root);
  for (const CurveBinding& b : clip.curves) {
    GameObject* target = targets.For(b.path);
    if (!target || b.curve.keys().empty()) continue;
    float value = Sample(b, clipTime);
    FloatChannel* channel = nullptr;
    for (FloatChannel& c : floats_)
      if (c.target == target && c.property == b.property) channel = &c;
    if (!channel) channel = &floats_.emplace_back(FloatChannel{target, b.property, 0, 0});
    // A new channel starts at weight 0, so the first clip takes it. On equal weights the clip
    // added later wins.
    if (Stepped(b)) {
      // Stepped: the heaviest clip decides, stored as its value with its weight.
      if (weight >= channel->weight) *channel = {target, b.property, value, weight};
    } else {
      // Weights need not add up to 1, as Apply divides by their sum: 10 at weight 1 and 40 at
      // weight 0.5 gather 30 over 1.5, which gives 20.
      channel->sum += value * weight;
      channel->weight += weight;
    }
  }
  for (const SpriteBinding& b : clip.sprites) {
    GameObject* target = Resolve(root, b.path);
    const std::string* sprite = SpriteAt(b, clipTime);
    if (!target || !sprite) continue;
    SpriteChannel* channel = nullptr;
    for (SpriteChannel& c : sprites_)
      if (c.target == target) channel = &c;
    if (!channel) channel = &sprites_.emplace_back(SpriteChannel{target, sprite, weight});
    if (weight >= channel->weight) *channel = {target, sprite, weight};
  }
}

bool PoseBlender::ApplyAlone(const Transform& root, const AnimationClip& clip, float clipTime, float weight) {
  struct Value {
    GameObject* target;
    AnimatedProperty property;
    float value;
  };
  constexpr size_t kept = 16;  // a clip's curves are a handful
  // Counts every curve, even those whose target is not found, so the fixed array below cannot
  // overflow.
  if (clip.curves.size() > kept) return false;
  Value values[kept];
  size_t count = 0;
  RunTargets targets(root);
  for (const CurveBinding& b : clip.curves) {
    GameObject* target = targets.For(b.path);
    if (!target || b.curve.keys().empty()) continue;
    // Compares resolved targets rather than paths, since two spellings can name one object. Such a
    // pair has to be merged, which only the blending route does.
    for (size_t i = 0; i < count; ++i)
      if (values[i].target == target && values[i].property == b.property) return false;
    float value = Sample(b, clipTime);
    // The blend's sum and weight start at zero: the same float operations keep the same result, signed
    // zeros and all.
    if (!Stepped(b)) value = (0.f + value * weight) / (0.f + weight);
    values[count++] = {target, b.property, value};
  }
  // Writing starts only after every curve has passed the checks, so a false return leaves the
  // targets untouched.
  for (size_t i = 0; i < count; ++i) SetProperty(values[i].target, values[i].property, values[i].value);
  // When two bindings name one target the later one stays, as it does in Add, where equal weights
  // let the later one win.
  for (const SpriteBinding& b : clip.sprites) {
    GameObject* spriteTarget = Resolve(root, b.path);
    const std::string* sprite = SpriteAt(b, clipTime);
    if (!spriteTarget || !sprite) continue;
    if (auto* renderer = spriteTarget->GetComponent<SpriteRenderer>()) renderer->sprite = *sprite;
  }
  return true;
}

void PoseBlender::Apply() {
  for (const FloatChannel& c : floats_) {
    // Avoids a division by zero and leaves the property at its present value.
    if (c.weight <= 0) continue;
    // For Active, `sum` holds the bare value of the heaviest clip. Dividing it would shift the 0.5
    // threshold: 0.3 at weight 0.5 would become 0.6 and switch the object on.
    SetProperty(c.target, c.property, c.property == AnimatedProperty::Active ? c.sum : c.sum / c.weight);
  }
  for (const SpriteChannel& c : sprites_)
    if (auto* renderer = c.target->GetComponent<SpriteRenderer>()) renderer->sprite = *c.sprite;
}
