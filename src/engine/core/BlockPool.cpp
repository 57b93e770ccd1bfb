#include "engine/core/BlockPool.h"

void* BlockPool::Refill(std::size_t sizeClass) {
  // A few pages at a time for small blocks, at least a handful for large ones: warming up takes few trips
  // to the system, and a class that is never asked for costs nothing.
  std::size_t size = (sizeClass + 1) * grain;
  std::size_t count = size >= 2048 ? 4 : 8192 / size;
  if (count < 4) count = 4;
  char* chunk = static_cast<char*>(::operator new(size * count));
  reserved_ += size * count;
  // Chunks are kept for the life of the program: blocks of every piece ever made sit in them.
  for (std::size_t i = 1; i < count; ++i) Free(chunk + i * size, size);
  return chunk;
}
