/*
 * Draws a frame's layers through the UI tools' batch, flushing before each change of clip so that
 * queued triangles are drawn under the clip they were added for.
 */
#include "engine/backend/draw/FrameLayers.h"

#include "engine/backend/draw/TriangleBatch.h"

void DrawFrameLayers(const FrameLayers& f) {
  TriangleBatch& batch = *f.uiTools.batch;
  f.ui.Draw(f.uiList, f.uiTools, true);
  batch.Flush();
  for (Camera* eye : Camera::allCameras()) {
    Camera::Viewport px = eye->pixelRect();
    // A viewport covering the whole target needs no clip.
    bool whole = px.x <= 0 && px.y <= 0 && px.width >= static_cast<float>(f.pixelWidth) &&
                 px.height >= static_cast<float>(f.pixelHeight);
    if (!whole) f.clip(&px);
    f.world.Draw(f.drawList, *eye, f.pixelWidth, f.pixelHeight, f.worldTools);
    batch.Flush();
    if (!whole) f.clip(nullptr);
  }
  f.ui.Draw(f.uiList, f.uiTools, false);
  batch.Flush();
}
