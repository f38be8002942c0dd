// Loading and saving a large generated movie: must stay linear in the movie's size.
#include <benchmark/benchmark.h>

#include <map>
#include <vector>

#include "Generated.h"
#include "RoundTrip.h"
#include "foundation/BaseObj.h"
#include "foundation/ErrorManager.h"
#include "platform/Prompter.h"
#include "swfstream/SwfStream.h"
#include "timeline/SwfMovie.h"

namespace {

using namespace lf;

// Generates a movie of very many tiny tags and times a full load and save of it. PutTag frames
// each body with a short header, GenerateMovie writes the characters and their exports first, then
// the frames, and fills in the file length last. Movie keeps the result for each scale, so
// generation stays out of the timed loop.
void Put16(std::vector<uint8_t>& b, uint32_t v) {
  b.push_back(static_cast<uint8_t>(v));
  b.push_back(static_cast<uint8_t>(v >> 8));
}

void PutTag(std::vector<uint8_t>& b, uint16_t code, const std::vector<uint8_t>& body) {
  // The header word holds the code above six bits of length. A body must stay under 63 bytes,
  // since 63 announces a long header in SWF; the longest one here has 8.
  Put16(b, static_cast<uint32_t>(code << 6 | body.size()));
  b.insert(b.end(), body.begin(), body.end());
}

// scale × (10,000 characters, each exported by name, and 80,000 frame tags in 10,000 frames):
// about 100,000 tags a scale.
std::vector<uint8_t> GenerateMovie(int scale) {
  std::vector<uint8_t> b = {'F', 'W', 'S', 5, 0, 0, 0, 0, 0x78, 0x00, 0x05, 0x5F, 0x00, 0x00, 0x0F, 0xA0, 0x00, 0x00, 0x0C};
  const int frames = 10000 * scale;
  Put16(b, static_cast<uint32_t>(std::min(frames, 65535)));
  const int characters = 10000 * scale;
  for (int i = 0; i < characters; ++i) {
    // Ids are 16 bits wide and stay distinct up to scale 6, which ends at 60,000; the benchmark
    // goes to 4.
    const uint16_t id = static_cast<uint16_t>(i + 1);
    // An empty shape: a zero RECT, no styles, no bit widths, the end record.
    PutTag(b, 2, {static_cast<uint8_t>(id), static_cast<uint8_t>(id >> 8), 0, 0, 0, 0, 0});
    std::vector<uint8_t> name = {1, 0, static_cast<uint8_t>(id), static_cast<uint8_t>(id >> 8), 's', 'y', 'm', 0};
    PutTag(b, 56, name);
  }
  for (int f = 0; f < frames; ++f) {
    PutTag(b, 43, {'f', 'r', 'a', 'm', 'e', 0});
    for (int t = 0; t < 6; ++t) PutTag(b, 25, {static_cast<uint8_t>(t), 0, 0, 0});
    PutTag(b, 1, {});
  }
  PutTag(b, 0, {});
  const auto len = static_cast<uint32_t>(b.size());
  // The length covers the header too and goes low byte first. Scale 1 gives 650,023 bytes, stored
  // as 27 EB 09 00 in hex.
  for (int i = 0; i < 4; ++i) b[4 + i] = static_cast<uint8_t>(len >> (8 * i));
  return b;
}

const std::vector<uint8_t>& Movie(int scale) { return lf::bench::Generated<GenerateMovie>(scale); }

void BM_LoadAndSaveMovie(benchmark::State& state) {
  // Static, so that the pointer given to SetPrompter stays valid after this function returns.
  static FixedPrompter yesToAll(Answer::YesToAll);
  SetPrompter(&yesToAll);
  const std::vector<uint8_t>& bytes = Movie(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    benchmark::DoNotOptimize(lf::bench::LoadAndSave(bytes));
  }
  state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(bytes.size()));
  state.counters["tags"] = 100000.0 * static_cast<double>(state.range(0));
}
BENCHMARK(BM_LoadAndSaveMovie)->Arg(1)->Arg(4)->Unit(benchmark::kMillisecond);

}  // namespace
