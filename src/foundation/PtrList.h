// A list of pointers it does not own; also the stack of the decompiler.
#pragma once

#include "foundation/ValueList.h"

namespace lf {

class PtrList final : public ValueList<void*> {
 public:
  const ListLimits& Limits() const override;
  void SetItem(int32_t no, void* value) { Store(no, value, "SetItem"); }
  template <class T>
  T* Get(int32_t no) const {
    return static_cast<T*>(GetItem(no));
  }
  // Removes and returns the last pointer; null when empty.
  void* Pop();
  // The last pointer; null when empty.
  void* Top() const { return items_.empty() ? nullptr : items_.back(); }
};

}  // namespace lf
