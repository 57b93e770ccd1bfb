// Drawing of the built-in shapes with cairo.
#include "engine/backend/sdl/BuiltInTextures.h"

#include <cairo.h>

#include <cmath>
#include <cstdint>
#include <functional>
#include <vector>

#include "engine/backend/sdl/CairoTexture.h"
#include "engine/core/Log.h"

namespace {
// Paints on a temporary cairo surface and turns it into a texture. The context goes first, so
// drawing has ended before the pixels are read. The caller owns the result, which may be null;
// Create checks for that.
SDL_Texture* Draw(SDL_Renderer* renderer, int w, int h, const std::function<void(cairo_t*)>& paint) {
  cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h);
  cairo_t* cr = cairo_create(surface);
  paint(cr);
  cairo_destroy(cr);
  SDL_Texture* texture = CairoTexture::Create(renderer, surface);
  cairo_surface_destroy(surface);
  return texture;
}

void RoundedRect(cairo_t* cr, double x, double y, double w, double h, double r) {
  // Starts without a current point, so no stray line leads into the first arc. Cairo joins the
  // four arcs with the straight sides; r must not exceed half of w or h.
  cairo_new_sub_path(cr);
  cairo_arc(cr, x + w - r, y + r, r, -M_PI / 2, 0);
  cairo_arc(cr, x + w - r, y + h - r, r, 0, M_PI / 2);
  cairo_arc(cr, x + r, y + h - r, r, M_PI / 2, M_PI);
  cairo_arc(cr, x + r, y + r, r, M_PI, 3 * M_PI / 2);
  cairo_close_path(cr);
}
}  // namespace

bool BuiltInTextures::Create(SDL_Renderer* renderer) {
  // Frees the textures of an earlier call, which the assignments below would otherwise leak.
  Destroy();
  // Light grey so a tint still shows through; a darker rim tells it apart from a real picture.
  placeholder_ = Draw(renderer, 128, 128, [](cairo_t* cr) {
    RoundedRect(cr, 6, 6, 116, 116, 28);
    cairo_set_source_rgba(cr, 0.78, 0.78, 0.8, 0.9);
    // Keeps the path, so the stroke below can follow the same outline.
    cairo_fill_preserve(cr);
    cairo_set_line_width(cr, 6);
    cairo_set_source_rgba(cr, 0.55, 0.55, 0.6, 0.9);
    cairo_stroke(cr);
  });
  dot_ = Draw(renderer, 64, 64, [](cairo_t* cr) {
    // Solid out to 0.7 of the radius, about 21.7 pixels, then fading to clear at 31, one pixel
    // inside the texture's edge.
    cairo_pattern_t* soft = cairo_pattern_create_radial(32, 32, 0, 32, 32, 31);
    cairo_pattern_add_color_stop_rgba(soft, 0, 1, 1, 1, 1);
    cairo_pattern_add_color_stop_rgba(soft, 0.7, 1, 1, 1, 1);
    cairo_pattern_add_color_stop_rgba(soft, 1, 1, 1, 1, 0);
    cairo_set_source(cr, soft);
    cairo_arc(cr, 32, 32, 31, 0, 2 * M_PI);
    cairo_fill(cr);
    cairo_pattern_destroy(soft);
  });
  feather_ = Draw(renderer, 4, 16, [](cairo_t* cr) {
    cairo_set_source_rgba(cr, 1, 1, 1, 1);
    // Rows 0 and 15 stay clear. Strip runs v across the line, so these rows fall on its two edges
    // and soften them when the texture is filtered.
    cairo_rectangle(cr, 0, 1, 4, 14);
    cairo_fill(cr);
  });
  if (placeholder_ && dot_ && feather_) return true;
  Log::Write("Window: the built-in shapes could not be made; drawing flat shapes instead");
  return false;
}

void BuiltInTextures::Destroy() {
  // Goes through the fields' addresses so each can be set to null, which lets Destroy run again
  // without freeing twice.
  for (SDL_Texture** t : {&placeholder_, &dot_, &feather_}) {
    if (*t) SDL_DestroyTexture(*t);
    *t = nullptr;
  }
}
