// Measuring, rendering and caching of text lines with SDL_ttf.
#include "engine/backend/sdl/TextDrawer.h"

namespace {
constexpr uint64_t keepFrames = 180;  // about three seconds unseen before a line's texture goes

SDL_Texture* Sdl(TextureId t) { return static_cast<SDL_Texture*>(const_cast<void*>(t)); }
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
}

void TextDrawer::EndFrame() {
  ++frame_;
  if (frame_ % 60 != 0) return;
  for (auto it = cache_.begin(); it != cache_.end();) {
    if (frame_ - it->second.lastUsed > keepFrames) {
      if (it->second.line.texture) SDL_DestroyTexture(Sdl(it->second.line.texture));
      it = cache_.erase(it);
    } else {
      ++it;
    }
  }
}

int TextDrawer::Resolve(std::string_view family) { return fonts_->Resolve(family); }

bool TextDrawer::Metrics(int font, int pixels, FaceMetrics& out) {
  TTF_Font* f = fonts_->At(font, pixels);
  if (!f) return false;
  out.lineSkip = static_cast<float>(TTF_FontLineSkip(f));
  out.height = static_cast<float>(TTF_FontHeight(f));
  return true;
}

int TextDrawer::Width(int font, int pixels, std::string_view text) {
  TTF_Font* f = fonts_->At(font, pixels);
  if (text.empty() || !f) return 0;
  zero_.assign(text);
  int w = 0, h = 0;
  return TTF_SizeUTF8(f, zero_.c_str(), &w, &h) == 0 ? w : 0;
}

const TextLayout::LineTexture* TextDrawer::Line(int font, int pixels, std::string_view text) {
  key_.clear();
  key_.append(reinterpret_cast<const char*>(&font), sizeof font);
  key_.append(reinterpret_cast<const char*>(&pixels), sizeof pixels);
  key_.append(text);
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
