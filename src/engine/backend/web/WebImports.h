// The browser's half of the web backend (chipfall_web.js), as the C++ half calls it.
#pragma once

#include <cstddef>

extern "C" {
// Declares the page's functions with C linkage, so the JavaScript side can supply them under their
// plain names. Textures and flags cross as ints, and text and arrays as a pointer with a count. A
// frame starts with the begin call, which takes the canvas size and background, and clips and
// draws follow it.
int chipfall_web_gl_init();
void chipfall_web_gl_begin(int width, int height, float r, float g, float b);
void chipfall_web_gl_clip(int on, int x, int y, int w, int h);
void chipfall_web_gl_draw(int texture, const void* vertices, int vertexCount, const int* indices, int indexCount);
void chipfall_web_texture_free(int texture);
int chipfall_web_shape(int kind);
// Fills two floats, width then height; callers use them only when the result is not 0.
int chipfall_web_sprite_size(const char* name, float* out);
int chipfall_web_sprite_texture(const char* name, int width, int height);
// Fills two floats, the ascent and then the descent.
void chipfall_web_text_metrics(int font, int pixels, float* out);
int chipfall_web_text_width(int font, int pixels, const char* text, size_t length);
int chipfall_web_text_texture(int font, int pixels, const char* text, size_t length, int width, int height,
                              float ascent);
void chipfall_web_audio_start(int framesPerBuffer);
void chipfall_web_audio_pause(int paused);
void chipfall_web_listen();
int chipfall_web_touch_screen();
double chipfall_web_now();
int chipfall_web_storage_ok();
void chipfall_web_storage_flush();
void chipfall_web_open_link(const char* url);
}

#include <cstdint>

#include "engine/backend/draw/DrawSources.h"

// The page numbers its textures; the drawers carry them as texture handles.
inline TextureId WebTexture(int number) { return reinterpret_cast<TextureId>(static_cast<uintptr_t>(number)); }
// Undoes WebTexture; a null handle gives 0.
inline int WebTextureNumber(TextureId t) { return static_cast<int>(reinterpret_cast<uintptr_t>(t)); }
