// Expression nodes and the decompiler's queries.
#include "decompiler/Exp.h"

#include <gtest/gtest.h>

#include "actions/ListActions.h"
#include "actions/NewAct.h"
#include "decompiler/DecompUtil.h"
#include "support/Streams.h"
#include "support/TestSupport.h"

namespace lf {
namespace {

using test::LastLogLine;
using test::Prompts;
using test::Scoped;
using test::ThrownText;

// A push action holding the values, and nodes for them.
struct Values {
  Scoped<PushAct> push;
  Scoped<ConstantPoolAct> pool;
  PushData* Add(uint8_t type) {
    return &push->Items.emplace_back(PushData::OfType(type));
  }
};

TEST(Exp, PlaceholdersStandInForMissingSubNodes) {
  Scoped<Exp> node;
  Owned<Exp> popped = Pop(*node);
  EXPECT_EQ(popped->Act, nullptr);
  EXPECT_EQ(LastLogLine(), "Exp.Push:creating dummy expression. [Warning]");
  EXPECT_EQ(ErrorCount(), 1);

  node->AddNew(NewExp(nullptr));
  Exp* third = TakeSub(*node, 3);
  EXPECT_EQ(node->Count(), 3);
  EXPECT_EQ(third, node->Sub(3));
  EXPECT_EQ(Top(*node), third);

  Scoped<Exp> empty;
  EXPECT_EQ(ThrownText([&] { MakeSub(*empty, 300, Owned<Exp>(NewExp(nullptr))); }), "Exp.MakeSub:invalid no, >255");
  EXPECT_EQ(Prompts().questions.back(), "Exp.MakeSub:invalid no, >255, continue?");
}

TEST(Exp, SameValuesFromDifferentPushesAreSameButNotEqual) {
  Values v;
  v.pool->Pool = {"x"};
  v.Add(PushType_String)->Str.assign(1, 'x');
  PushData* constant = v.Add(PushType_Constant8);
  constant->Pool = v.pool.p;
  Scoped<Exp> a, b;
  a->Act = b->Act = v.push.p;
  a->Kind = 1;
  b->Kind = 2;
  EXPECT_TRUE(SameExp(a.p, b.p));
  EXPECT_FALSE(EqualExp(a.p, b.p));
  EXPECT_TRUE(EqualExp(CopyExp(a.p).get(), a.p));
}

TEST(DecompUtil, ValuesOfNodes) {
  Values v;
  v.Add(PushType_Double)->Double = 2.5;
  v.Add(PushType_Double)->Double = 3.5;
  v.Add(PushType_String)->Str = "abc";
  struct Case {
    int32_t k;
    int32_t value;
    bool valid;
  };
  for (const Case& c : {Case{1, 2, true}, Case{2, 4, true}, Case{3, 0, true}}) {
    Scoped<Exp> node;
    node->Act = v.push.p;
    node->Kind = c.k;
    bool valid;
    EXPECT_EQ(GetExpInt(node.p, valid), c.value);
    EXPECT_EQ(valid, c.valid);
  }
  Owned<Act> get = NewAct(0x1C, nullptr);
  Scoped<Exp> read;
  read->Act = get.get();
  bool valid = true;
  EXPECT_EQ(GetExpInt(read.p, valid), -1);
  EXPECT_FALSE(valid);
  EXPECT_EQ(GetExpStr(read.p), "?");
  EXPECT_FALSE(NeedPar(read.p));
}

TEST(DecompUtil, NameTables) {
  EXPECT_EQ(PropertyName(22), "_unknown propery#22");
  EXPECT_EQ(PropertyName(11), "_target");
  // Written in small letters on purpose: names match without regard to case, as _X does below.
  EXPECT_TRUE(IsKnownName("xmldecl"));
  EXPECT_TRUE(IsKnownName("Math"));
  EXPECT_FALSE(IsKnownName("myClip"));
  EXPECT_TRUE(IsPropertyName("_X"));
  EXPECT_FALSE(IsPropertyName("_z"));
}

}  // namespace
}  // namespace lf
