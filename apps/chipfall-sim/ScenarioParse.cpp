// Reading scenario files: every key and action is checked before anything is played.
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>

#include "Scenario.h"
#include "board/LevelFile.h"

namespace {
using json = nlohmann::json;

// Each action's keys besides "do"; a value of true means the key is required.
const std::map<std::string, std::map<std::string, bool>>& ActionKeys() {
  static const std::map<std::string, std::map<std::string, bool>> keys = {
      {"start", {}},
      {"idle", {{"timeout", false}}},
      {"frames", {{"n", true}}},
      {"seconds", {{"t", true}}},
      {"snapshot", {{"label", false}}},
  };
  return keys;
}

bool IsNumber(const json& j) { return j.is_number(); }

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
    if (!known->second.count(key)) {
      error = where + ": unknown key \"" + key + "\" for \"" + kind + "\"";
      return false;
    }
    bool ok = key == "label" ? value.is_string() : IsNumber(value);
    if (!ok || (value.is_number() && value.get<double>() < 0)) {
      error = where + "." + key + ": must be " + (key == "label" ? "a text" : "a number of 0 or more");
      return false;
    }
  }
  for (auto& [key, required] : known->second)
    if (required && !a.contains(key)) {
      error = where + ": \"" + kind + "\" needs \"" + key + "\"";
      return false;
    }
  return true;
}

bool ReadFile(const std::string& path, std::string& text) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  std::stringstream s;
  s << in.rdbuf();
  text = s.str();
  return true;
}
}  // namespace

bool ParseScenario(const std::string& text, const std::string& fileName, Scenario& out, std::string& error) {
  json doc = json::parse(text, nullptr, false);
  auto fail = [&](const std::string& what) {
    error = fileName + ": " + what;
    return false;
  };
  if (doc.is_discarded()) return fail("not valid JSON");
  if (!doc.is_object()) return fail("a scenario is a JSON object");

  static const std::set<std::string> known = {"seed", "level", "levelFile", "screen", "actions"};
  for (auto& [key, value] : doc.items())
    if (!known.count(key)) return fail("unknown key \"" + key + "\"");

  if (doc.contains("seed")) {
    if (!doc["seed"].is_number_unsigned()) return fail("seed: must be a whole number of 0 or more");
    out.seed = doc["seed"].get<uint32_t>();
  }
  if (doc.contains("level") && doc.contains("levelFile")) return fail("give either level or levelFile, not both");
  std::vector<std::string> levelErrors;
  if (doc.contains("level")) {
    out.hasLevel = ParseLevel(doc["level"], fileName + ": level", out.level, levelErrors);
  } else if (doc.contains("levelFile")) {
    if (!doc["levelFile"].is_string()) return fail("levelFile: must be a path");
    std::filesystem::path path = doc["levelFile"].get<std::string>();
    if (path.is_relative()) path = std::filesystem::path(fileName).parent_path() / path;
    std::string levelText;
    if (!ReadFile(path.string(), levelText)) return fail("levelFile: " + path.string() + " cannot be read");
    out.hasLevel = ParseLevelText(levelText, path.string(), out.level, levelErrors);
  }
  if (!levelErrors.empty()) {
    error.clear();
    for (auto& e : levelErrors) error += (error.empty() ? "" : "\n") + e;
    return false;
  }
  if (out.hasLevel) out.level.level = 1;

  if (doc.contains("screen")) {
    const json& s = doc["screen"];
    if (!s.is_array() || s.size() != 2 || !s[0].is_number_integer() || !s[1].is_number_integer() ||
        s[0].get<int>() < 1 || s[1].get<int>() < 1)
      return fail("screen: must be [width, height] in whole pixels");
    out.screenWidth = s[0];
    out.screenHeight = s[1];
  }
  if (doc.contains("actions")) {
    if (!doc["actions"].is_array()) return fail("actions: must be a list");
    for (size_t i = 0; i < doc["actions"].size(); ++i) {
      const json& a = doc["actions"][i];
      std::string actionError;
      if (!CheckAction(a, i, actionError)) return fail(actionError);
      out.actions.push_back({a["do"].get<std::string>(), a});
    }
  }
  return true;
}
