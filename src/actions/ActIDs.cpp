// Action names.
#include "actions/ActIDs.h"

#include <array>

namespace lf {

namespace {
const std::array<const char*, 256>& Names() {
  static const std::array<const char*, 256> names = [] {
    std::array<const char*, 256> n{};
#define ACT(code, name, kind) n[code] = "ActID_" #name;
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

}  // namespace lf
