// Object lifecycle: Init, Clear and Done, FreeObj's warnings, arenas.
#include "foundation/BaseObj.h"

#include <gtest/gtest.h>

#include "foundation/LongList.h"
#include "foundation/ObjList.h"
#include "support/TestSupport.h"

namespace lf {
namespace {

using test::LastLogLine;
using test::Prompts;

class Probe final : public BaseObj {
 public:
  Probe() : inner(MakeChild<LongList>(this)) { ++alive; }
  ~Probe() override { --alive; }
  static inline int alive = 0;
  void Clear() override { ++clears; }
  Child<LongList> inner;
  int clears = 0;
};

TEST(BaseObj, NewObjConstructsThenClearsAndFreeObjDeletes) {
  Probe* p = NewObj<Probe>(nullptr);
  EXPECT_EQ(p->clears, 1);
  EXPECT_EQ(p->inner->Parent, p);
  EXPECT_EQ(Probe::alive, 1);
  FreeObj(p, nullptr);
  EXPECT_EQ(p, nullptr);
  EXPECT_EQ(Probe::alive, 0);
  EXPECT_EQ(ErrorCount(), 0);
}

TEST(BaseObj, FreeObjWarnings) {
  Probe* none = nullptr;
  FreeObj(none, nullptr);
  EXPECT_EQ(LastLogLine(), "FreeObj:p=nil. [Warning]");

  // Another sender is reported, and the object is still freed.
  Probe* p = NewObj<Probe>(nullptr);
  ObjList* list = NewObj<ObjList>(nullptr);
  FreeObj(p, list);
  EXPECT_EQ(LastLogLine(), "FreeObj:Sender<>Parent. [Warning]");
  EXPECT_EQ(p, nullptr);
  FreeObj(list, nullptr);
}

TEST(BaseObj, AChildGoesWithWhatHoldsItAndReportsNoSender) {
  Probe* parent = NewObj<Probe>(nullptr);
  {
    Child<Probe> child = MakeChild<Probe>(parent);
    EXPECT_EQ(child->Parent, parent);
    EXPECT_EQ(Probe::alive, 2);
  }
  EXPECT_EQ(Probe::alive, 1);
  FreeObjDeleter()(nullptr);
  EXPECT_EQ(ErrorCount(), 0);
  FreeObj(parent, nullptr);
}

TEST(Arena, ObjectsOutliveItsOwnerAndARewindWaitsForThem) {
  Probe* kept = nullptr;
  {
    ArenaOwner owner;
    ArenaScope scope(&owner.Get());
    Probe* first = NewObj<Probe>(nullptr);
    const void* firstAt = first;
    FreeObj(first, nullptr);
    // Freed while its arena is current: the next object of its size takes its memory.
    Probe* again = NewObj<Probe>(nullptr);
    EXPECT_EQ(static_cast<const void*>(again), firstAt);
    FreeObj(again, nullptr);
    owner.Get().Rewind();
    kept = NewObj<Probe>(nullptr);
    EXPECT_EQ(static_cast<const void*>(kept), firstAt);  // nothing was alive: the memory is reused
    owner.Get().Rewind();
    Probe* next = NewObj<Probe>(nullptr);
    EXPECT_NE(static_cast<const void*>(next), firstAt);  // `kept` is alive: nothing is reused
    FreeObj(next, nullptr);
    {
      // Nested scopes restore the outer arena; no scope means the heap.
      ArenaScope heap(nullptr);
      Probe* alone = NewObj<Probe>(nullptr);
      FreeObj(alone, nullptr);
    }
  }
  // The owner is gone; the arena stays for `kept` (the sanitizer build checks both the use and
  // that the last object takes the arena with it).
  kept->inner->AddItem(7);
  EXPECT_EQ(kept->inner->GetItem(1), 7);
  FreeObj(kept, nullptr);
  EXPECT_EQ(Probe::alive, 0);
}

}  // namespace
}  // namespace lf
