// The worth of the jelly under a slot when a jelly level values a chip. The jelly kind fills the hook;
// without it there is no jelly on the board, so a slot is worth nothing.
#pragma once

class Slot;

struct JellyValue {
  static inline int (*potention)(Slot* slot) = nullptr;

  static int Of(Slot* slot) { return potention && slot ? potention(slot) : 0; }
};
