// The root of every model object: kind number, owner, lifecycle.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include "foundation/Arena.h"

namespace lf {

class BaseObj {
 public:
  BaseObj(const BaseObj&) = delete;
  BaseObj& operator=(const BaseObj&) = delete;
  virtual ~BaseObj() = default;

  // From the arena of the movie or decoding being made, or the heap (see ArenaScope).
  static void* operator new(size_t bytes) { return detail::AllocateObject(bytes); }
  static void operator delete(void* object, size_t bytes) { detail::FreeObject(object, bytes); }

  // Resets the contents to the kind's defaults; may run any number of times. A constructor makes
  // what the object owns (its Child fields, which go with it).
  virtual void Clear() {}

  BaseObj* Parent = nullptr;

 protected:
  BaseObj() = default;
};

namespace detail {
// The check that keeps an object: null.
bool MayFree(const BaseObj* obj);
// The sender check (the object is freed even when its question is refused) and the release.
void Release(BaseObj* obj, const BaseObj* sender);
// The release by an owner going out of scope, perhaps while an error unwinds: it neither logs
// nor throws, since a deleter that throws ends the program.
void ReleaseOwned(BaseObj* obj) noexcept;
}  // namespace detail

// The only way to create a model object: allocate, construct, set the parent, Clear.
template <class T, class... Args>
T* NewObj(BaseObj* parent, Args&&... args) {
  static_assert(alignof(T) <= 8, "the arena aligns objects to 8 bytes");
  T* obj = new T(std::forward<Args>(args)...);
  obj->Parent = parent;
  obj->Clear();
  return obj;
}

// The only way to destroy one: the check, Clear, release; the reference becomes null.
template <class T>
void FreeObj(T*& ref, const BaseObj* sender) {
  if (!detail::MayFree(ref)) return;
  T* obj = ref;
  ref = nullptr;
  detail::Release(obj, sender);
}

// An object without a parent, freed when its owner goes: `Owned<ObjList> list = MakeOwned<ObjList>();`.
struct FreeObjDeleter {
  void operator()(BaseObj* obj) const noexcept { detail::ReleaseOwned(obj); }
};
template <class T>
using Owned = std::unique_ptr<T, FreeObjDeleter>;
template <class T, class... Args>
Owned<T> MakeOwned(Args&&... args) {
  return Owned<T>(NewObj<T>(nullptr, std::forward<Args>(args)...));
}

// A sub-object that goes with the object holding it:
// `Child<FrameList> Frames;`, made by the constructor: `Frames = MakeChild<FrameList>(this);`. The same
// owner as Owned, with the parent set; its class must be complete where the holder is made (an
// include, not a declaration).
template <class T>
using Child = Owned<T>;
template <class T, class... Args>
Child<T> MakeChild(BaseObj* parent, Args&&... args) {
  return Child<T>(NewObj<T>(parent, std::forward<Args>(args)...));
}

// The guard of every resize of a list's or stream's storage: asks "More than 5 MB memory will
// be allocated" when the logical size requested passes 5 MB and its item count passes what the
// data being read backs (see AllocationBacking); throws MyException on a refusal.
void CheckAllocation(size_t bytes, size_t items);
inline void CheckAllocation(size_t bytes) { CheckAllocation(bytes, bytes); }

// While one exists, storage of up to `items` items (bytes of a stream, records of a list) is
// backed by the data: every record takes at least a byte of it, so no count read from that data
// can ask for more. A read sets it to the size of its input; a write to no limit, since it
// encodes what is already in memory. Nested ones restore the outer one.
class AllocationBacking {
 public:
  explicit AllocationBacking(size_t items);
  ~AllocationBacking();
  AllocationBacking(const AllocationBacking&) = delete;
  AllocationBacking& operator=(const AllocationBacking&) = delete;

 private:
  size_t outer_;
};

// Resizes storage to hold `count` elements, growing geometrically behind the logical capacity
// so that fixed-step appends stay linear, and freeing everything at 0. Asks nothing.
template <class T, class A>
void ResizeStorage(std::vector<T, A>& storage, size_t count) {
  if (count == 0) {
    std::vector<T, A>().swap(storage);
  } else if (count > storage.capacity()) {
    storage.reserve(std::max(count, storage.capacity() * 2));
  }
}

}  // namespace lf
