// Parsing and rasterising of the SVG sprites with librsvg and cairo.
#include "engine/backend/sdl/SpriteTextures.h"

#include <cairo.h>
#include <librsvg/rsvg.h>

#include <algorithm>
#include <cmath>
#include <system_error>

#include "engine/backend/sdl/CairoTexture.h"
#include "engine/core/Log.h"

namespace {
constexpr int maxSideWanted = 2048;

void Destroy(TextureId texture) { SDL_DestroyTexture(static_cast<SDL_Texture*>(const_cast<void*>(texture))); }

// Width and height from the file's width/height, else its viewBox, else a square.
void IntrinsicSize(RsvgHandle* svg, double& width, double& height) {
  if (rsvg_handle_get_intrinsic_size_in_pixels(svg, &width, &height) && width > 0 && height > 0) return;
  gboolean hasWidth = FALSE, hasHeight = FALSE, hasViewBox = FALSE;
  RsvgLength w{}, h{};
  RsvgRectangle box{};
  rsvg_handle_get_intrinsic_dimensions(svg, &hasWidth, &w, &hasHeight, &h, &hasViewBox, &box);
  if (hasViewBox && box.width > 0 && box.height > 0) {
    width = box.width;
    height = box.height;
  } else {
    width = height = 1;
  }
}

}  // namespace

void SpriteTextures::Load(SDL_Renderer* renderer, const std::filesystem::path& folder, SDL_Texture* placeholder) {
  Clear();
  renderer_ = renderer;
  placeholder_ = placeholder;
  SDL_RendererInfo info;
  maxSide_ = maxSideWanted;
  if (SDL_GetRendererInfo(renderer, &info) == 0 && info.max_texture_width > 0 && info.max_texture_height > 0)
    maxSide_ = std::min({maxSideWanted, info.max_texture_width, info.max_texture_height});

  std::error_code ec;
  std::filesystem::directory_iterator it(folder, ec), end;
  if (ec) {
    Log::Write("Sprites: no sprite folder at " + folder.string() + " (" + ec.message() +
               "); every sprite draws as a placeholder");
    return;
  }
  for (; it != end; it.increment(ec)) {
    const std::filesystem::path& path = it->path();
    if (path.extension() != ".svg" || !it->is_regular_file(ec)) continue;
    Sprite sprite;
    sprite.file = path;
    sprites_.emplace(path.stem().string(), std::move(sprite));
  }
}

RsvgHandle* SpriteTextures::Open(Sprite& sprite) {
  if (sprite.broken) return nullptr;
  GError* error = nullptr;
  RsvgHandle* svg = rsvg_handle_new_from_file(sprite.file.c_str(), &error);
  if (!svg) {
    sprite.broken = true;
    Log::Write("Sprites: " + sprite.file.string() + " does not parse (" + (error ? error->message : "unknown error") +
               "); it draws as a placeholder");
    if (error) g_error_free(error);
    return nullptr;
  }
  if (!sprite.measured) {
    IntrinsicSize(svg, sprite.width, sprite.height);
    sprite.measured = true;
  }
  return svg;
}

void SpriteTextures::Clear() {
  for (auto& [name, sprite] : sprites_) sprite.sizes.Clear(Destroy);
  sprites_.clear();
  reported_.clear();
}

float SpriteTextures::Aspect(std::string_view name) const {
  auto it = sprites_.find(name);
  if (it == sprites_.end()) return 1.f;
  Sprite& sprite = it->second;
  if (!sprite.measured)
    if (RsvgHandle* svg = Open(sprite)) g_object_unref(svg);
  return static_cast<float>(sprite.width / sprite.height);
}

TextureId SpriteTextures::Get(std::string_view name, Vector2 pixels) {
  auto it = sprites_.find(name);
  if (it == sprites_.end()) {
    if (reported_.find(name) == reported_.end()) {
      reported_.emplace(name);
      Log::Write("Sprites: no picture for \"" + std::string(name) + "\"; drawing a placeholder");
    }
    return placeholder_;
  }
  Sprite& sprite = it->second;
  TextureId texture = sprite.sizes.Get(
      std::fabs(pixels.x), std::fabs(pixels.y), maxSide_, ++uses_,
      [&](int w, int h) -> TextureId { return Rasterise(it->first, sprite, w, h); }, Destroy);
  return texture ? texture : placeholder_;
}

SDL_Texture* SpriteTextures::Rasterise(const std::string& name, Sprite& sprite, int width, int height) {
  RsvgHandle* svg = Open(sprite);
  if (!svg) return nullptr;
  cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
  cairo_t* cr = cairo_create(surface);
  // Stretched to the box as the sprite is drawn, whatever the file's own aspect handling says.
  cairo_scale(cr, width / sprite.width, height / sprite.height);
  RsvgRectangle viewport{0, 0, sprite.width, sprite.height};
  GError* error = nullptr;
  bool drawn = rsvg_handle_render_document(svg, cr, &viewport, &error);
  cairo_destroy(cr);
  g_object_unref(svg);
  SDL_Texture* texture = nullptr;
  if (drawn) {
    texture = CairoTexture::Create(renderer_, surface);
  } else {
    Log::Write("Sprites: \"" + name + "\" could not be drawn (" + (error ? error->message : "unknown error") + ")");
    if (error) g_error_free(error);
  }
  cairo_surface_destroy(surface);
  return texture;
}
