// Loading and saving a movie of 10,000 shapes of 200 edges each.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <vector>

#include "RoundTrip.h"
#include "chartags/ShapeRecs.h"
#include "chartags/ShapeTags.h"
#include "chartags/Shapes.h"
#include "foundation/BaseObj.h"
#include "foundation/ErrorManager.h"
#include "platform/Prompter.h"
#include "swfstream/SwfRect.h"
#include "swfstream/SwfStream.h"
#include "timeline/SwfMovie.h"

namespace {

using namespace lf;
using Bytes = std::vector<uint8_t>;

// Times a load and save of a movie dominated by shape data. One shape tag is exported through the
// real tag class, then copied 10,000 times with only its id changed, ten shapes and their
// placements to a frame. Because the copies keep their size, the length in the tag header stays
// right.
Bytes ShapeTagBytes() {
  auto shape = MakeOwned<DefineShapeTag>();
  shape->SetChrID(1);
  shape->ShapeBounds.Set(0, 4000, 0, 4000);
  // The steps run from -40 to 38 across and from -30 to 38 down, and the pattern repeats after 35
  // edges.
  for (int e = 0; e < 200; ++e) shape->Shapes().Add(StraightEdge{.DeltaX = (e % 7) * 13 - 40, .DeltaY = (e % 5) * 17 - 30});
  auto s = MakeOwned<SwfStream>();
  shape->ExportTo(*s);
  Bytes bytes = s->Bytes();
  return bytes;
}

Bytes GenerateMovie() {
  const Bytes shape = ShapeTagBytes();
  // Low six bits all set mean a long header, two bytes and a four-byte length, so the id starts at
  // 6; otherwise it follows the two-byte header.
  const size_t idAt = (shape[0] & 0x3F) == 0x3F ? 6 : 2;
  // Said outright, so that GCC 12 at -O3 does not take the copies below for empty ones.
  if (shape.size() < idAt + 2) std::abort();
  // The last two bytes are the frame count, 0x03E8 = 1000, and must agree with the loop below.
  Bytes b = {'F', 'W', 'S', 5, 0, 0, 0, 0, 0x78, 0x00, 0x05, 0x5F, 0x00, 0x00, 0x0F, 0xA0, 0x00, 0x00, 0x0C, 0xE8, 0x03};
  for (int f = 0; f < 1000; ++f) {
    for (int k = 0; k < 10; ++k) {
      const auto id = static_cast<uint16_t>(f * 10 + k + 1);
      Bytes tag = shape;
      // Low byte first: id 256, at f = 25 and k = 5, becomes 0, 1.
      tag[idAt] = static_cast<uint8_t>(id);
      tag[idAt + 1] = static_cast<uint8_t>(id >> 8);
      b.insert(b.end(), tag.begin(), tag.end());
      // PlaceObject(id, depth k + 1, identity matrix)
      b.insert(b.end(), {0x06, 0x01, static_cast<uint8_t>(id), static_cast<uint8_t>(id >> 8),
                         static_cast<uint8_t>(k + 1), 0, 0x02, 0x00});
    }
    b.insert(b.end(), {0x40, 0x00});
  }
  b.insert(b.end(), {0x00, 0x00});
  const auto len = static_cast<uint32_t>(b.size());
  for (int i = 0; i < 4; ++i) b[4 + i] = static_cast<uint8_t>(len >> (8 * i));
  return b;
}

void BM_LoadAndSaveShapes(benchmark::State& state) {
  static FixedPrompter yesToAll(Answer::YesToAll);
  SetPrompter(&yesToAll);
  static const Bytes bytes = GenerateMovie();
  for (auto _ : state) {
    benchmark::DoNotOptimize(lf::bench::LoadAndSave(bytes));
  }
  state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(bytes.size()));
}
BENCHMARK(BM_LoadAndSaveShapes)->Unit(benchmark::kMillisecond);

}  // namespace
