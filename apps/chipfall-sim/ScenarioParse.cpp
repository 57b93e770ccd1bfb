// Reading scenario files: every key and action is checked before anything is played.
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>

#include "Scenario.h"
#include "SimSession.h"
#include "board/LevelFile.h"

namespace {
using json = nlohmann::json;

// What {"do":"call"} may name.
const std::set<std::string>& CallNames() {
  // A name missing here is refused while the file is read, before anything is played.
  static const std::set<std::string> names = {"AddExtraMoves", "AddExtraTime", "Continue",      "RestartLevel",
                                              "PlayNextLevel", "Quit",         "StarLevelButton"};
  return names;
}

// Each action's keys besides "do"; a value of true means the key is required.
const std::map<std::string, std::map<std::string, bool>>& ActionKeys() {
  // This table decides which keys an action accepts. A key added here also needs a case in
  // ValueProblem, which otherwise takes it for a number of 0 or more, and an entry in NumberRanges
  // if it has an upper limit. "atFrame" is not listed because CheckAction accepts it for every
  // action.
  static const std::map<std::string, std::map<std::string, bool>> keys = {
      {"start", {}},
      {"idle", {{"timeout", false}}},
      {"frames", {{"n", true}}},
      {"seconds", {{"t", true}}},
      {"snapshot", {{"label", false}}},
      {"call", {{"name", true}}},
      {"loadLevel", {{"n", true}}},
      {"advanceClock", {{"seconds", true}}},
      {"swap", {{"x", true}, {"y", true}, {"side", true}}},
      {"drag", {{"cell", true}, {"by", true}, {"touch", false}}},
  };
  return keys;
}

// With `whole` set, 2.0 is refused as well, because the JSON library stores it as a floating-point
// number and not as an integer.
bool IsPair(const json& j, bool whole) {
  return j.is_array() && j.size() == 2 && (whole ? j[0].is_number_integer() && j[1].is_number_integer()
                                                 : j[0].is_number() && j[1].is_number());
}

// What a value must be, or empty when `value` fits `key`.
std::string ValueProblem(const std::string& key, const json& value) {
  if (key == "label" || key == "name") return value.is_string() ? "" : "a text";
  // SideFromName is taken to answer Side::Null for a name it does not know, which makes that the
  // test for a bad side.
  if (key == "side")
    return value.is_string() && SideFromName(value.get<std::string>()) != Side::Null ? "" : "a side name (\"Right\", \"Top\", ...)";
  if (key == "touch") return value.is_boolean() ? "" : "true or false";
  if (key == "cell") return IsPair(value, true) ? "" : "[x, y] in whole cells";
  if (key == "by") return IsPair(value, false) ? "" : "[dx, dy] in pixels";
  // Only these keys are held to whole numbers at this point. An "n" of 2.5 passes here and is
  // refused by RangeProblem, whose entries for "n" ask for a whole number.
  bool whole = key == "x" || key == "y" || key == "atFrame";
  // The type is tested first because get<double> throws on a value that is not a number.
  bool ok = (whole ? value.is_number_integer() : value.is_number()) && value.get<double>() >= 0;
  return ok ? "" : whole ? "a whole number of 0 or more" : "a number of 0 or more";
}

// The range the runner can turn a number into: frames and seconds it can count, cells of the 12 x 12 grid.
struct NumberRange {
  // Both ends belong to the range. `unit` is only used to finish the error message.
  double min, max;
  bool whole;
  const char* unit;
};

constexpr double kMostFrames = 10'000'000;  // about 46 hours at 60 frames a second
constexpr double kMostSeconds = 100'000;
constexpr double kMostPixels = 100'000;

// By action and key; "" stands for every action.
const std::map<std::pair<std::string, std::string>, NumberRange>& NumberRanges() {
  // "drag" has pairs under "cell" and "by"; their one range applies to each of the two numbers.
  // "by" is the only entry that allows negative values, as a drag can go either way.
  static const std::map<std::pair<std::string, std::string>, NumberRange> ranges = {
      {{"", "atFrame"}, {0, kMostFrames, true, "frames"}},
      {{"frames", "n"}, {0, kMostFrames, true, "frames"}},
      {{"seconds", "t"}, {0, kMostSeconds, false, "seconds"}},
      {{"idle", "timeout"}, {0, kMostSeconds, false, "seconds"}},
      {{"advanceClock", "seconds"}, {0, 1e9, false, "seconds"}},
      {{"loadLevel", "n"}, {0, maxLevelNumber, true, "(a level number)"}},
      {{"swap", "x"}, {0, LevelProfile::maxSize - 1, true, "(a column of the board)"}},
      {{"swap", "y"}, {0, LevelProfile::maxSize - 1, true, "(a row of the board)"}},
      {{"drag", "cell"}, {0, LevelProfile::maxSize - 1, true, "(a cell of the board)"}},
      {{"drag", "by"}, {-kMostPixels, kMostPixels, false, "pixels"}},
  };
  return ranges;
}

std::string Number(double value) {
  std::ostringstream text;
  // With the stream's usual six digits the frame limit would read 1e+07; fifteen digits print it
  // as 10000000.
  text.precision(15);
  text << value;
  return text.str();
}

// What is wrong with a number of the action, or empty when it lies in its range (a pair: both of its numbers).
std::string RangeProblem(const std::string& kind, const std::string& key, const json& value) {
  // The action's own entry is looked up first, then the one shared by all actions. A key with
  // neither, such as "label" or "side", has no range and passes.
  auto found = NumberRanges().find({kind, key});
  if (found == NumberRanges().end()) found = NumberRanges().find({"", key});
  if (found == NumberRanges().end()) return "";
  const NumberRange& r = found->second;
  // A single number is wrapped in a list so that one loop serves both numbers and pairs. A drag
  // "by" of [0, 200000] fails on its second number: "must be a number from -100000 to 100000
  // pixels, found 200000".
  for (const json& n : value.is_array() ? value : json::array({value})) {
    bool fits = n.is_number() && (!r.whole || n.is_number_integer()) && n.get<double>() >= r.min && n.get<double>() <= r.max;
    if (!fits)
      return std::string("must be ") + (r.whole ? "a whole number" : "a number") + " from " + Number(r.min) + " to " +
             Number(r.max) + " " + r.unit + ", found " + n.dump();
  }
  return "";
}

bool ParseTime(const std::string& text, DateTime& out) {
  int y, mo, d, h, mi, se;
  // This catches text after the seconds. "2030-01-02 03:04:05Z" fills seven fields instead of six
  // and is refused, so a zone suffix is not silently dropped.
  char extra;
  if (std::sscanf(text.c_str(), "%4d-%2d-%2d %2d:%2d:%2d%c", &y, &mo, &d, &h, &mi, &se, &extra) != 6 &&
      std::sscanf(text.c_str(), "%4d-%2d-%2dT%2d:%2d:%2d%c", &y, &mo, &d, &h, &mi, &se, &extra) != 6)
    return false;
  if (y < 1 || y > 9999 || mo < 1 || mo > 12 || d < 1 || d > 31 || h > 23 || mi > 59 || se > 59) return false;
  // The time is still local here; ParseScenario applies the offset and marks the result as UTC.
  out = DateTime(y, mo, d, h, mi, se, DateTimeKind::Unspecified);
  return true;
}

// Stops at the first problem and names its place, such as "actions[2].n", counting from 0. The
// error has no file name yet; ParseScenario puts it in front.
bool CheckAction(const json& a, size_t index, std::string& error) {
  std::string where = "actions[" + std::to_string(index) + "]";
  if (!a.is_object() || !a.contains("do") || !a["do"].is_string()) {
    error = where + ": an action is an object with a \"do\" name";
    return false;
  }
  std::string kind = a["do"];
  auto known = ActionKeys().find(kind);
  if (known == ActionKeys().end()) {
    error = where + ": unknown action \"" + kind + "\"";
    return false;
  }
  for (auto& [key, value] : a.items()) {
    if (key == "do") continue;
    if (!known->second.count(key) && key != "atFrame") {
      error = where + ": unknown key \"" + key + "\" for \"" + kind + "\"";
      return false;
    }
    // The type check must come before the range and name checks. It guarantees that "name" is a
    // string by the time the call name is read with get<std::string>, which would throw on
    // anything else.
    if (std::string problem = ValueProblem(key, value); !problem.empty()) {
      error = where + "." + key + ": must be " + problem;
      return false;
    }
    if (std::string problem = RangeProblem(kind, key, value); !problem.empty()) {
      error = where + "." + key + ": " + problem;
      return false;
    }
    if (key == "name" && !CallNames().count(value.get<std::string>())) {
      error = where + ".name: unknown call \"" + value.get<std::string>() + "\"";
      return false;
    }
  }
  // Missing keys are looked for last, so a misspelt required key is reported as unknown, under the
  // name the author typed, and not as missing.
  for (auto& [key, required] : known->second)
    if (required && !a.contains(key)) {
      error = where + ": \"" + kind + "\" needs \"" + key + "\"";
      return false;
    }
  return true;
}

// Binary mode hands the bytes to the parser unchanged. On failure `text` keeps its old content.
bool ReadFile(const std::string& path, std::string& text) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  std::stringstream s;
  s << in.rdbuf();
  text = s.str();
  return true;
}
}  // namespace

// Fills `out` as it goes, so after a false result it may be partly filled and should be dropped.
// Keys absent from the file leave their fields untouched, which means the defaults hold only if
// the caller passes a new Scenario.
bool ParseScenario(const std::string& text, const std::string& fileName, Scenario& out, std::string& error) {
  // Puts the file name before a message and returns false, so a check can end with one return.
  // Errors from reading JSON or levels do not pass through here and are joined as they came, one
  // per line.
  auto fail = [&](const std::string& what) {
    error = fileName + ": " + what;
    return false;
  };
  json doc;
  std::vector<std::string> readErrors;
  if (!ReadJsonText(text, fileName, doc, readErrors)) {
    error.clear();
    for (auto& e : readErrors) error += (error.empty() ? "" : "\n") + e;
    return false;
  }
  if (!doc.is_object()) return fail("a scenario is a JSON object");

  static const std::set<std::string> known = {"seed", "level", "levelFile", "levels", "screen",
                                              "actions", "store", "clock"};
  for (auto& [key, value] : doc.items())
    if (!known.count(key)) return fail("unknown key \"" + key + "\"");

  if (doc.contains("seed")) {
    // The JSON library stores whole numbers without a minus sign as unsigned, so this refuses -1
    // and 1.5. Comparing in 64 bits keeps 4294967296 from wrapping to 0.
    if (!doc["seed"].is_number_unsigned() || doc["seed"].get<uint64_t>() > UINT32_MAX)
      return fail("seed: must be a whole number from 0 to 4294967295, found " + doc["seed"].dump());
    out.seed = doc["seed"].get<uint32_t>();
  }
  // Each contains() counts as 0 or 1, so the sum is the number of level sources given. None at all
  // is allowed, as long as no action needs a level.
  if (doc.contains("level") + doc.contains("levelFile") + doc.contains("levels") > 1)
    return fail("give one of level, levelFile and levels");
  // Relative paths start from the scenario's folder and not from the working directory:
  // "level.json" named in "tests/a.json" is read from "tests/level.json".
  auto relative = [&](const std::string& p) {
    std::filesystem::path path = p;
    return path.is_relative() ? std::filesystem::path(fileName).parent_path() / path : path;
  };
  std::vector<std::string> levelErrors;
  // Errors are collected instead of returned, so a list with several bad levels reports them
  // together.
  auto addLevel = [&](const json& j, const std::string& where) {
    LevelProfile level;
    if (ParseLevel(j, where, level, levelErrors)) out.levels.push_back(level);
  };
  if (doc.contains("level")) {
    addLevel(doc["level"], fileName + ": level");
  } else if (doc.contains("levelFile")) {
    if (!doc["levelFile"].is_string()) return fail("levelFile: must be a path");
    std::filesystem::path path = relative(doc["levelFile"].get<std::string>());
    std::string levelText;
    if (!ReadFile(path.string(), levelText)) return fail("levelFile: " + path.string() + " cannot be read");
    LevelProfile level;
    if (ParseLevelText(levelText, path.string(), level, levelErrors)) out.levels.push_back(level);
  } else if (doc.contains("levels")) {
    const json& levels = doc["levels"];
    if (levels.is_string()) {
      LevelLoadResult loaded = LoadLevelFolder(relative(levels.get<std::string>()).string());
      levelErrors = loaded.errors;
      out.levels = loaded.levels;
    } else if (levels.is_array()) {
      for (size_t i = 0; i < levels.size(); ++i) addLevel(levels[i], fileName + ": levels[" + std::to_string(i) + "]");
    } else {
      return fail("levels: must be a list of levels or a folder");
    }
  }
  // Checked before numbering, because a level that failed was not added and those after it would
  // have moved up a place.
  if (!levelErrors.empty()) {
    error.clear();
    for (auto& e : levelErrors) error += (error.empty() ? "" : "\n") + e;
    return false;
  }
  // The position in the list replaces any number a level brought along: a folder with levels 5 and
  // 9 becomes levels 1 and 2, and that is what "loadLevel" refers to.
  for (size_t i = 0; i < out.levels.size(); ++i) out.levels[i].level = static_cast<int>(i) + 1;

  if (doc.contains("store")) {
    if (!doc["store"].is_object()) return fail("store: must be an object of keys");
    // The limits are compared as double, which holds every 32-bit integer exactly and also copes
    // with JSON integers too large for an int.
    for (auto& [key, value] : doc["store"].items())
      if (!value.is_string() && !(value.is_number_integer() && value.get<double>() >= INT32_MIN &&
                                  value.get<double>() <= INT32_MAX))
        return fail("store." + key + ": must be a text or a whole number from -2147483648 to 2147483647");
    out.store = doc["store"];
  }
  if (doc.contains("clock")) {
    const json& c = doc["clock"];
    if (!c.is_object() || !c.contains("local") || !c["local"].is_string())
      return fail("clock: must be {\"local\": \"YYYY-MM-DD HH:MM:SS\", \"offsetMinutes\": N}");
    for (auto& [key, value] : c.items())
      if (key != "local" && key != "offsetMinutes") return fail("clock: unknown key \"" + key + "\"");
    DateTime local;
    if (!ParseTime(c["local"].get<std::string>(), local)) return fail("clock.local: must read YYYY-MM-DD HH:MM:SS");
    int offsetMinutes = 0;
    // The limit of 840 minutes either way is tested before the value is converted to int, so a
    // huge number cannot overflow.
    if (c.contains("offsetMinutes")) {
      if (!c["offsetMinutes"].is_number_integer() || std::abs(c["offsetMinutes"].get<double>()) > 14 * 60)
        return fail("clock.offsetMinutes: must be a whole number of minutes within 14 hours");
      offsetMinutes = c["offsetMinutes"];
    }
    out.fixedClock = true;
    out.clockOffsetSeconds = offsetMinutes * 60;
    // UTC is local time minus the offset: 12:00 with offsetMinutes 120 has an offset of 7200
    // seconds and becomes 10:00. Rebuilding the value from its ticks changes the kind to Utc
    // without moving the time.
    out.clockUtc = DateTime(local.AddSeconds(-out.clockOffsetSeconds).Ticks(), DateTimeKind::Utc);
  }

  if (doc.contains("screen")) {
    const json& s = doc["screen"];
    // The bounds are tested as double so that an oversized integer is refused before it is stored
    // in an int.
    auto side = [](const json& n) { return n.is_number_integer() && n.get<double>() >= 1 && n.get<double>() <= 16384; };
    if (!s.is_array() || s.size() != 2 || !side(s[0]) || !side(s[1]))
      return fail("screen: must be [width, height] in whole pixels from 1 to 16384");
    out.screenWidth = s[0];
    out.screenHeight = s[1];
  }
  // Actions come last because the check below needs the levels already read; the order of keys in
  // the file makes no difference.
  if (doc.contains("actions")) {
    if (!doc["actions"].is_array()) return fail("actions: must be a list");
    for (size_t i = 0; i < doc["actions"].size(); ++i) {
      const json& a = doc["actions"][i];
      std::string actionError;
      if (!CheckAction(a, i, actionError)) return fail(actionError);
      // The whole object is kept beside its name, so optional keys such as "atFrame" stay
      // available when the action is played.
      out.actions.push_back({a["do"].get<std::string>(), a});
      // An empty "levels" list or folder also ends up here, since what counts is the number of
      // levels read and not whether a key was given.
      if (out.levels.empty() && (a["do"] == "start" || a["do"] == "loadLevel"))
        return fail("actions[" + std::to_string(i) + "]: \"" + a["do"].get<std::string>() +
                    "\" needs a level: give the scenario a level, levelFile or levels");
    }
  }
  return true;
}
