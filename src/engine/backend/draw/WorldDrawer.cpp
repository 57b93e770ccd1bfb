// Drawing of each renderer kind.
#include "engine/backend/draw/WorldDrawer.h"

#include <algorithm>
#include <cmath>

#include "engine/backend/draw/TriangleBatch.h"
#include "engine/backend/draw/TextLayout.h"
#include "engine/camera/Camera.h"
#include "engine/core/GameObject.h"
#include "engine/render/DrawList.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextMesh.h"
#include "engine/render/TrailRenderer.h"

namespace {
constexpr float defaultFontSize = 16;  // what a text mesh with font size 0 uses
constexpr float thinnest = 1;          // pixels: a hairline still shows

// Corners of an upright w x h rectangle turned by `degrees` about `center`, in GeometryBatch order.
void Corners(Vector3 center, float w, float h, float degrees, Vector3 out[4]) {
  // The same order TriangleBatch::Quad expects. The turn is made about the origin, before the
  // centre is added.
  const Vector2 local[4] = {{-w / 2, -h / 2}, {-w / 2, h / 2}, {w / 2, h / 2}, {w / 2, -h / 2}};
  for (int i = 0; i < 4; ++i) {
    Vector2 r = Vector2::Rotate(local[i], degrees);
    out[i] = {center.x + r.x, center.y + r.y, center.z};
  }
}
}  // namespace

// Tests the bounding box of the points, so a turned shape near a corner may pass without showing,
// which costs only a wasted draw. Touching the edge counts as on screen. Needs at least one point.
bool WorldDrawer::OnScreen(const Vector2* p, int count) const {
  float x0 = p[0].x, x1 = p[0].x, y0 = p[0].y, y1 = p[0].y;
  for (int i = 1; i < count; ++i) {
    x0 = std::min(x0, p[i].x);
    x1 = std::max(x1, p[i].x);
    y0 = std::min(y0, p[i].y);
    y1 = std::max(y1, p[i].y);
  }
  return x1 >= 0 && y1 >= 0 && x0 <= width_ && y0 <= height_;
}

void WorldDrawer::Draw(const DrawList& list, const Camera& camera, int width, int height, const Tools& tools) {
  width_ = static_cast<float>(width);
  height_ = static_cast<float>(height);
  // Three projected points fix the whole affine map: the origin's image, and how far one unit
  // along x and along y moves on screen. ToScreen then needs no camera call per point, and ignores
  // z.
  Vector3 o = camera.WorldToScreenPoint({0, 0, 0});
  Vector3 x = camera.WorldToScreenPoint({1, 0, 0});
  Vector3 y = camera.WorldToScreenPoint({0, 1, 0});
  origin_ = {o.x, o.y};
  ex_ = Vector2{x.x, x.y} - origin_;
  ey_ = Vector2{y.x, y.y} - origin_;
  // Measured along the world's y axis and used for line widths, font sizes and texture sizes
  // alike: if one unit up lands 96 pixels away, this is 96.
  pixelsPerUnit_ = ey_.magnitude();
  cameraRotation_ = std::atan2(ex_.y, ex_.x) * Mathf::Rad2Deg;
  for (const DrawItem& item : list.items()) {
    switch (item.kind) {
      case RendererKind::Sprite: Sprite(item, tools); break;
      case RendererKind::Line: Line(item, tools); break;
      case RendererKind::Text: Text(item, tools); break;
      case RendererKind::Particles: Particles(item, tools); break;
      case RendererKind::Trail: Trail(item, tools); break;
    }
  }
}

void WorldDrawer::Sprite(const DrawItem& item, const Tools& tools) {
  const auto& s = item.As<SpriteRenderer>();
  if (s.sprite.empty() || s.color.a <= 0) return;
  const float w = s.size.x * item.scale.x, h = s.size.y * item.scale.y;
  // Negative sizes go on: they swap the corners' sides while the texture coordinates stay, which
  // mirrors the picture.
  if (w == 0 || h == 0) return;
  Vector3 world[4];
  Corners(item.position, w, h, item.rotation, world);
  Vector2 screen[4];
  for (int i = 0; i < 4; ++i) screen[i] = ToScreen(world[i]);
  // Tested before the texture is asked for, so a sprite out of view requests none.
  if (!OnScreen(screen, 4)) return;
  // Unflipped, the bottom-left corner gets u = 0, v = 1, as v runs down. flipX swaps the u pair
  // and flipY the v pair; the corners stay put.
  const float u0 = s.flipX ? 1.f : 0.f, u1 = 1 - u0, v0 = s.flipY ? 0.f : 1.f, v1 = 1 - v0;
  const Vector2 uv[4] = {{u0, v0}, {u0, v1}, {u1, v1}, {u1, v0}};
  TextureId texture = tools.sprites->Get(s.sprite, Vector2{w, h} * pixelsPerUnit_);
  tools.batch->Quad(texture, screen, uv, ToRgba(s.color));
}

// Needs at least two entries in points_, already in screen pixels: it reads along_[n - 1] and may
// divide by n - 1. Line and Trail both see to that before calling.
void WorldDrawer::Polyline(float fromWidth, float toWidth, Color from, Color to, const Tools& tools) {
  const size_t n = points_.size();
  along_.assign(n, 0);
  // Running length up to each point, in pixels. Points at 0, 30 and 100 along the line get t = 0,
  // 0.3 and 1 below, however unevenly they are spaced.
  for (size_t i = 1; i < n; ++i) along_[i] = along_[i - 1] + Vector2::Distance(points_[i - 1], points_[i]);
  const float total = along_[n - 1];
  widths_.resize(n);
  colors_.resize(n);
  for (size_t i = 0; i < n; ++i) {
    // When all the points coincide the length is 0, so t goes by index instead of dividing by
    // zero.
    float t = total > 0 ? along_[i] / total : static_cast<float>(i) / static_cast<float>(n - 1);
    // Widths come in world units and become pixels here; the lower bound keeps a far zoomed-out
    // line visible.
    widths_[i] = std::max(Mathf::LerpUnclamped(fromWidth, toWidth, t) * pixelsPerUnit_, thinnest);
    colors_[i] = ToRgba(Color::Lerp(from, to, t));
  }
  if (!OnScreen(points_.data(), static_cast<int>(n))) return;
  tools.batch->Strip(tools.shapes->FeatherTexture(), points_.data(), widths_.data(), colors_.data(), static_cast<int>(n));
}

void WorldDrawer::Line(const DrawItem& item, const Tools& tools) {
  const auto& line = item.As<LineRenderer>();
  if (line.positionCount() < 2) return;
  const Transform& t = line.transform();
  points_.clear();
  // Local positions go through the object's full transform first; world ones are used as they are.
  for (const Vector3& p : line.positions) points_.push_back(ToScreen(line.useWorldSpace ? p : t.TransformPoint(p)));
  Polyline(line.startWidth, line.endWidth, line.startColor, line.endColor, tools);
}

void WorldDrawer::Trail(const DrawItem& item, const Tools& tools) {
  const auto& trail = item.As<TrailRenderer>();
  const int n = trail.pointCount();
  // One stored point is enough, since the object's own position is added as the other end. The
  // check on time also guards the division below.
  if (n < 1 || trail.time <= 0) return;
  // Drawn from the object back to the oldest point, so widths and colours run from start to end.
  points_.clear();
  points_.push_back(ToScreen(item.position));
  for (int i = n - 1; i >= 0; --i) points_.push_back(ToScreen(trail.GetPoint(i).position));
  // Lerped by age rather than length: a trail that stops still fades out as its points expire.
  const float oldest = Mathf::Clamp01(trail.GetAge(0) / trail.time);
  // With start width 1, end width 0 and the oldest point at half its lifetime, the far end is 0.5
  // wide. Polyline then lerps by length between the start and that end.
  Polyline(trail.startWidth, Mathf::LerpUnclamped(trail.startWidth, trail.endWidth, oldest), trail.startColor,
           Color::Lerp(trail.startColor, trail.endColor, oldest), tools);
}

void WorldDrawer::Particles(const DrawItem& item, const Tools& tools) {
  const auto& ps = item.As<ParticleSystem>();
  const bool local = ps.simulationSpace == ParticleSystem::SimulationSpace::Local;
  const Transform& t = ps.transform();
  // A dot has one size, so an uneven scale is averaged: 2 by 4 enlarges it 3 times. World-space
  // particles ignore the object's scale.
  const float scale = local ? (std::fabs(item.scale.x) + std::fabs(item.scale.y)) / 2 : 1.f;
  for (int i = 0; i < ps.particleCount(); ++i) {
    const ParticleSystem::Particle& p = ps.GetParticle(i);
    const float size = p.size * scale;
    if (size <= 0 || p.color.a <= 0) continue;
    Vector3 world[4];
    Corners(local ? t.TransformPoint(p.position) : p.position, size, size, 0, world);
    Vector2 screen[4];
    for (int k = 0; k < 4; ++k) screen[k] = ToScreen(world[k]);
    // All particles share the dot texture, so those drawn in a row gather into one batch.
    if (OnScreen(screen, 4)) tools.batch->Quad(tools.shapes->DotTexture(), screen, ToRgba(p.color));
  }
}

void WorldDrawer::Text(const DrawItem& item, const Tools& tools) {
  const auto& mesh = item.As<TextMesh>();
  if (mesh.text.empty()) return;
  const float size = mesh.fontSize > 0 ? static_cast<float>(mesh.fontSize) : defaultFontSize;
  TextBlock block;
  block.text = mesh.text;
  block.font = mesh.font;
  // Font size 16 with character size 1 and scale 1 is 1.6 world units, or 80 pixels at 50 pixels
  // per unit.
  block.pixels = size * mesh.characterSize / 10 * std::fabs(item.scale.y) * pixelsPerUnit_;
  block.color = mesh.color;
  block.center = ToScreen(item.position);
  // Sprites get the camera's turn through their projected corners; text is passed as a centre and
  // an angle, so the turn is added by hand.
  block.rotation = item.rotation + cameraRotation_;
  const int anchor = static_cast<int>(mesh.anchor);
  // The anchor's value counts row by row, three to a row: 5 gives column 2, row 1.
  block.column = anchor % 3;
  block.row = anchor / 3;
  block.align = static_cast<int>(mesh.alignment);
  block.lineSpacing = mesh.lineSpacing;
  tools.text->Draw(block, *tools.batch);
}
