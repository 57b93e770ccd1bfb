// Text for the world's text meshes and the UI's labels: lines laid out in a rectangle (or around
// a point), each line a cached white texture tinted by its vertices.
#pragma once

#include <SDL.h>

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/backend/sdl/FontLibrary.h"
#include "engine/backend/sdl/GeometryBatch.h"
#include "engine/core/Math.h"

// A block of text placed in screen pixels (origin bottom-left, y up).
struct TextBlock {
  std::string_view text;
  std::string_view font;
  float pixels = 16;  // em size
  Color color;
  // The rectangle the block sits in, upright about `center` before `rotation` (degrees,
  // counter-clockwise). A zero size places the block around the point.
  Vector2 center;
  Vector2 size;
  float rotation = 0;
  int column = 0;  // where in the rectangle: 0 left, 1 centre, 2 right
  int row = 0;     // 0 top, 1 middle, 2 bottom
  int align = 0;   // lines within the block: 0 left, 1 centre, 2 right
  float lineSpacing = 1;
  bool wrap = false;  // break lines at spaces to fit the rectangle's width
};

// Sizes are rounded to a few steps and the quads scaled to the exact size, so a label that grows
// in an animation does not make a texture per frame; textures unused for a while are dropped.
class TextDrawer {
 public:
  TextDrawer() = default;
  TextDrawer(const TextDrawer&) = delete;
  TextDrawer& operator=(const TextDrawer&) = delete;
  ~TextDrawer() { Clear(); }

  void Init(SDL_Renderer* renderer, FontLibrary* fonts);
  void Clear();

  void Draw(const TextBlock& block, GeometryBatch& batch);
  // Once per drawn frame: drops textures that have not been drawn for a while.
  void EndFrame();

  // The em size a request for `pixels` is rendered at.
  static int StepFor(float pixels);
  size_t cachedLines() const { return cache_.size(); }

 private:
  struct Line {
    SDL_Texture* texture = nullptr;  // null for an empty line
    int width = 0, height = 0;
    uint64_t lastUsed = 0;
  };
  const Line* LineTexture(int font, int pixels, std::string_view text);
  int Width(TTF_Font* font, std::string_view text);
  // Splits the text into lines_, breaking at spaces when `maxWidth` (step pixels) is above 0.
  void Split(TTF_Font* font, std::string_view text, float maxWidth);

  SDL_Renderer* renderer_ = nullptr;
  FontLibrary* fonts_ = nullptr;
  std::unordered_map<std::string, Line> cache_;
  uint64_t frame_ = 0;
  std::string key_;   // reused lookup key
  std::string zero_;  // reused null-terminated copy for SDL_ttf
  std::vector<std::string_view> lines_;
};
