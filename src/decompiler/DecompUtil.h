// Queries the decoder and the printer share: values of pushed-value nodes, push types, the
// parenthesis rule, two pattern tests, and the property and built-in name tables.
#pragma once

#include <cstdint>
#include <string>

namespace lf {

class Act;
class Exp;

// A pushed value's number (valid), or -1 (not valid) for any other node.
double GetExpValD(const Exp* node, bool& valid);
int32_t GetExpInt(const Exp* node, bool& valid);
int32_t GetExpInt(const Exp* node);
// A pushed value's ValueText, "?" for any other node.
std::string GetExpStr(const Exp* node);
// The push type of the n-th value of a push action; -1 for anything else.
int PushType(const Act* act, int32_t n);
int ExpPushType(const Exp* node);
// Whether an operand is printed in parentheses.
bool NeedPar(const Exp* node);
// The name a register holds in a function (a DefineFunction2's parameter or preloaded variable),
// else "r:" and its number.
std::string RegisterName(const Act* scope, int registerNo);
// A push of exactly one value: register r.
bool ISRestoreRegNo(const Act* act, int registerNo);
// An equality of an enumeration with null (the test of a for-in loop).
bool ISEnumerateEqualsNull(const Exp* node);
std::string PropertyName(int32_t no);
bool IsPropertyName(const std::string& text);
bool IsKnownName(const std::string& text);

}  // namespace lf
