// Position, rotation about the view axis (degrees) and scale of a scene object, relative to its
// parent, with the ordered list of its children.
#pragma once

#include <string_view>
#include <vector>

#include "engine/core/BlockPool.h"
#include "engine/core/Math.h"

class GameObject;

class Transform {
 public:
  Vector3 localPosition;
  float localRotation = 0;  // degrees, counter-clockwise
  Vector3 localScale = Vector3::one();

  GameObject* gameObject() const { return go_; }
  Transform* parent() const { return parent_; }
  // Keeps the world position, rotation and scale when `worldPositionStays`. Parenting an object
  // under itself or its own descendant is refused with a log line.
  void SetParent(Transform* newParent, bool worldPositionStays = true);

  int childCount() const { return static_cast<int>(children_.size()); }
  Transform* GetChild(int index) const;
  int GetSiblingIndex() const;
  void SetSiblingIndex(int index);
  void SetAsFirstSibling() { SetSiblingIndex(0); }
  void SetAsLastSibling() { SetSiblingIndex(1 << 30); }
  // A direct child by name, or null.
  Transform* Find(std::string_view name) const;
  bool IsChildOf(const Transform* other) const;

  Vector3 position() const;
  void SetPosition(Vector3 world);
  float rotation() const;
  void SetRotation(float worldDegrees);
  Vector3 lossyScale() const;

  Vector3 TransformPoint(Vector3 local) const;
  Vector3 InverseTransformPoint(Vector3 world) const;

 private:
  friend class GameObject;
  friend class Scene;
  // A piece gets its sprite and glow as children: room for a few is made at once.
  void AdoptChild(Transform* child) {
    if (children_.empty()) children_.reserve(4);
    children_.push_back(child);
  }
  GameObject* go_ = nullptr;
  Transform* parent_ = nullptr;
  std::vector<Transform*, PoolAllocator<Transform*>> children_;
};
