// Turns a cairo image surface into an SDL texture without the dark fringe that premultiplied
// pixels would give under SDL's straight-alpha blending.
#pragma once

#include <SDL.h>
#include <cairo.h>

#include <cstdint>
#include <vector>

// Cairo keeps premultiplied alpha and SDL's blend mode expects straight alpha, so the pixels are
// unpremultiplied, and the colour of each drawn edge is spread into the clear pixels next to it:
// linear filtering then mixes an edge with its own colour, not with black.
class CairoTexture {
 public:
  // A static, blended, linearly filtered texture of the surface, or null (logged). Its pixel
  // buffer is freed before it returns: a sprite's largest size is a few megabytes.
  static SDL_Texture* Create(SDL_Renderer* renderer, cairo_surface_t* surface);

  // The surface's pixels as the texture takes them: straight alpha, edges bled, rows packed.
  static std::vector<uint32_t> Pixels(cairo_surface_t* surface);
  // A static, blended, linearly filtered texture of `width` x `height` straight-alpha ARGB words, or null (logged).
  static SDL_Texture* Upload(SDL_Renderer* renderer, const std::vector<uint32_t>& pixels, int width, int height);

  // The conversion on its own: `pixels` are cairo ARGB32 words, `width` x `height`, rewritten in place.
  static void Unpremultiply(std::vector<uint32_t>& pixels, int width, int height);
};
