// The storage of a stream's bytes and of a decompressed body.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <new>
#include <utility>
#include <vector>

#include "foundation/HugePages.h"

namespace lf {

// Grown without zeroing: what it grows by is written at once (a file read into it, bytes copied
// or decompressed), and a movie's file is megabytes. A buffer of 256 KB or more is whole huge
// pages: a fault for every 4 KB of a file read cost more than the reading.
template <class T>
struct UninitializedAllocator : std::allocator<T> {
  template <class U>
  struct rebind {
    using other = UninitializedAllocator<U>;
  };
  static constexpr size_t kHugeFrom = size_t{256} << 10;
  static bool Huge(size_t n) { return n >= kHugeFrom / sizeof(T) && n <= SIZE_MAX / 2 / sizeof(T); }
  T* allocate(size_t n) {
    if (Huge(n)) return reinterpret_cast<T*>(MapHugePages(HugePagesFor(n * sizeof(T))));
    return std::allocator<T>::allocate(n);
  }
  void deallocate(T* p, size_t n) {
    if (Huge(n)) return UnmapHugePages(reinterpret_cast<char*>(p), HugePagesFor(n * sizeof(T)));
    std::allocator<T>::deallocate(p, n);
  }
  template <class U>
  void construct(U* p) noexcept {
    ::new (static_cast<void*>(p)) U;
  }
  template <class U, class... Args>
  void construct(U* p, Args&&... args) {
    ::new (static_cast<void*>(p)) U(std::forward<Args>(args)...);
  }
};

using ByteBuffer = std::vector<uint8_t, UninitializedAllocator<uint8_t>>;

}  // namespace lf
