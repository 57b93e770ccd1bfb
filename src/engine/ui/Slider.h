// A value between minValue and maxValue shown by a fill and a handle, and set by dragging the
// pointer along it. Cloning keeps the fill and handle pointing into the clone's own children.
#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiEvent.h"

class Slider : public Component {
 public:
  enum class Direction : uint8_t { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

  float minValue = 0;
  float maxValue = 1;
  bool wholeNumbers = false;
  bool interactable = true;
  Direction direction = Direction::LeftToRight;
  // Stretched from the start to the value, and moved to the value; both optional, both placed
  // by their anchors. The drag runs along the handle's parent (else the fill's parent, else the
  // slider itself).
  Ref<RectTransform> fillRect;
  Ref<RectTransform> handleRect;
  UiEvent<float> onValueChanged;  // not copied on clone (see UiEvent)

  Slider() = default;
  Slider(const Slider& o);

  float value() const { return value_; }
  // Clamps (and rounds, with wholeNumbers), moves the fill and handle, and calls onValueChanged
  // when the value changed.
  void SetValue(float v);
  void SetValueWithoutNotify(float v);
  float normalizedValue() const;
  void SetNormalizedValue(float t);

  bool IsInteractable() const;

  // Pointer drag, driven by the EventSystem. A press on the handle keeps the grab point under the
  // pointer; a press elsewhere jumps there.
  void PointerDown(Vector2 screen);
  void PointerDrag(Vector2 screen);

  void Awake() override;
  // Content wires fillRect and handleRect after adding the slider; show the value from then on.
  void Start() override { UpdateVisuals(); }
  void OnEnable() override { UpdateVisuals(); }

 private:
  float Clamp(float v) const;
  void Set(float v, bool notify);
  void UpdateVisuals();
  RectTransform* DragArea() const;
  int axis() const;
  bool reversed() const;

  float value_ = 0;
  Vector2 grab_;  // pointer minus handle centre at the press, in drag-area units
  // Where the original's fill or handle sat in the copied tree (child indices from the slider's
  // object), so a clone's Awake can point at its own. Unset when it lay outside the tree.
  struct TreePath {
    bool inTree = false;
    std::vector<int> indices;
  };
  static TreePath PathBelow(const GameObject* root, const RectTransform* target);
  static void Follow(GameObject* root, TreePath& path, Ref<RectTransform>& ref);
  TreePath fillPath_;
  TreePath handlePath_;
};
