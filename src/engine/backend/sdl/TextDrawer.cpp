// Measuring and rendering of text lines with SDL_ttf.
#include "engine/backend/sdl/TextDrawer.h"

#include <SDL_ttf.h>

// Measures and draws lines for the cache with SDL_ttf: Resolve turns a family into a font number,
// and that number with a pixel size picks the TTF_Font used. Init has to come first, as these
// calls go through fonts_ and RenderLine also needs renderer_. Clear runs before the pointers
// change, while the old renderer is still in place.
void TextDrawer::Init(SDL_Renderer* renderer, FontLibrary* fonts) {
  Clear();
  renderer_ = renderer;
  fonts_ = fonts;
}

void TextDrawer::ReleaseTexture(TextureId texture) {
  SDL_DestroyTexture(static_cast<SDL_Texture*>(const_cast<void*>(texture)));
}

int TextDrawer::Resolve(std::string_view family) { return fonts_->Resolve(family); }

bool TextDrawer::MeasureFace(int font, int pixels, FaceMetrics& out) {
  TTF_Font* f = fonts_->At(font, pixels);
  if (!f) return false;
  out.lineSkip = static_cast<float>(TTF_FontLineSkip(f));
  out.height = static_cast<float>(TTF_FontHeight(f));
  return true;
}

bool TextDrawer::MeasureWidth(int font, int pixels, std::string_view text, int& width) {
  TTF_Font* f = fonts_->At(font, pixels);
  if (!f) return false;
  zero_.assign(text);
  int h = 0;
  // A failed measurement counts as zero width and still succeeds; false means only that there is
  // no font.
  if (TTF_SizeUTF8(f, zero_.c_str(), &width, &h) != 0) width = 0;
  return true;
}

bool TextDrawer::RenderLine(int font, int pixels, std::string_view text, LineTexture& out) {
  TTF_Font* f = fonts_->At(font, pixels);
  if (!f) return false;
  out.height = TTF_FontHeight(f);
  // An empty line succeeds with a height and no texture, since SDL_ttf refuses to render
  // zero-width text.
  if (text.empty()) return true;
  zero_.assign(text);
  SDL_Texture* texture = nullptr;
  // White multiplied by a colour gives that colour, so the texture can be tinted when drawn.
  if (SDL_Surface* surface = TTF_RenderUTF8_Blended(f, zero_.c_str(), SDL_Color{255, 255, 255, 255})) {
    texture = SDL_CreateTextureFromSurface(renderer_, surface);
    out.width = surface->w;
    out.height = surface->h;
    SDL_FreeSurface(surface);
  }
  if (!texture) return false;
  SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
  SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
  out.texture = texture;
  return true;
}
