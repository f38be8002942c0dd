// The four value list kinds: their limits and own operations.
#include "foundation/Long2List.h"
#include "foundation/LongList.h"
#include "foundation/PtrList.h"
#include "foundation/WordList.h"

namespace lf {

namespace {
// Supplies each list kind with its constant limits, reached through the virtual Limits(), and adds
// copying for Long2List and taking from the end for PtrList.
const ListLimits kWordListLimits{"WordList", ObjID_WordList, 512, 32, 0x3FFFFFFF};
const ListLimits kLongListLimits{"LongList", ObjID_LongList, 256, 16, 0x1FFFFFFF};
const ListLimits kLong2ListLimits{"Long2List", ObjID_Long2List, 128, 16, 0x0FFFFFFF};
const ListLimits kPtrListLimits{"PtrList", ObjID_PtrList, 256, 16, 0x1FFFFFFF};
}  // namespace

const ListLimits& WordList::Limits() const { return kWordListLimits; }
const ListLimits& LongList::Limits() const { return kLongListLimits; }
const ListLimits& Long2List::Limits() const { return kLong2ListLimits; }
const ListLimits& PtrList::Limits() const { return kPtrListLimits; }

// The caller owns the returned list. Until release(), Owned holds the copy, so an exception on the
// way does not leak it.
Long2List* Long2List::Clone() const {
  Owned<Long2List> copy = MakeOwned<Long2List>();
  copy->SetCapacity(Count());
  copy->items_ = items_;
  return copy.release();
}

void* PtrList::Pop() {
  // Null also comes back for a stored null pointer, so only Count() tells an empty list apart.
  if (items_.empty()) return nullptr;
  void* last = items_.back();
  items_.pop_back();
  return last;
}

}  // namespace lf
