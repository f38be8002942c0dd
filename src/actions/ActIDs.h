// Action code constants (ActID_GetURL, ActID_Push, …) and their names.
#pragma once

#include <cstdint>
#include <string>

namespace lf {

enum ActIDs : uint16_t {
#define ACT(code, name, kind) ActID_##name = code,
#include "actions/ActTable.def"
#undef ACT
};

// "ActID_" and the name, or "Unknown_ActID(" the code ")" for codes without a name.
std::string ActIDName(uint16_t code);
bool IsNamedActID(uint16_t code);

}  // namespace lf
