// The window backend's text: SDL_ttf measures and renders each line into a white texture, which
// the shared line cache keeps while it is drawn.
#pragma once

#include <SDL.h>

#include <string>
#include <string_view>

#include "engine/backend/draw/TextLineCache.h"
#include "engine/backend/sdl/FontLibrary.h"

class TextDrawer : public TextLineCache {
 public:
  TextDrawer() = default;
  TextDrawer(const TextDrawer&) = delete;
  TextDrawer& operator=(const TextDrawer&) = delete;
  ~TextDrawer() override { Clear(); }

  void Init(SDL_Renderer* renderer, FontLibrary* fonts);

 protected:
  int Resolve(std::string_view family) override;
  bool MeasureFace(int font, int pixels, FaceMetrics& out) override;
  bool MeasureWidth(int font, int pixels, std::string_view text, int& width) override;
  bool RenderLine(int font, int pixels, std::string_view text, LineTexture& out) override;
  void ReleaseTexture(TextureId texture) override;

 private:
  SDL_Renderer* renderer_ = nullptr;
  FontLibrary* fonts_ = nullptr;
  std::string zero_;  // reused null-terminated copy for SDL_ttf
};
