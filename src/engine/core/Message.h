// Message names are interned once, so sending a message compares integers, not texts.
#pragma once

#include <string>
#include <string_view>

class MessageName {
 public:
  MessageName() = default;
  MessageName(std::string_view name);  // NOLINT: texts convert where a name is expected
  MessageName(const char* name) : MessageName(std::string_view(name)) {}  // NOLINT
  MessageName(const std::string& name) : MessageName(std::string_view(name)) {}  // NOLINT

  int id() const { return id_; }
  const std::string& text() const;
  bool operator==(const MessageName& o) const { return id_ == o.id_; }

 private:
  int id_ = -1;
};

enum class SendMessageOptions { RequireReceiver, DontRequireReceiver };
