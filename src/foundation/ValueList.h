// The value lists' common operations (they own nothing and never free anything).
#pragma once

#include "foundation/ListBase.h"

namespace lf {

// Stores plain values in the inherited items_ and numbers them from 1, so each access by number
// passes CheckNo first and then subtracts one. Adding and inserting go through MakeRoom, which is
// handed SetCapacity as its way to grow. Clear is SetCapacity(0).
template <class T>
class ValueList : public ListBase<T> {
  using Base = ListBase<T>;

 public:
  T GetItem(int32_t no) const {
    this->CheckNo(no, this->Count(), "GetItem");
    return this->items_[static_cast<size_t>(no - 1)];
  }
  int32_t AddItem(T value) {
    this->MakeRoom([this](int32_t n) { SetCapacity(n); });
    this->items_.push_back(value);
    return this->Count();
  }
  int32_t InsertItem(T value, int32_t no) {
    // Count() + 1 is accepted here, so inserting at that number appends, and an empty list accepts
    // 1.
    this->CheckNo(no, this->Count() + 1, "InsertItem");
    this->MakeRoom([this](int32_t n) { SetCapacity(n); });
    this->items_.insert(this->items_.begin() + (no - 1), value);
    return no;
  }
  void DeleteItem(int32_t no) {
    this->CheckNo(no, this->Count(), "DeleteItem");
    this->items_.erase(this->items_.begin() + (no - 1));
  }
  void SetCapacity(int32_t n) {
    this->Resize(n, [this](int32_t keep) {
      // Shrinking drops values from the end: keep 3 on a list of 5 leaves numbers 1 to 3.
      if (keep < this->Count()) this->items_.resize(static_cast<size_t>(keep));
    });
  }
  const typename Base::Storage& Items() const { return this->items_; }
  void Clear() override { SetCapacity(0); }

 protected:
  void Store(int32_t no, T value, const char* op) {
    this->CheckNo(no, this->Count(), op);
    this->items_[static_cast<size_t>(no - 1)] = value;
  }
};

}  // namespace lf
