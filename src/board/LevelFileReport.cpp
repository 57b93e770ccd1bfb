// Text helpers for level file messages.
#include "board/LevelFileReport.h"

#include <cstdio>

namespace {

// The length of the whole UTF-8 character at `i`, or 0 when the bytes there are not one.
size_t CharacterLength(std::string_view text, size_t i) {
  unsigned char lead = static_cast<unsigned char>(text[i]);
  // The high bits of the lead byte give the length: 0xE2 & 0xF0 is 0xE0, so three bytes. A
  // continuation byte such as 0x80 fits no pattern and gives 0.
  size_t length = lead < 0x80 ? 1 : (lead & 0xE0) == 0xC0 ? 2 : (lead & 0xF0) == 0xE0 ? 3 : (lead & 0xF8) == 0xF0 ? 4 : 0;
  // Checked before the loop, which would otherwise read past the end when the text stops inside a
  // character.
  if (length == 0 || i + length > text.size()) return 0;
  for (size_t k = 1; k < length; k++)
    if ((static_cast<unsigned char>(text[i + k]) & 0xC0) != 0x80) return 0;
  return length;
}

}  // namespace

std::vector<std::string> Utf8Characters(std::string_view text) {
  std::vector<std::string> out;
  for (size_t i = 0; i < text.size();) {
    size_t length = CharacterLength(text, i);
    // A byte that starts no character still advances by one, or the loop would never end.
    if (length == 0) length = 1;
    out.emplace_back(text.substr(i, length));
    i += length;
  }
  return out;
}

std::string PrintableText(std::string_view text) {
  std::string out;
  for (size_t i = 0; i < text.size();) {
    size_t length = CharacterLength(text, i);
    // Unsigned, so that 0xFF is escaped as \xFF and not as a sign-extended negative number.
    unsigned char c = static_cast<unsigned char>(text[i]);
    if (length == 0 || c < 0x20 || c == 0x7F) {
      char escaped[8];
      std::snprintf(escaped, sizeof escaped, "\\x%02X", c);
      out += escaped;
      i++;
      continue;
    }
    out.append(text.substr(i, length));
    i += length;
  }
  return out;
}

std::string Excerpt(std::string_view text, size_t longest) {
  std::string printable = PrintableText(text);
  if (printable.size() <= longest) return printable;
  // Leaves room for the three dots: with a limit of 40 the text is cut at byte 37, or earlier if
  // that byte continues a character.
  size_t cut = longest > 3 ? longest - 3 : 0;
  while (cut > 0 && (static_cast<unsigned char>(printable[cut]) & 0xC0) == 0x80) cut--;
  return printable.substr(0, cut) + "...";
}
