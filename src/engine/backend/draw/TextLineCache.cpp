// Keeping, reusing and dropping text lines, widths and face metrics.
#include "engine/backend/draw/TextLineCache.h"

namespace {
// Drops the entries of `cache` not used within keepFrames of `frame`, with `release` for each. The
// order of the drops shows nowhere.
template <class Cache, class Release>
void DropUnused(Cache& cache, uint64_t frame, Release release) {
  for (auto it = cache.begin(); it != cache.end();) {
    // lastUsed is copied from the same frame counter, so it is never ahead of `frame` and the
    // unsigned difference cannot wrap.
    if (frame - it->second.lastUsed > TextLineCache::keepFrames) {
      release(it->second);
      it = cache.erase(it);
    } else {
      ++it;
    }
  }
}
}  // namespace

void TextLineCache::EndFrame() {
  ++frame_;
  // Sweeping only every 60 frames spares the walk over both maps; an unused entry can therefore
  // outlast keepFrames by up to 60 frames. Faces are not swept and stay until Clear.
  if (frame_ % 60 != 0) return;
  DropUnused(lines_, frame_, [this](CachedLine& cached) {
    if (cached.line.texture) ReleaseTexture(cached.line.texture);
  });
  DropUnused(widths_, frame_, [](CachedWidth&) {});
}

void TextLineCache::Clear() {
  for (auto& [key, cached] : lines_)
    if (cached.line.texture) ReleaseTexture(cached.line.texture);
  lines_.clear();
  widths_.clear();
  faces_.clear();
}

// The two numbers come first at a fixed width, so no separator is needed and text of any content
// cannot be confused with them. Each call overwrites key_, whose storage is reused.
void TextLineCache::MakeKey(int font, int pixels, std::string_view text) {
  key_.clear();
  key_.append(reinterpret_cast<const char*>(&font), sizeof font);
  key_.append(reinterpret_cast<const char*>(&pixels), sizeof pixels);
  key_.append(text);
}

bool TextLineCache::Metrics(int font, int pixels, FaceMetrics& out) {
  for (const CachedFace& face : faces_) {
    if (face.font != font || face.pixels != pixels) continue;
    out = face.metrics;
    return true;
  }
  CachedFace face{font, pixels, {}};
  // A failure is not stored, so the next call measures again.
  if (!MeasureFace(font, pixels, face.metrics)) return false;
  faces_.push_back(face);
  out = face.metrics;
  return true;
}

int TextLineCache::Width(int font, int pixels, std::string_view text) {
  if (text.empty()) return 0;
  MakeKey(font, pixels, text);
  auto it = widths_.find(key_);
  if (it == widths_.end()) {
    int width = 0;
    if (!MeasureWidth(font, pixels, text, width)) return 0;
    // The 0 is only a placeholder: lastUsed is set just below, for new and found entries alike.
    it = widths_.emplace(key_, CachedWidth{width, 0}).first;
  }
  it->second.lastUsed = frame_;
  return it->second.width;
}

// The result points into the cache's own entry, so it must not be used after the EndFrame or Clear
// that drops that entry.
const TextLayout::LineTexture* TextLineCache::Line(int font, int pixels, std::string_view text) {
  MakeKey(font, pixels, text);
  auto it = lines_.find(key_);
  if (it == lines_.end()) {
    LineTexture line;
    if (!RenderLine(font, pixels, text, line)) return nullptr;
    // A line without a texture is cached as well, but does not count as rendered.
    if (line.texture) ++linesRendered_;
    it = lines_.emplace(key_, CachedLine{line, 0}).first;
  }
  it->second.lastUsed = frame_;
  return &it->second.line;
}
