// Counts the heap blocks the program takes through operator new and Bullet's allocator, for
// benchmarks that show a stretch of play allocating nothing. The bench binary replaces the global
// operator new and delete with counting ones and routes Bullet's allocator through the same count
// (alloc_counter.cpp); nothing else in it may replace them.
//
// With SMILE_ALLOC_TRACE set in the environment, every block taken while a traced scope lives
// also prints its call stack to stderr ("smile_bench(+0x1a2b3c)" frames: resolve them with
// `addr2line -f -C -e smile_bench 0x1a2b3c`), to find what a steady stretch still allocates.
#pragma once

#include <cstdint>

namespace bench {

struct Allocations {
  std::uint64_t blocks = 0;
  std::uint64_t bytes = 0;
};

// Every block the calling thread has taken since it began.
Allocations AllocationsSoFar();

// The blocks the calling thread takes while it lives.
class AllocationScope {
 public:
  // `traced`: print the call stack of each block when SMILE_ALLOC_TRACE asks for it.
  explicit AllocationScope(bool traced = false);
  ~AllocationScope();
  AllocationScope(const AllocationScope&) = delete;
  AllocationScope& operator=(const AllocationScope&) = delete;

  Allocations Read() const;

 private:
  Allocations _start;
  bool _traced;
};

}  // namespace bench
