// A small XML reader for checking authored files: it tells whether a text is well-formed XML and gives
// its elements and attributes. No DOCTYPE (so no entities beyond the five predefined), no namespaces.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

// Turns a text into a tree of elements in one forward pass, or reports the first thing wrong and
// its byte. Parse sets up a reader and hands it an empty root; Document takes what precedes the
// root, lets Element read it, then insists that nothing but comments, processing instructions and
// space follows. Element calls itself for each child, Attribute for each attribute, and both
// values and content go through Reference. These steps share one cursor and one failure record,
// and a false return is passed straight up. Character data is checked but not kept.
struct XmlElement {
  std::string name;
  std::vector<std::pair<std::string, std::string>> attributes;  // values with references decoded
  std::vector<XmlElement> children;

  // Null means the attribute is absent; one given as "" yields a pointer to an empty string. The
  // pointer leads into this element's vector, so adding attributes may invalidate it.
  const std::string* Attribute(std::string_view key) const {
    for (const auto& [k, v] : attributes)
      if (k == key) return &v;
    return nullptr;
  }
};

struct XmlParse {
  std::optional<XmlElement> root;  // set when the text is well-formed
  std::string error;               // what is wrong, and at which byte, otherwise
};

class XmlReader {
 public:
  // The result holds copies of names and values, so `text` need only live through the call. A
  // half-built tree is dropped on failure.
  static XmlParse Parse(std::string_view text) {
    XmlReader r(text);
    XmlParse result;
    XmlElement root;
    if (r.Document(root))
      result.root = std::move(root);
    else
      result.error = r.error_ + " at byte " + std::to_string(r.errorAt_);
    return result;
  }

 private:
  explicit XmlReader(std::string_view text) : s_(text) {}

  std::string_view s_;
  // Never passes s_.size(), because At calls substr(p_), which throws beyond the end.
  size_t p_ = 0;
  std::string error_;
  size_t errorAt_ = 0;
  int depth_ = 0;

  // Keeps only the first failure, with the cursor as its place, and returns false so that callers
  // can return it directly. An unclosed comment at byte 0 is reported at byte 4, just past its
  // opener.
  bool Fail(std::string what) {
    if (error_.empty()) {
      error_ = std::move(what);
      errorAt_ = p_;
    }
    return false;
  }
  bool At(std::string_view lit) const { return s_.substr(p_, lit.size()) == lit; }
  bool Eat(std::string_view lit) {
    if (!At(lit)) return false;
    p_ += lit.size();
    return true;
  }
  static bool Space(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }
  // Tells whether anything was skipped, which Element needs to demand space between attributes.
  bool SkipSpace() {
    size_t start = p_;
    while (p_ < s_.size() && Space(s_[p_])) ++p_;
    return p_ > start;
  }
  // Bytes from 0x80 up count as letters, so UTF-8 names pass undecoded. The cast matters where
  // char is signed.
  static bool NameStart(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_' || c == ':' ||
           static_cast<unsigned char>(c) >= 0x80;
  }
  static bool NameChar(char c) { return NameStart(c) || (c >= '0' && c <= '9') || c == '-' || c == '.'; }

  bool Name(std::string& out) {
    if (p_ >= s_.size() || !NameStart(s_[p_])) return Fail("a name was expected");
    size_t start = p_;
    while (p_ < s_.size() && NameChar(s_[p_])) ++p_;
    out.assign(s_.substr(start, p_ - start));
    return true;
  }

  // Skips to just past `end`, failing when the text ends first or holds `forbidden` before it.
  bool SkipPast(std::string_view end, const char* what, std::string_view forbidden = {}) {
    size_t found = s_.find(end, p_);
    if (found == std::string_view::npos) return Fail(std::string("unterminated ") + what);
    if (!forbidden.empty() && s_.substr(p_, found - p_).find(forbidden) != std::string_view::npos)
      return Fail(std::string(what) + " holds \"" + std::string(forbidden) + "\"");
    p_ = found + end.size();
    return true;
  }

  bool Misc() {  // a comment or a processing instruction; false when neither starts here
    if (Eat("<!--")) return SkipPast("-->", "comment", "--");
    if (At("<?")) {
      p_ += 2;
      return SkipPast("?>", "processing instruction");
    }
    return false;
  }

  bool Document(XmlElement& root) {
    for (;;) {
      SkipSpace();
      if (At("<!--") || At("<?")) {
        // The At tests came first, so false here means a recorded failure, not that nothing was
        // found.
        if (!Misc()) return false;
        continue;
      }
      break;
    }
    // Element would reject this too, but only with "a name was expected".
    if (At("<!DOCTYPE")) return Fail("a DOCTYPE is not accepted");
    if (!At("<")) return Fail("the root element was expected");
    if (!Element(root)) return false;
    for (;;) {
      SkipSpace();
      if (p_ == s_.size()) return true;
      if (!(At("<!--") || At("<?"))) return Fail("only comments may follow the root element");
      if (!Misc()) return false;
    }
  }

  // Appends the character or entity reference at p_ (just past '&') to `out`.
  bool Reference(std::string& out) {
    size_t semi = s_.find(';', p_);
    // Bounds the distance to ';', so a bare '&' cannot pair with one far away. The longest plain
    // form, "#x10FFFF", takes 8.
    if (semi == std::string_view::npos || semi - p_ > 10) return Fail("a bad reference");
    std::string_view ref = s_.substr(p_, semi - p_);
    static constexpr std::pair<std::string_view, char> named[] = {
        {"amp", '&'}, {"lt", '<'}, {"gt", '>'}, {"quot", '"'}, {"apos", '\''}};
    bool known = false;
    for (const auto& [n, c] : named)
      if (ref == n) {
        out += c;
        known = true;
      }
    if (!known) {
      if (ref.size() < 2 || ref[0] != '#') return Fail("an unknown entity &" + std::string(ref) + ";");
      const bool hex = ref[1] == 'x';
      uint32_t code = 0;
      std::string_view digits = ref.substr(hex ? 2 : 1);
      if (digits.empty()) return Fail("a bad character reference");
      for (char c : digits) {
        int v = (c >= '0' && c <= '9')          ? c - '0'
                : hex && (c >= 'a' && c <= 'f') ? c - 'a' + 10
                : hex && (c >= 'A' && c <= 'F') ? c - 'A' + 10
                                                : -1;
        // Testing the range before multiplying keeps `code` from wrapping: at most 0x10FFFF * 16 +
        // 15, which fits in 32 bits.
        if (v < 0 || code > 0x10FFFF) return Fail("a bad character reference");
        code = code * (hex ? 16 : 10) + static_cast<uint32_t>(v);
      }
      // Catches what the last digit pushed over: "#x110000" enters its final round as 0x11000 and
      // passes the test in the loop.
      if (code == 0 || code > 0x10FFFF) return Fail("a bad character reference");
      if (code < 0x80) {
        out += static_cast<char>(code);
      } else {
        out += "?";  // the checks only look at ASCII
      }
    }
    p_ = semi + 1;
    return true;
  }

  bool Attribute(XmlElement& e) {
    std::string key;
    if (!Name(key)) return false;
    if (e.Attribute(key)) return Fail("attribute " + key + " is given twice");
    SkipSpace();
    if (!Eat("=")) return Fail("'=' was expected after attribute " + key);
    SkipSpace();
    if (p_ >= s_.size() || (s_[p_] != '"' && s_[p_] != '\'')) return Fail("a quoted value was expected");
    const char quote = s_[p_++];
    std::string value;
    // Stops at the matching quote or at the end of the text; the Eat below tells which. The other
    // kind of quote is ordinary text here.
    while (p_ < s_.size() && s_[p_] != quote) {
      const char c = s_[p_++];
      if (c == '<') return Fail("'<' in the value of " + key);
      if (c == '&') {
        if (!Reference(value)) return false;
      } else {
        value += c;
      }
    }
    if (!Eat(std::string_view(&quote, 1))) return Fail("the value of " + key + " is not closed");
    e.attributes.emplace_back(std::move(key), std::move(value));
    return true;
  }

  bool Element(XmlElement& e) {
    // Bounds the recursion: the 201st nested element fails. Only the successful exits count back
    // down, since a failure ends the whole parse.
    if (++depth_ > 200) return Fail("elements nest too deep");
    p_++;  // '<'
    if (!Name(e.name)) return false;
    for (;;) {
      // Noted before the closers are tried, because <a> and <a/> need no space while a="1"b="2"
      // must fail.
      const bool spaced = SkipSpace();
      if (Eat("/>")) {
        --depth_;
        return true;
      }
      if (Eat(">")) break;
      if (!spaced) return Fail("a space, '>' or '/>' was expected in <" + e.name + ">");
      if (!Attribute(e)) return false;
    }
    for (;;) {  // content
      if (p_ >= s_.size()) return Fail("<" + e.name + "> is not closed");
      // The order of these tests matters: "</", "<![CDATA[" and "<!--" all begin with "<", and the
      // middle two also with "<!", so the general forms come last.
      if (Eat("</")) {
        std::string end;
        if (!Name(end)) return false;
        if (end != e.name) return Fail("</" + end + "> closes <" + e.name + ">");
        SkipSpace();
        if (!Eat(">")) return Fail("'>' was expected");
        --depth_;
        return true;
      }
      if (Eat("<![CDATA[")) {
        if (!SkipPast("]]>", "CDATA section")) return false;
      } else if (At("<!--") || At("<?")) {
        if (!Misc()) return false;
      } else if (At("<!")) {
        return Fail("a declaration inside an element");
      } else if (At("<")) {
        // The child is filled in place. Its own parsing adds only to its own children, so the
        // reference stays valid.
        e.children.emplace_back();
        if (!Element(e.children.back())) return false;
      } else if (s_[p_] == '&') {
        ++p_;
        // Decoded only to check it, as text is not stored.
        std::string ignored;
        if (!Reference(ignored)) return false;
      } else {
        ++p_;
      }
    }
  }
};
