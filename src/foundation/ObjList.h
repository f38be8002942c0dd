// The owning list of model objects: adding adopts, deleting frees.
#pragma once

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

  // Adds an object just made or taken for this list; when the add is refused (the list may not
  // grow) the object is freed before the error goes on. Returns it.
  template <class T>
  T* AddNew(T* obj) {
    Child<T> held(obj);
    AddObj(obj);
    return held.release();
  }
  // The same for an insert before the object numbered no.
  template <class T>
  T* InsertNew(T* obj, int32_t no) {
    Child<T> held(obj);
    InsertObj(obj, no);
    return held.release();
  }
};

}  // namespace lf
