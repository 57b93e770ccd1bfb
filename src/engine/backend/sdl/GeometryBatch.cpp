// Sending of triangle batches to SDL's renderer.
#include "engine/backend/sdl/GeometryBatch.h"

void GeometryBatch::Begin(SDL_Renderer* renderer, int screenHeight) {
  TriangleBatch::Begin(
      [this, renderer](TextureId texture, const std::vector<Vertex>& vertices, const std::vector<int>& indices) {
        sdl_.clear();
        for (const Vertex& v : vertices)
          sdl_.push_back({{v.position.x, v.position.y}, {v.color.r, v.color.g, v.color.b, v.color.a}, {v.uv.x, v.uv.y}});
        SDL_RenderGeometry(renderer, static_cast<SDL_Texture*>(const_cast<void*>(texture)), sdl_.data(),
                           static_cast<int>(sdl_.size()), indices.data(), static_cast<int>(indices.size()));
      },
      screenHeight);
}

SDL_Color GeometryBatch::ToSdl(Color c) {
  Rgba b = ToRgba(c);
  return {b.r, b.g, b.b, b.a};
}
