// The least a window program does before its first frame, for bench/window_minimal: SDL's video start,
// a window and a renderer made as the game makes them, cleared frames. It says "first frame" on stderr
// once the first is shown, then ends, or keeps presenting frames for `staySeconds` so its steady memory
// can be read. With `textured` each frame also draws one window-sized texture, the least a program that
// shows a picture does: on a software GL (Mesa's llvmpipe) that alone compiles a shader and keeps more of
// LLVM resident. With `gameRenderer` the renderer is chosen as the game chooses it on this machine
// (SDL's software renderer where there is no graphics device). Returns the program's exit status.
#pragma once

struct MinimalWindowOptions {
  int width = 540, height = 960;
  double staySeconds = 0;
  bool textured = false;
  bool gameRenderer = false;
};

int RunMinimalWindow(const MinimalWindowOptions& options);
