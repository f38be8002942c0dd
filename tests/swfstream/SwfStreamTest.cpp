// SWF field encodings: one table of (operation, value, bytes) drives reading and writing.
#include "swfstream/SwfStream.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "support/Streams.h"
#include "support/TestSupport.h"
#include "swfstream/MinBits.h"

namespace lf {
namespace {

using test::Bytes;
using test::StreamPtr;
using test::ThrownText;

// Runs a table of field encodings in both directions. The writer must produce the listed bytes,
// and the reader gets those bytes rather than the writer's output, so a mistake made alike in both
// cannot cancel out. The remaining tests cover width limits, a missing NUL, copying between
// streams and the bit counts that the record writers depend on.
struct FieldCase {
  const char* name;
  std::function<void(SwfStream&)> write;
  std::function<void(SwfStream&)> readAndCheck;
  Bytes bytes;
};

TEST(SwfStream, FieldsReadAndWriteTheSameBytes) {
  // Integers are stored low byte first. A double has its high 32-bit half first, each half low
  // byte first, so 1.0 (0x3FF00000 00000000) starts with 00 00 F0 3F.
  const FieldCase cases[] = {
      {"word", [](SwfStream& s) { s.WriteWord(0x1234); },
       [](SwfStream& s) { EXPECT_EQ(s.ReadWord(), 0x1234); }, {0x34, 0x12}},
      {"long", [](SwfStream& s) { s.WriteLong(0x89ABCDEF); },
       [](SwfStream& s) { EXPECT_EQ(s.ReadLong(), 0x89ABCDEFu); }, {0xEF, 0xCD, 0xAB, 0x89}},
      {"double 1.0", [](SwfStream& s) { s.WriteDouble(1.0); },
       [](SwfStream& s) { EXPECT_EQ(s.ReadDouble(), 1.0); }, {0x00, 0x00, 0xF0, 0x3F, 0, 0, 0, 0}},
      {"float 0.1", [](SwfStream& s) { s.WriteFloat(0.1f); },
       [](SwfStream& s) { EXPECT_EQ(s.ReadFloat(), 0.1f); }, {0xCD, 0xCC, 0xCC, 0x3D}},
      {"string", [](SwfStream& s) { s.WriteString("ab"); },
       [](SwfStream& s) {
         EXPECT_EQ(s.ReadString(), "ab");
         // The NUL is consumed too: three bytes read from position 1 end at 4.
         EXPECT_EQ(s.Pos(), 4);
       },
       {'a', 'b', 0}},
      {"bytes of any value", [](SwfStream& s) { s.WriteString("\xC4\xE3"); },
       [](SwfStream& s) { EXPECT_EQ(s.ReadString(), "\xC4\xE3"); }, {0xC4, 0xE3, 0}},
      {"bits", [](SwfStream& s) {
         // 101 for the 5, then 1110 for -2 in four bits, then one padding bit: 1011 1100, or 0xBC.
         s.WriteNBits(5, 3);
         s.WriteNBits(static_cast<uint32_t>(-2), 4);
         s.ByteAlign();
       },
       [](SwfStream& s) {
         EXPECT_EQ(s.ReadUBits(3), 5u);
         EXPECT_EQ(s.ReadSBits(4), -2);
       },
       {0xBC}},
      {"32-bit fields", [](SwfStream& s) { s.WriteNBits(0x80000001u, 32); },
       [](SwfStream& s) { EXPECT_EQ(s.ReadSBits(32), INT32_MIN + 1); }, {0x80, 0x00, 0x00, 0x01}},
  };
  for (const FieldCase& c : cases) {
    SCOPED_TRACE(c.name);
    StreamPtr out;
    c.write(*out);
    EXPECT_EQ(out->Bytes(), c.bytes);
    StreamPtr in(c.bytes);
    c.readAndCheck(*in);
  }
}

TEST(SwfStream, SignedBitsAndLimits) {
  StreamPtr s(Bytes{0x80});
  // A width of 0 consumes nothing, so the next read still gets the top bit of 0x80. A one-bit
  // signed field is its own sign bit, hence -1.
  EXPECT_EQ(s->ReadSBits(0), 0);
  EXPECT_EQ(s->ReadSBits(1), -1);
  EXPECT_EQ(ThrownText([&] { s->ReadUBits(33); }), "SwfStreame.ReadUBits:nBits>32");
  EXPECT_EQ(ThrownText([&] { s->ReadSBits(33); }), "SwfStream.ReadSBits:nBits>32");
  EXPECT_EQ(ThrownText([&] { s->WriteNBits(0, 33); }), "SwfStream.WriteNBits:nBits>32");
}

TEST(SwfStream, AStringWithoutItsNulRunsIntoTheEnd) {
  StreamPtr s(Bytes{'a', 'b'});
  EXPECT_EQ(ThrownText([&] { s->ReadString(); }), "BitStream:End of data");
}

TEST(SwfStream, CopyMovesBytesBetweenStreams) {
  StreamPtr from(Bytes{1, 2, 3, 4});
  StreamPtr to;
  from->ReadByte();
  // Copying starts at the source's current position, here the second byte, and moves it on.
  to->CopyFrom(*from, 2);
  EXPECT_EQ(to->Bytes(), (Bytes{2, 3}));
  // CopyTo also reads from the current position, which the copy above left at the end.
  to->SetPos(1);
  StreamPtr third;
  to->CopyTo(*third, 2);
  EXPECT_EQ(third->Bytes(), (Bytes{2, 3}));
  // Asking for more than there is copies what there was, then fails.
  EXPECT_EQ(ThrownText([&] { to->CopyFrom(*from, 5); }), "BitStream:End of data");
  EXPECT_EQ(to->Bytes(), (Bytes{2, 3, 4}));
}

TEST(MinBits, SignedCountsIncludeTheSignBit) {
  struct Case {
    int32_t value;
    bool isSigned;
    int bits;
  };
  // A negative value is measured by its magnitude plus a sign bit: -4 takes 3 + 1 = 4, although
  // two's complement could hold it in 3.
  const Case cases[] = {{0, true, 1},   {0, false, 0},  {-1, true, 2},           {255, false, 8},
                        {-4, true, 4},  {1, false, 1},  {INT32_MAX, true, 32},   {-1073741823, true, 31},
                        {3, true, 3},   {20000, true, 16}};
  for (const Case& c : cases) EXPECT_EQ(CalcMinBits(c.value, c.isSigned), c.bits) << c.value;
  // One count serves the whole group, so the widest value decides: 11000 takes 14 + 1 bits.
  EXPECT_EQ(CalcMinBits4(0, 11000, 0, 8000, true), 15);
  EXPECT_EQ(CalcMinBits3(1, -8, 2, true), 5);
  // INT32_MIN has no positive counterpart, so its magnitude cannot be formed.
  EXPECT_EQ(ThrownText([] { CalcMinBits(INT32_MIN, true); }), "CalcMinBits:error occured for x:=-x");
}

}  // namespace
}  // namespace lf
