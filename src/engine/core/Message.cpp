/*
 * Numbers each distinct message text by its position in a shared list: the first gets 0, the next
 * 1, and a repeated text gets its earlier number. A default-constructed name keeps -1 and reads as
 * empty text.
 */
#include "engine/core/Message.h"

#include <deque>
#include <unordered_map>

namespace {
struct Names {
  std::unordered_map<std::string, int> ids;
  std::deque<std::string> texts;
};
Names& Table() {
  static Names names;
  return names;
}
}  // namespace

MessageName::MessageName(std::string_view name) {
  Names& t = Table();
  auto it = t.ids.find(std::string(name));
  if (it != t.ids.end()) {
    id_ = it->second;
    return;
  }
  id_ = static_cast<int>(t.texts.size());
  t.texts.emplace_back(name);
  t.ids.emplace(t.texts.back(), id_);
}

const std::string& MessageName::text() const {
  static const std::string none;
  return id_ < 0 ? none : Table().texts[static_cast<size_t>(id_)];
}
