// Screen and world conversions of the orthographic camera, and the lookup of cameras.
#include "engine/camera/Camera.h"

#include <algorithm>
#include <cmath>

#include "engine/app/Screen.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"

namespace {
bool Usable(const Camera* c) { return c->isActiveAndEnabled() && !c->gameObject()->IsDestroyed(); }
}  // namespace

Camera::Viewport Camera::pixelRect() const {
  // Read from Screen on each call, so a new size counts at once. A rect of {0.5, 0, 0.5, 1} on 800
  // by 600 gives {400, 0, 400, 600}.
  float w = static_cast<float>(Screen::width), h = static_cast<float>(Screen::height);
  return {rect.x * w, rect.y * h, rect.width * w, rect.height * h};
}

float Camera::aspect() const {
  Viewport px = pixelRect();
  return px.width > 0 && px.height > 0 ? px.width / px.height : 1;
}

Vector3 Camera::ScreenToWorldPoint(Vector3 screen) const {
  Vector3 eye = transform().position();
  Viewport px = pixelRect();
  // An empty rectangle would divide by zero below, so every pixel maps to the camera's own x and
  // y.
  if (px.width <= 0 || px.height <= 0) return {eye.x, eye.y, eye.z + screen.z};
  // Pixels to [-1, 1] across the drawn rectangle, then to world units around the camera.
  Vector2 ndc{(screen.x - px.x) / px.width * 2 - 1, (screen.y - px.y) / px.height * 2 - 1};
  // orthographicSize is half the height, so only x is scaled by aspect(). With size 5, no rotation
  // and a full 200 by 100 screen, pixel (200, 50) has ndc (1, 0) and lands 10 units right of the
  // camera.
  Vector2 offset = Vector2::Rotate({ndc.x * orthographicSize * aspect(), ndc.y * orthographicSize}, transform().rotation());
  return {eye.x + offset.x, eye.y + offset.y, eye.z + screen.z};
}

Vector3 Camera::WorldToScreenPoint(Vector3 world) const {
  Vector3 eye = transform().position();
  Viewport px = pixelRect();
  if (px.width <= 0 || px.height <= 0 || orthographicSize == 0) return {px.x, px.y, world.z - eye.z};
  // Undoes the camera's rotation first, because the divisions by size and aspect hold only along
  // the camera's own axes.
  Vector2 offset = Vector2::Rotate({world.x - eye.x, world.y - eye.y}, -transform().rotation());
  Vector2 ndc{offset.x / (orthographicSize * aspect()), offset.y / orthographicSize};
  return {px.x + (ndc.x + 1) / 2 * px.width, px.y + (ndc.y + 1) / 2 * px.height, world.z - eye.z};
}

Camera::Ray Camera::ScreenPointToRay(Vector3 screen) const { return {ScreenToWorldPoint({screen.x, screen.y, 0})}; }

Camera* Camera::main() {
  Camera* tagged = nullptr;
  Camera* first = nullptr;
  // Asked several times a frame: the list is kept.
  static std::vector<Camera*> cameras;
  Scene::FindObjectsOfType(cameras);
  // One pass tracks both candidates, and comparing creation indices makes the result independent
  // of the list's order. Null when no camera is usable.
  for (Camera* c : cameras) {
    if (!Usable(c)) continue;
    if (!first || c->creationIndex() < first->creationIndex()) first = c;
    if (c->gameObject()->tag == "MainCamera" && (!tagged || c->creationIndex() < tagged->creationIndex())) tagged = c;
  }
  return tagged ? tagged : first;
}

std::vector<Camera*> Camera::allCameras() {
  std::vector<Camera*> cameras = Scene::FindObjectsOfType<Camera>();
  std::erase_if(cameras, [](const Camera* c) { return !Usable(c); });
  std::sort(cameras.begin(), cameras.end(), [](const Camera* a, const Camera* b) {
    // Creation order settles equal depths, since std::sort may reorder equals: indices 7 and 3 at
    // one depth come out as 3, 7.
    return a->depth != b->depth ? a->depth < b->depth : a->creationIndex() < b->creationIndex();
  });
  return cameras;
}
