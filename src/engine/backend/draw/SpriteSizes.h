// The few rasterised sizes one sprite keeps, in the shared steps: a size serves while it is not
// scaled up nor shrunk more than twice on screen; the least recently drawn one goes first.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "engine/backend/draw/DrawSources.h"

class SpriteSizes {
 public:
  static constexpr int kept = 6;

  // The texture for a box `w` x `h` pixels (sides within `limit`): a kept size that serves it, or a new
  // one from `rasterise`, making room through `release`. A failed size (null) is kept too, so it is not
  // tried again every frame. `use` orders the sizes by their last draw.
  TextureId Get(float w, float h, int limit, uint64_t use, const std::function<TextureId(int, int)>& rasterise,
                const std::function<void(TextureId)>& release);
  void Clear(const std::function<void(TextureId)>& release);

 private:
  struct Size {
    int width = 0, height = 0;
    TextureId texture = nullptr;
    uint64_t lastUsed = 0;
  };
  std::vector<Size> sizes_;
};
