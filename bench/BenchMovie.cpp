// The size benchmarks' movie.
#include "BenchMovie.h"

#include "Generated.h"

#include <map>
#include <string>

#include "support/Asm.h"
#include "support/Fixtures.h"
#include "support/SampleMovies.h"

namespace lf::bench {

namespace {

using test::Asm;
using test::Bytes;
using test::Cat;
using test::Str;
using test::TagBytes;
using test::U16;
using test::U32;

// The red square of the colour test movie as DefineShape with the ID.
Bytes Square(uint16_t id) {
  static const Bytes square = [] {
    const Bytes movie = test::ColourMovie();
    // Skips the 8 bytes of signature, version and length, then the RECT, then 4 bytes of frame
    // rate and count. The RECT has a 5-bit width and four fields of that width, rounded up to
    // bytes: a width of 15 gives 65 bits, 9 bytes, and a first tag at 21.
    size_t pos = 8 + (5 + 4 * (movie[8] >> 3) + 7) / 8 + 4;
    for (;;) {
      const unsigned header = movie[pos] | movie[pos + 1] << 8;
      const size_t length = header & 0x3F;  // the colour movie's tags are short
      if ((header >> 6) == 2) return Bytes(movie.begin() + static_cast<long>(pos), movie.begin() + static_cast<long>(pos + 2 + length));
      pos += 2 + length;
    }
  }();
  // The cached tag is copied before the patch, so it stays unchanged for the next ID. The ID
  // follows the 2-byte header.
  Bytes tag = square;
  tag[2] = static_cast<uint8_t>(id);
  tag[3] = static_cast<uint8_t>(id >> 8);
  return tag;
}

// If `clicked` is not set, the branch passes over the getURL. Then come a loadMovie into a level,
// counter = counter + 1, and _root.loadVariables called as a method, whose arguments are pushed
// last one first and whose result is popped. Page and data names differ in each frame, movie names
// repeat after 50.
Bytes FrameScript(int n) {
  const std::string page = "http://example.com/page" + std::to_string(n) + ".html";
  return Asm()
      .Push({"clicked"})
      .Op(0x1C)
      .Op(0x12)
      .If("skip")
      .GetUrl(page, "_blank")
      .Label("skip")
      .Push({"movie" + std::to_string(n % 50) + ".swf", "_level1"})
      .GetUrl2(0)
      .Push({"counter", "counter"})
      .Op(0x1C)
      .Push({1})
      .Op(0x47)
      .Op(0x1D)
      .Push({"GET", "data" + std::to_string(n) + ".txt", 2, "_root"})
      .Op(0x1C)
      .Push({"loadVariables"})
      .Op(0x52)
      .Op(0x17)
      .Build();
}

Bytes Unit(int n, uint16_t firstId) {
  const uint16_t shape = firstId, sprite = firstId + 1, button = firstId + 2;
  const Bytes spriteScript = Asm().Push({"part" + std::to_string(n) + ".swf", "holder"}).GetUrl2(0x40).Op(0x07).Build();
  const Bytes spriteFrames =
      Cat({test::PlaceObject2(0x02, 1, U16(shape)), test::DoAction(spriteScript), {0x40, 0x00}, {0x40, 0x00}});
  const Bytes record = Cat({{0x0F}, U16(shape), U16(1), test::Translate(0, 0)});
  const Bytes release = Cat({U16(0x0008), Asm().GetUrl("http://shop.example.com/item" + std::to_string(n), "_self").Build()});
  // After the record's matrix, 0x04 is a colour transform without values and 0 ends the record
  // list.
  const Bytes records = Cat({record, {0x04}, {0}});
  // The offset to the actions counts from its own field, hence the 2 added to the records' size.
  // The U16(0) before the release action marks it as the last one.
  const Bytes buttonTag = TagBytes(34, Cat({U16(button), {0}, U16(static_cast<uint16_t>(records.size() + 2)), records,
                                            U16(0), release}));
  // The definitions come before the placements that use them. Depths 1 to 3 are emptied first,
  // because these placements put new characters there instead of moving the old ones.
  return Cat({Square(shape), test::Sprite(sprite, 2, spriteFrames), buttonTag, test::RemoveObject2(1),
              test::RemoveObject2(2), test::RemoveObject2(3), test::PlaceObject2(0x06, 1, Cat({U16(shape), test::Translate(n % 500 * 20, 200)})),
              test::PlaceObject2(0x02, 2, U16(sprite)), test::PlaceObject2(0x02, 3, U16(button)),
              test::DoAction(FrameScript(n)), {0x40, 0x00}});
}

}  // namespace

std::vector<uint8_t> BenchMovie(int scale) {
  const int frames = 1000 * scale;
  Bytes body;
  for (int n = 0; n < frames; ++n) {
    // Each frame takes three IDs: frame 0 has 1 to 3, frame 1 has 4 to 6. Scale 16 ends at 48,000;
    // 16-bit IDs stay distinct up to scale 21.
    const Bytes unit = Unit(n, static_cast<uint16_t>(1 + 3 * n));
    body.insert(body.end(), unit.begin(), unit.end());
  }
  Bytes movie = {'F', 'W', 'S', 5, 0, 0, 0, 0, 0x78, 0x00, 0x05, 0x5F, 0x00, 0x00, 0x0F, 0xA0, 0x00, 0x00, 0x0C};
  movie = Cat({movie, U16(static_cast<uint16_t>(frames)), TagBytes(9, {0xFF, 0xFF, 0xFF}), body, {0x00, 0x00}});
  const Bytes length = U32(static_cast<uint32_t>(movie.size()));
  std::copy(length.begin(), length.end(), movie.begin() + 4);
  return movie;
}

const std::vector<uint8_t>& CachedBenchMovie(int scale) { return Generated<BenchMovie>(scale); }

}  // namespace lf::bench
