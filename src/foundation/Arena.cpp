// The arena of model objects.
#include "foundation/Arena.h"

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <new>

#include <sys/mman.h>

#include "foundation/HugePages.h"

#if defined(__SANITIZE_ADDRESS__)
#define LF_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define LF_ASAN 1
#endif
#endif
#ifdef LF_ASAN
#include <sanitizer/asan_interface.h>
#include <sanitizer/lsan_interface.h>
#define LF_POISON(p, n) ASAN_POISON_MEMORY_REGION(p, n)
#define LF_UNPOISON(p, n) ASAN_UNPOISON_MEMORY_REGION(p, n)
// Blocks are mapped, not taken from the heap: the leak checker looks through them only when told,
// and objects of the heap that a movie's records point to would seem leaked otherwise.
#define LF_LEAK_ROOT(p, n) __lsan_register_root_region(p, n)
#define LF_LEAK_UNROOT(p, n) __lsan_unregister_root_region(p, n)
#else
#define LF_POISON(p, n) ((void)(p), (void)(n))
#define LF_UNPOISON(p, n) ((void)(p), (void)(n))
#define LF_LEAK_ROOT(p, n) ((void)(p), (void)(n))
#define LF_LEAK_UNROOT(p, n) ((void)(p), (void)(n))
#endif

namespace lf {

namespace {
thread_local Arena* current = nullptr;

// Which arena each page of every arena's blocks belongs to, so that an object needs no header to
// say where it came from (a model is made of millions of small objects). Two levels over the
// 48 bits of user memory; a second level is made where a block first lands, and costs memory only
// for the pages of it that are written.
constexpr int kPageShift = 12;
constexpr size_t kPage = size_t{1} << kPageShift;
constexpr int kLeafBits = 18;
constexpr int kRootBits = 48 - kPageShift - kLeafBits;
struct Leaf {
  std::atomic<Arena*> pages[size_t{1} << kLeafBits];
};
std::atomic<Leaf*> pageRoot[size_t{1} << kRootBits];

Leaf* LeafFor(uintptr_t page) {
  std::atomic<Leaf*>& slot = pageRoot[page >> kLeafBits];
  if (Leaf* leaf = slot.load(std::memory_order_acquire)) return leaf;
  void* map = mmap(nullptr, sizeof(Leaf), PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  if (map == MAP_FAILED) throw std::bad_alloc();
  Leaf* expected = nullptr;
  if (slot.compare_exchange_strong(expected, static_cast<Leaf*>(map), std::memory_order_acq_rel)) return static_cast<Leaf*>(map);
  munmap(map, sizeof(Leaf));  // another thread made it first
  return expected;
}

constexpr size_t kLeafMask = (size_t{1} << kLeafBits) - 1;

// Marks the pages of a block (whole pages, as blocks are) as the arena's.
void MapPages(const char* data, size_t size, Arena* arena) {
  const auto first = reinterpret_cast<uintptr_t>(data) >> kPageShift;
  const uintptr_t end = first + size / kPage;
  // Linux gives user memory below 2^48 unless asked for more.
  if ((end - 1) >> (kLeafBits + kRootBits) != 0) throw std::bad_alloc();
  for (uintptr_t page = first; page < end; ++page) LeafFor(page)->pages[page & kLeafMask].store(arena, std::memory_order_relaxed);
}

// Marks them as no arena's again, before the memory goes back.
void UnmapPages(const char* data, size_t size) {
  const auto first = reinterpret_cast<uintptr_t>(data) >> kPageShift;
  for (uintptr_t page = first; page < first + size / kPage; ++page) {
    if (page >> (kLeafBits + kRootBits) != 0) return;
    if (Leaf* leaf = pageRoot[page >> kLeafBits].load(std::memory_order_acquire))
      leaf->pages[page & kLeafMask].store(nullptr, std::memory_order_relaxed);
  }
}

Arena* ArenaOf(const void* p) {
  const auto page = reinterpret_cast<uintptr_t>(p) >> kPageShift;
  if (page >> (kLeafBits + kRootBits) != 0) return nullptr;
  const Leaf* leaf = pageRoot[page >> kLeafBits].load(std::memory_order_acquire);
  return leaf ? leaf->pages[page & kLeafMask].load(std::memory_order_relaxed) : nullptr;
}

// The last block of one huge page given back, kept for the next arena: a program that reads
// movie after movie (a scan, the tests, the fuzz targets) would map, fault and clear one for each.
std::atomic<char*> spareBlock{nullptr};

// Blocks are whole huge pages, so that no page of one holds anything else and filling one costs
// a fault, not 512: even a small movie's model takes megabytes.
char* NewBlock(size_t size) {
  char* data = size == kHugePage ? spareBlock.exchange(nullptr, std::memory_order_acquire) : nullptr;
  if (!data) data = MapHugePages(size);
  LF_LEAK_ROOT(data, size);
  return data;
}

void DeleteBlock(char* data, size_t size) {
  UnmapPages(data, size);
  LF_LEAK_UNROOT(data, size);
  LF_UNPOISON(data, size);
  char* none = nullptr;
  if (size == kHugePage && spareBlock.compare_exchange_strong(none, data, std::memory_order_release)) return;
  UnmapHugePages(data, size);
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
      const size_t size = HugePagesFor(bytes);
      blocks_.reserve(blocks_.size() + 1);
      char* data = NewBlock(size);
      try {
        MapPages(data, size, this);
      } catch (...) {
        DeleteBlock(data, size);
        throw;
      }
      blocks_.push_back({data, size});
      LF_POISON(data, size);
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
// Rounded to 8, and never empty: a freed slot holds the link of its free list.
size_t SlotSize(size_t bytes) { return std::max<size_t>((bytes + 7) & ~size_t{7}, 8); }
}  // namespace

void* AllocateObject(size_t bytes) {
  if (Arena* arena = current) return arena->Allocate(SlotSize(bytes));
  return ::operator new(bytes);
}

void FreeObject(void* object, size_t bytes) {
  Arena* arena = ArenaOf(object);
  if (!arena) return ::operator delete(object);
  const size_t size = SlotSize(bytes);
  if (arena == current) return arena->Free(object, size);
  LF_POISON(object, size);
  arena->Drop();
}

}  // namespace detail

}  // namespace lf
