// Measuring, rendering and caching of text lines with SDL_ttf.
#include "engine/backend/sdl/TextDrawer.h"

namespace {
constexpr uint64_t keepFrames = 180;  // about three seconds unseen before a line's texture goes

SDL_Texture* Sdl(TextureId t) { return static_cast<SDL_Texture*>(const_cast<void*>(t)); }

// Drops the entries of `cache` not used within keepFrames of `frame`, with `release` for each.
template <class Cache, class Release>
void DropUnused(Cache& cache, uint64_t frame, Release release) {
  for (auto it = cache.begin(); it != cache.end();) {
    if (frame - it->second.lastUsed > keepFrames) {
      release(it->second);
      it = cache.erase(it);
    } else {
      ++it;
    }
  }
}
}  // namespace

void TextDrawer::Init(SDL_Renderer* renderer, FontLibrary* fonts) {
  Clear();
  renderer_ = renderer;
  fonts_ = fonts;
}

void TextDrawer::Clear() {
  for (auto& [key, cached] : cache_)
    if (cached.line.texture) SDL_DestroyTexture(Sdl(cached.line.texture));
  cache_.clear();
  widths_.clear();
  metrics_.clear();
}

void TextDrawer::EndFrame() {
  ++frame_;
  if (frame_ % 60 != 0) return;
  DropUnused(cache_, frame_, [](CachedLine& cached) {
    if (cached.line.texture) SDL_DestroyTexture(Sdl(cached.line.texture));
  });
  DropUnused(widths_, frame_, [](CachedWidth&) {});
}

void TextDrawer::MakeKey(int font, int pixels, std::string_view text) {
  key_.clear();
  key_.append(reinterpret_cast<const char*>(&font), sizeof font);
  key_.append(reinterpret_cast<const char*>(&pixels), sizeof pixels);
  key_.append(text);
}

int TextDrawer::Resolve(std::string_view family) { return fonts_->Resolve(family); }

bool TextDrawer::Metrics(int font, int pixels, FaceMetrics& out) {
  for (const CachedMetrics& m : metrics_) {
    if (m.font != font || m.pixels != pixels) continue;
    out = m.metrics;
    return m.found;
  }
  CachedMetrics m;
  m.font = font;
  m.pixels = pixels;
  if (TTF_Font* f = fonts_->At(font, pixels)) {
    m.found = true;
    m.metrics.lineSkip = static_cast<float>(TTF_FontLineSkip(f));
    m.metrics.height = static_cast<float>(TTF_FontHeight(f));
  }
  metrics_.push_back(m);
  out = m.metrics;
  return m.found;
}

int TextDrawer::Width(int font, int pixels, std::string_view text) {
  if (text.empty()) return 0;
  MakeKey(font, pixels, text);
  auto it = widths_.find(key_);
  if (it == widths_.end()) {
    TTF_Font* f = fonts_->At(font, pixels);
    if (!f) return 0;
    zero_.assign(text);
    int w = 0, h = 0;
    it = widths_.emplace(key_, CachedWidth{TTF_SizeUTF8(f, zero_.c_str(), &w, &h) == 0 ? w : 0, 0}).first;
  }
  it->second.lastUsed = frame_;
  return it->second.width;
}

const TextLayout::LineTexture* TextDrawer::Line(int font, int pixels, std::string_view text) {
  MakeKey(font, pixels, text);
  auto it = cache_.find(key_);
  if (it == cache_.end()) {
    TTF_Font* f = fonts_->At(font, pixels);
    if (!f) return nullptr;
    LineTexture line;
    line.height = TTF_FontHeight(f);
    if (!text.empty()) {
      zero_.assign(text);
      SDL_Texture* texture = nullptr;
      if (SDL_Surface* surface = TTF_RenderUTF8_Blended(f, zero_.c_str(), SDL_Color{255, 255, 255, 255})) {
        texture = SDL_CreateTextureFromSurface(renderer_, surface);
        line.width = surface->w;
        line.height = surface->h;
        SDL_FreeSurface(surface);
      }
      if (!texture) return nullptr;
      SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
      SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
      line.texture = texture;
    }
    it = cache_.emplace(key_, CachedLine{line, 0}).first;
  }
  it->second.lastUsed = frame_;
  return &it->second.line;
}
