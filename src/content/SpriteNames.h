// The name of every sprite the content shows; each one is drawn from content/sprites/<name>.svg.
#pragma once

#include <array>
#include <string_view>
#include <vector>

namespace SpriteNames {
// By colour id, in the order of Chip::chipTypes.
using ByColour = std::array<const char*, 6>;
inline constexpr ByColour chip = {"chip_red", "chip_green", "chip_blue", "chip_yellow", "chip_purple", "chip_orange"};
inline constexpr ByColour bomb = {"bomb_red", "bomb_green", "bomb_blue", "bomb_yellow", "bomb_purple", "bomb_orange"};
inline constexpr ByColour crossBomb = {"crossbomb_red",    "crossbomb_green",  "crossbomb_blue",
                                       "crossbomb_yellow", "crossbomb_purple", "crossbomb_orange"};
inline constexpr ByColour colorBomb = {"colorbomb_red",    "colorbomb_green",  "colorbomb_blue",
                                       "colorbomb_yellow", "colorbomb_purple", "colorbomb_orange"};
inline constexpr ByColour ladybird = {"ladybird_red",    "ladybird_green",  "ladybird_blue",
                                      "ladybird_yellow", "ladybird_purple", "ladybird_orange"};
inline constexpr const char* rainbowHeart = "rainbow_heart";

// Board.
inline constexpr const char* slot = "slot";  // light, so the template's tint gives its colour and opacity
inline constexpr const char* wall = "wall";  // fills its box: the template sizes it thin and upright
inline constexpr const char* sugarExit = "sugar_exit";
inline constexpr const char* gravityArrow = "gravity_arrow";  // drawn pointing down
inline constexpr const char* teleportEntry = "teleport_entry";
inline constexpr const char* teleportExit = "teleport_exit";

// Obstacles. Blocks by hits left (1 to 3), jelly by layers (1 and 2).
inline constexpr const char* stone = "stone";
inline constexpr const char* sugar = "sugar";
inline constexpr std::array<const char*, 3> block = {"block_1", "block_2", "block_3"};
inline constexpr std::array<const char*, 2> jelly = {"jelly_1", "jelly_2"};
inline constexpr const char* jellyShine = "jelly_shine";
inline constexpr const char* weed = "weed";
inline constexpr const char* branch = "branch";

// Effects, white so they take a tint.
inline constexpr const char* particle = "particle";
inline constexpr const char* spark = "spark";
inline constexpr const char* lightning = "lightning";
inline constexpr const char* selectionRing = "selection_ring";  // around a chip chosen by a tap
inline constexpr const char* hintGlow = "hint_glow";            // behind the chips of the hint

// Interface. Panels, buttons and bars fill their box and stretch to the size they are given.
inline constexpr const char* star = "star";
inline constexpr const char* starEmpty = "star_empty";
inline constexpr const char* panel = "panel";
inline constexpr const char* button = "button";
inline constexpr const char* buttonSmall = "button_small";
inline constexpr const char* iconPause = "icon_pause";
inline constexpr const char* iconSoundOn = "icon_sound_on";
inline constexpr const char* iconSoundOff = "icon_sound_off";
inline constexpr const char* iconLock = "icon_lock";
inline constexpr const char* iconHeart = "icon_heart";
inline constexpr const char* iconMoves = "icon_moves";
inline constexpr const char* iconTime = "icon_time";
inline constexpr const char* scoreBar = "score_bar";
inline constexpr const char* scoreBarFill = "score_bar_fill";
inline constexpr const char* notch = "notch";
inline constexpr const char* popupBox = "popup_box";  // in full colour, drawn for the popups' box size
inline constexpr const char* backdrop = "backdrop";   // behind full-screen pages
inline constexpr const char* rays = "rays";           // white, for celebrations
inline constexpr const char* badge = "badge";         // the disc behind a count
inline constexpr const char* iconSettings = "icon_settings";
inline constexpr const char* hand = "hand";  // the first-time guide's pointing hand, fingertip top left

// The shop's items: one picture each, wherever the item appears (ItemIcon gives it by item id): store, tool
// and toggle buttons, the tools' pictures on the board. The rainbow and ladybird items show their pieces.
inline constexpr const char* iconSeed = "icon_seed";
inline constexpr const char* itemSpoon = "item_spoon";
inline constexpr const char* itemFinger = "item_finger";
inline constexpr const char* itemHand = "item_hand";
inline constexpr const char* itemShaker = "item_shaker";
inline constexpr const char* itemBombs = "item_bombs";
// The level map: two tiles of scenery per location (lower, upper), each location's board background, the
// button stones by what they stand for, the cloud over each joint. Written by scripts/map-art.
struct MapScenery {
  const char* lower;
  const char* upper;
  const char* board;
};
inline constexpr std::array<MapScenery, 3> mapSceneries = {{
    {"map_meadow_0", "map_meadow_1", "board_meadow"},
    {"map_forest_0", "map_forest_1", "board_forest"},
    {"map_garden_0", "map_garden_1", "board_garden"},
}};
inline constexpr const char* mapStoneScore = "map_stone_orange";
inline constexpr const char* mapStoneJelly = "map_stone_pink";
inline constexpr const char* mapStoneBlock = "map_stone_brown";
inline constexpr const char* mapStoneColor = "map_stone_blue";
inline constexpr const char* mapStoneSugar = "map_stone_mint";
inline constexpr const char* mapStoneLocked = "map_stone_locked";
inline constexpr const char* mapCloud = "map_cloud";

// Every name above, each once.
const std::vector<std::string_view>& All();
// The picture of an inventory item ("seed", "spoon", ..., "time"); empty for an unknown id.
std::string_view ItemIcon(std::string_view item);
}  // namespace SpriteNames
