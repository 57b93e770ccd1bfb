// Sending of triangle batches to SDL's renderer.
#include "engine/backend/sdl/GeometryBatch.h"

#include <algorithm>
#include <cmath>

namespace {
// Half of what an int holds, for the rounding of corners and texels to whole numbers.
constexpr float fixedPointRoom = 1073741824.f;
constexpr int maxSplitDepth = 16;

SDL_Vertex Midpoint(const SDL_Vertex& a, const SDL_Vertex& b) {
  auto mix = [](Uint8 x, Uint8 y) { return static_cast<Uint8>((x + y + 1) / 2); };
  return {{(a.position.x + b.position.x) * 0.5f, (a.position.y + b.position.y) * 0.5f},
          {mix(a.color.r, b.color.r), mix(a.color.g, b.color.g), mix(a.color.b, b.color.b), mix(a.color.a, b.color.a)},
          {(a.tex_coord.x + b.tex_coord.x) * 0.5f, (a.tex_coord.y + b.tex_coord.y) * 0.5f}};
}

// Whether the six indices from `at` are a quad SDL's software renderer will copy as a rectangle: laid out
// as TriangleBatch::Quad lays them, upright with its top-left corner first in the second triangle, exact
// corners and one colour. Such a quad never reaches the triangle filler, so it needs no splitting.
bool CopiedAsRectangle(const std::vector<SDL_Vertex>& v, const std::vector<int>& indices, size_t at) {
  if (at + 6 > indices.size()) return false;
  const int base = indices[at];
  for (size_t k = 0; k < 6; ++k)
    if (indices[at + k] != base + TriangleBatch::quadCorners[k]) return false;
  const SDL_Vertex &bl = v[static_cast<size_t>(base)], &tl = v[static_cast<size_t>(base) + 1],
                   &tr = v[static_cast<size_t>(base) + 2], &br = v[static_cast<size_t>(base) + 3];
  auto same = [](SDL_Color a, SDL_Color b) { return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a; };
  return tl.position.x == bl.position.x && tr.position.x == br.position.x && tl.position.y == tr.position.y &&
         bl.position.y == br.position.y && tl.position.x < tr.position.x && tl.position.y < bl.position.y &&
         same(bl.color, tl.color) && same(bl.color, tr.color) && same(bl.color, br.color);
}

float DistanceSquared(const SDL_FPoint& a, const SDL_FPoint& b) {
  float dx = a.x - b.x, dy = a.y - b.y;
  return dx * dx + dy * dy;
}
}  // namespace

void GeometryBatch::Begin(SDL_Renderer* renderer, int screenHeight) {
  SDL_RendererInfo info{};
  bool software = SDL_GetRendererInfo(renderer, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) != 0;
  TriangleBatch::Begin(
      [this, renderer, software](TextureId id, const std::vector<Vertex>& vertices, const std::vector<int>& indices) {
        sdl_.clear();
        for (const Vertex& v : vertices)
          sdl_.push_back({{v.position.x, v.position.y}, {v.color.r, v.color.g, v.color.b, v.color.a}, {v.uv.x, v.uv.y}});
        auto* texture = static_cast<SDL_Texture*>(const_cast<void*>(id));
        const std::vector<int>* drawn = &indices;
        if (software && texture) {
          FitSoftwareRenderer(texture, indices);
          drawn = &split_;
        }
        SDL_RenderGeometry(renderer, texture, sdl_.data(), static_cast<int>(sdl_.size()), drawn->data(),
                           static_cast<int>(drawn->size()));
      },
      screenHeight);
}

void GeometryBatch::FitSoftwareRenderer(SDL_Texture* texture, const std::vector<int>& indices) {
  int w = 0, h = 0;
  SDL_QueryTexture(texture, nullptr, nullptr, &w, &h);
  split_.clear();
  for (size_t i = 0; i + 2 < indices.size(); i += 3) {
    if (CopiedAsRectangle(sdl_, indices, i)) {
      split_.insert(split_.end(), indices.begin() + static_cast<long>(i), indices.begin() + static_cast<long>(i) + 6);
      i += 3;
      continue;
    }
    float texels = 1;
    for (size_t k = i; k < i + 3; ++k) {
      const SDL_FPoint& uv = sdl_[static_cast<size_t>(indices[k])].tex_coord;
      texels = std::max({texels, std::abs(uv.x) * static_cast<float>(w) + 1, std::abs(uv.y) * static_cast<float>(h) + 1});
    }
    Split(indices[i], indices[i + 1], indices[i + 2], texels, 0);
  }
}

void GeometryBatch::Split(int a, int b, int c, float texels, int depth) {
  const SDL_FPoint pa = sdl_[static_cast<size_t>(a)].position, pb = sdl_[static_cast<size_t>(b)].position,
                   pc = sdl_[static_cast<size_t>(c)].position;
  // Corners are in half pixels there, so the area counts four times.
  float area = 4 * std::abs((pb.x - pa.x) * (pc.y - pa.y) - (pb.y - pa.y) * (pc.x - pa.x));
  if ((area + 16) * texels <= fixedPointRoom || depth == maxSplitDepth) {
    split_.insert(split_.end(), {a, b, c});
    return;
  }
  // Halve along the longest side, keeping the winding.
  float ab = DistanceSquared(pa, pb), bc = DistanceSquared(pb, pc), ca = DistanceSquared(pc, pa);
  if (bc >= ab && bc >= ca) {
    std::swap(a, b);  // (b, c, a): the longest side first
    std::swap(b, c);
  } else if (ca >= ab && ca >= bc) {
    std::swap(a, c);  // (c, a, b)
    std::swap(b, c);
  }
  int m = static_cast<int>(sdl_.size());
  sdl_.push_back(Midpoint(sdl_[static_cast<size_t>(a)], sdl_[static_cast<size_t>(b)]));
  Split(a, m, c, texels, depth + 1);
  Split(m, b, c, texels, depth + 1);
}

SDL_Color GeometryBatch::ToSdl(Color c) {
  Rgba b = ToRgba(c);
  return {b.r, b.g, b.b, b.a};
}
