// Triangles for SDL_RenderGeometry, given in the engine's screen space (pixels, origin bottom-left,
// y up) and flipped to SDL's top-left origin as they are added.
#pragma once

#include <SDL.h>

#include <vector>

#include "engine/core/Math.h"

// Consecutive shapes with the same texture go out in one call; the buffers are reused, so steady
// frames allocate nothing.
class GeometryBatch {
 public:
  void Begin(SDL_Renderer* renderer, int screenHeight);
  // Sends what is gathered; also called by the shape functions when the texture changes.
  void Flush();

  // A quad by its corners in the order bottom-left, top-left, top-right, bottom-right, with
  // texture coordinates in SDL's convention (v down) for the same corners. Null texture: flat.
  void Quad(SDL_Texture* texture, const Vector2 corners[4], const Vector2 uv[4], SDL_Color color);
  // A quad showing the whole texture upright.
  void Quad(SDL_Texture* texture, const Vector2 corners[4], SDL_Color color);
  // A fan around points[0]; uv as in Quad.
  void Fan(SDL_Texture* texture, const Vector2* points, const Vector2* uv, int count, SDL_Color color);

  // A polyline as a strip `width[i]` pixels wide, coloured per point. Joins are mitred up to
  // twice the half width, so sharp bends do not spike. `feather` is a texture whose v runs
  // across the strip (soft edges), or null for hard edges.
  void Strip(SDL_Texture* feather, const Vector2* points, const float* widths, const SDL_Color* colors, int count);

  static SDL_Color ToSdl(Color c);

 private:
  void Use(SDL_Texture* texture);
  void Vertex(Vector2 p, Vector2 uv, SDL_Color color);

  SDL_Renderer* renderer_ = nullptr;
  float height_ = 0;
  SDL_Texture* texture_ = nullptr;
  std::vector<SDL_Vertex> vertices_;
  std::vector<int> indices_;
};
