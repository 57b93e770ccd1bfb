// Draws the frame's renderers (sprites, lines, text meshes, particles, trails) in the draw list's
// order through a camera's world-to-screen mapping.
#pragma once

#include <vector>

#include "engine/backend/draw/DrawSources.h"
#include "engine/core/Math.h"

class ShapeSource;
class Camera;
class DrawList;
class TriangleBatch;
class SpriteSource;
class TextLayout;
struct DrawItem;

class WorldDrawer {
 public:
  struct Tools {
    SpriteSource* sprites;
    TextLayout* text;
    const ShapeSource* shapes;
    TriangleBatch* batch;
  };

  // The screen is `width` x `height` pixels; shapes wholly outside it are skipped.
  void Draw(const DrawList& list, const Camera& camera, int width, int height, const Tools& tools);

 private:
  // The camera's map is affine: screen = origin + x * ex + y * ey.
  Vector2 ToScreen(Vector3 world) const { return origin_ + ex_ * world.x + ey_ * world.y; }
  bool OnScreen(const Vector2* points, int count) const;

  void Sprite(const DrawItem& item, const Tools& tools);
  void Line(const DrawItem& item, const Tools& tools);
  void Trail(const DrawItem& item, const Tools& tools);
  void Particles(const DrawItem& item, const Tools& tools);
  void Text(const DrawItem& item, const Tools& tools);
  // Sends points_ as a strip with widths and colours lerped from `from` to `to` along its length.
  void Polyline(float fromWidth, float toWidth, Color from, Color to, const Tools& tools);

  Vector2 origin_, ex_, ey_;
  float pixelsPerUnit_ = 1;
  float cameraRotation_ = 0;  // degrees the world turns on screen
  float width_ = 0, height_ = 0;
  // Reused between frames.
  std::vector<Vector2> points_;
  std::vector<float> widths_;
  std::vector<float> along_;
  std::vector<Rgba> colors_;
};
