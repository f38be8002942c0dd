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
  SetPrompter(&yes);
  return yes;
}

SwfMovie* Loaded(const std::vector<uint8_t>& bytes) {
  SwfMovie* flash = NewObj<SwfMovie>(nullptr);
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
    SwfMovie* flash = Loaded(bytes);
    FreeObj(flash, nullptr);
  }
  Sized(state, bytes);
}

void BM_FindUrlActs(benchmark::State& state) {
  YesToAll();
  const auto& bytes = bench::CachedBenchMovie(static_cast<int>(state.range(0)));
  SwfMovie* flash = Loaded(bytes);
  ObjList* items = NewObj<ObjList>(nullptr);
  for (auto _ : state) FindUrlActs(flash, items);
  state.counters["calls"] = items->Count();
  FreeObj(items, nullptr);
  FreeObj(flash, nullptr);
  Sized(state, bytes);
}

void BM_Save(benchmark::State& state) {
  YesToAll();
  const auto& bytes = bench::CachedBenchMovie(static_cast<int>(state.range(0)));
  SwfMovie* flash = Loaded(bytes);
  for (auto _ : state) {
    SwfStream* out = NewObj<SwfStream>(nullptr);
    flash->SaveToStream(*out);
    benchmark::DoNotOptimize(out->Size());
    FreeObj(out, nullptr);
  }
  FreeObj(flash, nullptr);
  Sized(state, bytes);
}

void BM_DecompileAll(benchmark::State& state) {
  YesToAll();
  const auto& bytes = bench::CachedBenchMovie(static_cast<int>(state.range(0)));
  SwfMovie* flash = Loaded(bytes);
  ObjList* locations = NewObj<ObjList>(nullptr);
  ListActScrLocations(flash, locations);
  size_t lines = 0;
  for (auto _ : state) {
    std::vector<std::string> text;
    for (int32_t i = 1; i <= locations->Count(); ++i) {
      Exp* root = NewExp(nullptr);
      ScriptWriter writer(&text);
      DecodeScript(locations->Get<ScriptLocation>(i)->Script, root);
      for (int32_t k = 1; k <= root->Count(); ++k) PrintExpression(root->Sub(k), &writer, false);
      FreeObj(root, nullptr);
    }
    lines = text.size();
  }
  state.counters["scripts"] = locations->Count();
  state.counters["lines"] = static_cast<double>(lines);
  FreeObj(locations, nullptr);
  FreeObj(flash, nullptr);
  Sized(state, bytes);
}

// The ActionScript 3 listing, on a movie whose classes each hold four calls.
void BM_ListAs3Calls(benchmark::State& state) {
  const auto& bytes = bench::CachedBenchAs3Movie(static_cast<int>(state.range(0)));
  SwfMovie* flash = Loaded(bytes);
  size_t calls = 0;
  for (auto _ : state) calls = as3::ListMovieUrlCalls(*flash, {}).calls.size();
  state.counters["calls"] = static_cast<double>(calls);
  FreeObj(flash, nullptr);
  Sized(state, bytes);
}

BENCHMARK(BM_Load)->Arg(1)->Arg(4)->Arg(16)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FindUrlActs)->Arg(1)->Arg(4)->Arg(16)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Save)->Arg(1)->Arg(4)->Arg(16)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DecompileAll)->Arg(1)->Arg(4)->Arg(16)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ListAs3Calls)->Arg(1)->Arg(4)->Arg(16)->Unit(benchmark::kMillisecond);

}  // namespace
