// An orthographic 2D camera looking along +z: its size is half the visible height in world
// units, its position and rotation come from its transform. Converts between screen pixels
// (origin bottom-left, y up) and world points.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/render/CreationStamp.h"

class Camera : public Component {
 public:
  // A part of the screen, as fractions of its width and height from the bottom-left corner.
  struct Viewport {
    float x = 0, y = 0, width = 1, height = 1;
  };
  struct Ray {
    Vector3 origin;  // on the camera's plane
    Vector3 direction{0, 0, 1};
  };

  float orthographicSize = 5;
  Color backgroundColor{0.08f, 0.09f, 0.14f, 1};
  float depth = 0;  // cameras draw in increasing depth
  Viewport rect;    // the part of the screen drawn into

  // The drawn rectangle in screen pixels.
  Viewport pixelRect() const;
  float pixelWidth() const { return pixelRect().width; }
  float pixelHeight() const { return pixelRect().height; }
  // Width over height of the drawn rectangle; 1 for an empty one.
  float aspect() const;

  // `screen.z` is the distance in front of the camera; the result's z is the camera's z plus it.
  Vector3 ScreenToWorldPoint(Vector3 screen) const;
  // The result's z is the world point's distance in front of the camera.
  Vector3 WorldToScreenPoint(Vector3 world) const;
  // For a 2D hit test the ray's origin is what matters: the world point under the pixel.
  Ray ScreenPointToRay(Vector3 screen) const;

  uint64_t creationIndex() const { return creation_.value(); }

  // The enabled camera on an object tagged "MainCamera", else the first enabled camera made.
  static Camera* main();
  // Enabled cameras on active objects, in drawing order (depth, then creation).
  static std::vector<Camera*> allCameras();

 private:
  CreationStamp creation_;
};
