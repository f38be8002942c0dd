// Action names.
#include "actions/ActIDs.h"

#include <array>

namespace lf {

namespace {
const std::array<const char*, 256>& Names() {
  static const std::array<const char*, 256> names = [] {
    std::array<const char*, 256> n{};
#define ACT(code, name, kind, pops, result) n[code] = "ActID_" #name;
#include "actions/ActTable.def"
#undef ACT
    // The listing has always printed this one so; scripts that read it keep working.
    n[0x41] = "ActID_Definelocal2";
    return n;
  }();
  return names;
}
}  // namespace

std::string ActIDName(uint16_t code) {
  if (code < 256 && Names()[code]) return Names()[code];
  return "Unknown_ActID(" + std::to_string(code) + ")";
}

bool IsNamedActID(uint16_t code) { return code < 256 && Names()[code]; }

ActStackEffect StackEffectOf(uint16_t code) {
  static const std::array<ActStackEffect, 256> effects = [] {
    std::array<ActStackEffect, 256> e{};
#define ACT(code, name, kind, pops, result) e[code] = {pops, ActResult::result};
#include "actions/ActTable.def"
#undef ACT
    return e;
  }();
  return code < 256 ? effects[code] : ActStackEffect{};
}

}  // namespace lf
