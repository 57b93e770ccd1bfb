// The board's pointer input: a press on a slot and a drag towards one of its sides becomes a call of the
// swap hook; so does a tap on a chip and then a tap on its neighbour (the first chip shows a ring until
// then; a tap anywhere else lets it go). Touch on phones, the mouse elsewhere.
#pragma once

#include <functional>

#include "board/Side.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

class GameObject;

class Camera;
class Chip;
class Collider2D;
class Slot;

class ControlAssistant : public Component {
 public:
  using SwapAction = std::function<void(Chip*, Side)>;

  static inline ControlAssistant* main = nullptr;
  // What a swipe does. Chip::Swap once the input exists; a booster may put its own handler in its place and
  // must set Chip::Swap back. Reset to doing nothing when the scene is torn down.
  static inline SwapAction swap = [](Chip*, Side) {};

  Ref<Collider2D> hit;  // the last hit test's result
  Ref<Camera> controlCamera;  // turns pointer positions into board positions; the main camera when unset
  Ref<Slot> pressedSlot;  // where the current gesture started
  Vector2 pressPoint;  // screen pixels
  bool isMobilePlatform = false;
  Ref<Chip> selectedChip;  // chosen by a tap, waiting for a tap on a neighbour
  Ref<GameObject> selectionRing;  // the "SelectionRing" shown on it

  // Lets the selected chip go; also when it was matched or moved away meanwhile.
  void Deselect();

  void Awake() override;
  void OnDestroy() override;
  void Update() override;

  // The slot under the first touch (touch devices) or the mouse, or null; null too while no finger is down.
  Slot* GetSlotFromTouch();

 private:
  void MobileUpdate();
  void DecktopUpdate();
  // Starts a gesture at `point`, unless it is on a control of the interface.
  void Press(Vector2 point);
  // Calls the hook once the pointer has moved far enough from the press.
  void Drag(Vector2 point);
  // A press let go without a drag: it selects its chip (or lets the selected one go).
  void Release();
  void Select(Chip* chip);
  // The tap-tap swap: true when `slot` is the selected chip's neighbour and the hook was called.
  bool SwapWithSelected(Slot* slot);
  Slot* SlotAt(Vector2 point);
};
