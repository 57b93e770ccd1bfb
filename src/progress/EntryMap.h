// A small map of counts that keeps its entries in the order they were first added, so a stored entry
// list reads back and writes out in the same order, byte for byte.
#pragma once

#include <cstddef>
#include <utility>
#include <vector>

template <class Key>
class EntryMap {
 public:
  using Entry = std::pair<Key, int>;

  // Null when the key is absent. The pointer is good until the next Set of a new key.
  template <class K>
  const int* Find(const K& key) const {
    for (const Entry& entry : entries)
      if (entry.first == key) return &entry.second;
    return nullptr;
  }

  // Changes the count in place, or appends a new entry at the end.
  template <class K>
  void Set(const K& key, int value) {
    for (Entry& entry : entries)
      if (entry.first == key) {
        entry.second = value;
        return;
      }
    entries.emplace_back(Key(key), value);
  }

  bool empty() const { return entries.empty(); }
  size_t size() const { return entries.size(); }
  void clear() { entries.clear(); }
  typename std::vector<Entry>::const_iterator begin() const { return entries.begin(); }
  typename std::vector<Entry>::const_iterator end() const { return entries.end(); }

 private:
  // Lists stay short (a dozen item ids, one entry per level played), so a scan beats a hash here.
  std::vector<Entry> entries;
};
