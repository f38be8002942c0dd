// Reading and writing a long action script full of branches: must stay linear in its length.
#include <benchmark/benchmark.h>

#include "Generated.h"

#include <map>
#include <vector>

#include "actions/ActScript.h"
#include "foundation/BaseObj.h"
#include "foundation/ErrorManager.h"
#include "platform/Prompter.h"
#include "swfstream/SwfStream.h"

namespace {

using namespace lf;

// Blocks of 10 actions: push, if over the next three, three plays, jump back to the block's
// start, wait-for-frame over one action, stop, next frame, pop; then End.
std::vector<uint8_t> GenerateScript(int actions) {
  std::vector<uint8_t> b;
  // Codes from 0x80 up carry a 16-bit length. Its high byte is fixed at 0 here, so a body must
  // stay under 256 bytes. Codes below 0x80 have no length and are inserted bare.
  auto rec = [&b](uint8_t code, std::initializer_list<uint8_t> body) {
    b.push_back(code);
    b.push_back(static_cast<uint8_t>(body.size()));
    b.push_back(0);
    b.insert(b.end(), body);
  };
  // Only whole blocks are written, so 25 actions give two blocks. A block takes 30 bytes, and
  // 100,000 actions make 300,001 bytes with the End.
  for (int i = 0; i + 10 <= actions; i += 10) {
    rec(0x96, {7, 1, 0, 0, 0});  // 8 bytes
    rec(0x9D, {3, 0});           // over three plays
    b.insert(b.end(), {0x06, 0x06, 0x06});
    // A branch offset counts from the end of the branching action, so the jump's own 5 bytes
    // belong to the way back: 8 + 5 + 3 + 5 = 21, stored as EB FF.
    const int16_t back = -(8 + 5 + 3 + 5);
    rec(0x99, {static_cast<uint8_t>(back), static_cast<uint8_t>(back >> 8)});
    rec(0x8A, {1, 0, 1});
    b.insert(b.end(), {0x07, 0x04, 0x17});
  }
  b.push_back(0x00);
  return b;
}

const std::vector<uint8_t>& Script(int actions) { return lf::bench::Generated<GenerateScript>(actions); }

Owned<SwfStream> StreamOf(const std::vector<uint8_t>& bytes) {
  auto s = MakeOwned<SwfStream>();
  s->WriteBytes(bytes.data(), static_cast<int32_t>(bytes.size()));
  s->SetPos(1);
  return s;
}

void BM_ReadScript(benchmark::State& state) {
  const auto& bytes = Script(static_cast<int>(state.range(0)));
  auto in = StreamOf(bytes);
  for (auto _ : state) {
    in->SetPos(1);
    auto script = MakeOwned<ActScript>();
    script->ImportFrom(*in);
    benchmark::DoNotOptimize(script->Count());
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_ReadScript)->Arg(100000)->Arg(400000)->Unit(benchmark::kMillisecond);

void BM_WriteScript(benchmark::State& state) {
  static FixedPrompter yesToAll(Answer::YesToAll);
  SetPrompter(&yesToAll);
  const auto& bytes = Script(static_cast<int>(state.range(0)));
  auto in = StreamOf(bytes);
  auto script = MakeOwned<ActScript>();
  script->ImportFrom(*in);
  for (auto _ : state) {
    ResetErrors();
    auto out = MakeOwned<SwfStream>();
    out->SetGrowBy(32768);
    script->ExportTo(*out);
    benchmark::DoNotOptimize(out->Size());
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_WriteScript)->Arg(100000)->Arg(400000)->Unit(benchmark::kMillisecond);

}  // namespace
