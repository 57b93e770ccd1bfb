// Drawing of UI images with their fills, and of UI labels.
#include "engine/backend/draw/UiDrawer.h"

#include <algorithm>
#include <cmath>

#include "engine/app/Screen.h"
#include "engine/backend/draw/TriangleBatch.h"
#include "engine/backend/draw/TextLayout.h"
#include "engine/ui/UiDrawList.h"

namespace {
// Parts are cut on a grid of sixteenths of the picture, so a small move keeps its texture.
constexpr float partGrid = 16;
// Beyond this share of the picture showing, the whole one is drawn.
constexpr float mostOfIt = 0.5f;
// Only pictures this much larger than the screen are cut (backgrounds that reach past its edges):
// a panel sliding in would be cut anew at every step.
constexpr float muchLarger = 1.25f;

// The quad as an affine map of the unit square: P(u, w) = o + u * across + w * up.
struct Frame {
  Vector2 o, across, up;
  Vector2 At(Vector2 uw) const { return o + across * uw.x + up * uw.y; }
};

// Where a point of the unit square lies in a texture (v runs down).
Vector2 TexCoord(Vector2 uw) { return {uw.x, 1 - uw.y}; }

// The point where the ray from the square's centre at `degrees` leaves the square.
Vector2 EdgePoint(float degrees) {
  float r = degrees * Mathf::Deg2Rad, c = std::cos(r), s = std::sin(r);
  float t = 0.5f / std::max(std::fabs(c), std::fabs(s));
  return {0.5f + c * t, 0.5f + s * t};
}
}  // namespace

void UiDrawer::RadialFan(float amount, int origin, bool clockwise, std::vector<Vector2>& out) {
  out.clear();
  amount = Mathf::Clamp01(amount);
  if (amount <= 0) return;
  // Start angles of the four origins, counter-clockwise from the right.
  static constexpr float startAngle[4] = {-90, 0, 90, 180};
  const float start = startAngle[((origin % 4) + 4) % 4];
  const float sweep = 360 * amount * (clockwise ? -1.f : 1.f);
  out.push_back({0.5f, 0.5f});
  out.push_back(EdgePoint(start));
  // The square's corners sit at 45 + 90 k degrees; every one passed becomes a vertex.
  const float dir = clockwise ? -1.f : 1.f;
  float next = 45 + 90 * (clockwise ? std::floor((start - 45) / 90) : std::ceil((start - 45) / 90));
  while ((next - start) * dir < std::fabs(sweep)) {
    out.push_back(EdgePoint(next));
    next += 90 * dir;
  }
  out.push_back(EdgePoint(start + sweep));
}

void UiDrawer::Draw(const UiDrawList& list, const Tools& tools) {
  for (const UiDrawItem& item : list.items()) {
    if (item.kind == UiDrawKind::Image) Image(item, tools);
    else Label(item, tools);
  }
}

void UiDrawer::Draw(const UiDrawList& list, const Tools& tools, bool behind) {
  for (const UiDrawItem& item : list.items()) {
    if ((item.sortingOrder < 0) != behind) continue;
    if (item.kind == UiDrawKind::Image) Image(item, tools);
    else Label(item, tools);
  }
}

void UiDrawer::Image(const UiDrawItem& item, const Tools& tools) {
  Frame f{item.corners[0], item.corners[3] - item.corners[0], item.corners[1] - item.corners[0]};
  TextureId texture = nullptr;
  if (!item.sprite.empty()) {
    if (item.preserveAspect && item.size.x > 0 && item.size.y > 0) {
      // Shrinks the frame about its centre to the picture's proportions.
      float k = tools.sprites->Aspect(item.sprite) / (item.size.x / item.size.y);
      Vector2 centre = f.At({0.5f, 0.5f});
      if (k > 1) f.up = f.up / k;
      else f.across = f.across * k;
      f.o = centre - (f.across + f.up) / 2;
    }
    const bool upright = f.across.y == 0 && f.up.x == 0 && f.across.x > 0 && f.up.y > 0;
    if (upright && item.fillAmount >= 1 && VisiblePart(item, f.o, {f.across.x, f.up.y}, tools)) return;
    texture = tools.sprites->Get(item.sprite, {f.across.magnitude(), f.up.magnitude()});
  }
  const Rgba color = ToRgba(item.color);
  // The filled part of the unit square.
  float u0 = 0, u1 = 1, w0 = 0, w1 = 1;
  const float fill = Mathf::Clamp01(item.fillAmount);
  switch (item.fillMethod) {
    case ::Image::FillMethod::Horizontal:
      if (item.fillOrigin == 1) u0 = 1 - fill;
      else u1 = fill;
      break;
    case ::Image::FillMethod::Vertical:
      if (item.fillOrigin == 1) w0 = 1 - fill;
      else w1 = fill;
      break;
    case ::Image::FillMethod::Radial360:
      if (fill < 1) {
        RadialFan(fill, item.fillOrigin, item.fillClockwise, fan_);
        screen_.clear();
        uv_.clear();
        for (Vector2 p : fan_) {
          screen_.push_back(f.At(p));
          uv_.push_back(TexCoord(p));
        }
        tools.batch->Fan(texture, screen_.data(), uv_.data(), static_cast<int>(screen_.size()), color);
        return;
      }
      break;
  }
  const Vector2 uw[4] = {{u0, w0}, {u0, w1}, {u1, w1}, {u1, w0}};
  Vector2 corners[4], uv[4];
  for (int i = 0; i < 4; ++i) {
    corners[i] = f.At(uw[i]);
    uv[i] = TexCoord(uw[i]);
  }
  tools.batch->Quad(texture, corners, uv, color);
}

bool UiDrawer::VisiblePart(const UiDrawItem& item, Vector2 o, Vector2 size, const Tools& tools) {
  const auto screenW = static_cast<float>(Screen::width), screenH = static_cast<float>(Screen::height);
  if (screenW <= 0 || screenH <= 0 || (size.x < screenW * muchLarger && size.y < screenH * muchLarger)) return false;
  auto down = [](float v) { return std::floor(Mathf::Clamp01(v) * partGrid) / partGrid; };
  auto up = [](float v) { return std::ceil(Mathf::Clamp01(v) * partGrid) / partGrid; };
  PictureRegion r{down(-o.x / size.x), down((o.y + size.y - screenH) / size.y), up((screenW - o.x) / size.x),
                  up((o.y + size.y) / size.y)};
  if (r.x1 <= r.x0 || r.y1 <= r.y0 || (r.x1 - r.x0) * (r.y1 - r.y0) > mostOfIt) return false;
  TextureId texture = tools.sprites->GetPart(item.sprite, size, r);
  if (!texture) return false;
  const Vector2 corners[4] = {{o.x + r.x0 * size.x, o.y + (1 - r.y1) * size.y},
                              {o.x + r.x0 * size.x, o.y + (1 - r.y0) * size.y},
                              {o.x + r.x1 * size.x, o.y + (1 - r.y0) * size.y},
                              {o.x + r.x1 * size.x, o.y + (1 - r.y1) * size.y}};
  tools.batch->Quad(texture, corners, ToRgba(item.color));
  return true;
}

void UiDrawer::Label(const UiDrawItem& item, const Tools& tools) {
  TextBlock block;
  block.text = item.text;
  block.font = item.font;
  block.pixels = item.fontSize;
  block.color = item.color;
  block.center = item.center;
  block.size = item.size;
  block.rotation = item.rotation;
  const int anchor = static_cast<int>(item.alignment);
  block.column = anchor % 3;
  block.row = anchor / 3;
  block.align = block.column;
  block.wrap = true;
  tools.text->Draw(block, *tools.batch);
}
