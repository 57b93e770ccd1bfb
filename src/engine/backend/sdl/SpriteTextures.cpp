// Parsing and rasterising of the SVG sprites with librsvg and cairo.
#include "engine/backend/sdl/SpriteTextures.h"

#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <iterator>
#include <system_error>
#include <vector>

#include "engine/backend/sdl/CairoTexture.h"
#include "engine/core/Log.h"

namespace {
// Upper bound for a texture's side; Load lowers it when the renderer takes less.
constexpr int maxSideWanted = 2048;

// Handed to the per-size stores as their way to free a texture; the casts undo TextureId's const
// void pointer.
void Destroy(TextureId texture) { SDL_DestroyTexture(static_cast<SDL_Texture*>(const_cast<void*>(texture))); }
}  // namespace

// Only lists the files: parsing waits until a sprite is first measured or drawn. Textures of an
// earlier Load are destroyed first. The placeholder is borrowed, and Clear does not free it.
void SpriteTextures::Load(SDL_Renderer* renderer, const std::filesystem::path& folder, SDL_Texture* placeholder) {
  Clear();
  renderer_ = renderer;
  placeholder_ = placeholder;
  SDL_RendererInfo info;
  maxSide_ = maxSideWanted;
  // A reported limit of 0 tells nothing, so the wanted bound stays. A renderer limited to 4096 x
  // 1024 gives 1024 for both sides.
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
    // The name is the file name without its extension, so chip.svg is found as "chip"; subfolders
    // are not searched.
    sprites_.emplace(path.stem().string(), std::move(sprite));
  }
}

// The caller must close the returned handle. `broken` sticks until the next Load, so a bad file is
// parsed and logged once, not every frame.
RsvgHandle* SpriteTextures::Open(Sprite& sprite) {
  if (sprite.broken) return nullptr;
  std::string why;
  RsvgHandle* svg = SvgLibrary::Open(sprite.file.string(), why);
  if (!svg) {
    sprite.broken = true;
    Log::Write("Sprites: " + sprite.file.string() + " does not parse (" + why + "); it draws as a placeholder");
    return nullptr;
  }
  if (!sprite.measured) {
    SvgLibrary::IntrinsicSize(svg, sprite.width, sprite.height);
    sprite.measured = true;
  }
  return svg;
}

// Reads the file once per Load and keeps the result. Zero stands for no fingerprint, and callers
// then leave the disk cache alone.
bool SpriteTextures::Fingerprint(const std::string& name, Sprite& sprite) const {
  if (!cache_.on()) return false;
  if (!sprite.fingerprinted) {
    // Set before reading, so a file that fails is not read again on each call.
    sprite.fingerprinted = true;
    std::ifstream in(sprite.file, std::ios::binary);
    std::string contents((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // An unreadable file is never cached; parsing it reports why.
    if (!in.bad() && !contents.empty()) sprite.fingerprint = SpriteRasterCache::Fingerprint(name, contents);
  }
  return sprite.fingerprint != 0;
}

// Takes the size from the disk cache if it can, which spares the parse; otherwise Open fills it in
// and it is saved for the next start.
void SpriteTextures::Measure(const std::string& name, Sprite& sprite) const {
  if (sprite.measured || sprite.broken) return;
  const bool cached = Fingerprint(name, sprite);
  if (cached && cache_.LoadSize(sprite.fingerprint, sprite.width, sprite.height)) {
    sprite.measured = true;
    return;
  }
  if (RsvgHandle* svg = Open(sprite)) {
    SvgLibrary::Close(svg);
    if (cached) cache_.SaveSize(sprite.fingerprint, sprite.width, sprite.height);
  }
}

// The textures are destroyed by hand before the maps let go of their stores. Emptying reported_
// lets a missing name be logged again after a new Load.
void SpriteTextures::Clear() {
  for (auto& [name, sprite] : sprites_) sprite.sizes.Clear(Destroy);
  for (auto& [key, sizes] : parts_) sizes.Clear(Destroy);
  parts_.clear();
  sprites_.clear();
  reported_.clear();
}

void SpriteTextures::EndFrame() {
  if (!unused_.EndFrame(uses_)) return;
  // One past the cutoff, so a texture last used exactly at it goes as well: with a cutoff of 500,
  // use 500 is dropped and 501 stays.
  const uint64_t before = unused_.cutoff() + 1;
  // The sprite itself stays even without textures, since it is the record that the name exists; an
  // emptied part is erased below.
  for (auto& [name, sprite] : sprites_) sprite.sizes.DropUsedBefore(before, Destroy);
  for (auto it = parts_.begin(); it != parts_.end();)
    it = it->second.DropUsedBefore(before, Destroy) ? parts_.erase(it) : std::next(it);
}

size_t SpriteTextures::texturesKept() const {
  size_t n = 0;
  for (const auto& [name, sprite] : sprites_) n += sprite.sizes.count();
  for (const auto& [key, sizes] : parts_) n += sizes.count();
  return n;
}

uint64_t SpriteTextures::texturePixels() const {
  uint64_t n = 0;
  for (const auto& [name, sprite] : sprites_) n += sprite.sizes.pixels();
  for (const auto& [key, sizes] : parts_) n += sizes.pixels();
  return n;
}

// An unknown name counts as square. The first call for a sprite may read or parse its file; a 120
// x 80 picture gives 1.5.
float SpriteTextures::Aspect(std::string_view name) const {
  auto it = sprites_.find(name);
  if (it == sprites_.end()) return 1.f;
  Measure(it->first, it->second);
  return static_cast<float>(it->second.width / it->second.height);
}

// Falls back to the placeholder for an unknown name, logged once, and for a picture that could not
// be made.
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
  // Signs are dropped because only the extent matters for the raster. The growing use number is
  // what EndFrame later judges age by.
  TextureId texture = sprite.sizes.Get(
      std::fabs(pixels.x), std::fabs(pixels.y), maxSide_, ++uses_,
      [&](int w, int h) -> TextureId { return Rasterise(it->first, sprite, w, h); }, Destroy);
  return texture ? texture : placeholder_;
}

// Unlike Get, this gives null for an unknown or broken sprite or a failed raster, so the caller
// needs its own fallback.
TextureId SpriteTextures::GetPart(std::string_view name, Vector2 pixels, const PictureRegion& region) {
  auto it = sprites_.find(name);
  if (it == sprites_.end() || it->second.broken) return nullptr;
  // Regions come on a coarse grid, so their corners in 1/1024ths name them exactly.
  partKey_.assign(name);
  // Corners 0, 0.25, 0.5, 1 of "chip" make the key "chip 0 256 512 1024".
  for (float v : {region.x0, region.y0, region.x1, region.y1})
    partKey_ += ' ' + std::to_string(std::lround(v * 1024));
  SpriteSizes& sizes = parts_[partKey_];
  // `pixels` is the size of the whole picture: at 200 wide, a region from 0.25 to 0.75 needs a
  // raster 100 wide.
  const float w = std::fabs(pixels.x) * (region.x1 - region.x0), h = std::fabs(pixels.y) * (region.y1 - region.y0);
  return sizes.Get(
      w, h, maxSide_, ++uses_,
      [&](int tw, int th) -> TextureId { return Rasterise(it->first, it->second, tw, th, region); }, Destroy);
}

// Tries the disk cache first and parses the SVG only on a miss. Null means that opening, drawing
// or uploading failed.
SDL_Texture* SpriteTextures::Rasterise(const std::string& name, Sprite& sprite, int width, int height,
                                       const PictureRegion& region) {
  const bool whole = region.x0 == 0 && region.y0 == 0 && region.x1 == 1 && region.y1 == 1;
  const bool cached = Fingerprint(name, sprite);
  uint64_t key = sprite.fingerprint;
  if (cached && !whole) {
    const float corners[4] = {region.x0, region.y0, region.x1, region.y1};
    // Mixes the corners with the sprite's own fingerprint, so a part never takes the entry of the
    // whole picture at the same size, and a changed file changes its parts' keys too.
    key = SpriteRasterCache::Fingerprint(std::string_view(reinterpret_cast<const char*>(corners), sizeof corners),
                                         std::string_view(reinterpret_cast<const char*>(&sprite.fingerprint), 8));
  }
  std::vector<uint32_t> pixels;
  if (cached && cache_.LoadPixels(key, width, height, pixels))
    return CairoTexture::Upload(renderer_, pixels, width, height);
  // Open would measure as well, but only Measure saves the size to disk.
  Measure(name, sprite);
  RsvgHandle* svg = Open(sprite);
  if (!svg) return nullptr;
  cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
  cairo_t* cr = cairo_create(surface);
  // Stretched to the box as the sprite is drawn, whatever the file's own aspect handling says.
  cairo_scale(cr, width / (sprite.width * (region.x1 - region.x0)), height / (sprite.height * (region.y1 - region.y0)));
  // Cairo applies this before the scale. For a sprite 100 wide, region 0.25 to 0.75 and a width of
  // 200, the scale is 4 and the shift -25, so x 25 lands on 0 and 75 on 200.
  cairo_translate(cr, -region.x0 * sprite.width, -region.y0 * sprite.height);
  std::string why;
  const bool drawn = SvgLibrary::Render(svg, cr, sprite.width, sprite.height, why);
  cairo_destroy(cr);
  SvgLibrary::Close(svg);
  // The pixels must be taken before the surface is destroyed; the upload and the cache entry both
  // use this copy.
  if (drawn) pixels = CairoTexture::Pixels(surface);
  cairo_surface_destroy(surface);
  if (!drawn) {
    Log::Write("Sprites: \"" + name + "\" could not be drawn (" + why + ")");
    return nullptr;
  }
  SDL_Texture* texture = CairoTexture::Upload(renderer_, pixels, width, height);
  if (texture && cached) cache_.SavePixels(key, width, height, pixels);
  return texture;
}
