// The bit stream: positions, bits, alignment questions, peeks and files.
#include "swfstream/BitStream.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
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

// Every start bit and width over bytes that end: the value, the position and mask after it, and
// where the end is met, as many single-bit reads give them.
TEST(BitStream, ManyBitsReadAsSingleBitsWould) {
  const Bytes data{0xA5, 0x3C, 0xFF, 0x01, 0x80};
  for (int skip = 0; skip < 16; ++skip) {
    for (int n = 0; n <= 32; ++n) {
      StreamPtr whole, single;
      whole->WriteBytes(data.data(), static_cast<int32_t>(data.size()));
      single->WriteBytes(data.data(), static_cast<int32_t>(data.size()));
      whole->SetPos(1);
      single->SetPos(1);
      for (int i = 0; i < skip; ++i) whole->ReadBit(), single->ReadBit();
      uint32_t expected = 0;
      const std::string endSingle = ThrownText([&] {
        for (int i = 0; i < n; ++i) expected = (expected << 1) | (single->ReadBit() ? 1u : 0u);
      });
      uint32_t got = 0;
      const std::string endWhole = ThrownText([&] { got = whole->ReadBits(n); });
      SCOPED_TRACE("skip " + std::to_string(skip) + " n " + std::to_string(n));
      EXPECT_EQ(endWhole, endSingle);
      if (endSingle.empty()) {
        EXPECT_EQ(got, expected);
      }
      EXPECT_EQ(whole->Pos(), single->Pos());
      EXPECT_EQ(whole->BitMask(), single->BitMask());
    }
  }
}

// Every start bit and width, at the end of the data and over bytes already there.
TEST(BitStream, ManyBitsWrittenAsSingleBitsWould) {
  const uint32_t value = 0xA5C3F00Fu;
  for (const Bytes& before : {Bytes{}, Bytes{0xFF, 0x00, 0xFF, 0x5A, 0xC3}}) {
    for (int skip = 0; skip < 16; ++skip) {
      for (int n = 0; n <= 32; ++n) {
        StreamPtr whole, single;
        for (BitStream* s : {static_cast<BitStream*>(whole.s), static_cast<BitStream*>(single.s)}) {
          s->WriteBytes(before.data(), static_cast<int32_t>(before.size()));
          s->SetPos(1);
          for (int i = 0; i < skip; ++i) s->WriteBit(i % 3 == 0);
        }
        whole->WriteBits(value, n);
        for (int i = n - 1; i >= 0; --i) single->WriteBit(((value >> i) & 1u) != 0);
        SCOPED_TRACE("size " + std::to_string(before.size()) + " skip " + std::to_string(skip) + " n " + std::to_string(n));
        EXPECT_EQ(whole->Bytes(), single->Bytes());
        EXPECT_EQ(whole->Pos(), single->Pos());
        EXPECT_EQ(whole->BitMask(), single->BitMask());
      }
    }
  }
}

TEST(BitStream, ASinkCountsWhatAStreamWouldHold) {
  // The same writes, patches and bit fields into a stream and into a sink.
  auto write = [](BitStream& s) {
    s.WriteByte(1);
    s.WriteBit(true);
    s.WriteBit(false);
    s.ByteAlign();
    const uint8_t block[300] = {};
    s.WriteBytes(block, 300);
    s.SetPos(2);
    s.WriteByte(9);
    s.WriteBytes(block, 3);
    const int32_t end = s.Size() + 1;
    s.SetPos(end);
    for (int i = 0; i < 11; ++i) s.WriteBit(i % 3 == 0);
  };
  StreamPtr kept, sink;
  sink->Sink();
  sink->SetCapacity(1 << 20);  // a reservation keeps nothing either
  write(*kept);
  write(*sink);
  EXPECT_EQ(sink->Size(), kept->Size());
  EXPECT_EQ(sink->Pos(), kept->Pos());
  EXPECT_EQ(sink->BitMask(), kept->BitMask());
  EXPECT_EQ(sink->Capacity, 0);
  // Cleared, it is an ordinary stream again.
  sink->Clear();
  sink->WriteByte(7);
  EXPECT_EQ(sink->Bytes(), (Bytes{7}));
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

// A tag's body viewing the loaded file, read to its end by a save, then rewritten by an edit
// (the ActionScript 3 literals of the window): the new bytes start at the first byte.
TEST(BitStream, ClearingAViewReadToItsEndStartsAgainAtTheFirstByte) {
  const Bytes file{1, 2, 3, 4, 5};
  StreamPtr s;
  s->View(file.data(), static_cast<int32_t>(file.size()));
  s->SetPos(6);
  s->Clear();
  EXPECT_EQ(s->Pos(), 1);
  const Bytes fresh{7, 8};
  s->WriteBytes(fresh.data(), 2);
  EXPECT_EQ(s->Bytes(), fresh);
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
            "BitStream.SaveFile:Error creating " + Path("no/such/dir.swf") + ": No such file or directory");
}

// A buffer of a megabyte or more lives in huge pages: growing into them, out of them and
// reading a large file keep every byte, and the storage is aligned to a huge page.
TEST_F(BitStreamFiles, LargeBuffersKeepTheirBytes) {
  auto pattern = [](size_t i) { return static_cast<uint8_t>(i * 131 + (i >> 12)); };
  ByteBuffer buffer;
  for (const size_t size : {size_t{1000}, size_t{3} << 20, size_t{5} << 20, size_t{512} << 10, size_t{0}}) {
    const size_t before = buffer.size();
    buffer.resize(size);
    for (size_t i = before; i < size; ++i) buffer[i] = pattern(i);
    buffer.shrink_to_fit();
    for (size_t i = 0; i < size; i += 4093) ASSERT_EQ(buffer[i], pattern(i)) << size << " at " << i;
    if (size >= UninitializedAllocator<uint8_t>::kHugeFrom) {
      EXPECT_EQ(reinterpret_cast<uintptr_t>(buffer.data()) % kHugePage, 0u) << size;
    }
  }

  const std::string big = Path("big.swf");
  Bytes file((size_t{3} << 20) + 17);
  for (size_t i = 0; i < file.size(); ++i) file[i] = pattern(i);
  std::ofstream(big, std::ios::binary).write(reinterpret_cast<const char*>(file.data()), static_cast<std::streamsize>(file.size()));
  StreamPtr s;
  s->LoadFile(big);
  EXPECT_EQ(s->Bytes(), file);
}

// What a save may replace: a regular file, also through a link; anything else stays as it was,
// with the reason in the message, and no temporary file is left beside it.
TEST_F(BitStreamFiles, OnlyARegularFileIsReplaced) {
  namespace fs = std::filesystem;
  const std::string pipe = Path("pipe.swf"), folder = Path("folder.swf");
  ASSERT_EQ(::mkfifo(pipe.c_str(), 0644), 0);
  fs::create_directory(folder);
  fs::create_symlink(pipe, Path("to-pipe.swf"));
  fs::create_symlink(folder, Path("to-folder.swf"));
  struct Case {
    std::string name, reason;
  };
  const Case cases[] = {
      {"pipe.swf", "Not a regular file"},
      {"folder.swf", "Is a directory"},
      {"to-pipe.swf", "Not a regular file"},
      {"to-folder.swf", "Is a directory"},
  };
  StreamPtr out(Bytes{1, 2});
  for (const Case& c : cases) {
    for (const bool overwrite : {true, false})
      EXPECT_EQ(ThrownText([&] { out->SaveFile(Path(c.name), overwrite); }),
                "BitStream.SaveFile:Error saving " + Path(c.name) + ": " + c.reason)
          << c.name;
  }
  EXPECT_TRUE(fs::is_fifo(fs::symlink_status(pipe)));
  EXPECT_TRUE(fs::is_directory(fs::symlink_status(folder)));
  EXPECT_TRUE(fs::is_empty(folder));
  EXPECT_TRUE(fs::is_symlink(Path("to-pipe.swf")));
  EXPECT_TRUE(fs::is_symlink(Path("to-folder.swf")));
  EXPECT_EQ(std::distance(fs::directory_iterator(dir_), fs::directory_iterator()), 4);
  EXPECT_TRUE(Prompts().questions.empty());  // refused before asking about overwriting
}

// Only a regular file is read; a pipe is refused rather than waited on (held open here, so
// that a reader that took it would find it empty instead of blocking).
TEST_F(BitStreamFiles, OnlyARegularFileIsRead) {
  const std::string pipe = Path("pipe.swf");
  ASSERT_EQ(::mkfifo(pipe.c_str(), 0644), 0);
  const int held = ::open(pipe.c_str(), O_RDWR | O_NONBLOCK);
  ASSERT_GE(held, 0);
  std::filesystem::create_directory(Path("folder.swf"));
  StreamPtr s(Bytes{9, 9});
  EXPECT_EQ(ThrownText([&] { s->LoadFile(pipe); }), "BitStream.LoadFile:Error accessing " + pipe + ": Not a regular file");
  EXPECT_EQ(ThrownText([&] { s->LoadFile(Path("folder.swf")); }),
            "BitStream.LoadFile:Error accessing " + Path("folder.swf") + ": Is a directory");
  std::ofstream(Path("data.swf")) << "FWS";
  EXPECT_EQ(ThrownText([&] { s->LoadFile(Path("data.swf/x")); }),
            "BitStream.LoadFile:Error accessing " + Path("data.swf/x") + ": Not a directory");
  EXPECT_EQ(s->Bytes(), (Bytes{9, 9}));  // the old contents stay
  ::close(held);
}

}  // namespace
}  // namespace lf
