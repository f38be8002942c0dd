// Stream benchmarks: appending bytes (growth must stay linear) and mixed-width bit fields.
#include <benchmark/benchmark.h>

#include "foundation/BaseObj.h"
#include "foundation/ErrorManager.h"
#include "platform/Prompter.h"
#include "swfstream/SwfStream.h"

namespace {

using namespace lf;

// Large streams ask the 5 MB question on every growth step; answer it once for all.
void AnswerYesToAll() {
  // Static, because the prompter has to outlive this call: streams ask it later.
  static FixedPrompter prompter(Answer::YesToAll);
  ResetErrors();
  SetPrompter(&prompter);
}

void BM_AppendBytes(benchmark::State& state) {
  AnswerYesToAll();
  const int64_t bytes = state.range(0);
  for (auto _ : state) {
    auto s = MakeOwned<SwfStream>();
    s->SetGrowBy(32768);
    for (int64_t i = 0; i < bytes; ++i) s->WriteByte(static_cast<uint8_t>(i));
    benchmark::DoNotOptimize(s->Size());
    // Clears the log and installs the prompter again for the next stream. This is timed too, but
    // runs once against at least 1,048,576 byte writes.
    ResetErrors();
    AnswerYesToAll();
  }
  state.SetBytesProcessed(state.iterations() * bytes);
}
BENCHMARK(BM_AppendBytes)->Arg(1 << 20)->Arg(64 << 20)->Unit(benchmark::kMillisecond);

// Shapes and matrices mix counts like these.
constexpr int kWidths[] = {1, 5, 15, 15, 1, 3, 20, 20, 2, 31};

void BM_WriteBitFields(benchmark::State& state) {
  const int records = static_cast<int>(state.range(0));
  for (auto _ : state) {
    auto s = MakeOwned<SwfStream>();
    for (int r = 0; r < records; ++r) {
      // The product wraps modulo 2^32, so neighbouring records get very different bits: r = 1
      // gives 2654435761, r = 2 gives 1013904226.
      for (int w : kWidths) s->WriteNBits(static_cast<uint32_t>(r * 2654435761u), w);
      // The ten widths add up to 113 bits, so alignment rounds a record to 15 bytes. 100,000
      // records make 1.5 MB, below the size that raises the 5 MB question.
      s->ByteAlign();
    }
    benchmark::DoNotOptimize(s->Size());
  }
  state.SetItemsProcessed(state.iterations() * records * std::size(kWidths));
}
BENCHMARK(BM_WriteBitFields)->Arg(100000)->Unit(benchmark::kMillisecond);

void BM_ReadBitFields(benchmark::State& state) {
  const int records = static_cast<int>(state.range(0));
  auto s = MakeOwned<SwfStream>();
  for (int r = 0; r < records; ++r) {
    for (int w : kWidths) s->WriteNBits(static_cast<uint32_t>(r * 2654435761u), w);
    s->ByteAlign();
  }
  for (auto _ : state) {
    s->SetPos(1);
    uint32_t sum = 0;
    for (int r = 0; r < records; ++r) {
      // Widths and alignment must mirror the writing loop exactly, or every later field is read
      // from the wrong bit. The sum may wrap; it only keeps the reads from being optimized away.
      for (int w : kWidths) sum += s->ReadUBits(w);
      s->ByteAlign();
    }
    benchmark::DoNotOptimize(sum);
  }
  state.SetItemsProcessed(state.iterations() * records * std::size(kWidths));
}
BENCHMARK(BM_ReadBitFields)->Arg(100000)->Unit(benchmark::kMillisecond);

}  // namespace
