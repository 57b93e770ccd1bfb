// The layers of a drawn frame, in the order both window backends draw them: interface canvases that lie
// behind the world, then every camera in depth order clipped to its viewport, then the rest of the
// interface. The backend clears the screen first and supplies only its clipping.
#pragma once

#include <functional>

#include "engine/backend/draw/UiDrawer.h"
#include "engine/backend/draw/WorldDrawer.h"
#include "engine/camera/Camera.h"

struct FrameLayers {
  WorldDrawer& world;
  UiDrawer& ui;
  const DrawList& drawList;
  const UiDrawList& uiList;
  WorldDrawer::Tools worldTools;
  UiDrawer::Tools uiTools;
  int pixelWidth;
  int pixelHeight;
  // Clips the drawing to a viewport in screen pixels (origin bottom-left), or clears the clip on null.
  std::function<void(const Camera::Viewport*)> clip;
};

// Draws the layers into the batch, flushing it after each one.
void DrawFrameLayers(const FrameLayers& frame);
