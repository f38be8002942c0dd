// Action scripts: branch links survive reading, editing and writing; damaged scripts warn and
// ask; the constant pool of a push; DoAction tags in movies.
#include "actions/ActScript.h"

#include <gtest/gtest.h>

#include "actions/ActIDs.h"
#include "actions/ActionTags.h"
#include "actions/FieldActions.h"
#include "actions/ListActions.h"
#include "actions/NewAct.h"
#include "foundation/PtrList.h"
#include "support/Movies.h"
#include "support/TestSupport.h"
#include "timeline/Frame.h"
#include "timeline/FrameList.h"
#include "timeline/SwfMovie.h"

namespace lf {
namespace {

using test::Bytes;
using test::Cat;
using test::LastLogLine;
using test::Prompts;
using test::Scoped;
using test::StreamPtr;
using test::Str;
using test::ThrownText;
using test::U16;

Bytes Rec(uint8_t code, const Bytes& body) { return Cat({{code}, U16(static_cast<uint16_t>(body.size())), body}); }
Bytes Jump(int16_t offset) { return Rec(0x99, U16(static_cast<uint16_t>(offset))); }
Bytes If(int16_t offset) { return Rec(0x9D, U16(static_cast<uint16_t>(offset))); }
Bytes PushStr(const std::string& s) { return Rec(0x96, Cat({{0}, Str(s)})); }

struct Script {
  Scoped<ActScript> s;
  explicit Script(const Bytes& bytes) {
    StreamPtr in(bytes);
    s->ImportFrom(*in);
  }
  Bytes Written() {
    StreamPtr out;
    s->ExportTo(*out);
    return out->Bytes();
  }
  Act* At(int32_t no) const { return s->ActAt(no); }
  int32_t NumberOf(const Act* act) const { return s->IndexOf(act); }
};

// A script with every kind of branch, forward and backward:
//   1 play  2 if->5  3 push  4 jump->1  5 waitForFrame skip 2 (->8)  6 stop  7 stop
//   8 with (block: 9)  9 pop  10 defineFunction (body: 11)  11 return  12 waitForFrame2 skip 1 (->14)
//   13 stop  14 end
Bytes EveryBranch() {
  const Bytes play = {0x06}, stop = {0x07}, pop = {0x17}, ret = {0x3E};
  const Bytes push = PushStr("x");
  // Offsets: play 1, if 2, push 7, jump 13, wff 18, stop 24, stop 25, with 26, pop 31,
  // function 32, return 43, wff2 44, stop 48, end 49.
  return Cat({play, If(11), push, Jump(-17), Rec(0x8A, Cat({U16(3), {2}})), stop, stop, Rec(0x94, U16(1)), pop,
              Rec(0x9B, Cat({Str("f"), U16(1), Str("a"), U16(1)})), ret, Rec(0x8D, {1}), stop, {0x00}});
}

TEST(ActScript, EveryBranchKindLinksToItsTargetAndWritesBackUnchanged) {
  Script sc(EveryBranch());
  ASSERT_EQ(sc.s->Count(), 14);
  const std::pair<int, int> links[] = {{2, 5}, {4, 1}, {5, 8}, {8, 10}, {10, 12}, {12, 14}};
  for (auto [from, to] : links) EXPECT_EQ(sc.NumberOf(sc.At(from)->GetLink()), to) << from;
  EXPECT_EQ(ErrorCount(), 0);
  EXPECT_EQ(sc.Written(), EveryBranch());
}

TEST(ActScript, InsertedAndRemovedActionsKeepEveryBranchOnItsTarget) {
  Script sc(EveryBranch());
  // Insert three actions inside every block, remove one, re-point its referrers.
  for (int32_t at : {13, 11, 9, 6, 3}) {
    for (int k = 0; k < 3; ++k) sc.s->InsertNew(NewAct(ActID_NextFrame, sc.s.p), at);
  }
  Scoped<PtrList> referrers;
  Act* target = sc.At(1);  // the jump's target
  sc.s->FindReferrers(target, referrers.p);
  ASSERT_EQ(referrers->Count(), 1);
  Act* replacement = sc.s->InsertNew(NewAct(ActID_Play, sc.s.p), 2);
  sc.s->RelinkReferrers(target, replacement, referrers.p);
  sc.s->DeleteObj(1);

  std::vector<std::pair<int32_t, int32_t>> expected;
  for (int32_t i = 1; i <= sc.s->Count(); ++i)
    if (Act* link = sc.At(i)->GetLink()) expected.emplace_back(i, sc.NumberOf(link));
  const Bytes written = sc.Written();
  EXPECT_EQ(ErrorCount(), 0);
  Script back(written);
  for (auto [from, to] : expected) EXPECT_EQ(back.NumberOf(back.At(from)->GetLink()), to) << from;
  EXPECT_EQ(back.Written(), written);
  // The if's offset grew by the bytes of the three actions inserted behind it.
  EXPECT_EQ(static_cast<IfAct*>(back.At(2))->BranchOffset, 11 + 3);
}

TEST(ActScript, AJumpByNothingAndAJumpIntoTheMiddleOfARecord) {
  Script zero(Cat({Jump(0), {0x00}}));
  EXPECT_EQ(zero.s->Count(), 2);
  EXPECT_EQ(zero.At(1)->GetLink(), zero.At(2));
  EXPECT_EQ(zero.Written(), Cat({Jump(0), {0x00}}));

  Script middle(Cat({Jump(2), PushStr("ab"), {0x07}, {0x00}}));
  EXPECT_EQ(LastLogLine(), "ActScript.ActAtPos:exact match not found. [Warning]");
  EXPECT_EQ(middle.NumberOf(middle.At(1)->GetLink()), 3);
  EXPECT_EQ(middle.Written(), Cat({Jump(7), PushStr("ab"), {0x07}, {0x00}}));
}

TEST(ActScript, DamagedScripts) {
  // A branch past the end asks; continued, it has no target and goes to the end on writing.
  Prompts().script = {Answer::Yes, Answer::Yes};
  Script past(Cat({Jump(100), {0x00}}));
  EXPECT_EQ(Prompts().questions.at(0), "ActScript.ActAtPos:no match found, continue?");
  EXPECT_EQ(past.At(1)->GetLink(), nullptr);
  EXPECT_EQ(past.Written(), Cat({Jump(0), {0x00}}));
  EXPECT_EQ(Prompts().questions.at(1), "ActScript.FixLinksBeforeExport:JumpAct link error, continue?");

  // A skip count past the end links to the last action.
  ResetErrors();
  Prompts().script = {Answer::Yes};
  Script skip(Cat({Rec(0x8D, {9}), {0x00}}));
  EXPECT_EQ(Prompts().questions.back(), "ActScript.FixLinksAfterImport:WaitForFrame2 link error, continue?");
  EXPECT_EQ(skip.At(1)->GetLink(), skip.At(2));

  // Without End the data runs out.
  Scoped<ActScript> noEnd;
  StreamPtr in(Bytes{0x07, 0x06});
  EXPECT_EQ(ThrownText([&] { noEnd->ImportFrom(*in); }), "BitStream:End of data");

  // A push value cut short by the end of the data: a question drops it, then the data ends.
  ResetErrors();
  Prompts() = test::ScriptedPrompter();
  Prompts().script = {Answer::Yes};
  Scoped<ActScript> cut;
  StreamPtr cutIn(Rec(0x96, {7, 1, 2}));
  EXPECT_EQ(ThrownText([&] { cut->ImportFrom(*cutIn); }), "BitStream:End of data");
  EXPECT_EQ(Prompts().questions.at(0), "PushAct.ImportBodyFrom:error importing push data, continue?");
  EXPECT_EQ(static_cast<PushAct*>(cut->ActAt(1))->Count(), 0);

  // A record whose body runs out asks; continued, the reading goes on where the record says.
  ResetErrors();
  Prompts() = test::ScriptedPrompter();
  Prompts().script = {Answer::Yes};
  Scoped<ActScript> bad;
  StreamPtr badIn(Cat({Rec(0x83, Str("a")), {0x07}}));
  EXPECT_EQ(ThrownText([&] { bad->ImportFrom(*badIn); }), "BitStream:End of data");
  EXPECT_EQ(Prompts().questions.at(0), "Act.ImportFrom:Error importing action, continue?");
}

TEST(ActScript, EndActionsAndTheStopExport) {
  Scoped<ActScript> empty;
  StreamPtr out;
  empty->ExportTo(*out);
  EXPECT_EQ(out->Bytes(), Bytes{0x00});
  EXPECT_EQ(LastLogLine(), "ActScript:adding EndAct. [Warning]");
  EXPECT_EQ(empty->Count(), 1);

  Scoped<ActScript> other;
  StreamPtr stop;
  {
    StripActions strip(true);
    other->ExportTo(*stop);
  }
  EXPECT_FALSE(StripActions::Active());
  EXPECT_EQ(stop->Bytes(), (Bytes{0x07, 0x00}));
  EXPECT_EQ(other->Count(), 0);
}

TEST(ActScript, WaitForFrameSkipsGrowWithInsertionsUpTo255) {
  Script sc(Cat({Rec(0x8A, Cat({U16(1), {1}})), {0x07}, {0x00}}));
  for (int i = 0; i < 3; ++i) sc.s->InsertNew(NewAct(ActID_Play, sc.s.p), 2);
  Script back(sc.Written());
  EXPECT_EQ(static_cast<WaitForFrameAct*>(back.At(1))->SkipCount, 4);
  for (int i = 0; i < 252; ++i) sc.s->InsertNew(NewAct(ActID_Play, sc.s.p), 2);
  StreamPtr out;
  EXPECT_EQ(ThrownText([&] { sc.s->ExportTo(*out); }), "ActScript.FixLinksBeforeExport:Waitforframe relative jump error");
}

TEST(ActScript, ARemovedTargetWithoutRelinkingAsks) {
  Script sc(Cat({Jump(1), {0x07}, {0x06}, {0x00}}));
  sc.s->DeleteObj(3);
  EXPECT_EQ(ThrownText([&] { sc.Written(); }), "ActScript.FixLinksBeforeExport:JumpAct link error");
  Prompts().script = {Answer::Yes};
  EXPECT_EQ(sc.Written(), Cat({Jump(1), {0x07}, {0x00}}));
}

TEST(ActScript, APushUsesTheLastPoolBeforeIt) {
  const Bytes pool = Rec(0x88, Cat({U16(1), Str("http://a/")}));
  const Bytes pushConst = Rec(0x96, {8, 0});
  Script sc(Cat({pushConst, pool, pushConst, {0x00}}));
  EXPECT_EQ(static_cast<PushAct*>(sc.At(1))->Item(1)->ValueText(), "?");
  EXPECT_EQ(static_cast<PushAct*>(sc.At(3))->Item(1)->ValueText(), "http://a/");
}

TEST(ActScript, DoActionTagsInAMovie) {
  const Bytes script = Cat({Rec(0x83, Cat({Str("http://a/"), Str("")})), {0x00}});
  const Bytes movie = test::SwfBuilder(4).Tag(12, script).ShowFrame().End().Build();
  Scoped<SwfMovie> f;
  test::ImportBytes(*f, movie);
  auto* tag = dynamic_cast<DoActionTag*>(f->Frames->FrameAt(1)->TagAt(1));
  ASSERT_NE(tag, nullptr);
  EXPECT_EQ(static_cast<GetURLAct*>(tag->Script()->ActAt(1))->URL, "http://a/");
  EXPECT_EQ(test::ExportBytes(*f), movie);
}

TEST(ActScript, AScriptIsKeptAsItsBytesUntilItsActionsAreAskedFor) {
  const Bytes clean = Cat({Rec(0x83, Cat({Str("http://a/"), Str("")})), {0x00}});
  // The GetURL record is a byte longer than its strings: the model would write it shorter.
  const Bytes padded = Cat({Rec(0x83, Cat({Str("http://a/"), Str(""), {0x00}})), {0x00}});
  struct Case {
    const char* name;
    Bytes script;
    bool bytes;
  } cases[] = {{"read whole", clean, true}, {"record with a spare byte", padded, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const Bytes movie = test::SwfBuilder(4).Tag(12, c.script).ShowFrame().End().Build();
    Prompts().script = {Answer::YesToAll};
    Scoped<SwfMovie> f;
    test::ImportBytes(*f, movie);
    auto* tag = dynamic_cast<DoActionTag*>(f->Frames->FrameAt(1)->TagAt(1));
    ASSERT_NE(tag, nullptr);
    EXPECT_EQ(tag->Held().HoldsBytes(), c.bytes);
    EXPECT_EQ(test::ExportBytes(*f), movie);
    {
      // A copy for a reader leaves the movie's script as it is.
      Child<ActScript> copy = tag->Held().ReadCopy();
      EXPECT_EQ(copy->Count(), c.bytes ? 2 : 0);
      EXPECT_EQ(tag->Held().HoldsBytes(), c.bytes);
    }
    auto* get = static_cast<GetURLAct*>(tag->Script()->ActAt(1));
    EXPECT_FALSE(tag->Held().HoldsBytes());
    EXPECT_EQ(get->URL, "http://a/");
    get->URL = "http://b/";
    const Bytes out = test::ExportBytes(*f);
    const std::string b = "http://b/";
    EXPECT_NE(std::search(out.begin(), out.end(), b.begin(), b.end()), out.end());
    // Preview movies write every script as Stop.
    Scoped<SwfMovie> g;
    test::ImportBytes(*g, movie);
    StripActions strip(true);
    EXPECT_EQ(test::ExportBytes(*g), test::SwfBuilder(4).Tag(12, {0x07, 0x00}).ShowFrame().End().Build());
  }
}

TEST(ActScript, AScriptNeverRunsIntoTheTagsAfterIt) {
  // Scripts without End, one of them empty, followed by a label.
  const Bytes movie = test::SwfBuilder()
                          .Tag(12, {0x07})
                          .Tag(12, {})
                          .Tag(43, Str("next"))
                          .ShowFrame()
                          .End()
                          .Build();
  Prompts().script = {Answer::YesToAll};
  Scoped<SwfMovie> f;
  test::ImportBytes(*f, movie);
  ASSERT_EQ(f->Frames->FrameAt(1)->Count(), 3);
  EXPECT_EQ(Prompts().questions.at(0), "Tag.ImportFrom:Error importing tag body, continue?");
  // Unchanged, they are written as they were read; a changed one gains its End action.
  EXPECT_EQ(test::ExportBytes(*f), movie);
  auto* first = dynamic_cast<DoActionTag*>(f->Frames->FrameAt(1)->TagAt(1));
  ASSERT_NE(first, nullptr);
  first->Script()->DeleteObj(1);
  const Bytes expected =
      test::SwfBuilder().Tag(12, {0x00}).Tag(12, {}).Tag(43, Str("next")).ShowFrame().End().Build();
  EXPECT_EQ(test::ExportBytes(*f), expected);
}

}  // namespace
}  // namespace lf
