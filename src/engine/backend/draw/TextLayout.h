// Text for the world's text meshes and the UI's labels: lines laid out in a rectangle (or around a
// point), each line a white texture tinted by its vertices. The backend measures and renders.
#pragma once

#include <string_view>
#include <vector>

#include "engine/backend/draw/TriangleBatch.h"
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

// Sizes are rounded to a few steps and the quads scaled to the exact size, so a label that grows in
// an animation does not make a texture per frame.
class TextLayout {
 public:
  struct FaceMetrics {
    float lineSkip = 0;  // baseline to baseline
    float height = 0;    // of a line's texture
  };
  struct LineTexture {
    TextureId texture = nullptr;  // null for an empty line
    int width = 0, height = 0;
  };

  virtual ~TextLayout() = default;

  void Draw(const TextBlock& block, TriangleBatch& batch);

  // The em size a request for `pixels` is rendered at.
  static int StepFor(float pixels);

 protected:
  // The backend's font number for a family (a fallback when it has not got it); below 0: none.
  virtual int Resolve(std::string_view family) = 0;
  // False when the font cannot be had at that size.
  virtual bool Metrics(int font, int pixels, FaceMetrics& out) = 0;
  virtual int Width(int font, int pixels, std::string_view text) = 0;
  // The white line of text, kept by the backend as long as it likes; null when it failed.
  virtual const LineTexture* Line(int font, int pixels, std::string_view text) = 0;

 private:
  // Splits the text into lines_, breaking at spaces when `maxWidth` (step pixels) is above 0.
  void Split(int font, int pixels, std::string_view text, float maxWidth);

  std::vector<std::string_view> lines_;  // reused
};
