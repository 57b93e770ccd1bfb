/*
 * Decides which links may be opened and makes refused ones fit for a log line. CheckOpenable
 * applies the IsOpenable rule and, on refusal, logs the link through Printable.
 */
#include "engine/app/UrlOpener.h"

#include <cstdio>

#include "engine/core/Log.h"

namespace {
bool StartsWithNoCase(std::string_view text, std::string_view prefix) {
  if (text.size() < prefix.size()) return false;
  for (size_t i = 0; i < prefix.size(); ++i) {
    char c = text[i];
    // Only the text is lowered, so the prefix must be given in lower case.
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    if (c != prefix[i]) return false;
  }
  return true;
}

bool Visible(char c) { return c > ' ' && c < 0x7f; }
}  // namespace

bool UrlOpener::IsOpenable(std::string_view url) {
  size_t rest;
  if (StartsWithNoCase(url, "https://"))
    rest = 8;
  else if (StartsWithNoCase(url, "http://"))
    rest = 7;
  else
    return false;
  if (rest == url.size() || url[rest] == '/' || url[rest] == '?' || url[rest] == '#') return false;  // no host
  for (char c : url)
    if (!Visible(c)) return false;
  return true;
}

bool UrlOpener::CheckOpenable(std::string_view url) {
  if (IsOpenable(url)) return true;
  Log::Write("OpenURL refused \"" + Printable(url) +
             "\": only http and https links with a host and no spaces or control characters are opened");
  return false;
}

std::string UrlOpener::Printable(std::string_view url) {
  std::string out;
  out.reserve(url.size());
  for (char c : url) {
    // A backslash is escaped too, so a literal \x0a in the link cannot be mistaken for an escaped
    // newline.
    if (Visible(c) && c != '\\') {
      out += c;
    } else if (c == ' ') {
      out += ' ';
    } else {
      char hex[5];
      // The cast stops bytes from 0x80 up being sign-extended to more than the two digits that fit
      // in hex.
      std::snprintf(hex, sizeof hex, "\\x%02x", static_cast<unsigned char>(c));
      out += hex;
    }
  }
  return out;
}
