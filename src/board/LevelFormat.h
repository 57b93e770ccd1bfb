// The level file format as data: the top-level keys and the character of every grid code. Reading and writing
// both go through these tables, so the two cannot drift apart.
#pragma once

#include <string>
#include <vector>

#include "board/LevelProfile.h"

class LevelFormat {
 public:
  struct IntField {
    const char* name;
    int LevelProfile::*member;
    int min;
    int max;
  };

  struct LayerChar {
    char c;
    int code;
  };

  // One per-cell array as a grid of characters. Where two characters mean one code, the first is written.
  struct Layer {
    const char* name;
    std::vector<LayerChar> chars;
    int (*read)(const LevelProfile&, int x, int y);
    void (*write)(LevelProfile&, int x, int y, int code);
    // The defaults of generator and sugarDrop mark one row of the whole grid. A layer given in a file is the
    // complete list of those cells, so it clears the default outside the board too: widening the board later
    // must not bring back generators or exits the author never wrote. The other layers have uniform defaults
    // and keep them outside.
    bool clearsOutside = false;
    // What the codes stand for, where a character alone does not say; shown with an unknown character.
    const char* meaning = nullptr;

    // The character of a code, or none when the format has no character for it.
    const LayerChar* Find(int code) const;
  };

  static const std::vector<IntField>& IntFields();
  // Every top-level key a level file may hold.
  static const std::vector<std::string>& Keys();
  static const std::vector<Layer>& Layers();
  // A new LevelProfile: what an absent key or layer means.
  static const LevelProfile& Defaults();
};
