// The string table of ActionScript 3 files: found behind the numbers, rewritten with every other
// byte kept, and damaged files left alone.
#include "movie/AbcStrings.h"

#include <gtest/gtest.h>

#include "movie/TagIDs.h"
#include "support/SwfBuilder.h"

namespace lf {
namespace {

using test::Bytes;
using test::Cat;

// Writes seven bits a byte, lowest first, with the top bit set while more follow: 300 becomes AC
// 02. The loop tests at its end so that 0 still gives one byte.
Bytes U30(uint32_t v) {
  Bytes out;
  do {
    const uint8_t b = v & 0x7F;
    v >>= 7;
    out.push_back(static_cast<uint8_t>(b | (v ? 0x80 : 0)));
  } while (v);
  return out;
}

// The count is one above the number of strings because entry 0 is implied and not stored: {"a",
// "b"} becomes 03 01 61 01 62.
Bytes Table(const std::vector<std::string>& strings) {
  Bytes out = U30(static_cast<uint32_t>(strings.size() + 1));
  for (const std::string& s : strings) out = Cat({out, U30(static_cast<uint32_t>(s.size())), Bytes(s.begin(), s.end())});
  return out;
}

// An ABC file with every part of a constant pool, then some bytes of method bodies.
struct Abc {
  // The pools before the strings hold two integers (300 and 5), one unsigned integer (70000) and
  // one 8-byte double. The integers vary in width, so the string table is found only by walking
  // them.
  Bytes head = Cat({{0x10, 0x00, 0x2E, 0x00}, U30(3), U30(300), U30(5), U30(2), U30(70000), U30(2), Bytes(8, 0x40)});
  Bytes tail = Cat({U30(3), {0x08}, U30(1), {0x16}, U30(2),    // namespaces
                    U30(2), U30(2), U30(1), U30(2),            // one namespace set of two
                    U30(5), {0x07}, U30(1), U30(2), {0x09}, U30(3), U30(1), {0x1B}, U30(1),
                    {0x1D}, U30(1), U30(1), U30(1),            // multinames
                    {0xDE, 0xAD, 0xBE, 0xEF}});
  Bytes File(const std::vector<std::string>& strings) const { return Cat({head, Table(strings), tail}); }
};

TEST(AbcStrings, TheTableIsRewrittenAndEveryOtherByteKept) {
  const Abc abc;
  const std::vector<std::string> strings = {"", "http://old.example.com/app.swf", "flash.display"};
  const Bytes file = abc.File(strings);
  const auto read = ReadAbcStrings(file.data(), file.size());
  ASSERT_TRUE(read);
  EXPECT_EQ(read->Strings, strings);
  // One replacement is longer than the old URL and one shorter, so the bytes after the table move
  // both ways.
  for (const std::string& url : {std::string("https://a-much-longer-host.example.org/path/to/app.swf"), std::string("x")}) {
    SCOPED_TRACE(url);
    std::vector<std::string> changed = strings;
    changed[1] = url;
    const Bytes written = WriteAbcStrings(file.data(), file.size(), *read, changed);
    EXPECT_EQ(written, abc.File(changed));
    const auto again = ReadAbcStrings(written.data(), written.size());
    ASSERT_TRUE(again);
    EXPECT_EQ(again->Strings, changed);
    // Counted from the end, because the table's new length has moved the tail's start.
    EXPECT_EQ(Bytes(written.end() - static_cast<long>(abc.tail.size()), written.end()), abc.tail);
  }
}

TEST(AbcStrings, DamagedFilesAreNotRead) {
  const Abc abc;
  const Bytes file = abc.File({"a", "b"});
  struct Case {
    const char* damage;
    Bytes bytes;
  };
  // The first cut keeps 03 01 61, so the second string's length is gone. The second drops the four
  // trailing bytes and the last two numbers of the final multiname.
  const Case cases[] = {
      {"cut inside the strings", Bytes(file.begin(), file.begin() + static_cast<long>(abc.head.size() + 3))},
      {"cut inside the multinames", Bytes(file.begin(), file.end() - 6)},
      {"a string longer than the file", Cat({abc.head, U30(2), U30(100000), {'a'}})},
      {"an unknown multiname kind", Cat({abc.head, Table({"a"}), U30(0), U30(0), U30(2), {0x42}, U30(1)})},
      {"empty", {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.damage);
    EXPECT_FALSE(ReadAbcStrings(c.bytes.data(), c.bytes.size()));
  }
}

TEST(AbcStrings, WhereTheFileStartsInItsTag) {
  const Bytes doAbc = Cat({{1, 0, 0, 0}, test::Str("frame1"), {0x10, 0x00}});
  // Four flag bytes, six letters and the closing NUL put the file at offset 11. The other tag code
  // has no such header, so its file starts at 0.
  EXPECT_EQ(AbcStart(TagID_DoABC, doAbc.data(), doAbc.size()), 11u);
  EXPECT_EQ(AbcStart(TagID_DoABCDefine, doAbc.data(), doAbc.size()), 0u);
  // Without a closing NUL the name has no end, so no start can be given.
  const Bytes noName = {1, 0, 0, 0, 'x'};
  EXPECT_FALSE(AbcStart(TagID_DoABC, noName.data(), noName.size()));
}

}  // namespace
}  // namespace lf
