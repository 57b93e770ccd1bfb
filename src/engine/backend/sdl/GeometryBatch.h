// The shared triangle batch drawn with SDL_RenderGeometry.
#pragma once

#include <SDL.h>

#include <vector>

#include "engine/backend/draw/TriangleBatch.h"

class GeometryBatch : public TriangleBatch {
 public:
  void Begin(SDL_Renderer* renderer, int screenHeight);

  static SDL_Color ToSdl(Color c);

 private:
  // SDL's software renderer maps a texture in 32-bit fixed point: a texel coordinate times the
  // triangle's area (in half pixels) must fit in an int, or it reads far outside the texture.
  // Rewrites `split_` from `indices`, halving each textured triangle that would not fit; the quads it
  // copies as rectangles instead pass as they are (split, they would be filled pixel by pixel).
  void FitSoftwareRenderer(SDL_Texture* texture, const std::vector<int>& indices);
  void Split(int a, int b, int c, float texels, int depth);

  std::vector<SDL_Vertex> sdl_;  // reused
  std::vector<int> split_;       // reused
};
