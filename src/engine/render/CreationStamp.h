// A creation-order stamp for components drawn or hit "newest on top". A copy (a clone) takes a
// fresh stamp, so a clone counts as created when it is cloned.
#pragma once

#include <cstdint>

class CreationStamp {
 public:
  CreationStamp();
  CreationStamp(const CreationStamp&) : CreationStamp() {}
  CreationStamp& operator=(const CreationStamp&) { return *this; }  // keeps its own stamp

  uint64_t value() const { return value_; }

 private:
  uint64_t value_;
};
