// Gathering and sending of triangle batches.
#include "engine/backend/sdl/GeometryBatch.h"

#include <algorithm>
#include <cmath>

namespace {
// Runs bottom-left, top-left, top-right, bottom-right like the corners; v is 1 at the bottom
// because SDL's v grows downwards.
constexpr Vector2 wholeTexture[4] = {{0, 1}, {0, 0}, {1, 0}, {1, 1}};

Vector2 Perpendicular(Vector2 d) { return {-d.y, d.x}; }
}  // namespace

void GeometryBatch::Begin(SDL_Renderer* renderer, int screenHeight) {
  renderer_ = renderer;
  height_ = static_cast<float>(screenHeight);
  texture_ = nullptr;
  vertices_.clear();
  indices_.clear();
}

// Clearing both lists keeps their capacity for the next batch, and texture_ stays set, so further
// shapes with that texture carry on without a switch.
void GeometryBatch::Flush() {
  if (!indices_.empty())
    SDL_RenderGeometry(renderer_, texture_, vertices_.data(), static_cast<int>(vertices_.size()), indices_.data(),
                       static_cast<int>(indices_.size()));
  vertices_.clear();
  indices_.clear();
}

// Shape functions call this before they take `base` from vertices_.size(), since a flush here
// empties the list and would leave an earlier base pointing past the new vertices.
void GeometryBatch::Use(SDL_Texture* texture) {
  if (texture != texture_) {
    Flush();
    texture_ = texture;
  }
}

void GeometryBatch::Vertex(Vector2 p, Vector2 uv, SDL_Color color) {
  vertices_.push_back({{p.x, height_ - p.y}, color, {uv.x, uv.y}});
}

SDL_Color GeometryBatch::ToSdl(Color c) {
  // Clamping first keeps the cast within 0 to 255; rounding turns 0.5 (127.5) into 128.
  auto byte = [](float v) { return static_cast<Uint8>(std::lround(Mathf::Clamp01(v) * 255.f)); };
  return {byte(c.r), byte(c.g), byte(c.b), byte(c.a)};
}

void GeometryBatch::Quad(SDL_Texture* texture, const Vector2 corners[4], SDL_Color color) {
  Quad(texture, corners, wholeTexture, color);
}

void GeometryBatch::Quad(SDL_Texture* texture, const Vector2 corners[4], const Vector2 uv[4], SDL_Color color) {
  Use(texture);
  int base = static_cast<int>(vertices_.size());
  for (int i = 0; i < 4; ++i) Vertex(corners[i], uv[i], color);
  for (int i : {0, 1, 2, 0, 2, 3}) indices_.push_back(base + i);
}

void GeometryBatch::Fan(SDL_Texture* texture, const Vector2* points, const Vector2* uv, int count, SDL_Color color) {
  if (count < 3) return;
  Use(texture);
  int base = static_cast<int>(vertices_.size());
  for (int i = 0; i < count; ++i) Vertex(points[i], uv[i], color);
  // Gives count - 2 triangles that share the first point: five points make (0,1,2), (0,2,3) and
  // (0,3,4).
  for (int i = 1; i + 1 < count; ++i) {
    indices_.push_back(base);
    indices_.push_back(base + i);
    indices_.push_back(base + i + 1);
  }
}

void GeometryBatch::Strip(SDL_Texture* feather, const Vector2* points, const float* widths, const SDL_Color* colors,
                          int count) {
  if (count < 2) return;
  Use(feather);
  int base = static_cast<int>(vertices_.size());
  Vector2 lastDir{1, 0};
  for (int i = 0; i < count; ++i) {
    // Direction of the segments before and after the point; a repeated point takes its neighbour's.
    Vector2 in = i > 0 ? (points[i] - points[i - 1]).normalized() : Vector2{};
    Vector2 out = i + 1 < count ? (points[i + 1] - points[i]).normalized() : Vector2{};
    if (in == Vector2{}) in = out;
    if (out == Vector2{}) out = in;
    // Both sides are zero only when the neighbours repeat this point, so the last known direction
    // is kept, or {1, 0} at the start.
    if (in == Vector2{}) in = out = lastDir;
    lastDir = out;
    Vector2 n1 = Perpendicular(in), n2 = Perpendicular(out);
    Vector2 miter = (n1 + n2).normalized();
    if (miter == Vector2{}) miter = n1;  // the line turns right back
    float half = widths[i] * 0.5f;
    // The dot product is the cosine of half the turn, so dividing by it keeps the strip's width
    // through the bend. With half = 4, a right-angle turn gives 4 / 0.707, about 5.66; the floor
    // of 0.5 stops sharper turns at 8.
    float length = half / std::max(Vector2::Dot(miter, n1), 0.5f);
    Vertex(points[i] + miter * length, {0.5f, 0}, colors[i]);
    Vertex(points[i] - miter * length, {0.5f, 1}, colors[i]);
  }
  // Point i owns vertices 2i and 2i + 1, so each segment joins four consecutive vertices with two
  // triangles.
  for (int i = 0; i + 1 < count; ++i) {
    int a = base + 2 * i;
    for (int k : {0, 1, 2, 1, 3, 2}) indices_.push_back(a + k);
  }
}
