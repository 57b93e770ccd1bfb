// Sprites, shapes and text through the page.
#include "engine/backend/web/WebDrawing.h"

#include <algorithm>
#include <cmath>

#include "engine/backend/web/WebImports.h"
#include "engine/core/Log.h"

namespace {
// Gets sprites, shapes and text lines from the page as numbered textures and carries the numbers
// as TextureId handles. Find asks the page about a sprite name once and keeps the answer, and the
// sprite's sizes then call back to rasterise or free a texture. Text takes its metrics from
// FaceAt, which keeps them by font and pixel size. Number 0 becomes a null handle, which is how a
// failed texture is recognised.
void FreeTexture(TextureId t) { chipfall_web_texture_free(WebTextureNumber(t)); }
}  // namespace

void WebShapes::Create() {
  placeholder_ = WebTexture(chipfall_web_shape(0));
  dot_ = WebTexture(chipfall_web_shape(1));
  feather_ = WebTexture(chipfall_web_shape(2));
}

bool WebSprites::PlainName(std::string_view name) {
  if (name.empty() || name.size() > 64) return false;
  return std::all_of(name.begin(), name.end(), [](char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '-';
  });
}

// Unknown names are stored too, so the page is not asked again and the log line appears once for
// each name.
WebSprites::Sprite& WebSprites::Find(std::string_view name) {
  auto it = sprites_.find(name);
  if (it != sprites_.end()) return it->second;
  Sprite sprite;
  float size[2] = {1, 1};
  const std::string key(name);
  if (PlainName(name) && chipfall_web_sprite_size(key.c_str(), size)) {
    sprite.known = true;
    // A size of zero or less becomes 1, so Aspect can divide by a stored height.
    sprite.width = size[0] > 0 ? size[0] : 1;
    sprite.height = size[1] > 0 ? size[1] : 1;
  } else {
    Log::Write("Sprites: no picture for \"" + key + "\"; drawing a placeholder");
  }
  return sprites_.emplace(key, sprite).first->second;
}

// Being const, this neither stores nor logs a name it has not met; it asks the page each time
// until Get has stored it. A 200 by 100 picture gives 2, and an unknown one gives 1.
float WebSprites::Aspect(std::string_view name) const {
  auto it = sprites_.find(name);
  if (it == sprites_.end()) {
    float size[2] = {1, 1};
    std::string key(name);
    return PlainName(name) && chipfall_web_sprite_size(key.c_str(), size) && size[1] > 0 ? size[0] / size[1] : 1.f;
  }
  return it->second.width / it->second.height;
}

TextureId WebSprites::Get(std::string_view name, Vector2 pixels) {
  Sprite& sprite = Find(name);
  if (!sprite.known) return placeholder_;
  TextureId texture = sprite.sizes.Get(
      std::fabs(pixels.x), std::fabs(pixels.y), maxSide, ++uses_,
      [&](int w, int h) {
        const std::string key(name);
        int number = chipfall_web_sprite_texture(key.c_str(), w, h);
        if (!number) Log::Write("Sprites: \"" + key + "\" could not be drawn");
        return WebTexture(number);
      },
      FreeTexture);
  // A failed rasterisation gives number 0, hence null, and the placeholder is drawn instead.
  return texture ? texture : placeholder_;
}

void WebSprites::EndFrame() {
  // Age is counted in uses_, which rises with each Get of a known sprite, not in seconds.
  if (!unused_.EndFrame(uses_)) return;
  for (auto& [name, sprite] : sprites_)
    sprite.sizes.DropUsedBefore(unused_.cutoff() + 1, FreeTexture);
}

// A prefix test, so "Comfortaa Bold" also gives 1; other families fall back to 0.
int WebText::Resolve(std::string_view family) { return family.starts_with("Comfortaa") ? 1 : 0; }

const WebText::Face& WebText::FaceAt(int font, int pixels) {
  auto it = faces_.find({font, pixels});
  if (it == faces_.end()) {
    float m[2] = {0, 0};
    chipfall_web_text_metrics(font, pixels, m);
    // Both parts are rounded up, so their sum is whole and the int cast in RenderLine loses
    // nothing: 14.2 and 3.6 become 15 and 4, a height of 19.
    it = faces_.emplace(std::pair{font, pixels}, Face{std::ceil(m[0]), std::ceil(m[1])}).first;
  }
  return it->second;
}

bool WebText::MeasureFace(int font, int pixels, FaceMetrics& out) {
  const Face& face = FaceAt(font, pixels);
  out.height = face.ascent + face.descent;
  out.lineSkip = out.height;
  return out.height > 0;
}

bool WebText::MeasureWidth(int font, int pixels, std::string_view text, int& width) {
  width = chipfall_web_text_width(font, pixels, text.data(), text.size());
  return true;
}

bool WebText::RenderLine(int font, int pixels, std::string_view text, LineTexture& out) {
  const Face& face = FaceAt(font, pixels);
  out.height = static_cast<int>(face.ascent + face.descent);
  if (text.empty()) return true;
  // The texture is made exactly as wide as the line measures, so the width has to be known before
  // the page draws it.
  MeasureWidth(font, pixels, text, out.width);
  out.texture = WebTexture(
      chipfall_web_text_texture(font, pixels, text.data(), text.size(), out.width, out.height, face.ascent));
  return out.texture != nullptr;
}

void WebText::ReleaseTexture(TextureId texture) { FreeTexture(texture); }
