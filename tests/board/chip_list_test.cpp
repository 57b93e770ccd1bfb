// The chip list of a match: kept inline while short, on the heap once longer, and whole through copies
// and moves either way.
#include <gtest/gtest.h>

#include <cstdint>
#include <utility>
#include <vector>

#include "board/ChipList.h"

namespace {
// Stand-ins: the list only stores the pointers.
Chip* Fake(int i) { return reinterpret_cast<Chip*>(static_cast<uintptr_t>(0x1000 + 16 * i)); }

ChipList Filled(int n) {
  ChipList list;
  for (int i = 0; i < n; i++) list.push_back(Fake(i));
  return list;
}

std::vector<Chip*> Items(const ChipList& list) { return {list.begin(), list.end()}; }
std::vector<Chip*> Expected(int n) {
  std::vector<Chip*> items;
  for (int i = 0; i < n; i++) items.push_back(Fake(i));
  return items;
}
}  // namespace

TEST(ChipListTest, KeepsEveryChipInOrderThroughCopiesAndMovesShortOrLong) {
  const int inlineCount = static_cast<int>(ChipList::inlineCount);
  for (int n : {0, 1, inlineCount, inlineCount + 1, 3 * inlineCount + 2}) {
    SCOPED_TRACE(n);
    ChipList list = Filled(n);
    EXPECT_EQ(Items(list), Expected(n));
    ChipList copy(list);
    EXPECT_EQ(Items(copy), Expected(n));
    ChipList moved(std::move(copy));
    EXPECT_EQ(Items(moved), Expected(n));
    EXPECT_TRUE(copy.empty());  // a list moved from is left empty and usable
    copy.push_back(Fake(7));
    EXPECT_EQ(Items(copy), std::vector<Chip*>{Fake(7)});
    // Assigned over lists that are shorter, longer, on the heap or inline.
    for (int m : {0, 2, 2 * inlineCount}) {
      ChipList target = Filled(m);
      target = list;
      EXPECT_EQ(Items(target), Expected(n));
      ChipList other = Filled(m);
      other = std::move(target);
      EXPECT_EQ(Items(other), Expected(n));
    }
    ChipList& self = list;
    list = self;
    EXPECT_EQ(Items(list), Expected(n));
    EXPECT_EQ(list, Filled(n));
    list.clear();
    EXPECT_TRUE(list.empty());
    list.push_back(Fake(3));
    EXPECT_EQ(list.front(), Fake(3));
    EXPECT_EQ(list.size(), 1u);
  }
}
