// Finding the URL actions of a movie of 5,000 scripts holding 20,000 URL calls.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "editing/FindActScr.h"
#include "foundation/BaseObj.h"
#include "foundation/ErrorManager.h"
#include "foundation/ObjList.h"
#include "movie/Flash.h"
#include "platform/Prompter.h"
#include "swfstream/SwfStream.h"

namespace {

using namespace lf;
using Bytes = std::vector<uint8_t>;

// Builds a movie with one script in each frame, loads it once and times the search for its URL
// calls. Script assembles the actions through Record, and GenerateMovie wraps each script in a
// DoAction tag followed by a ShowFrame. Put16 stores the low byte first, as action lengths and tag
// headers need. Each timed pass fills a new list and frees it, so the cost of the found items is
// part of the result.
void Put16(Bytes& b, size_t v) {
  b.push_back(static_cast<uint8_t>(v));
  b.push_back(static_cast<uint8_t>(v >> 8));
}

void Record(Bytes& b, uint8_t code, const Bytes& body) {
  b.push_back(code);
  Put16(b, body.size());
  b.insert(b.end(), body.begin(), body.end());
}

Bytes Str(const std::string& s) {
  Bytes b(s.begin(), s.end());
  b.push_back(0);
  return b;
}

// Four calls: two getURL, a loadMovieNum and a loadVariables into a clip.
Bytes Script(int n) {
  Bytes s;
  const std::string url = "http://example.com/page" + std::to_string(n);
  Bytes get = Str(url);
  Bytes target = Str("_blank");
  get.insert(get.end(), target.begin(), target.end());
  Record(s, 0x83, get);
  Record(s, 0x83, get);
  // Two strings in one push, each led by a type byte of 0. Str has already added the ending zero,
  // which the loop copies too.
  Bytes push = {0};
  for (uint8_t c : Str("movie.swf")) push.push_back(c);
  push.push_back(0);
  for (uint8_t c : Str("_level1")) push.push_back(c);
  Record(s, 0x96, push);
  Record(s, 0x9A, {0});
  Record(s, 0x96, push);
  // The URL and target on the stack are the same as for the call before; only the flags differ.
  // 0x40 makes the target a clip path and 0x80 loads variables.
  Record(s, 0x9A, {0xC0});
  s.push_back(0);
  return s;
}

Bytes GenerateMovie() {
  // The last two bytes are the frame count, 0x1388 = 5000, and must agree with the loop below.
  Bytes b = {'F', 'W', 'S', 5, 0, 0, 0, 0, 0x78, 0x00, 0x05, 0x5F, 0x00, 0x00, 0x0F, 0xA0, 0x00, 0x00, 0x0C, 0x88, 0x13};
  for (int f = 0; f < 5000; ++f) {
    const Bytes script = Script(f);
    // The low six bits all set announce a 4-byte length. The scripts need it: the first is 125
    // bytes, and the short form ends at 62.
    Put16(b, 12 << 6 | 0x3F);
    for (int i = 0; i < 4; ++i) b.push_back(static_cast<uint8_t>(script.size() >> (8 * i)));
    b.insert(b.end(), script.begin(), script.end());
    b.insert(b.end(), {0x40, 0x00});
  }
  b.insert(b.end(), {0x00, 0x00});
  const auto len = static_cast<uint32_t>(b.size());
  // The file length at offset 4 covers the whole movie, header included, so it is filled in last.
  for (int i = 0; i < 4; ++i) b[4 + i] = static_cast<uint8_t>(len >> (8 * i));
  return b;
}

void BM_FindUrlActs(benchmark::State& state) {
  static FixedPrompter yesToAll(Answer::YesToAll);
  SetPrompter(&yesToAll);
  static const Bytes bytes = GenerateMovie();
  SwfStream* in = NewObj<SwfStream>(nullptr);
  in->WriteBytes(bytes.data(), static_cast<int32_t>(bytes.size()));
  in->SetPos(1);
  Flash* flash = NewObj<Flash>(nullptr);
  flash->ImportFrom(*in);
  int32_t found = 0;
  for (auto _ : state) {
    ObjList* items = NewObj<ObjList>(nullptr);
    FindUrlActs(flash, items);
    found = items->Count();
    FreeObj(items, nullptr);
  }
  FreeObj(flash, nullptr);
  FreeObj(in, nullptr);
  state.counters["calls"] = found;
}
BENCHMARK(BM_FindUrlActs)->Unit(benchmark::kMillisecond);

}  // namespace
