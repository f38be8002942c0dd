// Load, FindUrlActs, save and the decompilation of every script on the generated movie at 1x, 4x
// and 16x: the cost must grow linearly with the movie.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "BenchMovie.h"
#include "decompiler/Decoder.h"
#include "decompiler/Exp.h"
#include "decompiler/ExpressionPrinter.h"
#include "decompiler/ScriptWriter.h"
#include "editing/As3Urls.h"
#include "editing/UrlCalls.h"
#include "foundation/BaseObj.h"
#include "foundation/ErrorManager.h"
#include "foundation/ObjList.h"
#include "platform/Prompter.h"
#include "swfstream/SwfStream.h"
#include "timeline/SwfMovie.h"

namespace {

using namespace lf;

FixedPrompter& YesToAll() {
  static FixedPrompter yes(Answer::YesToAll);
  // Runs on every call, not just the first, so each benchmark that calls this gets its own answers
  // even if another prompter was installed in between.
  SetPrompter(&yes);
  return yes;
}

Owned<SwfMovie> Loaded(const std::vector<uint8_t>& bytes) {
  auto flash = MakeOwned<SwfMovie>();
  flash->LoadFromBytes(bytes.data(), bytes.size(), "bench");
  return flash;
}

void Sized(benchmark::State& state, const std::vector<uint8_t>& bytes) {
  state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(bytes.size()));
  state.counters["MB"] = static_cast<double>(bytes.size()) / 1e6;
}

void BM_Load(benchmark::State& state) {
  YesToAll();
  const auto& bytes = bench::CachedBenchMovie(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    ResetErrors();
    // The temporary owner lives to the end of this statement, so freeing the movie is part of the
    // measured time.
    benchmark::DoNotOptimize(Loaded(bytes).get());  // read, then freed
  }
  Sized(state, bytes);
}

void BM_FindUrlActs(benchmark::State& state) {
  YesToAll();
  const auto& bytes = bench::CachedBenchMovie(static_cast<int>(state.range(0)));
  auto flash = Loaded(bytes);
  std::vector<UrlCallRow> items;
  for (auto _ : state) items = FindUrlActs(flash.get());
  state.counters["calls"] = static_cast<double>(items.size());
  Sized(state, bytes);
}

void BM_Save(benchmark::State& state) {
  YesToAll();
  const auto& bytes = bench::CachedBenchMovie(static_cast<int>(state.range(0)));
  auto flash = Loaded(bytes);
  // One loaded movie is saved again and again, each time to a fresh stream. At scale 16 it is
  // about 6.4 MB, past the 5 MB at which streams ask a question, which the installed prompter
  // answers.
  for (auto _ : state) {
    auto out = MakeOwned<SwfStream>();
    flash->SaveToStream(*out);
    benchmark::DoNotOptimize(out->Size());
  }
  Sized(state, bytes);
}

void BM_DecompileAll(benchmark::State& state) {
  YesToAll();
  const auto& bytes = bench::CachedBenchMovie(static_cast<int>(state.range(0)));
  auto flash = Loaded(bytes);
  const std::vector<ScriptLocation> locations = ListScriptLocations(flash.get());
  size_t lines = 0;
  for (auto _ : state) {
    std::vector<std::string> text;
    // Counts from 1, hence the i - 1 below. The expression tree is freed after each script, while
    // the text of all scripts gathers in one list.
    for (int32_t i = 1; i <= static_cast<int32_t>(locations.size()); ++i) {
      Owned<Exp> root(NewExp(nullptr));
      ScriptWriter writer(&text);
      DecodeScript(locations[static_cast<size_t>(i - 1)].Script, root.get());
      for (int32_t k = 1; k <= root->Count(); ++k) PrintExpression(root->Sub(k), &writer, false);
    }
    lines = text.size();
  }
  state.counters["scripts"] = static_cast<double>(locations.size());
  state.counters["lines"] = static_cast<double>(lines);
  Sized(state, bytes);
}

// The ActionScript 3 listing, on a movie whose classes each hold four calls.
void BM_ListAs3Calls(benchmark::State& state) {
  const auto& bytes = bench::CachedBenchAs3Movie(static_cast<int>(state.range(0)));
  auto flash = Loaded(bytes);
  size_t calls = 0;
  // Scale 1 has 2,000 classes of four calls, 8,000 in all.
  for (auto _ : state) calls = as3::ListMovieUrlCalls(*flash, {}).calls.size();
  state.counters["calls"] = static_cast<double>(calls);
  Sized(state, bytes);
}

// Each argument is four times the one before, so linear cost shows as four times the time from
// step to step.
BENCHMARK(BM_Load)->Arg(1)->Arg(4)->Arg(16)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FindUrlActs)->Arg(1)->Arg(4)->Arg(16)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Save)->Arg(1)->Arg(4)->Arg(16)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DecompileAll)->Arg(1)->Arg(4)->Arg(16)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ListAs3Calls)->Arg(1)->Arg(4)->Arg(16)->Unit(benchmark::kMillisecond);

}  // namespace
