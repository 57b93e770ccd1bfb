// The JSON reader of level and scenario files. It builds the value itself from the parser's events, so it
// can stop a file that nests too deep before anything has to walk that deep (writing an excerpt of such a
// value for a message once overflowed the stack), and it sees each key, so a key given twice is named
// instead of the last one silently winning.
#include <set>

#include <nlohmann/json.hpp>

#include "board/LevelFile.h"
#include "board/LevelFileReport.h"

namespace {

using nlohmann::json;

class CheckedBuilder : public nlohmann::json_sax<json> {
 public:
  explicit CheckedBuilder(LevelFileReport& report) : report_(report) {}

  json root;
  std::string syntaxError;

  bool null() override { return Place(nullptr) != nullptr; }
  bool boolean(bool value) override { return Place(value) != nullptr; }
  bool number_integer(number_integer_t value) override { return Place(value) != nullptr; }
  bool number_unsigned(number_unsigned_t value) override { return Place(value) != nullptr; }
  bool number_float(number_float_t value, const string_t&) override { return Place(value) != nullptr; }
  bool string(string_t& value) override { return Place(std::move(value)) != nullptr; }
  bool binary(binary_t& value) override { return Place(json::binary(std::move(value))) != nullptr; }
  bool start_object(std::size_t) override { return Open(json::object()); }
  bool start_array(std::size_t) override { return Open(json::array()); }
  bool end_object() override { return Close(); }
  bool end_array() override { return Close(); }
  bool key(string_t& name) override {
    Frame& top = stack_.back();
    key_ = name;
    if (!top.keys.insert(name).second)
      report_.Add(ChildPath(), "given twice; a key may appear only once in an object");
    return true;
  }
  bool parse_error(std::size_t, const std::string&, const nlohmann::json::exception& error) override {
    syntaxError = error.what();
    size_t tag = syntaxError.find("] ");  // drop the library's "[json.exception.parse_error.101] " tag
    if (tag != std::string::npos) syntaxError = syntaxError.substr(tag + 2);
    syntaxError = PrintableText(syntaxError);
    return false;
  }

 private:
  struct Frame {
    json* value;
    std::string path;
    std::set<std::string> keys;
    size_t index = 0;
  };

  // Where the next value goes: "layers.slot", "teleports[2].from", "" for the file itself.
  std::string ChildPath() const {
    if (stack_.empty()) return "";
    const Frame& top = stack_.back();
    if (top.value->is_array()) return top.path + "[" + std::to_string(top.index) + "]";
    std::string name = Excerpt(key_);
    return top.path.empty() ? name : top.path + "." + name;
  }

  json* Place(json value) {
    if (stack_.empty()) {
      root = std::move(value);
      return &root;
    }
    Frame& top = stack_.back();
    if (top.value->is_array()) {
      top.value->push_back(std::move(value));
      top.index++;
      return &top.value->back();
    }
    // A repeated key has been reported; the file is refused, so which value stays does not matter.
    json& slot = (*top.value)[key_];
    slot = std::move(value);
    return &slot;
  }

  bool Open(json container) {
    std::string path = ChildPath();
    if (static_cast<int>(stack_.size()) >= maxJsonDepth) {
      report_.Add(path, "nested deeper than " + std::to_string(maxJsonDepth) +
                            " objects and lists; the file is not read further (a level needs 4)");
      return false;
    }
    json* placed = Place(std::move(container));
    stack_.push_back({placed, std::move(path), {}, 0});
    return true;
  }

  bool Close() {
    stack_.pop_back();
    return true;
  }

  LevelFileReport& report_;
  std::vector<Frame> stack_;
  std::string key_;
};

}  // namespace

bool ReadJsonText(std::string_view text, const std::string& fileName, json& out, std::vector<std::string>& errors) {
  LevelFileReport report(fileName, errors);
  CheckedBuilder builder(report);
  bool parsed = json::sax_parse(text.begin(), text.end(), &builder);
  if (!parsed && report.count == 0)
    report.Add("", "not valid JSON: " + (builder.syntaxError.empty() ? std::string("syntax error") : builder.syntaxError));
  if (report.count > 0) return false;
  out = std::move(builder.root);
  return true;
}
