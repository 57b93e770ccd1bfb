// librsvg, loaded when a picture first has to be drawn rather than when the game starts: its
// libraries take a few milliseconds to load and some megabytes to stay resident, and a game whose
// sprites all come from the raster cache never needs them.
#pragma once

#include <string>

typedef struct _RsvgHandle RsvgHandle;
typedef struct _cairo cairo_t;

// One per process; every call is on the main thread.
class SvgLibrary {
 public:
  // A parsed file, or null with the reason in `error` (also when the library could not be loaded).
  static RsvgHandle* Open(const std::string& file, std::string& error);
  // Width and height from the file's width/height, else its viewBox, else a square.
  static void IntrinsicSize(RsvgHandle* svg, double& width, double& height);
  // Draws the whole document into `width` x `height` of `cr`. False with the reason in `error`.
  static bool Render(RsvgHandle* svg, cairo_t* cr, double width, double height, std::string& error);
  static void Close(RsvgHandle* svg);

  // Whether librsvg has been loaded in this process (the start-up test reads it).
  static bool loaded();
};
