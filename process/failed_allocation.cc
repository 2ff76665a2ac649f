#include "process/failed_allocation.h"

#include <atomic>
#include <cerrno>
#include <cstddef>

#include "process/program_run.h"

#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
#define VELMOR_OWN_MALLOC 0
#elif defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(thread_sanitizer) || \
    __has_feature(memory_sanitizer)
#define VELMOR_OWN_MALLOC 0
#endif
#endif
#if !defined(VELMOR_OWN_MALLOC) && defined(__GLIBC__)
#define VELMOR_OWN_MALLOC 1
#endif

namespace velmor {
namespace {

std::atomic<bool> ending{false};
thread_local bool fallible = false;

// What a failed allocation gives its caller, if anything. The thread's own
// flag is read only once the run asked to end: the C library allocates
// before a thread's storage is in place. Unused where the sanitizer
// provides malloc.
[[maybe_unused]] void* nothing_or_end() {
  if (ending.load(std::memory_order_relaxed) && !fallible) end_for_lack_of_memory();
  errno = ENOMEM;
  return nullptr;
}

}  // namespace

void end_run_on_failed_allocation() {
  ending.store(true);
}

FallibleAllocations::FallibleAllocations() : before_(fallible) {
  fallible = true;
}

FallibleAllocations::~FallibleAllocations() {
  fallible = before_;
}

}  // namespace velmor

#if VELMOR_OWN_MALLOC
// The C library's own allocator, by the names it exports for programs that
// put theirs in front of it.
extern "C" {
void* __libc_malloc(std::size_t size);
void* __libc_calloc(std::size_t count, std::size_t size);
void* __libc_realloc(void* block, std::size_t size);
void* __libc_memalign(std::size_t alignment, std::size_t size);
void* __libc_valloc(std::size_t size);
void* __libc_pvalloc(std::size_t size);

void* malloc(std::size_t size) {
  if (void* block = __libc_malloc(size)) return block;
  return velmor::nothing_or_end();
}

void* calloc(std::size_t count, std::size_t size) {
  if (void* block = __libc_calloc(count, size)) return block;
  return velmor::nothing_or_end();
}

// realloc(block, 0) frees the block and may give nothing back.
void* realloc(void* block, std::size_t size) {
  if (void* moved = __libc_realloc(block, size); moved != nullptr || size == 0) return moved;
  return velmor::nothing_or_end();
}

void* reallocarray(void* block, std::size_t count, std::size_t size) {
  std::size_t total;
  if (__builtin_mul_overflow(count, size, &total)) {
    errno = ENOMEM;
    return nullptr;
  }
  return realloc(block, total);
}

void* memalign(std::size_t alignment, std::size_t size) {
  if (void* block = __libc_memalign(alignment, size)) return block;
  return velmor::nothing_or_end();
}

void* aligned_alloc(std::size_t alignment, std::size_t size) {
  return memalign(alignment, size);
}

int posix_memalign(void** block, std::size_t alignment, std::size_t size) {
  // An alignment that is not a power of two times the size of a pointer is
  // the caller's fault, not a lack of memory.
  if (alignment % sizeof(void*) != 0 || (alignment & (alignment - 1)) != 0) return EINVAL;
  void* aligned = memalign(alignment, size);
  if (aligned == nullptr) return ENOMEM;
  *block = aligned;
  return 0;
}

void* valloc(std::size_t size) {
  if (void* block = __libc_valloc(size)) return block;
  return velmor::nothing_or_end();
}

void* pvalloc(std::size_t size) {
  if (void* block = __libc_pvalloc(size)) return block;
  return velmor::nothing_or_end();
}
}
#endif
