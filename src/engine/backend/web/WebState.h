// Everything the browser backend holds, in one place.
#pragma once

#include <filesystem>

#include "engine/backend/draw/TriangleBatch.h"
#include "engine/backend/draw/UiDrawer.h"
#include "engine/backend/draw/WorldDrawer.h"
#include "engine/backend/web/WebAudioOutput.h"
#include "engine/backend/web/WebBackend.h"
#include "engine/backend/web/WebDrawing.h"
#include "engine/backend/web/WebInput.h"
#include "engine/backend/web/WebUrlOpener.h"
#include "engine/input/InputFrame.h"
#include "engine/render/DrawList.h"
#include "engine/ui/UiDrawList.h"

// Members are built in the order written and destroyed in reverse, so one that comes to refer to
// another must stay below it.
struct WebState {
  WebSettings settings;
  WebShapes shapes;
  WebSprites sprites;
  WebText text;
  TriangleBatch batch;
  WorldDrawer world;
  UiDrawer ui;
  DrawList drawList;
  UiDrawList uiList;

  InputFrame frame;  // the next frame's input, gathered from the page's events
  WebInput input;
  WebAudioOutput audio;
  WebUrlOpener links;

  // Both start at 1, not 0, so dividing by either is defined before a real size is stored.
  int pixelWidth = 1, pixelHeight = 1;
  bool visible = true;
  bool standingStill = false;
  double started = 0, lastFrame = 0;
  bool firstFrame = true;
  int framesSinceStoreCheck = 0;
  // Starts at the file clock's epoch, a valid time point rather than a marker for none.
  std::filesystem::file_time_type storeWritten{};
};

WebState& Web();
