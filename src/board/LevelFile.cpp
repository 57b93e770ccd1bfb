// Reading and checking level files. Every problem of a file is reported, never only the first, and a file with
// any problem yields no level.
#include "board/LevelFile.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <climits>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <sstream>

#include <nlohmann/json.hpp>

#include "board/LevelFileCheck.h"
#include "board/LevelFileReport.h"
#include "board/LevelFormat.h"

namespace {

using nlohmann::json;
// Besides bounding the grids, this is the row stride of every teleport index below, where cell (x,
// y) becomes x + maxSize * y whatever the board's own width is.
constexpr int maxSize = LevelProfile::maxSize;

using IntField = LevelFormat::IntField;
using Layer = LevelFormat::Layer;
using LayerChar = LevelFormat::LayerChar;

std::string Cell(int x, int y) { return "(" + std::to_string(x) + ", " + std::to_string(y) + ")"; }

// A short rendering of a value for "found ..." in messages.
std::string Found(const json& value) {
  // The replace handler swaps invalid UTF-8 for a substitute character; the default handler would
  // throw here, so a badly encoded value would end the check instead of being reported.
  return "found " + Excerpt(value.dump(-1, ' ', false, json::error_handler_t::replace));
}

// Levenshtein distance kept in a single row: before pass i, row[j] is the cost of turning the
// first i - 1 letters of a into the first j of b. Case is ignored byte by byte. "Tipp" against
// "tip" gives 1, for the one surplus letter.
int EditDistance(std::string_view a, std::string_view b) {
  std::vector<int> row(b.size() + 1);
  for (size_t j = 0; j <= b.size(); j++) row[j] = static_cast<int>(j);
  for (size_t i = 1; i <= a.size(); i++) {
    // The entry up and to the left, saved because row[j - 1] already holds this pass's value by
    // the time row[j] is computed.
    int diagonal = row[0];
    row[0] = static_cast<int>(i);
    for (size_t j = 1; j <= b.size(); j++) {
      int up = row[j];
      bool same = std::tolower(static_cast<unsigned char>(a[i - 1])) == std::tolower(static_cast<unsigned char>(b[j - 1]));
      // The cheapest of dropping a letter of a, inserting one of b, or pairing the two, which is
      // free when they match.
      row[j] = std::min({row[j] + 1, row[j - 1] + 1, diagonal + (same ? 0 : 1)});
      diagonal = up;
    }
  }
  return row[b.size()];
}

// " (did you mean 'x'?)" for a near miss (case ignored, at most two letters off), else "".
std::string Suggest(std::string_view name, const std::vector<std::string>& known) {
  // The first name in list order within the limit wins, even if a later one is closer, so the
  // order of the known names decides ties.
  for (const std::string& candidate : known)
    if (EditDistance(name, candidate) <= 2) return " (did you mean '" + candidate + "'?)";
  return "";
}

std::string JoinNames(const std::vector<std::string>& names) {
  std::string text;
  for (const std::string& name : names) text += (text.empty() ? "" : ", ") + name;
  return text;
}

using Report = LevelFileReport;

// Gives the number, or reports exactly one problem and gives nothing, in which case callers leave
// the field at its default. A number written as 2.0 is a floating-point value to the JSON library
// and is refused.
std::optional<int> ReadInt(const json& value, const std::string& field, int min, int max, Report& report) {
  if (!value.is_number_integer()) {
    report.Add(field, "must be an integer, " + Found(value));
    return std::nullopt;
  }
  // Values above INT64_MAX are capped before the cast, since they would otherwise turn negative.
  // 18446744073709551615 thus ends up in the 32-bit message rather than being called negative.
  int64_t n = value.is_number_unsigned() ? static_cast<int64_t>(std::min<uint64_t>(value.get<uint64_t>(), INT64_MAX))
                                         : value.get<int64_t>();
  if (n >= min && n <= max) return static_cast<int>(n);
  // The most specific message wins. With a range of 0 to INT_MAX, -5 is told it must not be
  // negative instead of being shown a ten-digit upper limit.
  if (n < INT_MIN || n > INT_MAX)
    report.Add(field, "must fit in a 32-bit integer, " + Found(value));
  else if (n < 0 && min == 0 && max == INT_MAX)
    report.Add(field, "must not be negative, " + Found(value));
  else
    report.Add(field, "must be between " + std::to_string(min) + " and " + std::to_string(max) + ", " + Found(value));
  return std::nullopt;
}

// Builds the accepted names by calling name on 0 to count - 1, so the enum's values must run from
// 0 without gaps and count must grow with the enum. The match is exact: a name that differs only
// in case is refused, though the hint ignores case. On failure, out keeps its value.
template <class Enum>
void ReadEnum(const json& value, const std::string& field, std::string_view (*name)(Enum), int count, Enum& out,
              Report& report) {
  std::vector<std::string> names;
  for (int i = 0; i < count; i++) names.emplace_back(name(static_cast<Enum>(i)));
  if (value.is_string())
    for (int i = 0; i < count; i++)
      if (value.get<std::string>() == names[i]) {
        out = static_cast<Enum>(i);
        return;
      }
  std::string hint = value.is_string() ? Suggest(value.get<std::string>(), names) : "";
  report.Add(field, "must be one of " + JoinNames(names) + ", " + Found(value) + hint);
}

void ReadTargetCounts(const json& value, LevelProfile& level, Report& report) {
  const std::string field = "countOfEachTargetCount";
  // The size is settled before any indexing, because reading past the end of a const JSON array is
  // undefined.
  if (!value.is_array() || value.size() != 6) {
    report.Add(field, "must be a list of six integers, one per colour, " + Found(value));
    return;
  }
  for (int i = 0; i < 6; i++)
    if (auto n = ReadInt(value[i], field + "[" + std::to_string(i) + "]", 0, INT_MAX, report))
      level.SetTargetCount(i, *n);
}

// Row 0 of the list is authoring row 0, the top of the board. Each character is looked up in the
// layer's own table and its code written to the cell. Problems don't stop the reading, so one run
// lists every bad row and character.
void ReadLayer(const Layer& layer, const json& rows, bool sizeKnown, LevelProfile& level, Report& report) {
  const std::string field = std::string("layers.") + layer.name;
  if (!rows.is_array()) {
    report.Add(field, "must be a list of rows (strings, the first one is the top row), " + Found(rows));
    return;
  }
  // Only reported: the rows are still read, and the bounds test before the write keeps surplus
  // ones out of the level.
  if (sizeKnown && static_cast<int>(rows.size()) != level.height)
    report.Add(field, "has " + std::to_string(rows.size()) + " rows, expected " + std::to_string(level.height) +
                          " (the level's height)");
  std::string expected;
  for (const LayerChar& lc : layer.chars) expected += std::string(expected.empty() ? "" : " ") + lc.c;
  // Such a layer is zeroed over the whole maxSize grid first, so cells the rows don't reach hold 0
  // and not the profile's default. This happens only for a layer the file contains; an absent one
  // keeps its defaults everywhere.
  if (layer.clearsOutside)
    for (int y = 0; y < maxSize; y++)
      for (int x = 0; x < maxSize; x++) layer.write(level, x, y, 0);

  for (int y = 0; y < static_cast<int>(rows.size()); y++) {
    const std::string rowField = field + "[" + std::to_string(y) + "]";
    if (!rows[y].is_string()) {
      report.Add(rowField, "must be a string, " + Found(rows[y]));
      continue;
    }
    // Split into characters, not bytes, so that the width check and the column in a message agree
    // with what an editor shows.
    std::vector<std::string> chars = Utf8Characters(rows[y].get<std::string>());
    if (sizeKnown && static_cast<int>(chars.size()) != level.width)
      report.Add(rowField, "has " + std::to_string(chars.size()) + " characters, expected " +
                               std::to_string(level.width) + " (the level's width)");
    for (int x = 0; x < static_cast<int>(chars.size()); x++) {
      // Table entries are single chars, so a character of several bytes can't match and is
      // reported as unknown.
      auto known = std::find_if(layer.chars.begin(), layer.chars.end(),
                                [&](const LayerChar& lc) { return chars[x] == std::string(1, lc.c); });
      if (known == layer.chars.end()) {
        report.Add(rowField + "[" + std::to_string(x) + "]",
                   "unknown character '" + PrintableText(chars[x]) + "' (expected one of " + expected +
                       (layer.meaning ? std::string("; ") + layer.meaning : std::string()) + ")");
        continue;
      }
      // Writes only inside a board of known size. With width 7 and a row of 9 characters, columns
      // 7 and 8 are checked for unknown characters but never stored.
      if (sizeKnown && x < level.width && y < level.height) layer.write(level, x, y, known->code);
    }
  }
}

void ReadLayers(const json& value, bool sizeKnown, LevelProfile& level, Report& report) {
  std::vector<std::string> names;
  for (const Layer& layer : LevelFormat::Layers()) names.emplace_back(layer.name);
  if (!value.is_object()) {
    report.Add("layers", "must be an object of layers (" + JoinNames(names) + "), " + Found(value));
    return;
  }
  // Unknown names are reported from the file's side; the loop after it goes through the format's
  // table, so layers are applied in table order whatever their order in the file.
  for (const auto& [name, rows] : value.items())
    if (std::find(names.begin(), names.end(), name) == names.end())
      report.Add("layers." + Excerpt(name), "unknown layer (layers are " + JoinNames(names) + ")" + Suggest(name, names));
  for (const Layer& layer : LevelFormat::Layers())
    if (value.contains(layer.name)) ReadLayer(layer, value[layer.name], sizeKnown, level, report);
}

// One end of a teleport: an authoring cell on a slot of the board.
std::optional<std::pair<int, int>> ReadTeleportCell(const json& entry, const std::string& field, const char* key,
                                                    int width, int height, const LevelProfile& level,
                                                    Report& report) {
  // Tested first because indexing a const JSON object with an absent key is undefined.
  if (!entry.contains(key)) {
    report.Add(field, std::string("missing \"") + key + "\"");
    return std::nullopt;
  }
  const json& cell = entry[key];
  const std::string cellField = field + "." + key;
  if (!cell.is_array() || cell.size() != 2 || !cell[0].is_number_integer() || !cell[1].is_number_integer()) {
    report.Add(cellField, "must be [x, y] with two integers, " + Found(cell));
    return std::nullopt;
  }
  // Compared in 64 bits: narrowed to int first, 4294967296 would typically become 0 and pass as a
  // valid column.
  int64_t x = cell[0].get<int64_t>(), y = cell[1].get<int64_t>();
  if (x < 0 || y < 0 || x >= width || y >= height) {
    report.Add(cellField, "cell (" + std::to_string(x) + ", " + std::to_string(y) + ") is outside the " +
                              std::to_string(width) + " x " + std::to_string(height) + " board");
    return std::nullopt;
  }
  // Asks the level as read so far, so the layers must have been applied before the teleports. The
  // bounds test above has to come first, as it keeps the cell inside the grid.
  if (!level.GetSlot(static_cast<int>(x), static_cast<int>(y))) {
    report.Add(cellField, "cell " + Cell(static_cast<int>(x), static_cast<int>(y)) + " is not a slot");
    return std::nullopt;
  }
  return std::pair<int, int>(static_cast<int>(x), static_cast<int>(y));
}

// Each cell can start at most one teleport, while several may lead to the same target. Entries are
// independent: a faulty one is reported and skipped, and does not claim its starting cell.
void ReadTeleports(const json& value, bool sizeKnown, LevelProfile& level, Report& report) {
  if (!value.is_array()) {
    report.Add("teleports", "must be a list of {\"from\": [x, y], \"to\": [x, y]}, " + Found(value));
    return;
  }
  // With an unsound size the largest grid stands in, so that the cells can still be checked for
  // shape and for lying on a slot.
  int width = sizeKnown ? level.width : maxSize, height = sizeKnown ? level.height : maxSize;
  // For each cell index, the list position of the teleport that starts there, or -1. The position
  // is kept, not a flag, so a duplicate's message can name the earlier entry.
  std::vector<int> setBy(LevelProfile::cellCount, -1);
  for (int i = 0; i < static_cast<int>(value.size()); i++) {
    const json& entry = value[i];
    const std::string field = "teleports[" + std::to_string(i) + "]";
    if (!entry.is_object()) {
      report.Add(field, "must be {\"from\": [x, y], \"to\": [x, y]}, " + Found(entry));
      continue;
    }
    for (const auto& [key, unused] : entry.items())
      if (key != "from" && key != "to")
        report.Add(field + "." + Excerpt(key), "unknown key (a teleport has \"from\" and \"to\")");
    // Both ends are read before either is tested, so mistakes in both show up in one run.
    auto from = ReadTeleportCell(entry, field, "from", width, height, level, report);
    auto to = ReadTeleportCell(entry, field, "to", width, height, level, report);
    if (!from || !to) continue;
    int index = from->first + maxSize * from->second;
    if (setBy[index] >= 0) {
      report.Add(field + ".from", "cell " + Cell(from->first, from->second) + " already has a teleport (teleports[" +
                                      std::to_string(setBy[index]) + "])");
      continue;
    }
    setBy[index] = i;
    // The target is stored as its cell index plus 1, leaving 0 to mean no teleport; the board
    // builder sets a target only for values above 0. A target of (2, 3) is stored as 2 + 3 *
    // maxSize + 1.
    level.SetTeleport(from->first, from->second, to->first + maxSize * to->second + 1);
  }
}

// One line of text for the player: no line breaks or other control characters, at most tipMaxLength characters
// (counted as the player sees them, not in bytes).
void ReadTip(const json& value, LevelProfile& level, Report& report) {
  const std::string limit = std::to_string(LevelProfile::tipMaxLength);
  if (!value.is_string()) {
    report.Add("tip", "must be one line of text of at most " + limit + " characters, " + Found(value));
    return;
  }
  const std::string& text = value.get_ref<const std::string&>();
  std::vector<std::string> chars = Utf8Characters(text);
  // Looks at one-byte characters only, where the ASCII control codes are. The message counts from
  // 1, so a line break right at the start is character 1.
  for (size_t i = 0; i < chars.size(); i++)
    if (chars[i].size() == 1 && (static_cast<unsigned char>(chars[i][0]) < 0x20 || chars[i][0] == 0x7F)) {
      report.Add("tip", "must be one line: character " + std::to_string(i + 1) +
                            " is a line break or another control character");
      return;
    }
  if (static_cast<int>(chars.size()) > LevelProfile::tipMaxLength) {
    report.Add("tip", "has " + std::to_string(chars.size()) + " characters, at most " + limit + " fit on the screen");
    return;
  }
  level.tip = text;
}

// A sugar-drop level whose board has no exit can never be won; the default exits (authoring row 11) lie
// below every board shorter than 12 rows, which is easy to miss.
void CheckSugarDropExits(const json& file, LevelProfile& level, Report& report) {
  // Needs the final target, count, size, slots and exits, which is why ParseLevel calls it last. A
  // level that asks for no sugar drops needs no exit.
  if (level.target != FieldTarget::SugarDrop || level.targetSugarDropsCount == 0) return;
  // Only an exit that is on the board and on a slot counts, matching GenerateSlots, which passes
  // over cells without a slot before it marks exits.
  for (int y = 0; y < level.height; y++)
    for (int x = 0; x < level.width; x++)
      if (level.GetSlot(x, y) && level.GetSugarDrop(x, y)) return;
  bool layerGiven = file.contains("layers") && file["layers"].is_object() && file["layers"].contains("sugarDrop");
  report.Add("target", std::string("SugarDrop needs at least one sugar-drop exit on a slot of the board; ") +
                           (layerGiven ? "the sugarDrop layer marks none"
                                       : "the default exits lie on authoring row 11, below this board, so add a "
                                         "sugarDrop layer"));
}

}  // namespace

// Works on a local level and copies it to out only when nothing was reported, so out is untouched
// on failure. Messages are appended to errors. Keys the file leaves out keep the profile's
// defaults.
bool ParseLevel(const json& file, const std::string& fileName, LevelProfile& out, std::vector<std::string>& errors) {
  Report report(fileName, errors);
  if (!file.is_object()) {
    report.Add("", "a level file must hold one JSON object, " + Found(file));
    return false;
  }
  const std::vector<std::string>& keys = LevelFormat::Keys();
  for (const auto& [key, unused] : file.items())
    if (std::find(keys.begin(), keys.end(), key) == keys.end())
      report.Add(Excerpt(key), "unknown key" + Suggest(key, keys));

  LevelProfile level;
  // Grids are checked against the board's size only when that size is sound.
  bool sizeKnown = true;
  for (const IntField& f : LevelFormat::IntFields()) {
    if (!file.contains(f.name)) continue;
    if (auto n = ReadInt(file[f.name], f.name, f.min, f.max, report))
      level.*f.member = *n;
    else if (f.member == &LevelProfile::width || f.member == &LevelProfile::height)
      sizeKnown = false;
  }
  if (file.contains("buttonPortion")) {
    const json& value = file["buttonPortion"];
    // Written as a negated range so that a NaN, which fails every comparison, is reported too.
    // Whole numbers 0 and 1 are accepted.
    if (!value.is_number() || !(value.get<double>() >= 0.0 && value.get<double>() <= 1.0))
      report.Add("buttonPortion", "must be a number between 0 and 1, " + Found(value));
    else
      level.buttonPortion = static_cast<float>(value.get<double>());
  }
  if (file.contains("target")) ReadEnum(file["target"], "target", &FieldTargetName, 5, level.target, report);
  if (file.contains("limitation"))
    ReadEnum(file["limitation"], "limitation", &LimitationName, 2, level.limitation, report);
  if (file.contains("countOfEachTargetCount")) ReadTargetCounts(file["countOfEachTargetCount"], level, report);
  if (file.contains("tip")) ReadTip(file["tip"], level, report);
  // The order matters from here: layers need the size read above, teleports need the slots the
  // layers set, and the exit check needs all of them.
  if (file.contains("layers")) ReadLayers(file["layers"], sizeKnown, level, report);
  if (file.contains("teleports")) ReadTeleports(file["teleports"], sizeKnown, level, report);
  if (sizeKnown) CheckSugarDropExits(file, level, report);

  if (report.count > 0) return false;
  out = level;
  return true;
}

bool ParseLevelText(std::string_view text, const std::string& fileName, LevelProfile& out,
                    std::vector<std::string>& errors) {
  json file;
  // Text that isn't JSON stops at the first call, so ParseLevel never sees a half-read document.
  return ReadJsonText(text, fileName, file, errors) && ParseLevel(file, fileName, out, errors);
}

// Lists the files, groups them by number, then parses them in ascending order. One bad file costs
// only its own level: the result can hold both levels and errors. A failure while listing the
// folder, however, returns no levels at all.
LevelLoadResult LoadLevelFolder(const std::string& dir) {
  namespace fs = std::filesystem;
  LevelLoadResult result;
  std::error_code error;
  std::vector<fs::path> files;
  // The error_code forms report a missing or unreadable folder through error instead of throwing.
  // The extension is compared exactly, so a name ending in .JSON is passed over without a message.
  for (fs::directory_iterator it(dir, error), end; !error && it != end; it.increment(error))
    if (it->path().extension() == ".json" && it->is_regular_file(error)) files.push_back(it->path());
  if (error) {
    result.errors.push_back(dir + ": cannot read the level folder: " + error.message());
    return result;
  }
  // Directory order is unspecified; sorting keeps the messages the same from run to run.
  std::sort(files.begin(), files.end(),
            [](const fs::path& a, const fs::path& b) { return a.filename().string() < b.filename().string(); });

  // Every number a file gives, with its files: a number two files give is nobody's, as neither is surely meant.
  std::map<int, std::vector<fs::path>> byNumber;
  for (const fs::path& path : files) {
    const std::string name = path.filename().string(), stem = path.stem().string();
    // Checked by hand because from_chars would accept a leading minus and stop quietly at the
    // first non-digit, reading "7b" as 7.
    bool digits = !stem.empty() && std::all_of(stem.begin(), stem.end(), [](char c) { return c >= '0' && c <= '9'; });
    int number = 0;
    if (digits) std::from_chars(stem.data(), stem.data() + stem.size(), number);  // too long: stays 0
    if (!digits || number < 1 || number > maxLevelNumber) {
      result.errors.push_back(name + ": not a level file name, skipped: a level file is named by its number, 1 to " +
                              std::to_string(maxLevelNumber) + ", such as 007.json for level 7");
      continue;
    }
    // Leading zeros vanish in the conversion, so 007.json and 7.json meet under number 7.
    byNumber[number].push_back(path);
  }

  // The lowest number not yet accounted for. With files 1, 2 and 5 it is 3 when 5 comes up, and
  // levels 3 to 4 are reported as having no file.
  int expected = 1;
  for (const auto& [number, paths] : byNumber) {
    if (number > expected)
      result.errors.push_back(dir + ": " +
                              (number - 1 > expected ? "levels " + std::to_string(expected) + " to " + std::to_string(number - 1) + " have"
                                                     : "level " + std::to_string(expected) + " has") +
                              " no file; the levels after keep their numbers");
    // Moved on before the file is judged, so a duplicated or faulty level is not also reported as
    // a gap.
    expected = number + 1;
    if (paths.size() > 1) {
      std::string names;
      for (const fs::path& path : paths) names += (names.empty() ? "" : ", ") + path.filename().string();
      result.errors.push_back(names + ": all give level " + std::to_string(number) + "; all skipped, keep one");
      continue;
    }
    const std::string name = paths[0].filename().string();
    std::ifstream in(paths[0], std::ios::binary);
    std::stringstream text;
    // An empty file sets the fail state on text, not on in, so it passes the next test and goes to
    // the JSON reader as empty text.
    if (in) text << in.rdbuf();
    if (!in || in.bad()) {
      result.errors.push_back(name + ": cannot be read");
      continue;
    }
    LevelProfile level;
    // The check that the level can end runs only on a level that parsed without problems.
    if (!ParseLevelText(text.str(), name, level, result.errors) || !CheckLevelCanEnd(level, name, result.errors))
      continue;
    // The number comes from the file's name and replaces whatever the parsed level holds.
    level.level = number;
    result.levels.push_back(level);
  }
  return result;
}
