// Push values: every type's body and its four texts, constants and the number of a text.
#include "actions/PushData.h"

#include <gtest/gtest.h>

#include "actions/ListActions.h"
#include "support/Streams.h"
#include "support/TestSupport.h"

namespace lf {
namespace {

using test::Bytes;
using test::LastLogLine;
using test::Scoped;
using test::StreamPtr;

struct ValueCase {
  Bytes bytes;  // type byte and body
  const char* typed;
  const char* value;
  const char* code;
  // Not reduced to 0 or 1 for a boolean: the body {5, 2} shows as true but counts as 2, while a
  // text such as "12abc" counts as 0.
  double number;
};

TEST(PushData, EveryTypeReadsWritesAndShows) {
  // A double's body holds the high 32-bit word first, each word low byte first, so 1.0 (0x3FF00000
  // 00000000) is 00 00 F0 3F 00 00 00 00. The constant of type 8 has no pool here, so its texts
  // are "?" although its index still writes back.
  const ValueCase cases[] = {
      {{0, 'a', 'b', 0}, "ab(string)", "ab", "\"ab\"", 0},
      {{0, '1', '2', '.', '5', 0}, "12.5(string)", "12.5", "\"12.5\"", 12.5},
      {{0, '1', '2', 'a', 'b', 'c', 0}, "12abc(string)", "12abc", "\"12abc\"", 0},
      {{1, 0xCD, 0xCC, 0xCC, 0x3D}, "0.100000001490116(single)", "0.100000001490116", "0.100000001490116",
       double(0.1f)},
      {{2}, "(null)", "null", "null", 0},
      {{3}, "(void)", "null", "null", 0},
      {{4, 3}, "Reg#3", "Reg#3", "Reg#3", 0},
      {{5, 2}, "True(boolean)", "true", "true", 2},
      {{5, 0}, "False(boolean)", "false", "false", 0},
      {{6, 0, 0, 0xF0, 0x3F, 0, 0, 0, 0}, "1(double)", "1", "1", 1},
      {{7, 0xFB, 0xFF, 0xFF, 0xFF}, "-5(longint)", "-5", "-5", -5},
      {{8, 0}, "?(constant)", "?", "\"?\"", 0},
  };
  for (const ValueCase& c : cases) {
    SCOPED_TRACE(c.typed);
    StreamPtr in(c.bytes);
    PushData item;
    item.ImportFrom(*in, static_cast<int32_t>(c.bytes.size()));
    // Positions count from 1: the nine bytes of the double must leave the stream at 10, so a body
    // read too short or too long shows here.
    EXPECT_EQ(in->Pos(), static_cast<int32_t>(c.bytes.size()) + 1);
    EXPECT_EQ(item.TypedText(), c.typed);
    EXPECT_EQ(item.ValueText(), c.value);
    EXPECT_EQ(item.CodeText(), c.code);
    EXPECT_EQ(item.GetNumber(), c.number);
    StreamPtr out;
    item.ExportTo(*out);
    EXPECT_EQ(out->Bytes(), c.bytes);
  }
}

TEST(PushData, AnUnknownTypeKeepsTheRestOfTheRecord) {
  PushData item = PushData::OfType(0x0C);
  EXPECT_EQ(LastLogLine(), "Unknown push data type. [Warning]");
  StreamPtr in(Bytes{0x0C, 1, 2, 3});
  // The 4 covers the type byte too, which leaves 1, 2, 3 as the body to keep for writing.
  item.ImportFrom(*in, 4);
  EXPECT_EQ(item.TypedText(), "?");
  EXPECT_EQ(item.ValueText(), "?");
  StreamPtr out;
  item.ExportTo(*out);
  EXPECT_EQ(out->Bytes(), (Bytes{0x0C, 1, 2, 3}));
}

TEST(PushData, ConstantsReadTheirPool) {
  Scoped<ConstantPoolAct> pool;
  pool->Pool = {"http://a/", "7"};
  PushData item;
  item.PushType = PushType_Constant16;
  item.Pool = pool.p;
  // Indexes count from 0, so 1 picks "7", whose text then also gives the number 7.
  item.Index = 1;
  EXPECT_EQ(item.TypedText(), "7(constant)");
  EXPECT_EQ(item.CodeText(), "\"7\"");
  EXPECT_EQ(item.GetNumber(), 7);
  // The pool has two entries, so 3 lies past its end and gives an error text instead of an
  // exception.
  item.Index = 3;
  EXPECT_EQ(item.ValueText(), "!ERROR!");
  Scoped<PushAct> notAPool;
  // An action that is no constant pool gives "?", even with the index still out of range.
  item.Pool = notAPool.p;
  EXPECT_EQ(item.ValueText(), "?");
  // An 8-bit constant cannot hold an index above 255.
  item.PushType = PushType_Constant8;
  item.Index = 300;
  StreamPtr out;
  EXPECT_EQ(test::ThrownText([&] { item.ExportTo(*out); }), "PushData.ExportTo:constant index out of range");
}

TEST(PushData, TextsAsNumbers) {
  // The whole text has to be a decimal number, otherwise the result is 0: "12abc" does not give
  // 12, and a leading space, a hex prefix or an exponent without digits also gives 0.
  const std::pair<const char*, double> cases[] = {{"12.5", 12.5}, {"-3", -3},   {"+4", 4},    {"1e3", 1000},
                                                  {".5", 0.5},    {"5.", 5},    {"12abc", 0}, {"", 0},
                                                  {" 1", 0},      {"0x10", 0},  {"inf", 0},   {"1e", 0}};
  for (auto [text, number] : cases) EXPECT_EQ(TextAsNumber(text), number) << text;
}

}  // namespace
}  // namespace lf
