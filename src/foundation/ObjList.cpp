// The owning list.
#include "foundation/ObjList.h"

#include <algorithm>

namespace lf {

namespace {
const ListLimits kObjListLimits{"ObjList", 256, 16, 0x1FFFFFFF};
}

const ListLimits& ObjList::Limits() const { return kObjListLimits; }

BaseObj* ObjList::GetObj(int32_t no) const {
  CheckNo(no, Count(), "GetObj");
  return items_[static_cast<size_t>(no - 1)];
}

int32_t ObjList::IndexOf(const BaseObj* obj) const {
  // 0 means not found, as numbers start at 1; an empty slot cannot be looked up.
  if (!obj) return 0;
  auto it = std::find(items_.begin(), items_.end(), obj);
  return it == items_.end() ? 0 : static_cast<int32_t>(it - items_.begin()) + 1;
}

void ObjList::SetCapacity(int32_t n) {
  // Deletes from the end, so nothing has to shift.
  Resize(n, [this](int32_t keep) {
    while (keep < Count()) DeleteObj(Count());
  });
}

namespace {
// The list owns its items: one goes as an owner's does.
void FreeItem(BaseObj* obj) {
  if (!obj) Warning("FreeObj:p=nil");
  detail::ReleaseOwned(obj);
}
}  // namespace

void ObjList::DeleteObj(int32_t no) {
  CheckNo(no, Count(), "DeleteObj");
  BaseObj* obj = items_[static_cast<size_t>(no - 1)];
  items_.erase(items_.begin() + (no - 1));
  FreeItem(obj);
}

void ObjList::AddObj(BaseObj* obj) {
  if (!obj) {
    Warning("ObjList.AddObj:invalid pointer");
    return;
  }
  // Room comes first: a refusal leaves obj without this Parent, so AddNew can free it.
  MakeRoom([this](int32_t n) { SetCapacity(n); });
  items_.push_back(obj);
  obj->Parent = this;
}

void ObjList::InsertObj(BaseObj* obj, int32_t no) {
  CheckNo(no, Count() + 1, "InsertObj");
  MakeRoom([this](int32_t n) { SetCapacity(n); });
  items_.insert(items_.begin() + (no - 1), obj);
  if (obj) obj->Parent = this;
}

BaseObj* ObjList::TakeObj(int32_t no) {
  CheckNo(no, Count(), "TakeObj");
  BaseObj* obj = items_[static_cast<size_t>(no - 1)];
  items_.erase(items_.begin() + (no - 1));
  if (obj) obj->Parent = nullptr;
  return obj;
}

void ObjList::SetObj(int32_t no, BaseObj* obj) {
  CheckNo(no, Count(), "SetObj");
  BaseObj* old = items_[static_cast<size_t>(no - 1)];
  items_[static_cast<size_t>(no - 1)] = obj;
  if (obj) obj->Parent = this;
  if (old) FreeItem(old);
}

}  // namespace lf
