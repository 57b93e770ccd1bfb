// Text lines kept as textures between frames, with their widths and the faces' metrics, so text that
// keeps its content and size is rasterised once and measured once, whatever backend draws it. The
// layout measures every block every frame, and a font's own glyph cache is emptied by a change of size.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/backend/draw/TextLayout.h"

// A backend gives the raw measuring, rendering and freeing; lines and widths unused for keepFrames
// drawn frames are dropped. A backend calls Clear in its own destructor, while it can still free.
class TextLineCache : public TextLayout {
 public:
  static constexpr uint64_t keepFrames = 180;  // about three seconds unseen

  // Once per drawn frame: drops what has not been used for a while.
  void EndFrame();
  // Frees every line's texture and forgets all that is cached.
  void Clear();

  size_t cachedLines() const { return lines_.size(); }
  size_t cachedWidths() const { return widths_.size(); }
  // Lines rasterised since the start: a steady screen adds none.
  uint64_t linesRendered() const { return linesRendered_; }

 protected:
  // False when the font cannot be had at that size; nothing is cached then, so it is asked again.
  virtual bool MeasureFace(int font, int pixels, FaceMetrics& out) = 0;
  virtual bool MeasureWidth(int font, int pixels, std::string_view text, int& width) = 0;
  // The white line (for empty text only its height, no texture); false when it could not be made.
  virtual bool RenderLine(int font, int pixels, std::string_view text, LineTexture& out) = 0;
  virtual void ReleaseTexture(TextureId texture) = 0;

 private:
  struct CachedLine {
    LineTexture line;
    uint64_t lastUsed = 0;
  };
  struct CachedWidth {
    int width = 0;
    uint64_t lastUsed = 0;
  };
  struct CachedFace {
    int font = 0, pixels = 0;
    FaceMetrics metrics;
  };

  bool Metrics(int font, int pixels, FaceMetrics& out) final;
  int Width(int font, int pixels, std::string_view text) final;
  const LineTexture* Line(int font, int pixels, std::string_view text) final;
  // Sets key_ to the cache key of this text in this font and size.
  void MakeKey(int font, int pixels, std::string_view text);

  std::unordered_map<std::string, CachedLine> lines_;
  std::unordered_map<std::string, CachedWidth> widths_;
  std::vector<CachedFace> faces_;  // a few sizes per font; kept until Clear
  uint64_t frame_ = 0;
  uint64_t linesRendered_ = 0;
  std::string key_;  // reused lookup key
};
