// Decoding and printing a long script of nested ifs and loops: close to linear in its length.
#include <benchmark/benchmark.h>

#include <map>
#include <string>
#include <vector>

#include "actions/ActScript.h"
#include "decompiler/Decoder.h"
#include "decompiler/Exp.h"
#include "decompiler/ExpressionPrinter.h"
#include "decompiler/ScriptWriter.h"
#include "foundation/BaseObj.h"
#include "swfstream/SwfStream.h"

namespace {

using namespace lf;
using Bytes = std::vector<uint8_t>;

// Times decoding and printing of a synthetic script whose branch offsets are computed by hand. Put
// and Branch append raw action bytes, Group combines them into an if/else and a loop, and
// GenerateScript repeats ten groups inside an outer if. The benchmark imports the script once,
// outside the timed loop.
void Put(Bytes& b, std::initializer_list<uint8_t> bytes) { b.insert(b.end(), bytes); }
void Branch(Bytes& b, uint8_t code, int16_t offset) {
  Put(b, {code, 2, 0, static_cast<uint8_t>(offset), static_cast<uint8_t>(offset >> 8)});
}

// One group, 81 bytes and 6 statements:
//   if (!c) { a = 1; } else { b = 2; }   while (i < 3) { i++; }
void Group(Bytes& b) {
  Put(b, {0x96, 3, 0, 0, 'c', 0, 0x1C, 0x12});
  // Branch offsets count from the end of the branch action. This one skips the 12-byte assignment
  // and the 5-byte jump behind it: 12 + 5 = 17.
  Branch(b, 0x9D, 17);
  Put(b, {0x96, 8, 0, 0, 'a', 0, 7, 1, 0, 0, 0, 0x1D});
  Branch(b, 0x99, 12);
  Put(b, {0x96, 8, 0, 0, 'b', 0, 7, 2, 0, 0, 0, 0x1D});
  Put(b, {0x96, 3, 0, 0, 'i', 0, 0x1C, 0x96, 5, 0, 7, 3, 0, 0, 0, 0x48, 0x12});
  Branch(b, 0x9D, 17);
  Put(b, {0x96, 6, 0, 0, 'i', 0, 0, 'i', 0, 0x1C, 0x50, 0x1D});
  // From the group's end at byte 81 back to the loop's condition at byte 42: 81 - 39 = 42.
  Branch(b, 0x99, -39);
}

// Ten groups inside an outer if, repeated.
Bytes GenerateScript(int statements) {
  Bytes b;
  // A block holds 10 × 6 statements and the outer if, 61 in all. Blocks are never cut short:
  // 20,000 asked for gives 328 blocks, 20,008 statements.
  for (int s = 0; s < statements; s += 61) {
    Put(b, {0x96, 3, 0, 0, 'o', 0, 0x1C, 0x12});
    // Ten groups of 81 bytes; a change to Group's length has to be carried over here.
    Branch(b, 0x9D, 810);
    for (int g = 0; g < 10; ++g) Group(b);
  }
  b.push_back(0);
  return b;
}

void BM_DecompileScript(benchmark::State& state) {
  static std::map<int64_t, Bytes> cache;
  Bytes& bytes = cache[state.range(0)];
  if (bytes.empty()) bytes = GenerateScript(static_cast<int>(state.range(0)));
  auto in = MakeOwned<SwfStream>();
  in->WriteBytes(bytes.data(), static_cast<int32_t>(bytes.size()));
  in->SetPos(1);
  auto script = MakeOwned<ActScript>();
  script->ImportFrom(*in);
  size_t lines = 0;
  for (auto _ : state) {
    Owned<Exp> root(NewExp(nullptr));
    DecodeScript(script.get(), root.get());
    std::vector<std::string> text;
    ScriptWriter writer(&text);
    PrintExpression(root.get(), &writer, false);
    lines = text.size();
  }
  state.counters["lines"] = static_cast<double>(lines);
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_DecompileScript)->Arg(20000)->Arg(80000)->Unit(benchmark::kMillisecond);

}  // namespace
