// Where the model objects of one loaded movie (or one decoding) live: a block allocator whose
// blocks go in one step once its owner and every object taken from it are gone.
#pragma once

#include <array>
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <new>
#include <utility>
#include <vector>

namespace lf {

class Arena {
 public:
  // One reference for the owner; ArenaOwner holds it.
  Arena() = default;
  Arena(const Arena&) = delete;
  Arena& operator=(const Arena&) = delete;

  // `bytes` (a multiple of 8) aligned to 8, counted as one more reference.
  void* Allocate(size_t bytes);
  // Drops one reference (an object freed, or the owner gone); the last one frees the blocks.
  void Drop();
  // Takes back memory of Allocate for reuse, then drops its reference. Only on the thread that
  // allocates from the arena, while it does (the arena is current there).
  void Free(void* memory, size_t bytes);
  // Reuses the blocks from the start when nothing taken from them is alive (only the owner's
  // reference is left), so that decodings one after the other need no new memory.
  void Rewind();
  // Adds the references counted while the arena was current to the shared count. Done when a
  // scope ends, and by the owner before it lets go: only then may other threads free from it.
  void Flush();

 private:
  ~Arena();

  std::atomic<size_t> refs_{1};
  // References taken and given back on the thread where the arena is current, counted without
  // the cost of an atomic operation on every object: a model is made of millions.
  size_t pending_ = 0;
  struct Block {
    char* data;
    size_t size;
  };
  std::vector<Block> blocks_;
  size_t block_ = 0;  // the block bumped into
  size_t used_ = 0;   // bytes used of it
  // Freed memory by size in steps of 8 bytes, each linked through its first word: a reader's
  // temporaries and the storage its lists grow out of are used again.
  static constexpr size_t kLargestReused = 1024;
  std::array<void*, kLargestReused / 8 + 1> reusable_{};
};

// Holds an arena for as long as the movie or decoding it serves.
class ArenaOwner {
 public:
  ArenaOwner() : arena_(new Arena) {}
  ~ArenaOwner() {
    arena_->Flush();
    arena_->Drop();
  }
  ArenaOwner(const ArenaOwner&) = delete;
  ArenaOwner& operator=(const ArenaOwner&) = delete;

  Arena& Get() const { return *arena_; }
  // Lets the objects alive keep the old arena and starts an empty one.
  void Renew() {
    auto* fresh = new Arena;  // first: a failure leaves the owner as it was
    arena_->Flush();
    arena_->Drop();
    arena_ = fresh;
  }

 private:
  Arena* arena_;
};

// While one exists, model objects created on this thread come from `arena`; nested ones restore
// the outer one. Objects made outside any come from the heap.
class ArenaScope {
 public:
  explicit ArenaScope(Arena* arena);
  ~ArenaScope();
  ArenaScope(const ArenaScope&) = delete;
  ArenaScope& operator=(const ArenaScope&) = delete;

 private:
  Arena* outer_;
};

namespace detail {
// Memory for a model object: from the current arena or the heap. Freeing finds the arena from the
// address: each arena's blocks are whole pages, marked as its own.
void* AllocateObject(size_t bytes);
void FreeObject(void* object, size_t bytes);
}  // namespace detail

// Storage of the model's lists, from the same place as the objects: the arena of a movie being
// read, the heap otherwise. Every instance is interchangeable: each block says where it is from.
template <class T>
struct ModelAllocator {
  static_assert(alignof(T) <= 8, "the arena aligns to 8 bytes");
  using value_type = T;
  ModelAllocator() = default;
  template <class U>
  ModelAllocator(const ModelAllocator<U>&) {}
  T* allocate(size_t n) {
    if (n > SIZE_MAX / 2 / sizeof(T)) throw std::bad_array_new_length();
    return static_cast<T*>(detail::AllocateObject(n * sizeof(T)));
  }
  void deallocate(T* p, size_t n) { detail::FreeObject(p, n * sizeof(T)); }
  friend bool operator==(const ModelAllocator&, const ModelAllocator&) { return true; }
};

// A value made on first use, from the same place as the model's objects: for the parts most
// records never have, which held inline would cost every record their size.
template <class T>
class ModelPart {
 public:
  ModelPart() = default;
  ~ModelPart() { Reset(); }
  ModelPart(const ModelPart&) = delete;
  ModelPart& operator=(const ModelPart&) = delete;

  template <class... Args>
  T& Emplace(Args&&... args) {
    Reset();
    void* memory = ModelAllocator<T>().allocate(1);
    part_ = new (memory) T(std::forward<Args>(args)...);
    return *part_;
  }
  void Reset() {
    if (!part_) return;
    part_->~T();
    ModelAllocator<T>().deallocate(part_, 1);
    part_ = nullptr;
  }
  T* get() const { return part_; }
  T* operator->() const { return part_; }
  T& operator*() const { return *part_; }
  explicit operator bool() const { return part_ != nullptr; }

 private:
  T* part_ = nullptr;
};

}  // namespace lf
