// The three value list kinds: their limits and own operations.
#include "foundation/LongList.h"
#include "foundation/PtrList.h"
#include "foundation/WordList.h"

namespace lf {

namespace {
const ListLimits kWordListLimits{"WordList", 512, 32, 0x3FFFFFFF};
const ListLimits kLongListLimits{"LongList", 256, 16, 0x1FFFFFFF};
const ListLimits kPtrListLimits{"PtrList", 256, 16, 0x1FFFFFFF};
}  // namespace

const ListLimits& WordList::Limits() const { return kWordListLimits; }
const ListLimits& LongList::Limits() const { return kLongListLimits; }
const ListLimits& PtrList::Limits() const { return kPtrListLimits; }

void* PtrList::Pop() {
  // Null also comes back for a stored null pointer, so only Count() tells an empty list apart.
  if (items_.empty()) return nullptr;
  void* last = items_.back();
  items_.pop_back();
  return last;
}

}  // namespace lf
