// A small assembler for action scripts in tests: actions, pushes, and branches to labels, with
// the distances, skip counts and block sizes computed as a compiler would.
#pragma once

#include <map>
#include <string>
#include <variant>
#include <vector>

#include "support/SwfBuilder.h"

namespace lf::test {

struct Reg {
  uint8_t no;
};
struct Null {};
struct Undefined {};
using PushValue = std::variant<std::string, const char*, int32_t, double, bool, Reg, Null, Undefined>;

class Asm {
 public:
  Asm& Op(uint8_t code);
  Asm& Rec(uint8_t code, const Bytes& body);
  Asm& Push(std::initializer_list<PushValue> values);
  Asm& Label(const std::string& name);
  // Branches: distances to a label, from the end of the record.
  Asm& Jump(const std::string& label);
  Asm& If(const std::string& label);
  // Blocks up to a label: with, function bodies, frame-loaded blocks (skip counts in actions).
  Asm& With(const std::string& end);
  Asm& Function(const std::string& name, std::vector<std::string> params, const std::string& end);
  // DefineFunction2: parameters as (register, name), 0 for a named variable; the flags say which
  // variables are preloaded.
  Asm& Function2(const std::string& name, std::vector<std::pair<uint8_t, std::string>> params,
                 const std::string& end, uint16_t flags = 0);
  // Try: its block sizes from the labels ending the try, catch and finally blocks; flags 1 catch,
  // 2 finally; the caught value goes to catchName.
  Asm& Try(uint8_t flags, const std::string& catchName, const std::string& tryEnd, const std::string& catchEnd,
           const std::string& finallyEnd);
  Asm& WaitForFrame(uint16_t frame, const std::string& end);
  Asm& WaitForFrame2(const std::string& end);
  Asm& StoreRegister(uint8_t r) { return Rec(0x87, {r}); }
  Asm& GetUrl(const std::string& url, const std::string& target);
  Asm& GetUrl2(uint8_t method) { return Rec(0x9A, {method}); }
  Asm& SetTarget(const std::string& target);
  Asm& GotoFrame(uint16_t frame);
  Asm& GotoLabel(const std::string& label);
  // The script with its End action.
  Bytes Build() const;

 private:
  enum class Fix { None, Offset, CodeSize, SkipCount, TrySizes };
  struct Item {
    Bytes bytes;
    Fix fix = Fix::None;
    std::string label;
    std::vector<std::string> tryLabels = {};
  };
  std::vector<Item> items_;
  std::map<std::string, size_t> labels_;  // label → index of the item it stands before
};

}  // namespace lf::test
