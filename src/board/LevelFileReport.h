// The problems of one level file as messages "file: field: what is wrong". A file with thousands of problems
// lists the first maxListed and then says how many more there were, so one broken file cannot bury the rest.
#pragma once

#include <string>
#include <string_view>
#include <vector>

class LevelFileReport {
 public:
  static constexpr int maxListed = 50;

  LevelFileReport(const std::string& file, std::vector<std::string>& errors) : file_(file), errors_(errors) {}
  LevelFileReport(const LevelFileReport&) = delete;
  LevelFileReport& operator=(const LevelFileReport&) = delete;
  ~LevelFileReport() { Close(); }

  void Add(const std::string& field, const std::string& what) {
    if (++count <= maxListed) errors_.push_back(file_ + ": " + (field.empty() ? "" : field + ": ") + what);
  }
  // Says how many problems were left out; once, and on destruction at the latest.
  void Close() {
    if (count > maxListed && !closed_)
      errors_.push_back(file_ + ": " + std::to_string(count - maxListed) + " more problem(s) not listed");
    closed_ = true;
  }

  int count = 0;

 private:
  const std::string& file_;
  std::vector<std::string>& errors_;
  bool closed_ = false;
};

// The characters of a UTF-8 text, one string each, so columns, lengths and excerpts count what the author
// sees. A byte that starts no character stands alone.
std::vector<std::string> Utf8Characters(std::string_view text);

// `text` with every byte that is not part of a whole UTF-8 character, and every control character, written as
// \xNN: parser messages quote raw input, which may stop in the middle of a character.
std::string PrintableText(std::string_view text);

// PrintableText of `text`, cut between characters to at most `longest` bytes ("..." in place of the rest), for
// quoting what a file holds: a key or a value may be as long as the file.
std::string Excerpt(std::string_view text, size_t longest = 40);
