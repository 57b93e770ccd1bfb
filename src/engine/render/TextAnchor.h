// Where a block of text sits relative to its position, and how its lines align. Shared by the
// world-space text mesh and anything else that lays out text.
#pragma once

enum class TextAnchor {
  UpperLeft,
  UpperCenter,
  UpperRight,
  MiddleLeft,
  MiddleCenter,
  MiddleRight,
  LowerLeft,
  LowerCenter,
  LowerRight
};

enum class TextAlignment { Left, Center, Right };
