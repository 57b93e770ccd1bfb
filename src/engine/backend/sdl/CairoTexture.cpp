// Unpremultiplying and edge bleeding of cairo surfaces for SDL textures.
#include "engine/backend/sdl/CairoTexture.h"

#include <algorithm>
#include <string>

#include "engine/core/Log.h"

namespace {
// Create runs the whole path: Pixels copies the surface into a packed vector and has Unpremultiply
// convert it in place, which calls Bleed if it met a clear pixel, and Upload then copies the words
// into a new texture. The steps share no state beyond the vector handed along. Nothing here keeps
// the returned texture, so destroying it is up to the caller.
constexpr uint32_t Alpha(uint32_t p) { return p >> 24; }

// Spreads colour into clear pixels from their coloured neighbours, one ring per pass; they keep
// alpha 0, so nothing new shows. Two rings cover linear filtering down to half size.
void Bleed(std::vector<uint32_t>& px, int w, int h) {
  std::vector<uint8_t> coloured(px.size()), next;
  for (size_t i = 0; i < px.size(); ++i) coloured[i] = Alpha(px[i]) != 0;
  for (int pass = 0; pass < 2; ++pass) {
    // Pixels filled in this pass are marked in `next` only. Marked in `coloured`, they would feed
    // their right and lower neighbours at once, and colour would run across the picture instead of
    // growing by one ring.
    next = coloured;
    for (int y = 0; y < h; ++y) {
      for (int x = 0; x < w; ++x) {
        const size_t at = static_cast<size_t>(y) * w + x;
        if (coloured[at]) continue;
        uint32_t r = 0, g = 0, b = 0, n = 0;
        for (int ny = std::max(y - 1, 0); ny <= std::min(y + 1, h - 1); ++ny) {
          for (int nx = std::max(x - 1, 0); nx <= std::min(x + 1, w - 1); ++nx) {
            const size_t q = static_cast<size_t>(ny) * w + nx;
            if (!coloured[q]) continue;
            r += (px[q] >> 16) & 0xff;
            g += (px[q] >> 8) & 0xff;
            b += px[q] & 0xff;
            ++n;
          }
        }
        if (!n) continue;
        // The top byte stays 0, so alpha can't tell a filled pixel from an untouched one; the mask
        // has to.
        px[at] = ((r / n) << 16) | ((g / n) << 8) | (b / n);
        next[at] = 1;
      }
    }
    coloured.swap(next);
  }
}
}  // namespace

void CairoTexture::Unpremultiply(std::vector<uint32_t>& px, int w, int h) {
  bool anyClear = false;
  for (uint32_t& p : px) {
    uint32_t a = Alpha(p);
    if (a == 0) {
      p = 0;
      anyClear = true;
      continue;
    }
    if (a == 255) continue;
    // Adding a / 2 rounds to nearest: with alpha 128 a stored 64 gives (64 * 255 + 64) / 128 =
    // 128. The cap matters for a channel larger than its alpha, whose result would spill into the
    // bits of the next channel.
    auto channel = [&](int shift) { return std::min<uint32_t>(255, (((p >> shift) & 0xff) * 255 + a / 2) / a); };
    p = (a << 24) | (channel(16) << 16) | (channel(8) << 8) | channel(0);
  }
  // An opaque picture (the backdrops) has no edge to bleed.
  if (anyClear) Bleed(px, w, h);
}

std::vector<uint32_t> CairoTexture::Pixels(cairo_surface_t* surface) {
  cairo_surface_flush(surface);
  const int w = cairo_image_surface_get_width(surface), h = cairo_image_surface_get_height(surface);
  const int stride = cairo_image_surface_get_stride(surface);
  const unsigned char* data = cairo_image_surface_get_data(surface);
  if (!data || w <= 0 || h <= 0) return {};
  std::vector<uint32_t> pixels(static_cast<size_t>(w) * h);
  for (int y = 0; y < h; ++y) {
    // The stride counts bytes and may exceed w * 4, so each row is found by byte offset and only
    // its w pixels are copied.
    const auto* row = reinterpret_cast<const uint32_t*>(data + static_cast<ptrdiff_t>(y) * stride);
    std::copy(row, row + w, pixels.begin() + static_cast<ptrdiff_t>(y) * w);
  }
  Unpremultiply(pixels, w, h);
  return pixels;
}

SDL_Texture* CairoTexture::Upload(SDL_Renderer* renderer, const std::vector<uint32_t>& pixels, int w, int h) {
  // SDL_UpdateTexture reads w * 4 bytes for each of h rows, so a shorter vector would be read past
  // its end.
  if (w <= 0 || h <= 0 || pixels.size() != static_cast<size_t>(w) * h) return nullptr;
  // Cairo's ARGB32 is a native-endian word with alpha on top, which is SDL's ARGB8888.
  SDL_Texture* texture = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, w, h);
  if (!texture) {
    Log::Write(std::string("Sprites: could not create a texture: ") + SDL_GetError());
    return nullptr;
  }
  SDL_UpdateTexture(texture, nullptr, pixels.data(), w * 4);
  SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
  SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
  return texture;
}

SDL_Texture* CairoTexture::Create(SDL_Renderer* renderer, cairo_surface_t* surface) {
  std::vector<uint32_t> pixels = Pixels(surface);
  if (pixels.empty()) return nullptr;
  return Upload(renderer, pixels, cairo_image_surface_get_width(surface), cairo_image_surface_get_height(surface));
}
