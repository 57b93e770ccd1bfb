// The few rasterised sizes one sprite keeps, in the shared steps: a size serves while it is not
// scaled up nor shrunk more than twice on screen; the least recently drawn one goes first.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "engine/backend/draw/DrawSources.h"

// Tells which draws are old enough for their textures to go: a sprite not drawn for about
// keepFrames drawn frames (a scene left, a page closed) gives its memory back. The counter it reads
// is the sprite source's own count of draws, taken once per frame.
class UnusedSprites {
 public:
  static constexpr uint64_t keepFrames = 180;  // about three seconds unseen
  static constexpr uint64_t checkEvery = 60;

  // Once per drawn frame with the number of draws so far; true when it is time to drop what is
  // older than cutoff().
  bool EndFrame(uint64_t uses);
  uint64_t cutoff() const { return cutoff_; }

 private:
  uint64_t frame_ = 0;
  uint64_t cutoff_ = 0;
  uint64_t marks_[keepFrames / checkEvery] = {};  // the draw counts of the last checks, oldest first
};

class SpriteSizes {
 public:
  static constexpr int kept = 6;

  // The texture for a box `w` x `h` pixels (sides within `limit`): a kept size that serves it, or a new
  // one from `rasterise`, making room through `release`. A failed size (null) is kept too, so it is not
  // tried again every frame. `use` orders the sizes by their last draw.
  TextureId Get(float w, float h, int limit, uint64_t use, const std::function<TextureId(int, int)>& rasterise,
                const std::function<void(TextureId)>& release);
  void Clear(const std::function<void(TextureId)>& release);
  // Releases the sizes last drawn before `use`; true when none is left.
  bool DropUsedBefore(uint64_t use, const std::function<void(TextureId)>& release);
  size_t count() const { return sizes_.size(); }
  uint64_t pixels() const {
    uint64_t n = 0;
    for (const Size& size : sizes_) n += static_cast<uint64_t>(size.width) * static_cast<uint64_t>(size.height);
    return n;
  }

 private:
  struct Size {
    int width = 0, height = 0;
    TextureId texture = nullptr;
    uint64_t lastUsed = 0;
  };
  std::vector<Size> sizes_;
};
