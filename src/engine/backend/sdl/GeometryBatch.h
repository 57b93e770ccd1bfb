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
  std::vector<SDL_Vertex> sdl_;  // reused
};
