// What the five list kinds share: 1-based numbering, a logical capacity that grows by a fixed
// step, a maximum capacity and the checked resize of the storage.
#pragma once

#include <cstdint>
#include <string>

#include "foundation/BaseObj.h"
#include "foundation/ErrorManager.h"
#include "foundation/ModelVector.h"

namespace lf {

struct ListLimits {
  const char* name;  // the kind's name in error texts
  int32_t growBy;
  int32_t minGrowBy;
  int32_t maxCapacity;
};

template <class T>
class ListBase : public BaseObj {
 public:
  using Storage = ModelVector<T>;

  int32_t Capacity = 0;

 protected:
  // Between the two numbers, so that GrowBy ends the object on a 4-byte boundary and a derived
  // list's first small field fills the rest of its word.
  Storage items_;

 public:
  int32_t GrowBy = 0;  // 0 until set: the kind's step

  int32_t Count() const { return static_cast<int32_t>(items_.size()); }
  // The step the list grows by.
  int32_t Step() const { return GrowBy ? GrowBy : Limits().growBy; }
  void SetGrowBy(int32_t n) { GrowBy = n < Limits().minGrowBy ? Limits().minGrowBy : n; }

 protected:
  ListBase() = default;
  // The kind's limits: one per list kind, asked of the object rather than held by every one.
  virtual const ListLimits& Limits() const = 0;

  // Resizes to n elements; `truncate` drops the elements above n.
  template <class Truncate>
  void Resize(int32_t n, Truncate truncate) {
    if (n < 0) n = 0;
    if (n > Limits().maxCapacity) CriticalError(std::string(Limits().name) + ":Capacity exceeds maximum");
    // Asked before anything changes, so that a refusal leaves the list as it was.
    CheckAllocation(static_cast<size_t>(n) * sizeof(T), static_cast<size_t>(n));
    truncate(n);
    // The storage follows the elements, not the logical capacity: a list of one element does not
    // hold room for a whole step, and a capacity taken from a file reserves nothing.
    if (n == 0) Storage().swap(items_);
    Capacity = n;
  }
  // Room for one more element, grown by the fixed step.
  template <class Grow>
  void MakeRoom(Grow grow) {
    if (Capacity == Count()) grow(Capacity + Step());
  }
  // Small enough to be inlined everywhere, so that the compiler sees that nothing after a failed
  // check runs (GCC 12 at -O3 warned about the insert behind a check it did not inline).
  void CheckNo(int32_t no, int32_t last, const char* op) const {
    if (no < 1 || no > last) [[unlikely]] InvalidNo(op);
  }
  [[noreturn, gnu::noinline, gnu::cold]] void InvalidNo(const char* op) const {
    CriticalError(std::string(Limits().name) + "." + op + ":Invalid No");
  }
};

}  // namespace lf
