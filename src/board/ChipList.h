// The chips of one match: a short list kept inside its owner, so the move search can hand out a match per
// move without a heap allocation for each; a longer one (a long line, a cross) moves to the heap.
#pragma once

#include <algorithm>
#include <cstddef>

class Chip;

class ChipList {
 public:
  static constexpr size_t inlineCount = 8;  // a line, a T or a square of a usual board

  ChipList() = default;
  ChipList(const ChipList& o) { Assign(o); }
  ChipList(ChipList&& o) noexcept { Take(o); }
  ChipList& operator=(const ChipList& o) {
    if (this != &o) Assign(o);
    return *this;
  }
  ChipList& operator=(ChipList&& o) noexcept {
    if (this != &o) {
      Free();
      Take(o);
    }
    return *this;
  }
  ~ChipList() { Free(); }

  void push_back(Chip* chip) {
    if (size_ == capacity_) Grow(capacity_ * 2);
    data_[size_++] = chip;
  }
  void clear() { size_ = 0; }
  size_t size() const { return size_; }
  bool empty() const { return size_ == 0; }

  Chip** data() { return data_; }
  Chip* const* data() const { return data_; }
  Chip** begin() { return data_; }
  Chip** end() { return data_ + size_; }
  Chip* const* begin() const { return data_; }
  Chip* const* end() const { return data_ + size_; }
  Chip*& operator[](size_t i) { return data_[i]; }
  Chip* operator[](size_t i) const { return data_[i]; }
  Chip* front() const { return data_[0]; }
  Chip* back() const { return data_[size_ - 1]; }

  bool operator==(const ChipList& o) const { return std::equal(begin(), end(), o.begin(), o.end()); }

 private:
  bool OnHeap() const { return data_ != inline_; }
  void Free() {
    if (OnHeap()) delete[] data_;
    data_ = inline_;
    capacity_ = inlineCount;
    size_ = 0;
  }
  // Kept out of the adding path, which stays small enough to inline.
  [[gnu::noinline]] void Grow(size_t capacity) {
    Chip** grown = new Chip*[capacity];
    std::copy(data_, data_ + size_, grown);
    if (OnHeap()) delete[] data_;
    data_ = grown;
    capacity_ = capacity;
  }
  // The room already there is reused; the heap is taken only when the inline room is too small.
  void Assign(const ChipList& o) {
    size_ = 0;
    if (o.size_ > capacity_) Grow(o.size_);
    std::copy(o.data_, o.data_ + o.size_, data_);
    size_ = o.size_;
  }
  void Take(ChipList& o) {
    if (o.OnHeap()) {
      data_ = o.data_;
      capacity_ = o.capacity_;
      o.data_ = o.inline_;
      o.capacity_ = inlineCount;
    } else {
      std::copy(o.data_, o.data_ + o.size_, inline_);
    }
    size_ = o.size_;
    o.size_ = 0;
  }

  Chip* inline_[inlineCount];
  Chip** data_ = inline_;
  size_t size_ = 0;
  size_t capacity_ = inlineCount;
};
