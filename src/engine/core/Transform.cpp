/*
 * Converts between local and world placement by walking the parent chain, and keeps the ordered
 * child lists. No world value is cached, so each read climbs to the root and costs more the deeper
 * the object sits. SetParent changes the parent link and the child lists together; an object
 * without a parent is held in the scene's root list instead.
 */
#include "engine/core/Transform.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"

namespace {
Vector3 Rotate(Vector3 v, float degrees) {
  Vector2 r = Vector2::Rotate({v.x, v.y}, degrees);
  return {r.x, r.y, v.z};
}

// One step up the parent chain. Inline with the unrotated case kept apart: every chip's world position
// takes a few of these each frame, and almost no level of the board is rotated.
inline Vector3 ToParent(const Transform& t, Vector3 local) {
  // Scale, then rotate, then move; InverseTransformPoint undoes these in reverse. Local (1, 0)
  // with scale 2, rotation 90 and position (5, 0) becomes (5, 2).
  Vector3 p = Vector3::Scale(local, t.localScale);
  if (t.localRotation != 0) p = Rotate(p, t.localRotation);
  return p + t.localPosition;
}
// A zero scale flattens its axis, so the inverse yields 0 there instead of infinity or NaN.
float SafeDivide(float a, float b) { return b == 0 ? 0 : a / b; }
}  // namespace

Transform* Transform::GetChild(int index) const {
  if (index < 0 || index >= childCount()) return nullptr;
  return children_[static_cast<size_t>(index)];
}

int Transform::GetSiblingIndex() const {
  if (!parent_) {
    auto& roots = Scene::Roots();
    return static_cast<int>(std::find(roots.begin(), roots.end(), go_) - roots.begin());
  }
  auto& sib = parent_->children_;
  return static_cast<int>(std::find(sib.begin(), sib.end(), this) - sib.begin());
}

void Transform::SetSiblingIndex(int index) {
  if (!parent_) return;
  auto& sib = parent_->children_;
  sib.erase(std::find(sib.begin(), sib.end(), this));
  // Clamped after the removal, so size() is the last slot: with three siblings, any index above 2
  // becomes 2.
  index = std::clamp(index, 0, static_cast<int>(sib.size()));
  sib.insert(sib.begin() + index, this);
}

Transform* Transform::Find(std::string_view name) const {
  for (Transform* c : children_)
    if (c->go_->name() == name) return c;
  return nullptr;
}

bool Transform::IsChildOf(const Transform* other) const {
  for (const Transform* t = this; t; t = t->parent_)
    if (t == other) return true;
  return false;
}

void Transform::SetParent(Transform* newParent, bool worldPositionStays) {
  if (newParent == parent_) return;
  // IsChildOf counts the transform itself, so this also catches self-parenting. A cycle would make
  // every walk up the chain endless.
  if (newParent && newParent->IsChildOf(this)) {
    Log::Write("Cannot parent '" + go_->name() + "' under itself or its own child");
    return;
  }
  // Read before the relinking, because these are computed through the old parent.
  Vector3 worldPos = position();
  float worldRot = rotation();
  Vector3 worldScale = lossyScale();

  if (parent_) {
    auto& sib = parent_->children_;
    sib.erase(std::find(sib.begin(), sib.end(), this));
  } else {
    Scene::RemoveRoot(go_);
  }
  parent_ = newParent;
  if (parent_)
    parent_->AdoptChild(this);
  else
    Scene::AddRoot(go_);

  if (worldPositionStays) {
    SetPosition(worldPos);
    SetRotation(worldRot);
    Vector3 ps = parent_ ? parent_->lossyScale() : Vector3::one();
    // World scale 2 under a parent of scale 4 gives local 0.5.
    localScale = {SafeDivide(worldScale.x, ps.x), SafeDivide(worldScale.y, ps.y), SafeDivide(worldScale.z, ps.z)};
  }
  // A root has no parent to switch it off, so it counts as under an active one.
  go_->RefreshHierarchyActive(!parent_ || parent_->go_->activeInHierarchy());
  Scene::WakeUpdates(go_);
}

Vector3 Transform::TransformPoint(Vector3 local) const {
  for (const Transform* t = this; t; t = t->parent_) local = ToParent(*t, local);
  return local;
}

Vector3 Transform::InverseTransformPoint(Vector3 world) const {
  // The recursion undoes the outermost ancestor first and this level last.
  Vector3 p = (parent_ ? parent_->InverseTransformPoint(world) : world) - localPosition;
  p = Rotate(p, -localRotation);
  // Almost every level of the board is unscaled, and dividing by one changes nothing: spared.
  if (localScale == Vector3::one()) return p;
  return {SafeDivide(p.x, localScale.x), SafeDivide(p.y, localScale.y), SafeDivide(p.z, localScale.z)};
}

Vector3 Transform::position() const { return parent_ ? parent_->TransformPoint(localPosition) : localPosition; }

void Transform::SetPosition(Vector3 world) {
  localPosition = parent_ ? parent_->InverseTransformPoint(world) : world;
  Scene::WakeUpdates(go_);
}

float Transform::rotation() const { return localRotation + (parent_ ? parent_->rotation() : 0.f); }

void Transform::SetRotation(float worldDegrees) {
  // Not wrapped: world 30 under a parent at 90 stores -60.
  localRotation = worldDegrees - (parent_ ? parent_->rotation() : 0.f);
}

Vector3 Transform::lossyScale() const {
  return parent_ ? Vector3::Scale(parent_->lossyScale(), localScale) : localScale;
}
