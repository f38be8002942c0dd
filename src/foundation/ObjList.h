// The owning list of model objects: adding adopts, deleting frees.
#pragma once

#include <utility>

#include "foundation/ListBase.h"

namespace lf {

class ObjList : public ListBase<BaseObj*> {
 public:
  const ListLimits& Limits() const override;

  BaseObj* GetObj(int32_t no) const;
  template <class T>
  T* Get(int32_t no) const {
    return static_cast<T*>(GetObj(no));
  }
  int32_t IndexOf(const BaseObj* obj) const;
  void SetCapacity(int32_t n);

  virtual void DeleteObj(int32_t no);
  // A refusal (the list may not grow) leaves obj its caller's: see AddNew and InsertNew.
  virtual void AddObj(BaseObj* obj);
  virtual void InsertObj(BaseObj* obj, int32_t no);
  virtual BaseObj* TakeObj(int32_t no);
  virtual void SetObj(int32_t no, BaseObj* obj);

  void Clear() override { SetCapacity(0); }

  // Adds the object its owner hands over, and returns it; when the add is refused (the list may
  // not grow) the owner keeps it, and frees it as the error goes on.
  template <class T>
  T* AddNew(Owned<T>&& obj) {
    AddObj(obj.get());
    return obj.release();
  }
  // The same for an insert before the object numbered no.
  template <class T>
  T* InsertNew(Owned<T>&& obj, int32_t no) {
    InsertObj(obj.get(), no);
    return obj.release();
  }
  // Puts the object in place of the one numbered no, which goes.
  template <class T>
  T* SetNew(int32_t no, Owned<T>&& obj) {
    SetObj(no, obj.get());
    return obj.release();
  }
  // Takes the object numbered no out of the list, to its new owner.
  template <class T>
  Owned<T> Take(int32_t no) {
    return Owned<T>(static_cast<T*>(TakeObj(no)));
  }
  // Makes an object of the kind and adds it.
  template <class T, class... Args>
  T* Emplace(Args&&... args) {
    return AddNew(MakeChild<T>(this, std::forward<Args>(args)...));
  }
};

}  // namespace lf
