/*
 * Replaces the global operator new and delete so that each block is counted on its way to malloc,
 * and sends Bullet's blocks through the same count. Freeing subtracts nothing, so the totals only
 * grow and a scope gets its figures as the difference from its start. While a traced scope lives,
 * each counted block also prints its call stack.
 */
#include "bench/alloc_counter.h"

#include <LinearMath/btAlignedAllocator.h>
#include <execinfo.h>
#include <unistd.h>

#include <atomic>
#include <cstdlib>
#include <new>

namespace bench {

namespace {

// Per thread: counting costs no locked instruction, and the game runs on one thread.
thread_local std::uint64_t tBlocks = 0;
thread_local std::uint64_t tBytes = 0;
// Shared by all threads, unlike the totals, so a traced scope on one thread makes the others print
// too. A count rather than a flag lets scopes overlap.
std::atomic<int> gTracedScopes{0};
thread_local bool tInsideTrace = false;

// Runs inside operator new, so it works with stack buffers and writes straight to the descriptor
// instead of using streams or strings that might allocate.
void PrintCallStack(std::size_t size) {
  if (tInsideTrace) return;  // the first backtrace loads its unwinder, which may allocate
  tInsideTrace = true;
  void* frames[24];
  const int depth = backtrace(frames, 24);
  char line[64];
  const int length = __builtin_snprintf(line, sizeof(line), "-- allocation of %zu bytes\n", size);
  if (length > 0) (void)!write(STDERR_FILENO, line, static_cast<std::size_t>(length));
  backtrace_symbols_fd(frames + 2, depth - 2, STDERR_FILENO);  // past the counter's own frames
  tInsideTrace = false;
}

// Called before the block is taken, so failed requests count as well.
void Count(std::size_t size) {
  ++tBlocks;
  tBytes += size;
  if (gTracedScopes.load(std::memory_order_relaxed) > 0) PrintCallStack(size);
}

void* Take(std::size_t size) {
  Count(size);
  // malloc(0) may return null, which would look like a failure, while new must give a real pointer
  // even for 0 bytes.
  if (void* block = std::malloc(size == 0 ? 1 : size)) return block;
  throw std::bad_alloc();
}

void* TakeAligned(std::size_t size, std::align_val_t alignment) {
  Count(size);
  const auto align = static_cast<std::size_t>(alignment);
  // aligned_alloc wants a size that is a multiple of the alignment.
  const std::size_t rounded = (size + align - 1) / align * align;
  if (void* block = std::aligned_alloc(align, rounded == 0 ? align : rounded)) return block;
  throw std::bad_alloc();
}

// Bullet takes its blocks through its own allocator, not operator new: it is routed here too.
void* TakeForBullet(std::size_t size) {
  Count(size);
  // Returns null on failure instead of throwing, unlike Take.
  return std::malloc(size);
}
void FreeForBullet(void* block) { std::free(block); }
// The comma expression installs the hooks while this file's statics are initialised, before main.
[[maybe_unused]] const bool kBulletCounted = (btAlignedAllocSetCustom(TakeForBullet, FreeForBullet), true);

bool TraceAsked() {
  static const bool asked = std::getenv("SMILE_ALLOC_TRACE") != nullptr;
  return asked;
}

}  // namespace

Allocations AllocationsSoFar() {
  return {tBlocks, tBytes};
}

// The result is stored so that the destructor subtracts exactly when this added.
AllocationScope::AllocationScope(bool traced) : _start(AllocationsSoFar()), _traced(traced && TraceAsked()) {
  if (_traced) gTracedScopes.fetch_add(1);
}

AllocationScope::~AllocationScope() {
  if (_traced) gTracedScopes.fetch_sub(1);
}

// Call it on the thread that made the scope: the totals are per thread.
Allocations AllocationScope::Read() const {
  const Allocations now = AllocationsSoFar();
  return {now.blocks - _start.blocks, now.bytes - _start.bytes};
}

}  // namespace bench

// ---- The replacements: every form of new counts; every form of delete frees.

void* operator new(std::size_t size) { return bench::Take(size); }
void* operator new[](std::size_t size) { return bench::Take(size); }
// The exception must be caught here, as one leaving a noexcept function ends the program.
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
  try {
    return bench::Take(size);
  } catch (const std::bad_alloc&) {
    return nullptr;
  }
}
void* operator new[](std::size_t size, const std::nothrow_t& tag) noexcept { return operator new(size, tag); }
void* operator new(std::size_t size, std::align_val_t alignment) { return bench::TakeAligned(size, alignment); }
void* operator new[](std::size_t size, std::align_val_t alignment) { return bench::TakeAligned(size, alignment); }
void* operator new(std::size_t size, std::align_val_t alignment, const std::nothrow_t&) noexcept {
  try {
    return bench::TakeAligned(size, alignment);
  } catch (const std::bad_alloc&) {
    return nullptr;
  }
}
void* operator new[](std::size_t size, std::align_val_t alignment, const std::nothrow_t& tag) noexcept {
  return operator new(size, alignment, tag);
}

// free takes blocks from both malloc and aligned_alloc, so the forms below can ignore size and
// alignment.
void operator delete(void* block) noexcept { std::free(block); }
void operator delete[](void* block) noexcept { std::free(block); }
void operator delete(void* block, std::size_t) noexcept { std::free(block); }
void operator delete[](void* block, std::size_t) noexcept { std::free(block); }
void operator delete(void* block, const std::nothrow_t&) noexcept { std::free(block); }
void operator delete[](void* block, const std::nothrow_t&) noexcept { std::free(block); }
void operator delete(void* block, std::align_val_t) noexcept { std::free(block); }
void operator delete[](void* block, std::align_val_t) noexcept { std::free(block); }
void operator delete(void* block, std::size_t, std::align_val_t) noexcept { std::free(block); }
void operator delete[](void* block, std::size_t, std::align_val_t) noexcept { std::free(block); }
void operator delete(void* block, std::align_val_t, const std::nothrow_t&) noexcept { std::free(block); }
void operator delete[](void* block, std::align_val_t, const std::nothrow_t&) noexcept { std::free(block); }
