// Turns the frame's pointers into UI events: hit tests against raycast targets (front to back),
// clicks on buttons, slider drags, and the "is the pointer over a control" answer the board uses
// to ignore presses on UI.
//
// The frame driver calls Process once per frame, after Input::BeginFrame and before
// Scene::Step: pointers are tested against the UI as it was last drawn (what the player
// touched), click handlers run before the frame's Update, and every Update of the frame sees the
// same IsPointerOverGameObject answers.
#pragma once

#include "engine/core/Math.h"

class GameObject;

class EventSystem {
 public:
  static void Process();

  // The mouse pointer (id -1) is over a raycast target.
  static bool IsPointerOverGameObject() { return IsPointerOverGameObject(-1); }
  // A finger id of this frame's touches, or -1 for the mouse. Unknown ids are over nothing.
  static bool IsPointerOverGameObject(int pointerId);

  // The front-most raycast target under a screen point, or null.
  static GameObject* Raycast(Vector2 screen);

  // A press that moves farther than this share of the shorter screen side is a drag, not a
  // click, even if it comes back (so swiping across a button does not press it).
  static inline float dragThreshold = 0.05f;

  static void Reset();
};
