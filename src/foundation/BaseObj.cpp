// Object lifecycle.
#include "foundation/BaseObj.h"

#include "foundation/ErrorManager.h"

namespace lf {

namespace detail {

bool MayFree(const BaseObj* obj) {
  if (!obj) {
    Warning("FreeObj:p=nil");
    return false;
  }
  return true;
}

void Release(BaseObj* obj, const BaseObj* sender) {
  auto release = [obj] {
    obj->Clear();
    delete obj;
  };
  if (sender != obj->Parent) {
    // Warning throws when the log passes its limit and the question is refused. FreeObj has
    // already nulled the caller's reference, so the object must go here or it would leak.
    try {
      Warning("FreeObj:Sender<>Parent");
    } catch (...) {
      release();
      throw;
    }
  }
  release();
}

void ReleaseOwned(BaseObj* obj) noexcept {
  if (!obj) return;
  obj->Clear();
  delete obj;
}

}  // namespace detail

namespace {
thread_local size_t backedItems = 0;
}  // namespace

AllocationBacking::AllocationBacking(size_t items) : outer_(backedItems) { backedItems = items; }
AllocationBacking::~AllocationBacking() { backedItems = outer_; }

void CheckAllocation(size_t bytes, size_t items) {
  // Outside any backing the count is 0, so every request above 5,242,880 bytes asks. With
  // 6,000,000 items backed, a 6,000,000-byte stream passes silently.
  if (bytes > 0x500000 && items > backedItems) ErrorContinue("More than 5 MB memory will be allocated", Concern::Choice);
}

}  // namespace lf
