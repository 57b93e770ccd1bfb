// A jagged electric bolt drawn between two moving objects; it follows them while they live and fades out
// once either is gone or its owner lets it go.
#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

class GameObject;
class LineRenderer;
class Transform;

class Lightning : public Component {
 public:
  Ref<GameObject> start;
  Ref<GameObject> end;
  int bend = 2;  // inner points of the line
  std::vector<Vector3> bendPoint;
  Color color;
  std::string sortingLayer = "Default";
  int sortingOrder = 0;
  LineRenderer* line = nullptr;  // the object's own
  float distance = 0;
  float lastTime = -100;
  float frequency = 20;  // re-jags per second
  bool destroing = false;
  Vector3 a;
  Vector3 b;

  // A new bolt from the template "Lightning"; null without it.
  static Lightning* CreateLightning(int bend, Transform* start, Transform* end, Color color);

  void Start() override;
  void Update() override;

  // Freezes the ends, plays the fade clip and removes the bolt; a second call does nothing.
  Routine FadeOut();
  // The fade belongs to the bolt, so it finishes whoever asked for it and whatever happens to them.
  void StartFadeOut() { StartRoutine(FadeOut()); }

 private:
  static bool Alive(const Ref<GameObject>& end);
};
