// Free lists of small memory blocks by size class, for what the game makes and drops by the hundred in a
// cascade: objects, components, routine frames and the short lists inside them. A block freed goes back to
// its class and is handed out again as is, so a steady stream of new pieces reaches the system allocator
// only while the lists first fill up. Pieces are still constructed afresh each time: only the memory is
// reused. The game runs on one thread; the pool is not for the audio thread.
//
// Under the address sanitizer the pool hands every request to the system allocator, so the sanitizer
// still sees each block freed and catches use after free.
#pragma once

#include <cstddef>
#include <new>

#if defined(__SANITIZE_ADDRESS__)
#define CHIPFALL_BLOCK_POOL_BYPASS 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define CHIPFALL_BLOCK_POOL_BYPASS 1
#endif
#endif
#ifndef CHIPFALL_BLOCK_POOL_BYPASS
#define CHIPFALL_BLOCK_POOL_BYPASS 0
#endif

class BlockPool {
 public:
  static constexpr bool bypassed = CHIPFALL_BLOCK_POOL_BYPASS;
  static constexpr std::size_t grain = 16;  // block sizes step by this, and blocks are aligned to it
  static constexpr std::size_t largest = 1024;  // larger requests go straight to the system allocator

  static void* Allocate(std::size_t bytes) {
    if (bypassed || bytes > largest) return ::operator new(bytes);
    std::size_t c = ClassOf(bytes);
    Block* b = free_[c];
    if (!b) return Refill(c);
    free_[c] = b->next;
    return b;
  }
  static void Free(void* p, std::size_t bytes) noexcept {
    if (!p) return;
    if (bypassed || bytes > largest) return ::operator delete(p);
    std::size_t c = ClassOf(bytes);
    Block* b = static_cast<Block*>(p);
    b->next = free_[c];
    free_[c] = b;
  }
  // Blocks taken from the system so far, free or in use; for tests and benchmarks.
  static std::size_t ReservedBytes() { return reserved_; }

 private:
  struct Block {
    Block* next;
  };
  static constexpr std::size_t classes = largest / grain;
  static std::size_t ClassOf(std::size_t bytes) { return bytes ? (bytes - 1) / grain : 0; }
  static void* Refill(std::size_t sizeClass);

  static inline Block* free_[classes] = {};
  static inline std::size_t reserved_ = 0;
};

// A standard allocator over the pool, for the lists of objects that come and go with pieces.
template <class T>
struct PoolAllocator {
  using value_type = T;
  static_assert(alignof(T) <= BlockPool::grain);
  PoolAllocator() noexcept = default;
  template <class U>
  PoolAllocator(const PoolAllocator<U>&) noexcept {}  // NOLINT: rebinding converts implicitly
  T* allocate(std::size_t n) { return static_cast<T*>(BlockPool::Allocate(n * sizeof(T))); }
  void deallocate(T* p, std::size_t n) noexcept { BlockPool::Free(p, n * sizeof(T)); }
  template <class U>
  bool operator==(const PoolAllocator<U>&) const noexcept {
    return true;
  }
};

// Class-level allocation through the pool; a class names it in its body. Sized deletes only: the pool needs
// the size back, and a virtual destructor hands over the size of the most derived kind.
#define CHIPFALL_POOLED_NEW                                                                        \
  static void* operator new(std::size_t bytes) { return BlockPool::Allocate(bytes); }              \
  static void operator delete(void* p, std::size_t bytes) noexcept { BlockPool::Free(p, bytes); } \
  static void* operator new(std::size_t bytes, std::align_val_t a) { return ::operator new(bytes, a); } \
  static void operator delete(void* p, std::size_t, std::align_val_t a) noexcept { ::operator delete(p, a); }
