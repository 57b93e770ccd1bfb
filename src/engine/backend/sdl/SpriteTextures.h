// The game's sprites: each content/sprites/<name>.svg is parsed when it is first drawn and
// rasterised at the size the screen draws it, so pictures stay sharp at any window size and in
// any box. Only the textures stay: the parsed file and the pixel buffers go once a size is drawn.
// With a raster cache, a size drawn at an earlier start is read back instead of rasterised.
#pragma once

#include <SDL.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>

#include "engine/backend/draw/DrawSources.h"
#include "engine/backend/draw/SpriteSizes.h"
#include "engine/backend/sdl/SpriteRasterCache.h"
#include "engine/backend/sdl/SvgLibrary.h"
#include "engine/core/Math.h"


// A picture is stretched to the drawn box, as the sprite itself is. A sprite keeps a few sizes,
// in steps of about 1.4x, so a texture is never scaled up and never shrunk more than twice on
// screen. Names come from the game and are only looked up here, never turned into paths.
class SpriteTextures : public SpriteSource {
 public:
  SpriteTextures() = default;
  SpriteTextures(const SpriteTextures&) = delete;
  SpriteTextures& operator=(const SpriteTextures&) = delete;
  ~SpriteTextures() override { Clear(); }

  // Lists the .svg files of `folder`; a file that does not parse is logged when it is first
  // needed and draws as the placeholder. A missing folder is logged once and every sprite draws
  // as the placeholder.
  void Load(SDL_Renderer* renderer, const std::filesystem::path& folder, SDL_Texture* placeholder);
  // Where rasterised sizes are kept between starts; empty (the default) keeps none.
  void UseCache(const std::filesystem::path& folder) { cache_.Open(folder); }
  void Clear();
  // Once per drawn frame: frees the sizes not drawn for a while.
  void EndFrame();
  size_t texturesKept() const;
  // Pixels in all the kept textures (four bytes each).
  uint64_t texturePixels() const;

  // The texture of `name` for a box drawn `pixels` wide and high, or the placeholder, with one
  // log line per missing name.
  TextureId Get(std::string_view name, Vector2 pixels) override;
  float Aspect(std::string_view name) const override;
  // A part is rasterised at the density the whole would have, and kept as a sprite of its own.
  TextureId GetPart(std::string_view name, Vector2 pixels, const PictureRegion& region) override;
  bool Has(std::string_view name) const {
    auto it = sprites_.find(name);
    return it != sprites_.end() && !it->second.broken;
  }

 private:
  struct Sprite {
    std::filesystem::path file;
    bool fingerprinted = false;    // the file was read for its fingerprint
    uint64_t fingerprint = 0;      // of name and contents, the raster cache's key
    bool measured = false;         // width and height read from the file
    bool broken = false;           // the file did not parse; logged once
    double width = 1, height = 1;  // intrinsic size
    SpriteSizes sizes;
  };
  struct NameHash {
    using is_transparent = void;
    size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
  };

  // The parsed file, its size noted, or null (logged once) when it does not parse. The caller closes it.
  static RsvgHandle* Open(Sprite& sprite);
  // Reads the file for its fingerprint once; false (and broken) when it cannot be read.
  bool Fingerprint(const std::string& name, Sprite& sprite) const;
  void Measure(const std::string& name, Sprite& sprite) const;
  SDL_Texture* Rasterise(const std::string& name, Sprite& sprite, int width, int height,
                         const PictureRegion& region = {});

  SDL_Renderer* renderer_ = nullptr;
  SDL_Texture* placeholder_ = nullptr;
  int maxSide_ = 2048;
  uint64_t uses_ = 0;
  UnusedSprites unused_;
  SpriteRasterCache cache_;
  // Mutable: the first look at a sprite's aspect parses its file.
  mutable std::unordered_map<std::string, Sprite, NameHash, std::equal_to<>> sprites_;
  std::unordered_set<std::string, NameHash, std::equal_to<>> reported_;  // missing names already logged
  // The parts drawn, by name and region; each keeps its own sizes.
  std::unordered_map<std::string, SpriteSizes> parts_;
  std::string partKey_;  // reused
};
