// Layout, caching and drawing of text lines.
#include "engine/backend/sdl/TextDrawer.h"

#include <cmath>

namespace {
// Lays out blocks of text and draws each line as a tinted quad from a cached texture. Draw chooses
// a rendering size, Split fills lines_ using Width, and LineTexture finds or renders each line.
// Measuring happens at the rendering size and k converts to screen pixels. Init has to come before
// Draw, and EndFrame advances frame_, the clock by which cached lines age.
constexpr uint64_t keepFrames = 180;  // about three seconds unseen before a line's texture goes
constexpr float smallestText = 3;     // pixels; anything smaller is not legible anyway

Vector2 Place(Vector2 local, const TextBlock& b) { return b.center + Vector2::Rotate(local, b.rotation); }
}  // namespace

void TextDrawer::Init(SDL_Renderer* renderer, FontLibrary* fonts) {
  // Cached textures belong to the previous renderer and their keys hold the previous library's
  // font numbers, so neither can carry over.
  Clear();
  renderer_ = renderer;
  fonts_ = fonts;
}

void TextDrawer::Clear() {
  for (auto& [key, line] : cache_)
    if (line.texture) SDL_DestroyTexture(line.texture);
  cache_.clear();
}

int TextDrawer::StepFor(float pixels) {
  // Whole pixels while small, then steps of about 4 %, so the scale of a quad stays near 1.
  if (pixels <= 24) return std::max(1, static_cast<int>(std::lround(pixels)));
  const double step = std::log(1.04);
  // Rounds the logarithm to a multiple of log 1.04, so near sizes share a texture: 50 and 51 both
  // give 51, while 52 gives 53.
  return static_cast<int>(std::lround(std::exp(std::round(std::log(pixels) / step) * step)));
}

void TextDrawer::EndFrame() {
  ++frame_;
  // Sweeping only every 60th frame means a line goes 181 to 240 frames after its last use.
  if (frame_ % 60 != 0) return;
  for (auto it = cache_.begin(); it != cache_.end();) {
    if (frame_ - it->second.lastUsed > keepFrames) {
      if (it->second.texture) SDL_DestroyTexture(it->second.texture);
      it = cache_.erase(it);
    } else {
      ++it;
    }
  }
}

int TextDrawer::Width(TTF_Font* font, std::string_view text) {
  if (text.empty()) return 0;
  zero_.assign(text);
  int w = 0, h = 0;
  return TTF_SizeUTF8(font, zero_.c_str(), &w, &h) == 0 ? w : 0;
}

const TextDrawer::Line* TextDrawer::LineTexture(int font, int pixels, std::string_view text) {
  // Font and size go in as fixed-width bytes, so keys cannot run together; as digits, font 1 at
  // size 12 and font 11 at size 2 would both start with 112.
  key_.clear();
  key_.append(reinterpret_cast<const char*>(&font), sizeof font);
  key_.append(reinterpret_cast<const char*>(&pixels), sizeof pixels);
  key_.append(text);
  auto it = cache_.find(key_);
  if (it == cache_.end()) {
    TTF_Font* f = fonts_->At(font, pixels);
    if (!f) return nullptr;
    Line line;
    // An empty line is cached with the font's height and no texture, and Draw skips it.
    line.height = TTF_FontHeight(f);
    if (!text.empty()) {
      zero_.assign(text);
      if (SDL_Surface* surface = TTF_RenderUTF8_Blended(f, zero_.c_str(), SDL_Color{255, 255, 255, 255})) {
        line.texture = SDL_CreateTextureFromSurface(renderer_, surface);
        line.width = surface->w;
        line.height = surface->h;
        SDL_FreeSurface(surface);
      }
      // A failed line is not cached, so the next draw tries again.
      if (!line.texture) return nullptr;
      SDL_SetTextureBlendMode(line.texture, SDL_BLENDMODE_BLEND);
      SDL_SetTextureScaleMode(line.texture, SDL_ScaleModeLinear);
    }
    it = cache_.emplace(key_, line).first;
  }
  it->second.lastUsed = frame_;
  return &it->second;
}

void TextDrawer::Split(TTF_Font* font, std::string_view text, float maxWidth) {
  // The views in lines_ point into the caller's text, which must stay alive until Draw is done. At
  // least one line always results, and empty ones are kept: "a\n\nb" gives three.
  lines_.clear();
  while (true) {
    size_t end = text.find('\n');
    std::string_view para = text.substr(0, end);
    if (!para.empty() && para.back() == '\r') para.remove_suffix(1);
    // Greedy breaking at spaces; a single word wider than the box stays whole.
    while (maxWidth > 0 && Width(font, para) > maxWidth) {
      size_t cut = std::string_view::npos;
      for (size_t space = para.find(' '); space != std::string_view::npos; space = para.find(' ', space + 1)) {
        if (Width(font, para.substr(0, space)) > maxWidth) break;
        cut = space;
      }
      if (cut == std::string_view::npos) break;
      lines_.push_back(para.substr(0, cut));
      // The space at the break belongs to neither line.
      para.remove_prefix(cut + 1);
    }
    lines_.push_back(para);
    if (end == std::string_view::npos) break;
    text.remove_prefix(end + 1);
  }
}

void TextDrawer::Draw(const TextBlock& b, GeometryBatch& batch) {
  // Written as a negated comparison so that a NaN size is rejected too.
  if (b.text.empty() || !(b.pixels >= smallestText) || b.color.a <= 0) return;
  const int font = fonts_->Resolve(b.font);
  const int step = StepFor(b.pixels);
  TTF_Font* f = fonts_->At(font, step);
  if (!f) return;
  const float k = b.pixels / static_cast<float>(step);  // step pixels to screen pixels
  // Wrapping compares step pixels: a 200-pixel box with text of 50 rendered at 51 allows 204. Zero
  // turns wrapping off.
  Split(f, b.text, b.wrap && b.size.x > 0 ? b.size.x / k : 0);

  const float advance = static_cast<float>(TTF_FontLineSkip(f)) * b.lineSpacing * k;
  const float lineHeight = static_cast<float>(TTF_FontHeight(f)) * k;
  float blockWidth = 0;
  for (std::string_view line : lines_) blockWidth = std::max(blockWidth, static_cast<float>(Width(f, line)) * k);
  const float blockHeight = lineHeight + advance * static_cast<float>(lines_.size() - 1);

  // In the rectangle's own frame, origin at its centre, y up.
  const float left = -b.size.x / 2 + static_cast<float>(b.column) * (b.size.x - blockWidth) / 2;
  // The row takes 0, 1 or 2 halves of the spare height: a box 100 high with a block of 60 puts the
  // top at 50, 30 or 10.
  const float top = b.size.y / 2 - static_cast<float>(b.row) * (b.size.y - blockHeight) / 2;
  const bool upright = b.rotation == 0 && std::fabs(k - 1) < 1e-3f;
  const SDL_Color color = GeometryBatch::ToSdl(b.color);
  for (size_t i = 0; i < lines_.size(); ++i) {
    const Line* line = LineTexture(font, step, lines_[i]);
    if (!line || !line->texture) continue;
    const float w = static_cast<float>(line->width) * k, h = static_cast<float>(line->height) * k;
    float x = left + static_cast<float>(b.align) * (blockWidth - w) / 2;
    float y = top - advance * static_cast<float>(i);
    Vector2 corners[4] = {Place({x, y - h}, b), Place({x, y}, b), Place({x + w, y}, b), Place({x + w, y - h}, b)};
    if (upright) {
      // Unscaled, unturned text lands on whole pixels, so glyphs stay crisp.
      Vector2 snap{std::round(corners[1].x) - corners[1].x, std::round(corners[1].y) - corners[1].y};
      // One shift for all four corners keeps the quad's size unchanged.
      for (Vector2& c : corners) c += snap;
    }
    batch.Quad(line->texture, corners, color);
  }
}
