// The list of every sprite name, for checks that each has its picture.
#include "content/SpriteNames.h"

#include <initializer_list>

namespace SpriteNames {
const std::vector<std::string_view>& All() {
  static const std::vector<std::string_view> all = [] {
    std::vector<std::string_view> names;
    auto add = [&names](const auto& group) { names.insert(names.end(), group.begin(), group.end()); };
    add(chip);
    add(bomb);
    add(crossBomb);
    add(colorBomb);
    add(ladybird);
    add(block);
    add(jelly);
    add(std::initializer_list<const char*>{
        rainbowHeart, slot,         wall,      sugarExit, stone,     sugar,    jellyShine, weed,         branch,
        particle,     spark,        lightning, star,      starEmpty, panel,    button,     buttonSmall,  iconPause,
        iconSoundOn,  iconSoundOff, iconLock,  iconHeart, iconMoves, iconTime, scoreBar,   scoreBarFill, notch,
        popupBox,     backdrop,     rays,      badge,     gravityArrow, teleportEntry, teleportExit,
        selectionRing, hintGlow, iconSettings, hand});
    return names;
  }();
  return all;
}
}  // namespace SpriteNames
