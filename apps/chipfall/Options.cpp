// Reading and checking the command line.
#include "Options.h"

#include <charconv>
#include <cmath>

namespace {
// Accepts a whole decimal number and nothing else. from_chars skips no blanks and takes no plus
// sign, and the end test refuses leftovers: "12a" reads 12 but stops at the a. Empty text and a
// number too large for int come back as an error in ec.
bool ToInt(const std::string& text, int& out) {
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
  return ec == std::errc() && end == text.data() + text.size();
}

bool ToSeconds(const std::string& text, double& out) {
  try {
    // stod throws when there is no number or it is out of range, hence the catch. It also stops
    // quietly at trailing text, which `used` reveals ("5s" uses 1 of 2), and it reads "inf" and
    // "nan", which isfinite refuses.
    size_t used = 0;
    out = std::stod(text, &used);
    return used == text.size() && std::isfinite(out) && out >= 0;
  } catch (const std::exception&) {
    return false;
  }
}

bool ToSize(const std::string& text, int& w, int& h) {
  // Splits at the first x, so "540x960" gives 540 and 960, while "540x960x2" fails because "960x2"
  // is no number. w and h may be written even when the result is false.
  size_t x = text.find_first_of("xX");
  return x != std::string::npos && ToInt(text.substr(0, x), w) && ToInt(text.substr(x + 1), h) && w > 0 && h > 0 &&
         w <= 16384 && h <= 16384;
}
}  // namespace

const char* UsageText() {
  return "usage: chipfall [OPTIONS]\n"
         "Plays Chipfall in a window.\n"
         "\n"
         "  --level N            start level N at once\n"
         "  --windowed WxH       open a window of W x H (for example 540x960 or 960x540)\n"
         "  --screenshot FILE    write a PNG of the window after --after seconds, then quit\n"
         "  --after SECONDS      how long to play before the screenshot (alone: before quitting)\n"
         "  --data-dir DIR       keep the saved game in DIR/store.json\n"
         "                       (default $XDG_DATA_HOME/chipfall or ~/.local/share/chipfall)\n"
         "  --bot                let the bot play (to watch a level, or screenshot its end)\n"
         "  --choose             with --level: open the level's popup instead of starting it\n"
         "  --open NAME          show the page or panel NAME once the game has started (for screenshots)\n"
         "  --version            print the version\n"
         "  --help               show this text\n"
         "\n"
         "Keys: F11 full screen, Escape back.\n";
}

bool ParseOptions(const std::vector<std::string>& args, Options& out, std::string& error) {
  for (size_t i = 0; i < args.size(); ++i) {
    std::string name = args[i], value;
    bool inlineValue = false;
    // Only the first = splits, so "--data-dir=a=b" keeps "a=b" as its value.
    if (size_t eq = name.find('='); name.starts_with("--") && eq != std::string::npos) {
      value = name.substr(eq + 1);
      name = name.substr(0, eq);
      inlineValue = true;
    }
    if (name == "--help" || name == "-h") {
      out.help = true;
      continue;
    }
    // A switch given a value, such as --version=1, matches none of these branches and ends as an
    // unknown option.
    if (name == "--version" && !inlineValue) {
      out.version = true;
      continue;
    }
    if (name == "--choose" && !inlineValue) {
      out.choose = true;
      continue;
    }
    if (name == "--bot" && !inlineValue) {
      out.bot = true;
      continue;
    }
    const bool known = name == "--level" || name == "--windowed" || name == "--screenshot" || name == "--after" ||
                       name == "--data-dir" || name == "--open";
    // Tested before a value is fetched, so a misspelt last option is reported as unknown rather
    // than as lacking a value.
    if (!known) {
      error = "unknown option " + name;
      return false;
    }
    if (!inlineValue) {
      if (i + 1 >= args.size()) {
        error = name + " needs a value";
        return false;
      }
      // The next argument is taken whatever it looks like: in "--level --bot" the value is
      // "--bot", which ToInt then refuses.
      value = args[++i];
    }
    if (name == "--level") {
      int n = 0;
      if (!ToInt(value, n) || n < 1) {
        error = "--level takes a level number from 1 up, not \"" + value + "\"";
        return false;
      }
      out.level = n;
    } else if (name == "--windowed") {
      int w = 0, h = 0;
      if (!ToSize(value, w, h)) {
        error = "--windowed takes a size like 540x960, not \"" + value + "\"";
        return false;
      }
      out.width = w;
      out.height = h;
    } else if (name == "--screenshot") {
      if (value.empty()) {
        error = "--screenshot needs a file name";
        return false;
      }
      out.screenshot = value;
    } else if (name == "--after") {
      double s = 0;
      if (!ToSeconds(value, s)) {
        error = "--after takes a number of seconds, not \"" + value + "\"";
        return false;
      }
      out.after = s;
    } else if (name == "--open") {
      if (value.empty()) {
        error = "--open needs a page or panel name";
        return false;
      }
      out.open = value;
    } else {
      // Reached for --data-dir alone, by elimination from the `known` list. An option added to
      // that list needs its own branch above, or its value lands in dataDir.
      if (value.empty()) {
        error = "--data-dir needs a folder";
        return false;
      }
      out.dataDir = value;
    }
  }
  // Checked after the loop, so the order of the options does not matter.
  if (out.choose && !out.level) {
    error = "--choose needs --level N";
    return false;
  }
  // Tests whether --after was given, not its value: --after 0 is enough.
  if (!out.screenshot.empty() && !out.after) {
    error = "--screenshot needs --after SECONDS";
    return false;
  }
  return true;
}
