// The window backend's text: SDL_ttf measures and renders each line into a cached white texture.
// Widths and face metrics are cached too, so text that keeps its content and size touches no
// font at all: SDL_ttf keeps one glyph cache per font, which a change of size empties, and the
// layout measures every block every frame.
#pragma once

#include <SDL.h>

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/backend/draw/TextLayout.h"
#include "engine/backend/sdl/FontLibrary.h"

// Textures and widths unused for a while are dropped.
class TextDrawer : public TextLayout {
 public:
  TextDrawer() = default;
  TextDrawer(const TextDrawer&) = delete;
  TextDrawer& operator=(const TextDrawer&) = delete;
  ~TextDrawer() override { Clear(); }

  void Init(SDL_Renderer* renderer, FontLibrary* fonts);
  void Clear();

  // Once per drawn frame: drops textures that have not been drawn for a while.
  void EndFrame();

  size_t cachedLines() const { return cache_.size(); }
  size_t cachedWidths() const { return widths_.size(); }

 protected:
  int Resolve(std::string_view family) override;
  bool Metrics(int font, int pixels, FaceMetrics& out) override;
  int Width(int font, int pixels, std::string_view text) override;
  const LineTexture* Line(int font, int pixels, std::string_view text) override;

 private:
  struct CachedLine {
    LineTexture line;
    uint64_t lastUsed = 0;
  };
  struct CachedWidth {
    int width = 0;
    uint64_t lastUsed = 0;
  };
  struct CachedMetrics {
    int font = 0, pixels = 0;
    bool found = false;
    FaceMetrics metrics;
  };

  // Sets key_ to the cache key of this text in this font and size.
  void MakeKey(int font, int pixels, std::string_view text);

  SDL_Renderer* renderer_ = nullptr;
  FontLibrary* fonts_ = nullptr;
  std::unordered_map<std::string, CachedLine> cache_;
  std::unordered_map<std::string, CachedWidth> widths_;
  std::vector<CachedMetrics> metrics_;  // a few sizes per font; kept until Clear
  uint64_t frame_ = 0;
  std::string key_;   // reused lookup key
  std::string zero_;  // reused null-terminated copy for SDL_ttf
};
