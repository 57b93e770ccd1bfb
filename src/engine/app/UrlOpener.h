// Opens a link outside the game (the platform's browser); a backend provides one. Also the one
// rule for which links may leave the game at all.
#pragma once

#include <string>
#include <string_view>

class UrlOpener {
 public:
  virtual ~UrlOpener() = default;
  // Receives only links that passed CheckOpenable.
  virtual void Open(const std::string& url) = 0;

  // An http or https link with a host, made of visible ASCII only: no spaces, control characters
  // or other bytes a receiving program might split or reinterpret.
  static bool IsOpenable(std::string_view url);
  // IsOpenable, logging a refusal with the link made printable.
  static bool CheckOpenable(std::string_view url);
  // The link with every byte that is not visible ASCII written as \xNN, for log lines.
  static std::string Printable(std::string_view url);
};
