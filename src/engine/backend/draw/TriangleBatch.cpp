// Gathering and sending of triangle batches.
#include "engine/backend/draw/TriangleBatch.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace {
// Same corner order as Quad: bottom-left, top-left, top-right, bottom-right. As v runs down, the
// bottom-left corner takes v = 1.
constexpr Vector2 wholeTexture[4] = {{0, 1}, {0, 0}, {1, 0}, {1, 1}};

Vector2 Perpendicular(Vector2 d) { return {-d.y, d.x}; }
}  // namespace

void TriangleBatch::Begin(Sink sink, int screenHeight) {
  sink_ = std::move(sink);
  height_ = static_cast<float>(screenHeight);
  // Anything gathered but not flushed is dropped here, not sent to the new sink.
  texture_ = nullptr;
  vertices_.clear();
  indices_.clear();
}

void TriangleBatch::Flush() {
  // The sink gets references to buffers emptied right after the call, so it has to use or copy
  // them before it returns.
  if (!indices_.empty() && sink_) sink_(texture_, vertices_, indices_);
  vertices_.clear();
  indices_.clear();
}

void TriangleBatch::Use(TextureId texture) {
  if (texture != texture_) {
    // The flush comes before the assignment, because the gathered triangles still belong to the
    // old texture_.
    Flush();
    texture_ = texture;
  }
}

void TriangleBatch::Add(Vector2 p, Vector2 uv, Rgba color) {
  vertices_.push_back({{p.x, height_ - p.y}, color, {uv.x, uv.y}});
}

void TriangleBatch::Quad(TextureId texture, const Vector2 corners[4], Rgba color) {
  Quad(texture, corners, wholeTexture, color);
}

void TriangleBatch::Quad(TextureId texture, const Vector2 corners[4], const Vector2 uv[4], Rgba color) {
  Use(texture);
  // Read after Use, which may have emptied the buffer; taken earlier, base could point past the
  // new batch's vertices.
  int base = static_cast<int>(vertices_.size());
  for (int i = 0; i < 4; ++i) Add(corners[i], uv[i], color);
  for (int i : quadCorners) indices_.push_back(base + i);
}

void TriangleBatch::Fan(TextureId texture, const Vector2* points, const Vector2* uv, int count, Rgba color) {
  if (count < 3) return;
  Use(texture);
  int base = static_cast<int>(vertices_.size());
  for (int i = 0; i < count; ++i) Add(points[i], uv[i], color);
  // Five points give the triangles 0 1 2, 0 2 3 and 0 3 4, so the outline has to be visible whole
  // from points[0].
  for (int i = 1; i + 1 < count; ++i) {
    indices_.push_back(base);
    indices_.push_back(base + i);
    indices_.push_back(base + i + 1);
  }
}

void TriangleBatch::Strip(TextureId feather, const Vector2* points, const float* widths, const Rgba* colors,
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
    if (in == Vector2{}) in = out = lastDir;
    lastDir = out;
    Vector2 n1 = Perpendicular(in), n2 = Perpendicular(out);
    Vector2 miter = (n1 + n2).normalized();
    if (miter == Vector2{}) miter = n1;  // the line turns right back
    float half = widths[i] * 0.5f;
    // Dividing by the cosine of half the bend keeps the strip's width through a join: a right
    // angle gives half / 0.707, about 1.41 times half. The floor of 0.5 caps it at twice half.
    float length = half / std::max(Vector2::Dot(miter, n1), 0.5f);
    Add(points[i] + miter * length, {0.5f, 0}, colors[i]);
    Add(points[i] - miter * length, {0.5f, 1}, colors[i]);
  }
  for (int i = 0; i + 1 < count; ++i) {
    // Point i owns vertices 2i and 2i + 1, one on each side, so neighbouring segments share the
    // pair at their joint.
    int a = base + 2 * i;
    for (int k : {0, 1, 2, 1, 3, 2}) indices_.push_back(a + k);
  }
}
