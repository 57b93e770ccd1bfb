// Level files: a full level read into the right cells, one clear message per problem, folders where one bad
// file spares the others, and writing a level back.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "board/LevelFile.h"
#include "support/LogCapture.h"

namespace {

using nlohmann::json;

// A text that parses by mistake records a failure here but does not stop the test. The list still
// comes back, so the caller's comparison fails too and shows what was missing. The half-read level
// is dropped.
std::vector<std::string> Errors(std::string_view text) {
  std::vector<std::string> errors;
  LevelProfile level;
  EXPECT_FALSE(ParseLevelText(text, "t.json", level, errors)) << text;
  return errors;
}

// The counterpart of Errors: the text must parse and leave the list empty. Since EXPECT does not
// stop the test, a refused text hands the untouched default level to the caller, whose own checks
// then fail as well.
LevelProfile Parsed(std::string_view text) {
  std::vector<std::string> errors;
  LevelProfile level;
  EXPECT_TRUE(ParseLevelText(text, "t.json", level, errors)) << text;
  EXPECT_EQ(errors, std::vector<std::string>{});
  return level;
}

// Compares two levels by content, so levels that own separate arrays can be equal. The field
// `level` is left out. A new setting or layer has to be added here, or the round-trip and default
// tests will not notice when it gets lost.
void ExpectSameLevel(const LevelProfile& a, const LevelProfile& b) {
  EXPECT_EQ(a.levelID, b.levelID);
  EXPECT_EQ(a.width, b.width);
  EXPECT_EQ(a.height, b.height);
  EXPECT_EQ(a.chipCount, b.chipCount);
  EXPECT_EQ(a.targetColorCount, b.targetColorCount);
  EXPECT_EQ(a.targetSugarDropsCount, b.targetSugarDropsCount);
  EXPECT_EQ(a.firstStarScore, b.firstStarScore);
  EXPECT_EQ(a.secondStarScore, b.secondStarScore);
  EXPECT_EQ(a.thirdStarScore, b.thirdStarScore);
  EXPECT_EQ(a.buttonPortion, b.buttonPortion);
  EXPECT_EQ(a.target, b.target);
  EXPECT_EQ(a.limitation, b.limitation);
  EXPECT_EQ(a.moveCount, b.moveCount);
  EXPECT_EQ(a.duration, b.duration);
  EXPECT_EQ(a.tip, b.tip);
  // The arrays are held through pointers. Without the dereference this would compare addresses,
  // and two separately parsed levels would never match.
  EXPECT_EQ(*a.countOfEachTargetCount, *b.countOfEachTargetCount);
  EXPECT_EQ(*a.slot, *b.slot);
  EXPECT_EQ(*a.gravity, *b.gravity);
  EXPECT_EQ(*a.generator, *b.generator);
  EXPECT_EQ(*a.teleport, *b.teleport);
  EXPECT_EQ(*a.sugarDrop, *b.sugarDrop);
  EXPECT_EQ(*a.chip, *b.chip);
  EXPECT_EQ(*a.jelly, *b.jelly);
  EXPECT_EQ(*a.block, *b.block);
  EXPECT_EQ(*a.powerup, *b.powerup);
  EXPECT_EQ(*a.wallV, *b.wallV);
  EXPECT_EQ(*a.wallH, *b.wallH);
}

// In a layer, string y is row y and character x is column x, so every layer has three strings of
// four characters. Cell (2, 0) is a hole in the slot layer yet carries a block and a gravity code,
// which the parser accepts. The exits stand on real slots because a SugarDrop target is refused
// without one.
const char* const fullLevel = R"({
  "levelID": 42, "width": 4, "height": 3, "chipCount": 5, "targetColorCount": 12, "targetSugarDropsCount": 2,
  "firstStarScore": 1000, "secondStarScore": 2000, "thirdStarScore": 3000, "buttonPortion": 0.15,
  "target": "SugarDrop", "limitation": "Time", "moveCount": 0, "duration": 90,
  "countOfEachTargetCount": [1, 2, 3, 4, 5, 6], "tip": "Sugar drops ride the teleport — watch the exits",
  "layers": {
    "slot":      ["##.#", "####", "####"],
    "chip":      ["1-.S", "6...", "...."],
    "block":     ["123.", "WBX.", "...."],
    "jelly":     ["12..", "....", "...."],
    "gravity":   ["v<^>", "*...", "...."],
    "generator": [".G..", "....", "...."],
    "sugarDrop": ["....", "....", "E..E"],
    "powerup":   ["5...", "...4", "...."],
    "wallV":     ["|...", "....", "...."],
    "wallH":     ["....", "_...", "...."]
  },
  "teleports": [{"from": [3, 0], "to": [0, 2]}]
})";

}  // namespace

TEST(LevelFile, FullLevelFillsTheAuthoringGrid) {
  LevelProfile p = Parsed(fullLevel);
  EXPECT_EQ(p.levelID, 42);
  // Text alone does not give a level its place in the sequence. That number comes from the file
  // name when a folder is loaded, so here it stays 0.
  EXPECT_EQ(p.level, 0);
  EXPECT_EQ(p.width, 4);
  EXPECT_EQ(p.height, 3);
  EXPECT_EQ(p.chipCount, 5);
  EXPECT_EQ(p.targetColorCount, 12);
  EXPECT_EQ(p.targetSugarDropsCount, 2);
  EXPECT_EQ(p.firstStarScore + p.secondStarScore + p.thirdStarScore, 6000);
  // The JSON number is a double and the field a float, so the expected value needs the f suffix:
  // 0.15 as a double is not equal to 0.15f.
  EXPECT_EQ(p.buttonPortion, 0.15f);
  EXPECT_EQ(p.target, FieldTarget::SugarDrop);
  EXPECT_EQ(p.limitation, Limitation::Time);
  EXPECT_EQ(p.moveCount, 0);
  EXPECT_EQ(p.duration, 90);
  EXPECT_EQ(*p.countOfEachTargetCount, (std::array<int, 6>{1, 2, 3, 4, 5, 6}));
  EXPECT_EQ(p.tip, "Sugar drops ride the teleport — watch the exits");

  EXPECT_FALSE(p.GetSlot(2, 0));
  EXPECT_TRUE(p.GetSlot(3, 0));
  EXPECT_TRUE(p.GetSlot(6, 6));  // outside the board: the default
  // Row 0 of the chip layer is "1-.S": a digit stands for itself, '-' for -1, '.' for 0 and 'S'
  // for 9.
  const int chips[] = {1, -1, 0, 9};
  for (int x = 0; x < 4; x++) EXPECT_EQ(p.GetChip(x, 0), chips[x]);
  EXPECT_EQ(p.GetChip(0, 1), 6);
  // Two rows of four read as one run: i = 5 gives column 5 % 4 = 1 and row 5 / 4 = 1, the 'B' with
  // code 5. The letters W, B and X continue the digits as 4, 5 and 6.
  const int blocks[] = {1, 2, 3, 0, 4, 5, 6, 0};
  for (int i = 0; i < 8; i++) EXPECT_EQ(p.GetBlock(i % 4, i / 4), blocks[i]);
  EXPECT_EQ(p.GetJelly(0, 0), 1);
  EXPECT_EQ(p.GetJelly(1, 0), 2);
  // The first row "v<^>" gives codes 0 to 3, and i = 4 wraps to cell (0, 1), where '*' gives 4.
  const int gravity[] = {0, 1, 2, 3, 4};
  for (int i = 0; i < 5; i++) EXPECT_EQ(p.GetGravity(i % 4, i / 4), gravity[i]);
  EXPECT_EQ(p.GetPowerup(0, 0), 5);
  EXPECT_EQ(p.GetPowerup(3, 1), 4);
  EXPECT_TRUE(p.GetWallV(0, 0));
  EXPECT_FALSE(p.GetWallV(1, 0));
  EXPECT_TRUE(p.GetWallH(0, 1));
  // A teleport is stored at its source as the target's cell index plus one: target (0, 2) is 0 +
  // 12 * 2 = 24, stored as 25. The extra one keeps 0 free for "no teleport", so cell (0, 0) can
  // still be a target. The stride is 12 even on a board 4 wide.
  EXPECT_EQ(p.GetTeleport(3, 0), 0 + 12 * 2 + 1);
  // The target cell gets no entry of its own, so the link runs one way.
  EXPECT_EQ(p.GetTeleport(0, 2), 0);

  // A given generator or exit layer is the whole list: the defaults on rows 0 and 11 are gone, off the board too.
  for (int y = 0; y < 12; y++)
    for (int x = 0; x < 12; x++) {
      // The loop covers the whole 12 x 12 grid rather than the 4 x 3 board, since default
      // generators left outside the board would otherwise go unseen.
      EXPECT_EQ(p.GetGenerator(x, y), x == 1 && y == 0) << x << ", " << y;
      EXPECT_EQ(p.GetSugarDrop(x, y), y == 2 && (x == 0 || x == 3)) << x << ", " << y;
    }
}

// Every key is optional, and a missing one keeps the value a new LevelProfile has.
TEST(LevelFile, EmptyObjectIsTheDefaultLevel) {
  LevelProfile p = Parsed("{}");
  ExpectSameLevel(p, LevelProfile());
}

TEST(LevelFile, EachProblemHasOneClearMessage) {
  // The full list of messages is compared, so a row also fails when a problem draws a second,
  // follow-on message or when messages come in another order.
  struct Case {
    const char* text;
    std::vector<std::string> errors;
  };
  // Positions read layer[row][column], counted from 0, and a column is a character rather than a
  // byte: the two-byte '·' in "#·" is column 1. A suggestion is added when a known name is close,
  // as with 'widht'. In the SugarDrop row no sugarDrop layer is given, so the default exits on row
  // 11 stay in force, and none of them lies on that board.
  const Case cases[] = {
      {R"({"widht": 9})", {"t.json: widht: unknown key (did you mean 'width'?)"}},
      {R"({"width": 3, "height": 2, "layers": {"chip": ["..x", "..."]}})",
       {"t.json: layers.chip[0][2]: unknown character 'x' (expected one of . S - 1 2 3 4 5 6)"}},
      {R"({"width": 2, "height": 1, "layers": {"slot": ["#·"]}})",
       {"t.json: layers.slot[0][1]: unknown character '·' (expected one of # .)"}},
      {R"({"width": 2, "height": 3, "layers": {"slot": ["##", "##"]}})",
       {"t.json: layers.slot: has 2 rows, expected 3 (the level's height)"}},
      {R"({"width": 3, "height": 1, "layers": {"block": ["WW"]}})",
       {"t.json: layers.block[0]: has 2 characters, expected 3 (the level's width)"}},
      {R"({"height": 1, "layers": {"jelly": [5]}})", {"t.json: layers.jelly[0]: must be a string, found 5"}},
      {R"({"layers": {"chips": []}})",
       {"t.json: layers.chips: unknown layer (layers are slot, chip, block, jelly, gravity, generator, sugarDrop, "
        "powerup, wallV, wallH) (did you mean 'chip'?)"}},
      {R"({"layers": ["#"]})",
       {"t.json: layers: must be an object of layers (slot, chip, block, jelly, gravity, generator, sugarDrop, "
        "powerup, wallV, wallH), found [\"#\"]"}},
      {R"({"width": 13})", {"t.json: width: must be between 1 and 12, found 13"}},
      {R"({"height": "9"})", {"t.json: height: must be an integer, found \"9\""}},
      {R"({"chipCount": 0})", {"t.json: chipCount: must be between 1 and 6, found 0"}},
      {R"({"chipCount": 2.0})", {"t.json: chipCount: must be an integer, found 2.0"}},
      {R"({"moveCount": -1})", {"t.json: moveCount: must not be negative, found -1"}},
      {R"({"levelID": 4294967296})", {"t.json: levelID: must fit in a 32-bit integer, found 4294967296"}},
      {R"({"duration": 3000000000})", {"t.json: duration: must fit in a 32-bit integer, found 3000000000"}},
      {R"({"buttonPortion": 1.5})", {"t.json: buttonPortion: must be a number between 0 and 1, found 1.5"}},
      {R"({"target": "jelly"})",
       {"t.json: target: must be one of None, Jelly, Block, Color, SugarDrop, found \"jelly\" (did you mean "
        "'Jelly'?)"}},
      {R"({"limitation": 1})", {"t.json: limitation: must be one of Moves, Time, found 1"}},
      {R"({"countOfEachTargetCount": [1, 2, 3]})",
       {"t.json: countOfEachTargetCount: must be a list of six integers, one per colour, found [1,2,3]"}},
      {R"({"countOfEachTargetCount": [0, 0, -1, 0, 0, 0]})",
       {"t.json: countOfEachTargetCount[2]: must not be negative, found -1"}},
      {R"({"width": 3, "height": 3, "teleports": [{"from": [0, 0], "to": [3, 1]}]})",
       {"t.json: teleports[0].to: cell (3, 1) is outside the 3 x 3 board"}},
      {R"({"teleports": [{"from": [0], "to": [1, 1], "via": 2}]})",
       {"t.json: teleports[0].via: unknown key (a teleport has \"from\" and \"to\")",
        "t.json: teleports[0].from: must be [x, y] with two integers, found [0]"}},
      {R"({"teleports": [{"to": [1, 1]}, 7]})",
       {"t.json: teleports[0]: missing \"from\"",
        "t.json: teleports[1]: must be {\"from\": [x, y], \"to\": [x, y]}, found 7"}},
      {R"({"width": 2, "height": 1, "layers": {"slot": ["#."]}, "teleports": [{"from": [0, 0], "to": [1, 0]}]})",
       {"t.json: teleports[0].to: cell (1, 0) is not a slot"}},
      {R"({"teleports": [{"from": [0, 0], "to": [1, 0]}, {"from": [0, 0], "to": [2, 0]}]})",
       {"t.json: teleports[1].from: cell (0, 0) already has a teleport (teleports[0])"}},
      {R"({"target": "SugarDrop", "targetSugarDropsCount": 3})",
       {"t.json: target: SugarDrop needs at least one sugar-drop exit on a slot of the board; the default exits "
        "lie on authoring row 11, below this board, so add a sugarDrop layer"}},
      // With the size unknown, grids are checked for their characters only.
      {R"({"height": 0, "layers": {"slot": ["#", "#?"]}})",
       {"t.json: height: must be between 1 and 12, found 0",
        "t.json: layers.slot[1][1]: unknown character '?' (expected one of # .)"}},
      {"[1, 2]", {"t.json: a level file must hold one JSON object, found [1,2]"}},
      {R"({"width": 2, "height": 1, "layers": {"jelly": ["13"]}})",
       {"t.json: layers.jelly[0][1]: unknown character '3' (expected one of . 1 2; 1 and 2 are the layers of jelly)"}},
      {R"({"width": 2, "height": 1, "layers": {"powerup": ["56"]}})",
       {"t.json: layers.powerup[0][1]: unknown character '6' (expected one of . 1 2 3 4 5; 1 bomb, 2 cross bomb, 3 "
        "colour bomb, 4 rainbow heart, 5 ladybird)"}},
      {R"({"width": 3, "moveCount": 5, "width": 4})",
       {"t.json: width: given twice; a key may appear only once in an object"}},
      {R"({"layers": {"slot": [], "chip": [], "slot": []}, "teleports": [{"from": [0, 0], "to": [1, 0], "to": [2, 0]}]})",
       {"t.json: layers.slot: given twice; a key may appear only once in an object",
        "t.json: teleports[0].to: given twice; a key may appear only once in an object"}},
      {R"({"tip": 3})", {"t.json: tip: must be one line of text of at most 80 characters, found 3"}},
      {R"({"tip": "Two\nlines"})",
       {"t.json: tip: must be one line: character 4 is a line break or another control character"}},
  };
  // EXPECT lets the loop go on after a mismatch, and the text printed with it tells which row
  // failed.
  for (const Case& c : cases) EXPECT_EQ(Errors(c.text), c.errors) << c.text;
}

TEST(LevelFile, DeepNestingIsRefusedWithOneMessage) {
  // The nesting is tried both at the top of the file and below a key. The second text has no
  // closing brace, yet the missing brace draws no message of its own because reading stops at the
  // depth limit.
  for (std::string inner : {std::string(70000, '['), "{\"layers\": " + std::string(70000, '[')}) {
    std::vector<std::string> errors = Errors(inner + std::string(70000, ']'));
    // ASSERT rather than EXPECT, because the next line reads errors[0] and an empty list would be
    // read out of bounds.
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_PRED2(Contains, errors[0], "nested deeper than 32 objects and lists; the file is not read further");
  }
  // Exactly at the limit: one object and 31 lists make 32 levels. This must pass the depth check
  // and fail just for its unknown key, which pins the limit from below.
  std::string deepest = "{\"a\":" + std::string(31, '[') + std::string(31, ']') + "}";
  std::vector<std::string> errors = Errors(deepest);  // read, then refused as a level
  EXPECT_EQ(errors, std::vector<std::string>{"t.json: a: unknown key"});
}

TEST(LevelFile, AFileListsFiftyProblemsAndCountsTheRest) {
  // All 12 x 12 = 144 cells hold a bad character, so 50 messages are listed and 94 are left for
  // the closing count.
  json file = {{"width", 12}, {"height", 12}, {"layers", {{"chip", std::vector<std::string>(12, std::string(12, 'x'))}}}};
  std::vector<std::string> errors = Errors(file.dump());
  ASSERT_EQ(errors.size(), 51u);
  // Problems are listed row by row: index 49 is 4 * 12 + 1, so the last one listed is row 4,
  // column 1.
  EXPECT_EQ(errors[49], "t.json: layers.chip[4][1]: unknown character 'x' (expected one of . S - 1 2 3 4 5 6)");
  EXPECT_EQ(errors[50], "t.json: 94 more problem(s) not listed");
}

TEST(LevelFile, MessagesNeverCutACharacter) {
  // The excerpt keeps 37 bytes: the quote, 35 letters, and then a two-byte letter would be cut in half.
  std::string name = std::string(35, 'a') + "\u00e9tendu";
  // The quote and 35 letters fill 36 bytes, so the 'é' would need bytes 37 and 38. It is dropped
  // whole, and the excerpt ends one byte short of its limit.
  EXPECT_EQ(Errors(R"({"target": ")" + name + "\"}"),
            std::vector<std::string>{"t.json: target: must be one of None, Jelly, Block, Color, SugarDrop, found \"" +
                                     std::string(35, 'a') + "..."});
  // Names are quoted the same way: a key may be as long as the file.
  EXPECT_EQ(Errors(json{{std::string(60, 'k') + "\u0001", 1}}.dump()),
            std::vector<std::string>{"t.json: " + std::string(37, 'k') + "...: unknown key"});
  EXPECT_EQ(Errors(R"({"\u0001": 1})"), std::vector<std::string>{"t.json: \\x01: unknown key"});
  // The parser quotes what it read, which may stop inside a character or be a control character.
  std::vector<std::string> errors = Errors("{\"width\": \xC3}");
  ASSERT_EQ(errors.size(), 1u);
  // The stray first byte of a two-byte character is written out as an escape, followed by the
  // parser's own closing quote, so the message stays valid text.
  EXPECT_PRED2(Contains, errors[0], "\\xC3'");
}

TEST(LevelFile, TipIsCountedInCharactersNotBytes) {
  std::string eighty;
  // Appended in a loop because 'é' takes two bytes in UTF-8. The tip is then 160 bytes long, so a
  // limit counted in bytes would refuse it.
  for (int i = 0; i < 80; i++) eighty += "é";
  EXPECT_EQ(Parsed(json{{"tip", eighty}}.dump()).tip, eighty);
  EXPECT_EQ(Errors(json{{"tip", eighty + "!"}}.dump()),
            std::vector<std::string>{"t.json: tip: has 81 characters, at most 80 fit on the screen"});
}

TEST(LevelFile, EveryProblemOfAFileIsReportedAndNothingIsKept) {
  // An entry from an earlier file shows that ParseLevel appends to the list and does not clear it,
  // which lets one list collect the problems of many files.
  std::vector<std::string> errors = {"earlier.json: kept"};
  LevelProfile level;
  level.moveCount = 5;
  json file = json::parse(R"({
    "width": 3, "height": 2, "moves": 20, "target": "Score",
    "layers": {"chip": ["1?2", "..x"]},
    "teleports": [{"from": [0, 0], "to": [0, 5]}]
  })");
  EXPECT_FALSE(ParseLevel(file, "bad.json", level, errors));
  // The order follows the parser's checks and not the keys: json keeps its keys sorted, which
  // would put "layers" ahead of "moves". Unknown keys come first, then settings, layers and
  // teleports.
  EXPECT_EQ(errors, (std::vector<std::string>{
                        "earlier.json: kept",
                        "bad.json: moves: unknown key",
                        "bad.json: target: must be one of None, Jelly, Block, Color, SugarDrop, found \"Score\"",
                        "bad.json: layers.chip[0][1]: unknown character '?' (expected one of . S - 1 2 3 4 5 6)",
                        "bad.json: layers.chip[1][2]: unknown character 'x' (expected one of . S - 1 2 3 4 5 6)",
                        "bad.json: teleports[0].to: cell (0, 5) is outside the 3 x 2 board",
                    }));
  // The caller's level is written on success alone. Its own moveCount survives, and the width is
  // still the default 9 although the file's width of 3 was valid by itself.
  EXPECT_EQ(level.moveCount, 5);
  EXPECT_EQ(level.width, 9);
}

TEST(LevelFile, SyntaxErrorNamesTheFileAndLine) {
  std::vector<std::string> errors = Errors("{\n  \"width\": 9,\n}\n");
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_PRED2(Contains, errors[0], "t.json: not valid JSON: parse error at line 3, column 1");
  // An empty text is a syntax error with one message too, not an empty level like "{}".
  ASSERT_EQ(Errors("").size(), 1u);
}

TEST(LevelFile, LevelToJsonWritesOnlyWhatDiffers) {
  EXPECT_EQ(LevelToJson(LevelProfile()), json::object());
  LevelProfile p;
  p.width = 3;
  p.height = 2;
  p.moveCount = 12;
  p.SetChip(1, 1, 9);
  // The target index 2 + 12 * 1 = 14 is stored as 15, and the writer must undo both steps to give
  // "to": [2, 1].
  p.SetTeleport(0, 0, 2 + 12 * 1 + 1);
  p.tip = "Stones fall too";
  // Layers that equal the default are left out, and the chip layer is cut to the 3 x 2 board. Both
  // sides are compared as JSON values, so the order of keys does not matter.
  EXPECT_EQ(LevelToJson(p), json::parse(R"({
    "width": 3, "height": 2, "moveCount": 12, "tip": "Stones fall too",
    "layers": {"chip": ["...", ".S."]},
    "teleports": [{"from": [0, 0], "to": [2, 1]}]
  })"));
}

TEST(LevelFile, RoundTripKeepsEveryCell) {
  LevelProfile full = Parsed(fullLevel);
  json written = LevelToJson(full);
  LevelProfile back = Parsed(written.dump());
  ExpectSameLevel(back, full);
  // Writing the level read back must give the same JSON, so repeated saves do not drift.
  EXPECT_EQ(LevelToJson(back), written);

  // Built by hand: generators moved inside the board; the defaults outside it are kept.
  LevelProfile edited;
  // At 12 x 12 the board covers the whole grid, so row 11 and column 11 are written as well.
  edited.width = 12;
  edited.height = 12;
  // Clearing one default generator makes the layer differ, and a written layer replaces the
  // defaults completely. The writer therefore has to list the eleven generators still on row 0
  // along with the new one at (4, 5).
  edited.SetGenerator(4, 0, false);
  edited.SetGenerator(4, 5, true);
  edited.SetBlock(11, 11, 6);
  edited.SetGravity(0, 11, 3);
  edited.SetTargetCount(2, 15);
  edited.buttonPortion = 0.3f;
  ExpectSameLevel(Parsed(LevelToJson(edited).dump()), edited);
  // 0.3f widened to a double is about 0.3000000119. The writer must put out the short decimal 0.3,
  // which still reads back as the same float.
  EXPECT_EQ(LevelToJson(edited)["buttonPortion"], json(0.3));
}

TEST(LevelFile, CodeWithoutCharacterIsLoggedAndWrittenAsTheDefault) {
  LogCapture log;
  LevelProfile p;
  // The chip layer has characters for -1, 0, 1 to 6 and 9, so 7 can be set in memory but not
  // written.
  p.SetChip(2, 1, 7);
  json written = LevelToJson(p);
  // Cell (2, 1) is in row 1, and the row has nine characters because the default width is 9. The
  // code is replaced by '.', so the row keeps its length and stays readable.
  EXPECT_EQ(written["layers"]["chip"][1], ".........");
  std::vector<std::string> lines = log.Take();
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_PRED2(Contains, lines[0], "layers.chip[1][2]: code 7 has no character");
}

namespace {

// Gives each test an empty folder of its own, named after the test, so tests running at the same
// time do not see each other's files.
class LevelFolder : public testing::Test {
 protected:
  void SetUp() override {
    dir = std::filesystem::temp_directory_path() /
          ("chipfall_levels_" + std::string(testing::UnitTest::GetInstance()->current_test_info()->name()));
    // Clears what an interrupted earlier run may have left, since a stray file would change the
    // levels and messages found.
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
  }
  void TearDown() override { std::filesystem::remove_all(dir); }
  // The stream is a temporary, so it is closed and flushed at the end of the statement, before the
  // folder is read.
  void Write(const std::string& name, const std::string& text) { std::ofstream(dir / name) << text; }
  std::filesystem::path dir;
};

}  // namespace

TEST_F(LevelFolder, BadFileDoesNotTakeTheOthersDown) {
  Write("001.json", R"({"width": 5})");
  Write("002.json", R"({"width": 20})");
  Write("003.json", R"({"width": )");
  Write("004.json", R"({"moveCount": 7})");
  Write("005.json", R"({"chipCount": 2})");  // reads well but can never end
  Write("007.json", R"({"moveCount": 9})");
  Write("notes.txt", "not a level");
  LevelLoadResult result = LoadLevelFolder(dir.string());

  // ASSERT guards the indexed reads below. Levels 1, 4 and 7 remain, each numbered by its file
  // name and not by its place in the list.
  ASSERT_EQ(result.levels.size(), 3u);
  EXPECT_EQ(result.levels[0].level, 1);
  EXPECT_EQ(result.levels[0].width, 5);
  EXPECT_EQ(result.levels[1].level, 4);
  EXPECT_EQ(result.levels[1].moveCount, 7);
  EXPECT_EQ(result.levels[2].level, 7);
  EXPECT_EQ(result.levels[2].moveCount, 9);
  // Three bad files and one gap make four messages. The text file draws none, and numbers 2, 3 and
  // 5 are not called missing because their files exist.
  ASSERT_EQ(result.errors.size(), 4u);
  EXPECT_EQ(result.errors[0], "002.json: width: must be between 1 and 12, found 20");
  EXPECT_PRED2(Contains, result.errors[1], "003.json: not valid JSON: parse error at line 1");
  // A chipCount of 2 is within the 1 to 6 that parsing allows, so this message comes from a
  // further check made when a folder is loaded.
  EXPECT_PRED2(Contains, result.errors[2], "005.json: chipCount: must be at least 3");
  EXPECT_EQ(result.errors[3], dir.string() + ": level 6 has no file; the levels after keep their numbers");
}

TEST_F(LevelFolder, StrayAndRepeatedNamesAreSkippedAndTheRestKeepTheirNumbers) {
  // The long number does not fit in 64 bits, so it must be refused without overflowing. "7.json"
  // and "007.json" both mean level 7, and neither is preferred.
  for (const char* name : {"000.json", "001.json", "level2.json", "003.json", "-4.json", "7.json", "007.json", "1000.json",
                           "99999999999999999999.json", "008.json"})
    Write(name, "{}");
  LevelLoadResult result = LoadLevelFolder(dir.string());
  std::vector<int> numbers;
  for (const LevelProfile& level : result.levels) numbers.push_back(level.level);
  EXPECT_EQ(numbers, (std::vector<int>{1, 3, 8}));
  const std::string rule = ": not a level file name, skipped: a level file is named by its number, 1 to 999, such as "
                           "007.json for level 7";
  // A directory lists its files in no set order, so the loader must sort for this comparison to
  // hold. Stray names come first in character order ('-', digits, letters), then gaps and repeated
  // numbers by level. Level 7 ends the gap 4 to 6 because it has files, even though they are
  // skipped.
  EXPECT_EQ(result.errors, (std::vector<std::string>{
                               "-4.json" + rule,
                               "000.json" + rule,
                               "1000.json" + rule,
                               "99999999999999999999.json" + rule,
                               "level2.json" + rule,
                               dir.string() + ": level 2 has no file; the levels after keep their numbers",
                               dir.string() + ": levels 4 to 6 have no file; the levels after keep their numbers",
                               "007.json, 7.json: all give level 7; all skipped, keep one",
                           }));
}

TEST_F(LevelFolder, MissingFolderIsReported) {
  // The fixture creates its folder but not this one inside it. The failure must come back as a
  // message, not as an exception.
  LevelLoadResult result = LoadLevelFolder((dir / "absent").string());
  EXPECT_TRUE(result.levels.empty());
  ASSERT_EQ(result.errors.size(), 1u);
  EXPECT_PRED2(Contains, result.errors[0], "cannot read the level folder");
}

#ifdef CHIPFALL_CONTENT_DIR
TEST(ShippedLevels, LoadWithoutErrors) {
  // The macro must be a quoted string, as it is joined to "/levels" at compile time.
  LevelLoadResult result = LoadLevelFolder(CHIPFALL_CONTENT_DIR "/levels");
  EXPECT_EQ(result.errors, std::vector<std::string>{});
  // Shipped levels must be numbered from 1 without a gap, so the level at index i has number i +
  // 1.
  for (size_t i = 0; i < result.levels.size(); i++) EXPECT_EQ(result.levels[i].level, static_cast<int>(i + 1));
}
#endif
