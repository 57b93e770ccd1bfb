// The store file's text: {"version": 1, "entries": {"FirstPass": 1, "Profile_name": "Ann"}}, where a JSON
// integer is an integer entry and a JSON string a text entry. Read member by member, so one value this build
// cannot take costs that value alone, and a file cut short keeps the members before the cut.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

using StoreValue = std::variant<std::string, int>;

struct StoreFileContent {
  static constexpr int formatVersion = 1;

  std::map<std::string, StoreValue> values;
  // Top-level members other than "version" and "entries" (a newer build's), as raw JSON key and value, in
  // file order; written back as they came.
  std::vector<std::pair<std::string, std::string>> others;
  // One line for each thing that could not be read; empty for a sound file.
  std::vector<std::string> problems;
  // The version when a newer build wrote the file; its entries are read all the same.
  std::optional<int64_t> newerVersion;

  // Anything at all was kept: else the file is only damage.
  bool AnythingRead() const { return !values.empty() || !others.empty(); }
};

StoreFileContent ReadStoreFile(std::string_view text);
// The layout every build has written: two-space indents, entries in key order, a newline at the end.
std::string WriteStoreFile(const std::map<std::string, StoreValue>& values,
                           const std::vector<std::pair<std::string, std::string>>& others = {});
