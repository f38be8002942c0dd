// The five list kinds: numbering, growth, limits, ownership and their error texts.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "foundation/LongList.h"
#include "foundation/ObjList.h"
#include "foundation/PtrList.h"
#include "foundation/WordList.h"
#include "support/TestSupport.h"

namespace lf {
namespace {

using ::testing::ElementsAre;
using test::LastLogLine;
using test::Prompts;
using test::ThrownText;

// Owns a list for the test's duration.
template <class L>
struct Owned {
  L* list = NewObj<L>(nullptr);
  // The list was made without a parent, so a null sender matches and no warning is logged. This
  // also runs when an ASSERT leaves the test early.
  ~Owned() { FreeObj(list, nullptr); }
  L* operator->() { return list; }
};

// Any small object to put into an ObjList, counted while it lives.
class Counted final : public BaseObj {
 public:
  Counted() { ++alive; }
  ~Counted() override { --alive; }
  static inline int alive = 0;
};
// The object starts without a parent. The list it is added to takes it over and frees it; one
// taken out again must be freed by the test.
BaseObj* Element() { return NewObj<Counted>(nullptr); }

TEST(ObjList, NumbersFromOneAndInvalidNumbersAreCritical) {
  Owned<ObjList> l;
  BaseObj* a = Element();
  BaseObj* b = Element();
  l->AddObj(a);
  l->InsertObj(b, 2);  // Count + 1 appends
  EXPECT_EQ(l->GetObj(2), b);
  EXPECT_EQ(l->IndexOf(a), 1);
  // 0 is free to mean "not found" because numbering starts at 1.
  EXPECT_EQ(l->IndexOf(nullptr), 0);
  EXPECT_EQ(a->Parent, l.list);

  // With two elements, 1 to 2 are valid for access and 1 to 3 for insertion, so 4 is the first
  // number InsertObj refuses. The null objects passed here do not matter, as the number is checked
  // first.
  const std::pair<std::function<void()>, const char*> bad[] = {
      {[&] { l->GetObj(0); }, "ObjList.GetObj:Invalid No"},
      {[&] { l->InsertObj(nullptr, 0); }, "ObjList.InsertObj:Invalid No"},
      {[&] { l->InsertObj(nullptr, 4); }, "ObjList.InsertObj:Invalid No"},
      {[&] { l->DeleteObj(3); }, "ObjList.DeleteObj:Invalid No"},
      {[&] { l->TakeObj(0); }, "ObjList.TakeObj:Invalid No"},
      {[&] { l->SetObj(3, nullptr); }, "ObjList.SetObj:Invalid No"},
  };
  for (const auto& [call, text] : bad) {
    EXPECT_EQ(ThrownText(call), text);
    EXPECT_EQ(LastLogLine(), std::string(text) + ". [Critical Error]");
  }
  // None of the refused calls changed the list.
  EXPECT_EQ(l->Count(), 2);
}

// An owner frees what it holds without a word, even an object another holds as its parent: a
// deleter that logged could be asked to stop past the log's limit, and a deleter that throws ends
// the program.
TEST(ObjList, OwnersFreeWithoutLogging) {
  Owned<ObjList> parent;
  const int live = Counted::alive;
  const std::string before = LastLogLine();
  {
    lf::Owned<Counted> held(NewObj<Counted>(parent.list));
    Child<Counted> child(NewObj<Counted>(parent.list));
    EXPECT_EQ(Counted::alive, live + 2);
  }
  EXPECT_EQ(Counted::alive, live);
  EXPECT_EQ(LastLogLine(), before);
}

TEST(ObjList, TakeSetDeleteAndCapacityOwnership) {
  Owned<ObjList> l;
  for (int i = 0; i < 5; ++i) l->AddObj(Element());
  // The baseline counts all five elements. Later checks subtract from it: one freed after being
  // taken, then two more cut off by the smaller capacity, which gives live - 3.
  const int live = Counted::alive;

  // Taking an element hands it to the caller and clears its parent, so freeing it with a null
  // sender logs nothing.
  BaseObj* taken = l->TakeObj(1);
  EXPECT_EQ(taken->Parent, nullptr);
  EXPECT_EQ(l->Count(), 4);
  FreeObj(taken, nullptr);
  EXPECT_EQ(ErrorCount(), 0);

  l->SetObj(1, Element());  // frees the old element
  // The new element adds one and the replaced one goes, so the total stays at live - 1.
  EXPECT_EQ(Counted::alive, live - 1);

  l->SetCapacity(2);  // frees the surplus from the last one down
  EXPECT_EQ(l->Count(), 2);
  EXPECT_EQ(l->Capacity, 2);
  EXPECT_EQ(Counted::alive, live - 3);

  taken = l->TakeObj(1);
  // The list is no longer the parent after TakeObj, so naming it as sender brings the warning. The
  // element is freed all the same.
  FreeObj(taken, l.list);
  EXPECT_EQ(LastLogLine(), "FreeObj:Sender<>Parent. [Warning]");

  // A negative capacity counts as 0 and empties the list.
  l->SetCapacity(-5);
  EXPECT_EQ(l->Count(), 0);
  EXPECT_EQ(l->Capacity, 0);

  // A null object is only warned about and is not stored.
  l->AddObj(nullptr);
  EXPECT_EQ(LastLogLine(), "ObjList.AddObj:invalid pointer. [Warning]");
  EXPECT_EQ(l->Count(), 0);
}

TEST(Lists, GrowByDefaultsAndMinimums) {
  Owned<ObjList> o;
  Owned<WordList> w;
  Owned<LongList> l;
  Owned<PtrList> p;
  EXPECT_EQ(o->Step(), 256);
  EXPECT_EQ(w->Step(), 512);
  EXPECT_EQ(l->Step(), 256);
  EXPECT_EQ(p->Step(), 256);
  o->SetGrowBy(3);
  w->SetGrowBy(3);
  EXPECT_EQ(o->Step(), 16);
  EXPECT_EQ(w->Step(), 32);
  // Growth is by the fixed step.
  for (int i = 0; i < 17; ++i) w->AddItem(static_cast<uint16_t>(i));
  EXPECT_EQ(w->Capacity, 32);
  EXPECT_EQ(w->GetItem(17), 16);
}

TEST(Lists, CapacityAboveTheMaximumIsCriticalAndChangesNothing) {
  Owned<ObjList> o;
  Owned<WordList> w;
  Owned<LongList> l;
  Owned<PtrList> p;
  l->AddItem(7);
  EXPECT_EQ(ThrownText([&] { o->SetCapacity(0x20000000); }), "ObjList:Capacity exceeds maximum");
  EXPECT_EQ(ThrownText([&] { w->SetCapacity(0x40000000); }), "WordList:Capacity exceeds maximum");
  EXPECT_EQ(ThrownText([&] { l->SetCapacity(0x20000000); }), "LongList:Capacity exceeds maximum");
  EXPECT_EQ(ThrownText([&] { p->SetCapacity(0x20000000); }), "PtrList:Capacity exceeds maximum");
  EXPECT_EQ(l->Count(), 1);
  EXPECT_EQ(l->Capacity, 256);
}

TEST(Lists, ValueListErrorTexts) {
  Owned<WordList> w;
  Owned<LongList> l;
  Owned<PtrList> p;
  const std::pair<std::function<void()>, const char*> bad[] = {
      {[&] { w->GetItem(1); }, "WordList.GetItem:Invalid No"},
      {[&] { w->DeleteItem(1); }, "WordList.DeleteItem:Invalid No"},
      {[&] { w->InsertItem(1, 2); }, "WordList.InsertItem:Invalid No"},
      {[&] { l->GetItem(0); }, "LongList.GetItem:Invalid No"},
      {[&] { l->DeleteItem(1); }, "LongList.DeleteItem:Invalid No"},
      {[&] { l->InsertItem(1, 0); }, "LongList.InsertItem:Invalid No"},
      {[&] { l->SetItem(1, 1); }, "LongList.SetItem:Invalid No"},
      {[&] { p->GetItem(1); }, "PtrList.GetItem:Invalid No"},
      {[&] { p->DeleteItem(1); }, "PtrList.DeleteItem:Invalid No"},
      {[&] { p->InsertItem(nullptr, 2); }, "PtrList.InsertItem:Invalid No"},
      {[&] { p->SetItem(1, nullptr); }, "PtrList.SetItem:Invalid No"},
  };
  for (const auto& [call, text] : bad) EXPECT_EQ(ThrownText(call), text);
}

TEST(Lists, InsertDeleteAndStackOperations) {
  Owned<LongList> l;
  l->AddItem(1);
  l->AddItem(3);
  EXPECT_EQ(l->InsertItem(2, 2), 2);
  l->DeleteItem(1);
  EXPECT_THAT(l->Items(), ElementsAre(2, 3));
  l->SetCapacity(1);
  EXPECT_THAT(l->Items(), ElementsAre(2));

  Owned<PtrList> p;
  EXPECT_EQ(p->Pop(), nullptr);
  EXPECT_EQ(p->Top(), nullptr);
  int a = 0, b = 0;
  p->AddItem(&a);
  p->AddItem(&b);
  EXPECT_EQ(p->Top(), &b);
  EXPECT_EQ(p->Pop(), &b);
  EXPECT_EQ(p->Count(), 1);
  EXPECT_EQ(ErrorCount(), 0);
}

TEST(Lists, MoreThanFiveMegabytesAsksFirstAndARefusalLeavesTheListAlone) {
  Owned<LongList> l;
  l->AddItem(1);
  // 0x140001 four-byte items are just over 5 MB.
  EXPECT_EQ(ThrownText([&] { l->SetCapacity(0x140001); }), "More than 5 MB memory will be allocated");
  EXPECT_EQ(Prompts().questions.back(), "More than 5 MB memory will be allocated, continue?");
  EXPECT_EQ(l->Capacity, 256);
  l->SetCapacity(0x140000);  // exactly 5 MB does not ask
  EXPECT_EQ(Prompts().questions.size(), 1u);
  {
    // A count that the data being read backs asks nothing, however large; one past it does.
    AllocationBacking backing(0x140001);
    l->SetCapacity(0x140001);
    EXPECT_EQ(Prompts().questions.size(), 1u);
    EXPECT_EQ(ThrownText([&] { l->SetCapacity(0x140002); }), "More than 5 MB memory will be allocated");
  }
  l->SetCapacity(1);
  Prompts().script = {Answer::Yes};
  l->SetCapacity(0x140001);
  EXPECT_EQ(l->Capacity, 0x140001);
  EXPECT_EQ(l->Count(), 1);

  // An object made for a list whose growth is refused goes with the refusal; one that fits is
  // the list's.
  Prompts().script = {};
  Owned<ObjList> objects;
  objects->SetGrowBy(0x100001);  // the first add grows past 5 MB of pointers
  const int before = Counted::alive;
  EXPECT_EQ(ThrownText([&] { objects->AddNew(MakeChild<Counted>(objects.list)); }),
            "More than 5 MB memory will be allocated");
  EXPECT_EQ(ThrownText([&] { objects->InsertNew(MakeChild<Counted>(objects.list), 1); }),
            "More than 5 MB memory will be allocated");
  EXPECT_EQ(Counted::alive, before);
  EXPECT_EQ(objects->Count(), 0);
  objects->SetGrowBy(16);
  Counted* kept = objects->AddNew(MakeChild<Counted>(objects.list));
  EXPECT_EQ(objects->Get<Counted>(1), kept);
}

}  // namespace
}  // namespace lf
