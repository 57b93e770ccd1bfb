// Choosing, making and dropping a sprite's sizes.
#include "engine/backend/draw/SpriteSizes.h"

#include <algorithm>

TextureId SpriteSizes::Get(float w, float h, int limit, uint64_t use,
                           const std::function<TextureId(int, int)>& rasterise,
                           const std::function<void(TextureId)>& release) {
  for (Size& size : sizes_) {
    // Width and height must both serve, so a box stretched along one side can need a new size.
    if (SpriteSource::Serves(size.width, w, limit) && SpriteSource::Serves(size.height, h, limit)) {
      size.lastUsed = use;
      return size.texture;
    }
  }
  // Room is made before rasterising, so the list never exceeds `kept`. A failed size takes a place
  // too, but has no texture to release.
  if (sizes_.size() >= kept) {
    auto oldest = std::min_element(sizes_.begin(), sizes_.end(),
                                   [](const Size& a, const Size& b) { return a.lastUsed < b.lastUsed; });
    if (oldest->texture) release(oldest->texture);
    sizes_.erase(oldest);
  }
  Size size{SpriteSource::StepFor(w, limit), SpriteSource::StepFor(h, limit), nullptr, use};
  size.texture = rasterise(size.width, size.height);
  sizes_.push_back(size);
  return size.texture;
}

void SpriteSizes::Clear(const std::function<void(TextureId)>& release) {
  for (Size& size : sizes_)
    if (size.texture) release(size.texture);
  sizes_.clear();
}

bool SpriteSizes::DropUsedBefore(uint64_t use, const std::function<void(TextureId)>& release) {
  std::erase_if(sizes_, [&](const Size& size) {
    if (size.lastUsed >= use) return false;
    if (size.texture) release(size.texture);
    return true;
  });
  return sizes_.empty();
}

// Every 60th frame shifts the marks by one. At frame 240 marks_[0] holds the count taken at frame
// 60, which becomes the cutoff. Up to frame 180 the marks do not reach back far enough, so nothing
// is reported as due.
bool UnusedSprites::EndFrame(uint64_t uses) {
  if (++frame_ % checkEvery != 0) return false;
  constexpr size_t n = keepFrames / checkEvery;
  cutoff_ = marks_[0];  // the count keepFrames ago
  std::copy(marks_ + 1, marks_ + n, marks_);
  marks_[n - 1] = uses;
  return frame_ > keepFrames;
}
