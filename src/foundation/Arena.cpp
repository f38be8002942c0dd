// The arena of model objects.
#include "foundation/Arena.h"

#include <algorithm>
#include <cstdint>
#include <new>

#include <sys/mman.h>

#if defined(__SANITIZE_ADDRESS__)
#define LF_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define LF_ASAN 1
#endif
#endif
#ifdef LF_ASAN
#include <sanitizer/asan_interface.h>
#define LF_POISON(p, n) ASAN_POISON_MEMORY_REGION(p, n)
#define LF_UNPOISON(p, n) ASAN_UNPOISON_MEMORY_REGION(p, n)
#else
#define LF_POISON(p, n) ((void)(p), (void)(n))
#define LF_UNPOISON(p, n) ((void)(p), (void)(n))
#endif

namespace lf {

namespace {
thread_local Arena* current = nullptr;
constexpr size_t kFirstBlock = 16 * 1024;
// A large movie's blocks are huge pages: a fault of fresh memory costs more than filling it.
constexpr size_t kHugePage = 2 * 1024 * 1024;
constexpr size_t kLargestBlock = kHugePage;
constexpr size_t kHeader = 8;
// Heap objects keep the default alignment of new: the header sits in the last 8 of 16 bytes.
constexpr size_t kHeapHeader = 16;

char* NewBlock(size_t size) {
  if (size % kHugePage != 0) return static_cast<char*>(::operator new(size));
  // Mapped with a page of slack, then trimmed to a huge-page boundary.
  const size_t mapped = size + kHugePage;
  void* map = mmap(nullptr, mapped, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  if (map == MAP_FAILED) throw std::bad_alloc();
  auto* start = static_cast<char*>(map);
  const size_t lead = (kHugePage - reinterpret_cast<uintptr_t>(start) % kHugePage) % kHugePage;
  if (lead > 0) munmap(start, lead);
  munmap(start + lead + size, kHugePage - lead);
  madvise(start + lead, size, MADV_HUGEPAGE);
  return start + lead;
}

void DeleteBlock(char* data, size_t size) {
  if (size % kHugePage != 0)
    ::operator delete(data);
  else
    munmap(data, size);
}

}  // namespace

Arena::~Arena() {
  for (const Block& block : blocks_) DeleteBlock(block.data, block.size);
}

void* Arena::Allocate(size_t bytes) {
  if (bytes <= kLargestReused) {
    if (void*& head = reusable_[bytes / 8]) {
      void* p = head;
      LF_UNPOISON(p, bytes);
      head = *static_cast<void**>(p);
      ++pending_;
      return p;
    }
  }
  // Blocks already made (before a rewind) are used again before new ones are made.
  while (blocks_.empty() || used_ + bytes > blocks_[block_].size) {
    if (blocks_.empty() || block_ + 1 == blocks_.size()) {
      const size_t step = std::min(kFirstBlock << std::min<size_t>(blocks_.size(), 7), kLargestBlock);
      const size_t size = std::max(bytes, step);
      blocks_.reserve(blocks_.size() + 1);
      blocks_.push_back({NewBlock(size), size});
      LF_POISON(blocks_.back().data, size);
      block_ = blocks_.size() - 1;
    } else {
      ++block_;
    }
    used_ = 0;
  }
  char* p = blocks_[block_].data + used_;
  used_ += bytes;
  ++pending_;
  LF_UNPOISON(p, bytes);
  return p;
}

void Arena::Drop() {
  if (refs_.fetch_sub(1, std::memory_order_acq_rel) == 1) delete this;
}

void Arena::Free(void* memory, size_t bytes) {
  if (bytes <= kLargestReused) {
    void*& head = reusable_[bytes / 8];
    *static_cast<void**>(memory) = head;
    head = memory;
  }
  LF_POISON(memory, bytes);
  if (pending_ > 0)
    --pending_;
  else
    Drop();
}

void Arena::Flush() {
  if (pending_ == 0) return;
  refs_.fetch_add(pending_, std::memory_order_relaxed);
  pending_ = 0;
}

void Arena::Rewind() {
  if (pending_ != 0 || refs_.load(std::memory_order_acquire) != 1) return;
  block_ = 0;
  used_ = 0;
  reusable_.fill(nullptr);
}

ArenaScope::ArenaScope(Arena* arena) : outer_(current) { current = arena; }
ArenaScope::~ArenaScope() {
  if (current) current->Flush();
  current = outer_;
}

namespace detail {

namespace {
// What an object of `bytes` takes in an arena: rounded to 8, with its header.
size_t SlotSize(size_t bytes) { return ((bytes + 7) & ~size_t{7}) + kHeader; }
}  // namespace

void* AllocateObject(size_t bytes) {
  if (Arena* arena = current) {
    char* p = static_cast<char*>(arena->Allocate(SlotSize(bytes)));
    *reinterpret_cast<Arena**>(p) = arena;
    return p + kHeader;
  }
  char* p = static_cast<char*>(::operator new(SlotSize(bytes) - kHeader + kHeapHeader));
  *reinterpret_cast<Arena**>(p + kHeapHeader - kHeader) = nullptr;
  return p + kHeapHeader;
}

void FreeObject(void* object, size_t bytes) {
  char* p = static_cast<char*>(object);
  Arena* arena = *reinterpret_cast<Arena**>(p - kHeader);
  if (!arena) {
    ::operator delete(p - kHeapHeader);
    return;
  }
  const size_t size = SlotSize(bytes);
  if (arena == current) return arena->Free(p - kHeader, size);
  LF_POISON(p - kHeader, size);
  arena->Drop();
}

}  // namespace detail

}  // namespace lf
