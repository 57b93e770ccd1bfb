// A small scanner that finds each member's span in the store file, and the decoding of one value at a time,
// every decoding error caught, so nothing in a file can throw out of the reader or take other members with it.
#include "engine/storage/StoreFile.h"

#include <cmath>
#include <functional>
#include <limits>
#include <nlohmann/json.hpp>

namespace {
using Json = nlohmann::json;

constexpr size_t maxDepth = 256;      // deeper nesting is damage, not a store
constexpr size_t excerptBytes = 40;  // of a value quoted in a problem line

bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// The first bytes of a value for a log line, never cutting a UTF-8 character in half.
std::string Excerpt(std::string_view text) {
  if (text.size() <= excerptBytes) return std::string(text);
  size_t cut = excerptBytes;
  while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80) --cut;
  return std::string(text.substr(0, cut)) + "...";
}

// Walks JSON text without building values; every step says where it stopped when the text breaks off.
class Scanner {
 public:
  explicit Scanner(std::string_view text) : s(text) {
    if (s.substr(0, 3) == "\xEF\xBB\xBF") at = 3;
  }

  std::string_view s;
  size_t at = 0;
  std::string error;  // set by the step that failed

  void Space() {
    while (at < s.size() && IsSpace(s[at])) ++at;
  }
  bool AtEnd() const { return at >= s.size(); }
  char Next() const { return AtEnd() ? '\0' : s[at]; }

  bool Fail(const std::string& what) {
    if (error.empty()) error = (AtEnd() ? "cut short" : what) + " at byte " + std::to_string(at);
    return false;
  }

  bool Expect(char c) {
    Space();
    if (Next() != c) return Fail(std::string("expected '") + c + "'");
    ++at;
    return true;
  }

  // A string with its quotes; escapes are checked when the string is decoded.
  bool String(std::string_view& span) {
    Space();
    size_t start = at;
    if (Next() != '"') return Fail("expected a string");
    for (++at; at < s.size(); ++at) {
      unsigned char c = static_cast<unsigned char>(s[at]);
      if (c == '"') {
        span = s.substr(start, ++at - start);
        return true;
      }
      if (c < 0x20) return Fail("a control character in a string");
      if (c == '\\') ++at;
    }
    return Fail("cut short");
  }

  // Any one value, nested ones without recursion.
  bool Value(std::string_view& span) {
    Space();
    size_t start = at;
    std::vector<char> open;
    for (;;) {
      // One value: a scalar, or the opening of a container.
      Space();
      char c = Next();
      if (c == '{' || c == '[') {
        if (open.size() >= maxDepth) return Fail("nested deeper than " + std::to_string(maxDepth));
        open.push_back(c);
        ++at;
        Space();
        if (Next() == (c == '{' ? '}' : ']')) {
          ++at;
          open.pop_back();
        } else {
          if (c == '{' && !MemberKey()) return false;
          continue;
        }
      } else if (!Scalar()) {
        return false;
      }
      // After a value: the next member or element, or the end of containers.
      for (;;) {
        if (open.empty()) {
          span = s.substr(start, at - start);
          return true;
        }
        Space();
        char close = open.back() == '{' ? '}' : ']';
        if (Next() == close) {
          ++at;
          open.pop_back();
          continue;
        }
        if (Next() != ',') return Fail(std::string("expected ',' or '") + close + "'");
        ++at;
        if (open.back() == '{' && !MemberKey()) return false;
        break;
      }
    }
  }

  // Walks the members of an object. `member(key)` reads one value; what it hands back is kept (run) only once
  // a ',' or '}' follows the value, so a value cut off at the end of a file never counts.
  bool Members(const std::function<bool(std::string_view key, std::function<void()>& keep)>& member) {
    if (!Expect('{')) return false;
    Space();
    if (Next() == '}') {
      ++at;
      return true;
    }
    for (;;) {
      std::string_view key;
      if (!String(key) || !Expect(':')) return false;
      std::function<void()> keep;
      if (!member(key, keep)) return false;
      Space();
      if (Next() != ',' && Next() != '}') return Fail("expected ',' or '}'");
      if (keep) keep();
      if (s[at++] == '}') return true;
    }
  }

 private:
  bool MemberKey() {
    std::string_view key;
    return String(key) && Expect(':');
  }

  bool Literal(std::string_view word) {
    if (s.substr(at, word.size()) != word) return Fail("not a JSON value");
    at += word.size();
    return true;
  }

  bool Digits() {
    if (!IsDigit(Next())) return Fail("a broken number");
    while (IsDigit(Next())) ++at;
    return true;
  }

  bool Scalar() {
    char c = Next();
    if (c == '"') {
      std::string_view span;
      return String(span);
    }
    if (c == 't') return Literal("true");
    if (c == 'f') return Literal("false");
    if (c == 'n') return Literal("null");
    if (c != '-' && !IsDigit(c)) return Fail("not a JSON value");
    if (c == '-') ++at;
    if (Next() == '0') {
      ++at;
    } else if (!Digits()) {
      return false;
    }
    if (Next() == '.') {
      ++at;
      if (!Digits()) return false;
    }
    if (Next() == 'e' || Next() == 'E') {
      ++at;
      if (Next() == '+' || Next() == '-') ++at;
      if (!Digits()) return false;
    }
    return true;
  }
};

std::optional<std::string> DecodeString(std::string_view span) {
  try {
    return Json::parse(span).get<std::string>();
  } catch (const Json::exception&) {
    return std::nullopt;
  }
}

// A whole number within 32 bits, also when written as 7.0 or 1e2; anything else (2.5, 1e999, 2^40) is none.
std::optional<int> DecodeInteger(std::string_view span) {
  try {
    Json value = Json::parse(span);
    if (value.is_number_integer()) {
      if (value.is_number_unsigned()) {
        auto n = value.get<uint64_t>();
        if (n <= static_cast<uint64_t>(std::numeric_limits<int>::max())) return static_cast<int>(n);
        return std::nullopt;
      }
      auto n = value.get<int64_t>();
      if (n >= std::numeric_limits<int>::min() && n <= std::numeric_limits<int>::max()) return static_cast<int>(n);
      return std::nullopt;
    }
    double d = value.get<double>();
    if (std::isfinite(d) && d == std::floor(d) && d >= std::numeric_limits<int>::min() &&
        d <= std::numeric_limits<int>::max())
      return static_cast<int>(d);
  } catch (const Json::exception&) {
  }
  return std::nullopt;
}

std::string Named(std::string_view key) {
  if (auto decoded = DecodeString(key)) return "\"" + Excerpt(*decoded) + "\"";
  return Excerpt(key);
}

void ReadEntry(StoreFileContent& content, std::string_view key, std::string_view value) {
  auto name = DecodeString(key);
  if (!name) {
    content.problems.push_back("the entry key " + Excerpt(key) + " is not valid text");
    return;
  }
  if (value.front() == '"') {
    if (auto text = DecodeString(value)) {
      content.values[*name] = std::move(*text);
      return;
    }
    content.problems.push_back("entry " + Named(key) + " holds " + Excerpt(value) + ", which is not valid text");
    return;
  }
  if (value.front() == '-' || IsDigit(value.front())) {
    if (auto number = DecodeInteger(value)) {
      content.values[*name] = *number;
      return;
    }
  }
  content.problems.push_back("entry " + Named(key) + " is " + Excerpt(value) +
                             ", neither a text nor a whole number within 32 bits");
}

void ReadVersion(StoreFileContent& content, std::string_view value, bool& seen) {
  seen = true;
  std::optional<int> version;
  if (value.front() == '-' || IsDigit(value.front())) version = DecodeInteger(value);
  if (version && *version == StoreFileContent::formatVersion) return;
  if (version && *version > StoreFileContent::formatVersion) {
    content.newerVersion = *version;
    return;
  }
  content.problems.push_back("\"version\" is " + Excerpt(value) + ", not " +
                             std::to_string(StoreFileContent::formatVersion));
}
}  // namespace

StoreFileContent ReadStoreFile(std::string_view text) {
  StoreFileContent content;
  Scanner scan(text);
  scan.Space();
  if (scan.Next() != '{') {
    content.problems.push_back(scan.AtEnd() ? "the file is empty" : "not a JSON object");
    return content;
  }
  bool versionSeen = false;
  bool whole = scan.Members([&](std::string_view key, std::function<void()>& keep) {
    auto name = DecodeString(key);
    scan.Space();
    if (name == "entries" && scan.Next() == '{') {
      // Entries are kept one by one as they are read, so a cut inside keeps those before it.
      return scan.Members([&](std::string_view entryKey, std::function<void()>& keepEntry) {
        std::string_view value;
        if (!scan.Value(value)) return false;
        keepEntry = [&content, entryKey, value] { ReadEntry(content, entryKey, value); };
        return true;
      });
    }
    std::string_view value;
    if (!scan.Value(value)) return false;
    if (name == "entries") {
      keep = [&content, value] { content.problems.push_back("\"entries\" is " + Excerpt(value) + ", not an object"); };
    } else if (name == "version") {
      keep = [&content, &versionSeen, value] { ReadVersion(content, value, versionSeen); };
    } else {
      keep = [&content, key, value] { content.others.emplace_back(std::string(key), std::string(value)); };
    }
    return true;
  });
  if (!whole) {
    content.problems.push_back("the file breaks off (" + scan.error + "); kept what came before");
  } else {
    scan.Space();
    if (!scan.AtEnd()) content.problems.push_back("more text follows the store at byte " + std::to_string(scan.at));
  }
  if (!versionSeen && whole) content.problems.push_back("no \"version\"");
  return content;
}

std::string WriteStoreFile(const std::map<std::string, StoreValue>& values,
                           const std::vector<std::pair<std::string, std::string>>& others) {
  nlohmann::ordered_json root;  // keeps "version" first for a reader of the file
  root["version"] = StoreFileContent::formatVersion;
  auto& entries = root["entries"] = nlohmann::ordered_json::object();
  for (const auto& [key, value] : values) {
    if (const auto* text = std::get_if<std::string>(&value)) {
      entries[key] = *text;
    } else {
      entries[key] = std::get<int>(value);
    }
  }
  std::string text = root.dump(2);
  if (!others.empty()) {
    text.resize(text.size() - 2);  // the closing "\n}"
    for (const auto& [key, value] : others) text += ",\n  " + key + ": " + value;
    text += "\n}";
  }
  return text + "\n";
}
