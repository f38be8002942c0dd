// Action records: reading and writing each kind, names, descriptions and the record checks.
#include "actions/Act.h"

#include <gtest/gtest.h>

#include "actions/ActIDs.h"
#include "actions/FieldActions.h"
#include "actions/GenericAct.h"
#include "actions/ListActions.h"
#include "actions/NewAct.h"
#include "support/Streams.h"
#include "support/TestSupport.h"

namespace lf {
namespace {

using test::Bytes;
using test::Cat;
using test::LastLogLine;
using test::Scoped;
using test::StreamPtr;
using test::Str;
using test::ThrownText;
using test::U16;

// Builds a record in the form used by codes from 0x80 up: the code, the body's size as two bytes,
// low byte first, then the body. The cast would wrap for a body above 65535 bytes, so such bodies
// need another way in.
Bytes Rec(uint8_t code, const Bytes& body) {
  return Cat({{code}, U16(static_cast<uint16_t>(body.size())), body});
}

// Reads one record with the factory; the action is freed by the caller.
Act* ReadAct(SwfStream& s) {
  Owned<Act> act(NewAct(s.ExamineByte(), nullptr));
  act->ImportFrom(s);
  return act.release();
}

Bytes Written(Act& act) {
  StreamPtr out;
  act.ExportTo(*out);
  return out->Bytes();
}

TEST(Act, EveryKindWritesBackWhatItRead) {
  // Codes below 0x80 are a single byte with no length, so the first two records do not go through
  // Rec. The bare 0x96 record covers a push with nothing in it.
  const Bytes records[] = {
      {0x07},
      {0x00},
      Rec(0x81, U16(12)),
      Rec(0x83, Cat({Str("http://example.com/"), Str("_blank")})),
      Rec(0x87, {3}),
      Rec(0x88, Cat({U16(2), Str("a"), Str("bc")})),
      Rec(0x8A, Cat({U16(4), {2}})),
      Rec(0x8B, Str("/clip")),
      Rec(0x8C, Str("intro")),
      Rec(0x8D, {1}),
      Rec(0x94, U16(7)),
      Rec(0x96, Cat({{0}, Str("ab"), {7, 5, 0, 0, 0}})),
      Rec(0x96, {}),
      Rec(0x99, U16(0xFFF6)),
      Rec(0x9A, {0x42}),
      Rec(0x9B, Cat({Str("f"), U16(2), Str("x"), Str("y"), U16(9)})),
      Rec(0x9D, U16(3)),
      Rec(0x9E, {}),
      Rec(0x9F, {1}),
  };
  for (const Bytes& record : records) {
    StreamPtr in(record);
    Act* act = ReadAct(*in);
    EXPECT_EQ(act->ActionID, record[0]);
    // Positions count from 1, so after a record of 5 bytes, such as 0x81 with U16(12), the
    // position is 6. This catches a reader that stops short or runs on.
    EXPECT_EQ(in->Pos(), static_cast<int32_t>(record.size()) + 1);
    EXPECT_EQ(Written(*act), record) << ActIDName(record[0]);
    FreeObj(act, nullptr);
  }
  EXPECT_EQ(ErrorCount(), 0);
}

TEST(Act, UnknownCodesKeepTheirBodies) {
  const Bytes record = {0x89, 0x03, 0x00, 0xAA, 0xBB, 0xCC};
  StreamPtr in(record);
  Act* act = ReadAct(*in);
  EXPECT_EQ(LastLogLine(), "NewAct:Unknown ActionID. [Warning]");
  EXPECT_EQ(act->ActionID, 0x89);
  // The cast relies on the factory answering an unknown code with a GenericAct.
  EXPECT_EQ(static_cast<GenericAct*>(act)->Body, (Bytes{0xAA, 0xBB, 0xCC}));
  EXPECT_EQ(Written(*act), record);
  FreeObj(act, nullptr);
}

TEST(Act, TheDeclaredLengthWinsAndIsRecomputedOnWrite) {
  // The record declares 4 bytes but the frame index takes only 2. The two 0xEE bytes are skipped,
  // so the next byte seen is the following action, 0x07.
  StreamPtr in(Cat({{0x81, 0x04, 0x00, 0x05, 0x00, 0xEE, 0xEE}, {0x07}}));
  Act* act = ReadAct(*in);
  EXPECT_EQ(LastLogLine(), "Act.ImportFrom:Possible parse error, adjusting for action length. [Warning]");
  EXPECT_EQ(static_cast<GotoFrameAct*>(act)->FrameIndex, 5);
  EXPECT_EQ(in->ExamineByte(), 0x07);
  EXPECT_EQ(Written(*act), (Bytes{0x81, 0x02, 0x00, 0x05, 0x00}));
  // Exporting also updates the action's own Length, from the declared 4 to the 2 bytes written.
  EXPECT_EQ(act->Length, 2);
  FreeObj(act, nullptr);

  // A body cut short asks; refused, the read fails.
  StreamPtr cut(Bytes{0x83, 0x05, 0x00, 'a', 'b'});
  EXPECT_EQ(ThrownText([&] { ReadAct(*cut); }), "Act.ImportFrom:Error importing action");
}

TEST(Act, BodiesThatCannotBeWritten) {
  Scoped<GenericAct> big;
  big->ActionID = 0x89;
  big->Body.assign(70000, 1);
  StreamPtr out;
  EXPECT_EQ(ThrownText([&] { big->ExportTo(*out); }), "Act.ExportTo:Action length>65535");
  Scoped<GenericAct> small;
  small->ActionID = 0x07;
  // A code below 0x80 has no length field, so a body could not be told from the actions after it.
  small->Body = {1};
  EXPECT_EQ(ThrownText([&] { small->ExportTo(*out); }), "Act.ExportTo:(ActionID<$80) and (ActiongLength<>0)");
  // Both refusals share this stream. It stays empty because the checks come before the first byte
  // is written.
  EXPECT_EQ(out->Size(), 0);
}

TEST(Act, NamesAndDescriptions) {
  EXPECT_EQ(ActIDName(0x9A), "ActID_GetUrl2");
  EXPECT_EQ(ActIDName(0x83), "ActID_GetURL");
  EXPECT_EQ(ActIDName(0x41), "ActID_Definelocal2");
  EXPECT_EQ(ActIDName(0x16), "Unknown_ActID(22)");
  EXPECT_EQ(ActIDName(0x89), "Unknown_ActID(137)");
  EXPECT_EQ(ActIDName(0x8F), "ActID_Try");
  int named = 0;
  for (int code = 0; code < 256; ++code) named += IsNamedActID(static_cast<uint16_t>(code));
  EXPECT_EQ(named, 100);

  StreamPtr in(Rec(0x96, Cat({{0}, Str("a"), {7, 5, 0, 0, 0}})));
  Act* push = ReadAct(*in);
  EXPECT_EQ(ActToStr(push), "ActID_Push a(string) , 5(longint)");
  FreeObj(push, nullptr);
  Scoped<JumpAct> jump;
  EXPECT_EQ(ActToStr(jump.p), "ActID_Jump-> @0");
  EXPECT_EQ(ActToStr(nullptr), "nil");
  EXPECT_EQ(ActToStr(NewAct(0x07, nullptr).get()), "ActID_Stop");
}

}  // namespace
}  // namespace lf
