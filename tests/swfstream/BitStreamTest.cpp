// The bit stream: positions, bits, alignment questions, peeks and files.
#include "swfstream/BitStream.h"

#include <gtest/gtest.h>
#include <fstream>

#include "support/Streams.h"
#include "support/TestSupport.h"

namespace lf {
namespace {

using test::Bytes;
using test::Prompts;
using test::StreamPtr;
using test::ThrownText;

TEST(BitStream, NewStreamPositionsAndEnd) {
  StreamPtr s;
  EXPECT_EQ(s->ObjID, ObjID_SwfStream);
  EXPECT_EQ(s->Size(), 0);
  EXPECT_EQ(s->Pos(), 1);
  EXPECT_EQ(ThrownText([&] { s->ReadByte(); }), "BitStream:End of data");
  s->SetPos(1);
  EXPECT_EQ(ThrownText([&] { s->SetPos(2); }), "BitStream:Invalid position");
  EXPECT_EQ(ThrownText([&] { s->SetPos(0); }), "BitStream:Invalid position");
}

TEST(BitStream, WritingInsideTheDataOverwrites) {
  StreamPtr s;
  s->WriteByte(0xAB);
  s->WriteByte(0xCD);
  s->SetPos(1);
  s->WriteByte(0x11);
  EXPECT_EQ(s->Bytes(), (Bytes{0x11, 0xCD}));
  EXPECT_EQ(s->Size(), 2);
}

TEST(BitStream, BitsPackFromTheTopAndAlign) {
  StreamPtr s;
  s->WriteBit(true);
  s->WriteBit(false);
  s->WriteBit(true);
  s->ByteAlign();
  EXPECT_EQ(s->Bytes(), (Bytes{0xA0}));
  StreamPtr eight;
  for (int i = 0; i < 8; ++i) eight->WriteBit(i % 2 == 0);
  EXPECT_EQ(eight->Bytes(), (Bytes{0xAA}));
  EXPECT_EQ(eight->BitMask(), 128);
  EXPECT_EQ(eight->Pos(), 2);
}

TEST(BitStream, AByteReadInsideAByteAsksAndSkipsTheRest) {
  StreamPtr s(Bytes{0xFF, 0x42});
  s->ReadBit();
  s->ReadBit();
  s->ReadBit();
  EXPECT_EQ(ThrownText([&] { s->ReadByte(); }), "BitStream.ReadByte:BitMask<>128");
  EXPECT_EQ(Prompts().questions.back(), "BitStream.ReadByte:BitMask<>128, continue?");
  Prompts().script = {Answer::Yes};
  EXPECT_EQ(s->ReadByte(), 0x42);
}

TEST(BitStream, Peeks) {
  StreamPtr s(Bytes{0x3F, 0x03});
  EXPECT_EQ(s->ExamineWord(), 0x033F);
  EXPECT_EQ(s->ExamineByte(), 0x3F);
  EXPECT_EQ(s->Pos(), 1);
  EXPECT_EQ(s->ExamineNBits(0), 0u);
  EXPECT_EQ(s->ExamineNBits(4), 0x3u);
  EXPECT_EQ(ThrownText([&] { s->ExamineNBits(33); }), "BitStream.ExamineNBits:nBits>32");
  EXPECT_EQ(ThrownText([&] { s->ExamineNBits(17); }), "BitStream:End of data");
  EXPECT_EQ(s->Pos(), 1);
  EXPECT_EQ(s->BitMask(), 128);
  s->ReadByte();
  EXPECT_EQ(ThrownText([&] { s->ExamineWord(); }), "BitStream:End of data");
}

TEST(BitStream, ShrinkingTruncatesAndPullsThePositionBack) {
  StreamPtr s(Bytes{1, 2, 3, 4, 5});
  s->SetPos(6);
  s->SetCapacity(3);
  EXPECT_EQ(s->Size(), 3);
  EXPECT_EQ(s->Pos(), 4);
  EXPECT_EQ(s->Bytes(), (Bytes{1, 2, 3}));
}

using BitStreamFiles = test::TempDir;

TEST_F(BitStreamFiles, LoadAndSave) {
  const std::string empty = Path("empty.swf"), data = Path("data.swf");
  std::ofstream(empty).close();
  std::ofstream(data) << "FWS";

  StreamPtr s(Bytes{9, 9});
  EXPECT_EQ(ThrownText([&] { s->LoadFile(Path("missing.swf")); }),
            "BitStream.LoadFile:File not found " + Path("missing.swf"));
  EXPECT_EQ(s->Size(), 2);  // the old contents stay
  s->LoadFile(empty);
  EXPECT_EQ(s->Size(), 0);
  s->LoadFile(data);
  EXPECT_EQ(s->Bytes(), (Bytes{'F', 'W', 'S'}));
  EXPECT_EQ(s->Pos(), 1);

  // Overwriting needs a yes.
  StreamPtr out(Bytes{1, 2});
  EXPECT_EQ(ThrownText([&] { out->SaveFile(data, false); }), "Overwrite existing file " + data);
  EXPECT_EQ(Prompts().questions.back(), "Overwrite existing file " + data + ", continue?");
  s->LoadFile(data);
  EXPECT_EQ(s->Size(), 3);
  out->SaveFile(data, true);
  s->LoadFile(data);
  EXPECT_EQ(s->Bytes(), (Bytes{1, 2}));

  EXPECT_EQ(ThrownText([&] { out->SaveFile(Path("no/such/dir.swf"), true); }),
            "BitStream.SaveFile:Error creating " + Path("no/such/dir.swf"));
}

}  // namespace
}  // namespace lf
