// The few shapes the backend draws on its own: a neutral rounded tile for sprites that have no
// picture yet, a round dot for particles, and a strip with soft edges for lines and trails.
#pragma once

#include <SDL.h>

#include "engine/backend/draw/DrawSources.h"

class BuiltInTextures : public ShapeSource {
 public:
  BuiltInTextures() = default;
  BuiltInTextures(const BuiltInTextures&) = delete;
  BuiltInTextures& operator=(const BuiltInTextures&) = delete;
  ~BuiltInTextures() override { Destroy(); }

  // False (logged) when a texture could not be made; drawing then goes on with flat shapes.
  bool Create(SDL_Renderer* renderer);
  void Destroy();

  SDL_Texture* placeholder() const { return placeholder_; }
  TextureId DotTexture() const override { return dot_; }
  TextureId FeatherTexture() const override { return feather_; }

 private:
  SDL_Texture* placeholder_ = nullptr;
  SDL_Texture* dot_ = nullptr;
  SDL_Texture* feather_ = nullptr;
};
