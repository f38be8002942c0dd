// ActionScript 3 files: every real one reads whole and writes back to its own bytes, every body's
// code decodes, encodes to itself and passes the check; damaged files fail with the place.
#include "movie/AbcFile.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <iostream>

#include "movie/AbcCode.h"
#include "movie/GenericTag.h"
#include "movie/TagIDs.h"
#include "support/AbcBuilder.h"
#include "support/TestSupport.h"
#include "timeline/Frame.h"
#include "timeline/FrameList.h"
#include "timeline/SwfMovie.h"

namespace lf {
namespace {

namespace fs = std::filesystem;
using test::Bytes;

TEST(AbcFile, EveryRealFileReadsWholeAndWritesBackToItsOwnBytes) {
  std::error_code ec;
  int files = 0, bodies = 0, refused = 0;
  for (const auto& e : fs::directory_iterator(LINKFORGE_CORPUS_DIR, ec)) {
    if (e.path().extension() != ".swf") continue;
    const Bytes head = test::ReadFile(e.path().string());
    // The fourth byte of a movie is its version. ActionScript 3 came with version 9, so older
    // movies are passed over, as are files too short for a header.
    if (head.size() < 8 || head[3] < 9) continue;
    SCOPED_TRACE(e.path().filename().string());
    for (const Bytes& data : test::AbcFilesOfMovie(e.path().string())) {
      const auto file = abc::ReadAbcFile(data);
      ASSERT_TRUE(file) << file.error().what << " at " << file.error().offset;
      ++files;
      EXPECT_EQ(abc::WriteAbcFile(*file), data);
      for (const abc::MethodBody& body : file->bodies) {
        ++bodies;
        const auto code = abc::DecodeCode(body.code);
        ASSERT_TRUE(code) << code.error().what;
        // The old length and the body's handlers go in with the instructions because branch
        // targets and handler ranges are stated in offsets of the old code.
        const auto again = abc::EncodeCode(*code, static_cast<uint32_t>(body.code.size()), body.exceptions);
        ASSERT_TRUE(again) << again.error().what;
        EXPECT_EQ(again->code, Bytes(body.code.begin(), body.code.end())) << "method " << body.method;
        // The corpus holds a few bodies made invalid on purpose, for a player's verifier.
        if (const auto fault = abc::CheckBody(*file, body)) {
          ++refused;
          std::cout << e.path().filename().string() << ": method " << body.method << ": " << fault->what << "\n";
        }
      }
    }
  }
  // A missing folder only sets ec and yields no entries, so the loop above runs zero times and the
  // test ends here as skipped.
  if (files == 0) GTEST_SKIP() << "needs the real movies in " << LINKFORGE_CORPUS_DIR;
  EXPECT_GT(bodies, files);
  // At most one body in a hundred may be refused. Multiplying avoids the rounding of a division:
  // with 250 bodies, 2 refusals pass (200) and 3 do not (300).
  EXPECT_LE(refused * 100, bodies) << refused << " of " << bodies << " bodies refused";
}

TEST(AbcFile, ABuiltFileReadsAndWritesAlike) {
  test::AbcBuilder b;
  const uint32_t url = b.String("http://a.example/b");
  const uint32_t call = b.QName("flash.net", "navigateToURL");
  // The operands come from the builder, so the instructions name entries that are really in the
  // pools. The stack holds at most two values, the object found and the url, which is within the 3
  // declared.
  const Bytes abc = b.File({b.Body(3, {0xD0, 0x30, 0x5D, b.U30(call), 0x2C, b.U30(url), 0x4F, b.U30(call), 0x01, 0x47})});
  const auto file = abc::ReadAbcFile(abc);
  ASSERT_TRUE(file) << file.error().what;
  EXPECT_EQ(abc::WriteAbcFile(*file), abc);
  EXPECT_EQ(abc::QualifiedName(*file, call), "flash.net::navigateToURL");
  EXPECT_TRUE(abc::NamesQualified(*file, call, "flash.net", "navigateToURL"));
  EXPECT_FALSE(abc::CheckBody(*file, file->bodies[0]));
}

// Each damage fails with its own words and the offset of the field that is wrong.
TEST(AbcFile, DamagedFilesFailNamingTheFieldAndItsPlace) {
  test::AbcBuilder b;
  const uint32_t s = b.String("x");
  const Bytes good = b.File({b.Body(1, {0x2C, b.U30(s), 0x29, 0x47})});
  struct Case {
    const char* damage;
    Bytes bytes;
    const char* words;
  };
  // Except for the empty and the cut one, each input is valid up to the field under test, so the
  // reader gets that far. A pool count includes the unwritten entry 0: a count of 2 announces one
  // entry, and a pool of count 0 still has a table of 1. The string count FF FF 03 holds seven
  // bits to a byte, low ones first, which makes 65535.
  const Case cases[] = {
      {"empty", {}, "the minor version runs past the end of the data"},
      {"cut in the middle", Bytes(good.begin(), good.begin() + static_cast<long>(good.size() / 2)), "past the end"},
      {"a string count larger than the file", Bytes{0x10, 0, 0x2E, 0, 0, 0, 0, 0xFF, 0xFF, 0x03}, "more than the data can hold"},
      {"a namespace naming no string", Bytes{0x10, 0, 0x2E, 0, 0, 0, 0, 0, 2, 0x16, 9}, "a namespace's name 9 is not in its table of 1"},
      {"an unknown multiname kind", Bytes{0x10, 0, 0x2E, 0, 0, 0, 0, 0, 0, 0, 2, 0x42, 0, 0}, "a multiname's kind 66 is unknown"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.damage);
    const auto file = abc::ReadAbcFile(c.bytes);
    ASSERT_FALSE(file);
    EXPECT_NE(file.error().what.find(c.words), std::string::npos) << file.error().what;
    // The offset may equal the size, since a field that runs out of data can begin right at the
    // end. For the empty input it must therefore be 0.
    EXPECT_LE(file.error().offset, c.bytes.size());
  }
}

TEST(AbcFile, WhereTheFileStartsInItsTag) {
  const Bytes doAbc = test::Cat({{1, 0, 0, 0}, test::Str("frame1"), {0x10, 0x00}});
  // The code starts after four bytes of flags and the name with its closing zero: 4 + 6 + 1 = 11.
  EXPECT_EQ(abc::AbcStart(TagID_DoABC, doAbc), 11u);
  // This tag kind has no flags or name before the code, so the same bytes give 0.
  EXPECT_EQ(abc::AbcStart(TagID_DoABCDefine, doAbc), 0u);
  const Bytes noName = {1, 0, 0, 0, 'x'};
  // Without a zero byte the name never ends, so there is no start to return.
  EXPECT_FALSE(abc::AbcStart(TagID_DoABC, noName));
}

// A longer operand moves everything after it: the branch over it, the switch and the handler.
TEST(AbcCode, EncodingAnewMovesBranchesSwitchesAndHandlers) {
  // 0: pushbyte 1 / 2: iffalse -> 9 / 6: pushstring 1 / 8: pop / 9: lookupswitch default -> 9,
  // cases -> 9 / 16: returnvoid
  const Bytes code{0x24, 0x01, 0x12, 0x03, 0x00, 0x00, 0x2C, 0x01, 0x29, 0x24, 0x00, 0x1B,
                   0xFE, 0xFF, 0xFF, 0x00, 0xFE, 0xFF, 0xFF, 0x47};
  auto decoded = abc::DecodeCode(code);
  ASSERT_TRUE(decoded) << decoded.error().what;
  ASSERT_EQ(decoded->size(), 7u);
  // Decoded targets are absolute offsets in the code. The branch at 2 is four bytes long and its
  // offset 3 counts from the next instruction: 2 + 4 + 3 = 9.
  EXPECT_EQ((*decoded)[1].targets, std::vector<int64_t>{9});
  (*decoded)[2].operands[0] = 300;  // two bytes now
  // The protected range ends at 9 and the handler starts there too, so both offsets lie behind the
  // operand that grows and have to move with it.
  const std::vector<abc::ExceptionHandler> handlers{{0, 9, 9, 0, 0}};
  const auto encoded = abc::EncodeCode(*decoded, static_cast<uint32_t>(code.size()), handlers);
  ASSERT_TRUE(encoded) << encoded.error().what;
  const auto again = abc::DecodeCode(encoded->code);
  ASSERT_TRUE(again);
  EXPECT_EQ((*again)[1].targets, std::vector<int64_t>{10});
  // A switch counts its offsets from its own first byte. It stood at 11 with offsets of -2, giving
  // 9; now it stands at 12 and gives 10. The two entries are the default and the single case.
  EXPECT_EQ((*again)[5].targets, (std::vector<int64_t>{10, 10}));
  EXPECT_EQ(encoded->exceptions[0].to, 10u);
  EXPECT_EQ(encoded->exceptions[0].target, 10u);
  // Branch and switch offsets have a fixed width of three bytes, so moving them adds nothing. The
  // one extra byte is the longer operand.
  EXPECT_EQ(encoded->code.size(), code.size() + 1);
}

TEST(AbcCode, TheCheckFindsWhatAPlayerWouldRefuse) {
  test::AbcBuilder b;
  const uint32_t s = b.String("x");
  struct Case {
    const char* fault;
    Bytes code;
    uint32_t maxStack;
    const char* words;
  };
  // Each code has one thing wrong, and null words mark the body that must pass. The branch into an
  // instruction goes from 0 to 4 + 1 = 5, the operand of the instruction at 4. In the last case
  // offset 6 is reached with an empty stack by the branch, but with one value by falling through
  // the push at 5.
  const Case cases[] = {
      {"a sound body", {0x2C, static_cast<uint8_t>(s), 0x29, 0x47}, 1, nullptr},
      {"an unknown code", {0x2C, static_cast<uint8_t>(s), 0xFF, 0x47}, 1, "0xFF is unknown"},
      {"too deep a stack", {0x2C, static_cast<uint8_t>(s), 0x2A, 0x29, 0x29, 0x47}, 1, "more than the body's 1"},
      {"a pop of nothing", {0x29, 0x47}, 1, "takes 1 values from a stack of 0"},
      {"a branch into an instruction", {0x10, 0x01, 0x00, 0x00, 0x24, 0x01, 0x47}, 1, "does not land on an instruction"},
      {"a string not in the pool", {0x2C, 0x7F, 0x29, 0x47}, 1, "is not in its table"},
      {"running off the end", {0x2C, static_cast<uint8_t>(s), 0x29}, 1, "runs off the end of the code"},
      {"paths that disagree", {0x26, 0x11, 0x01, 0x00, 0x00, 0x26, 0x24, 0x01, 0x29, 0x47}, 2, "depending on the path"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.fault);
    const Bytes bytes = b.File({b.Body(c.maxStack, c.code)});
    const auto file = abc::ReadAbcFile(bytes);
    // Reading must succeed even for the bad bodies: the reader takes a body's code as plain bytes,
    // and only CheckBody looks into it.
    ASSERT_TRUE(file) << file.error().what;
    const auto fault = abc::CheckBody(*file, file->bodies[0]);
    if (!c.words) {
      EXPECT_FALSE(fault) << fault->what;
    } else {
      ASSERT_TRUE(fault);
      EXPECT_NE(fault->what.find(c.words), std::string::npos) << fault->what;
    }
  }
}

}  // namespace
}  // namespace lf
