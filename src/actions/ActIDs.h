// Action code constants (ActID_GetURL, ActID_Push, …) and their names.
#pragma once

#include <cstdint>
#include <string>

namespace lf {

enum ActIDs : uint16_t {
#define ACT(code, name, kind, pops, result) ActID_##name = code,
#include "actions/ActTable.def"
#undef ACT
};

// "ActID_" and the name, or "Unknown_ActID(" the code ")" for codes without a name.
std::string ActIDName(uint16_t code);
bool IsNamedActID(uint16_t code);

// What an action does to the stack as the decoder reads it: Statement and Value pop `pops`
// operands (a value is pushed back); Special has a rule of its own, as have codes without a name.
enum class ActResult : uint8_t { Special, Statement, Value };
struct ActStackEffect {
  uint8_t pops = 0;
  ActResult result = ActResult::Special;
};
ActStackEffect StackEffectOf(uint16_t code);

}  // namespace lf
