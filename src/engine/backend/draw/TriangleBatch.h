// Triangles given in the engine's screen space (pixels, origin bottom-left, y up) and flipped to a
// top-left origin as they are added, the way SDL and WebGL's canvas want them.
#pragma once

#include <functional>
#include <vector>

#include "engine/backend/draw/DrawSources.h"
#include "engine/core/Math.h"

// Consecutive shapes with the same texture go out in one call to the backend's sink; the buffers
// are reused, so steady frames allocate nothing.
class TriangleBatch {
 public:
  struct Vertex {
    Vector2 position;  // top-left origin, y down
    Rgba color;
    Vector2 uv;  // v down
  };
  // Draws one batch of indexed triangles with one texture.
  using Sink = std::function<void(TextureId, const std::vector<Vertex>&, const std::vector<int>&)>;

  void Begin(Sink sink, int screenHeight);
  // Sends what is gathered; also called by the shape functions when the texture changes.
  void Flush();

  // A quad's two triangles, by its corners: split along the top-left to bottom-right diagonal, the
  // form in which SDL's software renderer recognises an upright quad and copies it as a rectangle
  // (faster, and exact at the edges).
  static constexpr int quadCorners[6] = {0, 1, 3, 1, 2, 3};

  // A quad by its corners in the order bottom-left, top-left, top-right, bottom-right, with
  // texture coordinates (v down) for the same corners. Null texture: flat.
  void Quad(TextureId texture, const Vector2 corners[4], const Vector2 uv[4], Rgba color);
  // A quad showing the whole texture upright.
  void Quad(TextureId texture, const Vector2 corners[4], Rgba color);
  // A fan around points[0]; uv as in Quad.
  void Fan(TextureId texture, const Vector2* points, const Vector2* uv, int count, Rgba color);

  // A polyline as a strip `width[i]` pixels wide, coloured per point. Joins are mitred up to
  // twice the half width, so sharp bends do not spike. `feather` is a texture whose v runs
  // across the strip (soft edges), or null for hard edges.
  void Strip(TextureId feather, const Vector2* points, const float* widths, const Rgba* colors, int count);

 private:
  void Use(TextureId texture);
  void Add(Vector2 p, Vector2 uv, Rgba color);

  Sink sink_;
  float height_ = 0;
  TextureId texture_ = nullptr;
  std::vector<Vertex> vertices_;
  std::vector<int> indices_;
};
