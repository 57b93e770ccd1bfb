// Generational ids: a handle names a slot and the generation it was issued in, so a handle to a
// destroyed object reads as null even after the slot is reused. Index 0 is never issued.
#pragma once

#include <cstdint>
#include <vector>

struct Handle {
  uint32_t index = 0;
  uint32_t generation = 0;
  constexpr bool operator==(const Handle&) const = default;
  constexpr explicit operator bool() const { return index != 0; }
};

class HandlePool {
 public:
  HandlePool() { entries_.push_back({nullptr, 0}); }

  Handle Add(void* ptr) {
    uint32_t index;
    if (!free_.empty()) {
      index = free_.back();
      free_.pop_back();
    } else {
      index = static_cast<uint32_t>(entries_.size());
      entries_.push_back({nullptr, 0});
    }
    entries_[index].ptr = ptr;
    return {index, entries_[index].generation};
  }

  // Generations are never reset, so handles from a torn-down scene stay dead.
  void Remove(Handle h) {
    if (!Get(h)) return;
    entries_[h.index].ptr = nullptr;
    ++entries_[h.index].generation;
    free_.push_back(h.index);
  }

  void* Get(Handle h) const {
    if (h.index == 0 || h.index >= entries_.size()) return nullptr;
    const Entry& e = entries_[h.index];
    return e.generation == h.generation ? e.ptr : nullptr;
  }

 private:
  struct Entry {
    void* ptr;
    uint32_t generation;
  };
  std::vector<Entry> entries_;
  std::vector<uint32_t> free_;
};
