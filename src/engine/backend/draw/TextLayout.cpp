// Breaking and placing of text lines.
#include "engine/backend/draw/TextLayout.h"

#include <algorithm>
#include <cmath>

namespace {
constexpr float smallestText = 3;  // pixels; anything smaller is not legible anyway

Vector2 Place(Vector2 local, const TextBlock& b) { return b.center + Vector2::Rotate(local, b.rotation); }
}  // namespace

int TextLayout::StepFor(float pixels) {
  // Whole pixels while small, then steps of about 4 %, so the scale of a quad stays near 1.
  if (pixels <= 24) return std::max(1, static_cast<int>(std::lround(pixels)));
  const double step = std::log(1.04);
  return static_cast<int>(std::lround(std::exp(std::round(std::log(pixels) / step) * step)));
}

void TextLayout::Split(int font, int pixels, std::string_view text, float maxWidth) {
  lines_.clear();
  while (true) {
    size_t end = text.find('\n');
    std::string_view para = text.substr(0, end);
    if (!para.empty() && para.back() == '\r') para.remove_suffix(1);
    // Greedy breaking at spaces; a single word wider than the box stays whole.
    while (maxWidth > 0 && Width(font, pixels, para) > maxWidth) {
      size_t cut = std::string_view::npos;
      for (size_t space = para.find(' '); space != std::string_view::npos; space = para.find(' ', space + 1)) {
        if (Width(font, pixels, para.substr(0, space)) > maxWidth) break;
        cut = space;
      }
      if (cut == std::string_view::npos) break;
      lines_.push_back(para.substr(0, cut));
      para.remove_prefix(cut + 1);
    }
    lines_.push_back(para);
    if (end == std::string_view::npos) break;
    text.remove_prefix(end + 1);
  }
}

void TextLayout::Draw(const TextBlock& b, TriangleBatch& batch) {
  if (b.text.empty() || !(b.pixels >= smallestText) || b.color.a <= 0) return;
  const int font = Resolve(b.font);
  const int step = StepFor(b.pixels);
  FaceMetrics face;
  if (font < 0 || !Metrics(font, step, face)) return;
  const float k = b.pixels / static_cast<float>(step);  // step pixels to screen pixels
  Split(font, step, b.text, b.wrap && b.size.x > 0 ? b.size.x / k : 0);

  const float advance = face.lineSkip * b.lineSpacing * k;
  const float lineHeight = face.height * k;
  float blockWidth = 0;
  for (std::string_view line : lines_)
    blockWidth = std::max(blockWidth, static_cast<float>(Width(font, step, line)) * k);
  const float blockHeight = lineHeight + advance * static_cast<float>(lines_.size() - 1);

  // In the rectangle's own frame, origin at its centre, y up.
  const float left = -b.size.x / 2 + static_cast<float>(b.column) * (b.size.x - blockWidth) / 2;
  const float top = b.size.y / 2 - static_cast<float>(b.row) * (b.size.y - blockHeight) / 2;
  const bool upright = b.rotation == 0 && std::fabs(k - 1) < 1e-3f;
  const Rgba color = ToRgba(b.color);
  for (size_t i = 0; i < lines_.size(); ++i) {
    const LineTexture* line = Line(font, step, lines_[i]);
    if (!line || !line->texture) continue;
    const float w = static_cast<float>(line->width) * k, h = static_cast<float>(line->height) * k;
    float x = left + static_cast<float>(b.align) * (blockWidth - w) / 2;
    float y = top - advance * static_cast<float>(i);
    Vector2 corners[4] = {Place({x, y - h}, b), Place({x, y}, b), Place({x + w, y}, b), Place({x + w, y - h}, b)};
    if (upright) {
      // Unscaled, unturned text lands on whole pixels, so glyphs stay crisp.
      Vector2 snap{std::round(corners[1].x) - corners[1].x, std::round(corners[1].y) - corners[1].y};
      for (Vector2& c : corners) c += snap;
    }
    batch.Quad(line->texture, corners, color);
  }
}
