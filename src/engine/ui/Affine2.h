// A 2D affine map (scale, rotation, translation) taking a UI element's local canvas units to
// screen pixels; composed down the element chain and inverted for hit tests.
#pragma once

#include <cmath>

#include "engine/core/Math.h"

struct Affine2 {
  // x' = a x + c y + tx, y' = b x + d y + ty
  float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;

  static Affine2 TRS(Vector2 translate, float degrees, Vector2 scale) {
    float r = degrees * Mathf::Deg2Rad;
    float cs = degrees == 0 ? 1.f : std::cos(r), sn = degrees == 0 ? 0.f : std::sin(r);
    return {cs * scale.x, sn * scale.x, -sn * scale.y, cs * scale.y, translate.x, translate.y};
  }

  // (m * n) applies n first.
  Affine2 operator*(const Affine2& n) const {
    return {a * n.a + c * n.b, b * n.a + d * n.b, a * n.c + c * n.d,
            b * n.c + d * n.d, a * n.tx + c * n.ty + tx, b * n.tx + d * n.ty + ty};
  }

  Vector2 Apply(Vector2 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }

  // False when the map collapses the plane (a scale of 0), which has no inverse.
  bool Inverse(Affine2& out) const {
    float det = a * d - b * c;
    if (std::fabs(det) < 1e-12f) return false;
    float ia = d / det, ib = -b / det, ic = -c / det, id = a / det;
    out = {ia, ib, ic, id, -(ia * tx + ic * ty), -(ib * tx + id * ty)};
    return true;
  }
};
