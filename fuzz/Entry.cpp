// One libFuzzer entry point; the build compiles it once per target, naming the target's body.
#include "fuzz/FuzzTargets.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  lf::fuzz::LINKFORGE_FUZZ_TARGET(data, size);
  return 0;
}
