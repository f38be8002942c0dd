// The storage of the model's lists: a vector of plain values in 16 bytes (a std::vector takes 24),
// from the model's allocator. A movie holds many small lists, so the 8 bytes count.
#pragma once

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <new>
#include <type_traits>
#include <utility>

#include "foundation/Arena.h"

namespace lf {

// Keeps plain values in one allocated block and moves them with memcpy and memmove, which is why T
// must be trivially copyable. Growth goes through reserve, which swaps the block for a larger one,
// so pointers and iterators into the vector end there. Two 32-bit counts beside the pointer make
// up the 16 bytes. Indexes and positions are not checked: callers such as ListBase::CheckNo do
// that first.
template <class T>
class ModelVector {
  static_assert(std::is_trivially_copyable_v<T> && std::is_trivially_destructible_v<T>,
                "elements are moved as bytes");

 public:
  using value_type = T;
  using iterator = T*;
  using const_iterator = const T*;

  ModelVector() = default;
  ~ModelVector() { Release(); }
  ModelVector(const ModelVector& other) { *this = other; }
  ModelVector(ModelVector&& other) noexcept { swap(other); }
  // The copy is built aside and swapped in, so a failed allocation leaves this vector unchanged.
  ModelVector& operator=(const ModelVector& other) {
    if (this != &other) {
      ModelVector copy;
      copy.reserve(other.size_);
      Copy(copy.data_, other.data_, other.size_);
      copy.size_ = other.size_;
      swap(copy);
    }
    return *this;
  }
  ModelVector& operator=(ModelVector&& other) noexcept {
    ModelVector(std::move(other)).swap(*this);
    return *this;
  }
  void swap(ModelVector& other) noexcept {
    std::swap(data_, other.data_);
    std::swap(size_, other.size_);
    std::swap(capacity_, other.capacity_);
  }

  size_t size() const { return size_; }
  size_t capacity() const { return capacity_; }
  bool empty() const { return size_ == 0; }
  T* data() { return data_; }
  const T* data() const { return data_; }
  T* begin() { return data_; }
  T* end() { return data_ + size_; }
  const T* begin() const { return data_; }
  const T* end() const { return data_ + size_; }
  T& operator[](size_t i) { return data_[i]; }
  const T& operator[](size_t i) const { return data_[i]; }
  T& back() { return data_[size_ - 1]; }
  const T& back() const { return data_[size_ - 1]; }

  void reserve(size_t n) {
    if (n <= capacity_) return;
    // capacity_ has 32 bits, so a larger n would be cut short when stored.
    if (n > UINT32_MAX) throw std::bad_array_new_length();
    T* fresh = ModelAllocator<T>().allocate(n);
    // The old block is released only after its elements are copied; Release leaves size_ alone, so
    // the count carries over.
    Copy(fresh, data_, size_);
    Release();
    data_ = fresh;
    capacity_ = static_cast<uint32_t>(n);
  }
  void push_back(T value) {  // by value: it may be one of this vector's own elements
    if (size_ == capacity_) Grow();
    data_[size_++] = value;
  }
  // The vector must not be empty, or size_ wraps around.
  void pop_back() { --size_; }
  T* insert(const T* at, T value) {
    // The index is taken before Grow, which may free the block `at` points into.
    const size_t i = static_cast<size_t>(at - data_);
    if (size_ == capacity_) Grow();
    std::memmove(static_cast<void*>(data_ + i + 1), data_ + i, (size_ - i) * sizeof(T));
    data_[i] = value;
    ++size_;
    return data_ + i;
  }
  // `at` must point to an element, not to end(), or the byte count wraps around.
  T* erase(const T* at) {
    const size_t i = static_cast<size_t>(at - data_);
    std::memmove(static_cast<void*>(data_ + i), data_ + i + 1, (size_ - i - 1) * sizeof(T));
    --size_;
    return data_ + i;
  }
  void resize(size_t n) {
    // Reserves exactly n, without the doubling of Grow.
    reserve(n);
    if (n > size_) std::fill(data_ + size_, data_ + n, T{});
    size_ = static_cast<uint32_t>(n);
  }
  void clear() { size_ = 0; }
  friend bool operator==(const ModelVector& a, const ModelVector& b) {
    return std::equal(a.begin(), a.end(), b.begin(), b.end());
  }

 private:
  static void Copy(T* to, const T* from, size_t n) {
    if (n > 0) std::memcpy(static_cast<void*>(to), from, n * sizeof(T));
  }
  // Capacities run 1, 2, 4, 8, so repeated adding copies each element a constant number of times
  // on average.
  void Grow() { reserve(std::max<size_t>(1, size_t{capacity_} * 2)); }
  void Release() {
    if (data_) ModelAllocator<T>().deallocate(data_, capacity_);
    data_ = nullptr;
    capacity_ = 0;
  }

  T* data_ = nullptr;
  uint32_t size_ = 0;
  uint32_t capacity_ = 0;
};

}  // namespace lf
