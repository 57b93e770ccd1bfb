// The least a window program does before its first frame, for bench/window_minimal: SDL's video start,
// a window and a renderer made as the game makes them, cleared frames. It says "first frame" on stderr
// once the first is shown, then ends, or keeps presenting frames for `staySeconds` so its steady memory
// can be read. With `textured` each frame also draws one window-sized texture, the least a program that
// shows a picture does: on a software GL (Mesa's llvmpipe) that alone compiles a shader and keeps more of
// LLVM resident. Returns the program's exit status.
#pragma once

int RunMinimalWindow(int width, int height, double staySeconds, bool textured);
