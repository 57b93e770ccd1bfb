// The list of every sprite name, for checks that each has its picture.
#include "content/SpriteNames.h"

#include <initializer_list>
#include <utility>

#include "progress/UserProfile.h"

namespace SpriteNames {
// Builds the sprite name list on the first call to All() and looks up item pictures in a fixed
// table. All() gathers the groups in the order of the add calls and keeps the result in a static,
// so later calls return the same vector. The views point at string literals and stay valid for the
// whole run. A single name declared in the header reaches the list only when it is added here by
// hand.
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
    // The type is spelled out because a bare braced list cannot be deduced for the lambda's auto
    // parameter.
    add(std::initializer_list<const char*>{
        rainbowHeart, slot,         wall,      sugarExit, stone,     sugar,    jellyShine, weed,         branch,
        particle,     spark,        lightning, star,      starEmpty, panel,    button,     buttonSmall,  iconPause,
        iconSoundOn,  iconSoundOff, iconLock,  iconHeart, iconMoves, iconTime, scoreBar,   scoreBarFill, notch,
        popupBox,     backdrop,     rays,      badge,     gravityArrow, teleportEntry, teleportExit,
        selectionRing, hintGlow, iconSettings, hand});
    add(std::initializer_list<const char*>{iconSeed, itemSpoon, itemFinger, itemHand, itemShaker, itemBombs});
    // Three names per location, so a row added to mapSceneries is picked up without a change here.
    for (const MapScenery& scenery : mapSceneries) add(std::initializer_list<const char*>{scenery.lower, scenery.upper, scenery.board});
    add(std::initializer_list<const char*>{mapStoneScore, mapStoneJelly, mapStoneBlock, mapStoneColor, mapStoneSugar,
                                           mapStoneLocked, mapCloud});
    return names;
  }();
  return all;
}

std::string_view ItemIcon(std::string_view item) {
  static constexpr std::pair<std::string_view, std::string_view> icons[] = {
      {ItemId::seed, iconSeed},      {ItemId::spoon, itemSpoon},       {ItemId::finger, itemFinger},
      {ItemId::hand, itemHand},      {ItemId::shaker, itemShaker},     {ItemId::bombs, itemBombs},
      {ItemId::rainbow, rainbowHeart}, {ItemId::ladybird, ladybird[0]}, {ItemId::move, iconMoves},
      {ItemId::time, iconTime},      {ItemId::live, iconHeart},
  };
  for (const auto& [id, icon] : icons)
    if (id == item) return icon;
  // An unknown id gives a view whose data() is null: test empty() before using it as a C string.
  return {};
}
}  // namespace SpriteNames
