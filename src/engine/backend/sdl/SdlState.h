// Everything the window backend holds, in one place: SDL's window and renderer, the drawing
// tools and caches, input translation, the audio device, the link opener and frame timing.
#pragma once

#include <SDL.h>

#include <cstdint>

#include "engine/app/DesktopUrlOpener.h"
#include "engine/backend/sdl/BuiltInTextures.h"
#include "engine/backend/sdl/FontLibrary.h"
#include "engine/backend/sdl/GeometryBatch.h"
#include "engine/backend/sdl/SdlAudioOutput.h"
#include "engine/backend/sdl/SdlBackend.h"
#include "engine/backend/sdl/SdlInput.h"
#include "engine/backend/sdl/SpriteTextures.h"
#include "engine/backend/sdl/TextDrawer.h"
#include "engine/backend/draw/UiDrawer.h"
#include "engine/backend/draw/WorldDrawer.h"
#include "engine/input/InputFrame.h"
#include "engine/render/DrawList.h"
#include "engine/ui/UiDrawList.h"

struct SdlState {
  SdlSettings settings;
  SDL_Window* window = nullptr;
  SDL_Renderer* renderer = nullptr;
  bool ttf = false;  // TTF_Init succeeded

  // Drawing. Textures and fonts belong to the renderer and SDL_ttf: Shutdown frees them first.
  BuiltInTextures shapes;
  SpriteTextures sprites;
  FontLibrary fonts;
  TextDrawer text;
  GeometryBatch batch;
  WorldDrawer world;
  UiDrawer ui;
  DrawList drawList;
  UiDrawList uiList;

  SdlInput input;
  InputFrame frame;  // the next frame's input, gathered by ProcessEvents
  SdlAudioOutput audio;
  DesktopUrlOpener links;

  int pixelWidth = 0, pixelHeight = 0;  // drawable size
  bool fullScreen = false;              // as applied to the window
  bool focused = true;                  // until the window says otherwise
  uint64_t focusLost = 0;               // performance counter when the focus went
  bool standingStill = false;           // in the background, not stepping
  bool screenSaverAllowed = true;

  uint64_t started = 0;         // performance counter at Init
  uint64_t lastFrame = 0;       // at the start of the last stepped frame
  uint64_t lastPresent = 0;
  bool firstShown = false;      // the first frame has been presented
};
