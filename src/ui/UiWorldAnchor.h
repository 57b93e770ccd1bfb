// A point of the board's world kept under an interface element, for pieces that fly to an icon: the
// world has no place for interface elements, so the anchor stands in for the element there. The anchor
// is a root object of its own name, active exactly while the element is shown.
#pragma once

#include <string>

#include "engine/camera/Camera.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

class UiWorldAnchor : public Component {
 public:
  std::string anchorName;
  Ref<GameObject> anchor;

  UiWorldAnchor() = default;
  explicit UiWorldAnchor(std::string name) : anchorName(std::move(name)) {}
  // A copy makes its own anchor.
  UiWorldAnchor(const UiWorldAnchor& o) : Component(o), anchorName(o.anchorName) {}

  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;
  // After the frame's routines, so a layout or camera change of this frame is followed.
  void LateUpdate() override { Follow(); }

  // Moves the anchor to the world point under the element's centre, on the board's plane.
  void Follow();

 private:
  Ref<Camera> camera_;  // the main camera last looked up; looking it up each frame would allocate
};
