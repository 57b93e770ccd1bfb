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
#include "engine/backend/draw/TextLayout.h"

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
  std::map<std::string, Sprite, std::less<>> sprites_;
};

// Font 0 is the body family (DejaVu Sans), 1 the titles' (Comfortaa); lines are cached for a
// few seconds after they were last drawn.
class WebText : public TextLayout {
 public:
  void EndFrame();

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
  struct Face {
    float ascent = 0, descent = 0;
  };
  const Face& FaceAt(int font, int pixels);

  std::map<std::pair<int, int>, Face> faces_;
  std::map<std::string, CachedLine, std::less<>> cache_;
  uint64_t frame_ = 0;
  std::string key_;
};
