// What the world and UI drawers need from a window backend: textures by the backend's own handle,
// the sprites' pictures at a drawn size and the built-in shapes.
#pragma once

#include <cstdint>
#include <string_view>

#include "engine/core/Math.h"

// A backend's texture (an SDL texture, a WebGL texture number); null draws flat colour.
using TextureId = const void*;

// A colour as the vertices carry it.
struct Rgba {
  uint8_t r = 0, g = 0, b = 0, a = 0;
};
Rgba ToRgba(Color c);

// A part of a picture, in its unit square: x right, y down from the top.
struct PictureRegion {
  float x0 = 0, y0 = 0, x1 = 1, y1 = 1;
};

class SpriteSource {
 public:
  virtual ~SpriteSource() = default;
  // The texture of `name` for a box drawn `pixels` wide and high (a placeholder when it has none).
  virtual TextureId Get(std::string_view name, Vector2 pixels) = 0;
  // Width over height of the picture as authored; 1 for a missing one.
  virtual float Aspect(std::string_view name) const = 0;
  // The `region` of `name`, were the whole drawn `pixels` wide and high, as a texture of its own: a
  // picture that mostly lies off screen needs only the part that shows. Null when the source keeps
  // no parts (the whole is drawn then) or has no such picture.
  virtual TextureId GetPart(std::string_view name, Vector2 pixels, const PictureRegion& region) {
    (void)name, (void)pixels, (void)region;
    return nullptr;
  }

  // The side a box side of `pixels` is rasterised at: the next step of 2^(k/2) pixels, within
  // [4, limit]. A texture serves a request when it is at least as large and at most twice as large,
  // so it is never scaled up and never shrunk more than twice on screen.
  static int StepFor(float pixels, int limit);
  static bool Serves(int have, float wanted, int limit);
};

class ShapeSource {
 public:
  virtual ~ShapeSource() = default;
  // A round dot for particles.
  virtual TextureId DotTexture() const = 0;
  // v runs across a strip: clear at 0 and 1, solid in between (soft edges for lines and trails).
  virtual TextureId FeatherTexture() const = 0;
};
