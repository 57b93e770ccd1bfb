// The web backend's textures: sprites and built-in shapes rasterised by the browser, and text
// lines drawn with the page's fonts.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/backend/draw/DrawSources.h"
#include "engine/backend/draw/SpriteSizes.h"
#include "engine/backend/draw/TextLineCache.h"

class WebShapes : public ShapeSource {
 public:
  void Create();
  TextureId Placeholder() const { return placeholder_; }
  TextureId DotTexture() const override { return dot_; }
  TextureId FeatherTexture() const override { return feather_; }

 private:
  TextureId placeholder_ = nullptr, dot_ = nullptr, feather_ = nullptr;
};

// Each sprite keeps a few sizes in the shared steps, so a picture stays sharp at any size. Names
// reach the page only when they are plain (letters, digits, '_' and '-'): they name files there.
class WebSprites : public SpriteSource {
 public:
  void Init(TextureId placeholder) { placeholder_ = placeholder; }
  TextureId Get(std::string_view name, Vector2 pixels) override;
  float Aspect(std::string_view name) const override;
  // Once per drawn frame: frees the sizes not drawn for a while.
  void EndFrame();

  static constexpr int maxSide = 2048;
  static bool PlainName(std::string_view name);

 private:
  struct Sprite {
    bool known = false;
    float width = 1, height = 1;
    SpriteSizes sizes;
  };
  Sprite& Find(std::string_view name);

  TextureId placeholder_ = nullptr;
  uint64_t uses_ = 0;
  UnusedSprites unused_;
  std::map<std::string, Sprite, std::less<>> sprites_;
};

// Font 0 is the body family (DejaVu Sans), 1 the titles' (Comfortaa); the shared line cache keeps
// the lines the page draws.
class WebText : public TextLineCache {
 public:
  WebText() = default;
  WebText(const WebText&) = delete;
  WebText& operator=(const WebText&) = delete;
  ~WebText() override { Clear(); }

 protected:
  int Resolve(std::string_view family) override;
  bool MeasureFace(int font, int pixels, FaceMetrics& out) override;
  bool MeasureWidth(int font, int pixels, std::string_view text, int& width) override;
  bool RenderLine(int font, int pixels, std::string_view text, LineTexture& out) override;
  void ReleaseTexture(TextureId texture) override;

 private:
  struct Face {
    float ascent = 0, descent = 0;
  };
  // The page draws a line from its baseline, so it needs the ascent as well as the height.
  const Face& FaceAt(int font, int pixels);

  std::map<std::pair<int, int>, Face> faces_;
};
