// A sprite drawn by name at the object's transform, tinted, on a sorting layer.
#pragma once

#include <string>

#include "engine/core/Math.h"
#include "engine/render/Renderer.h"

class SpriteRenderer : public Renderer {
 public:
  SpriteRenderer() : Renderer(RendererKind::Sprite) {}

  std::string sprite;  // empty draws nothing
  Color color;         // tint, multiplied with the picture
  Vector2 size{1, 1};  // world units before the object's scale
  bool flipX = false;
  bool flipY = false;
};
