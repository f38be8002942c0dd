// The actions that carry lists: push values, the constant pool, function definitions.
#pragma once

#include <string>
#include <vector>

#include "actions/BranchActions.h"
#include "actions/PushData.h"

namespace lf {

class PushAct final : public Act {
 public:
  PushAct();
  void Clear() override { Items.clear(); }
  void ImportBodyFrom(SwfStream& stream, int32_t length) override;
  void ExportBodyTo(SwfStream& stream) override;
  int32_t Count() const { return static_cast<int32_t>(Items.size()); }
  // The value at no, from 1.
  PushData* Item(int32_t no) { return &Items[static_cast<size_t>(no - 1)]; }
  const PushData* Item(int32_t no) const { return &Items[static_cast<size_t>(no - 1)]; }

  std::vector<PushData> Items;
};

class ConstantPoolAct final : public Act {
 public:
  ConstantPoolAct();
  void Clear() override { Pool.clear(); }
  void ImportBodyFrom(SwfStream& stream, int32_t length) override;
  void ExportBodyTo(SwfStream& stream) override;

  std::vector<std::string> Pool;
};

// A function body: the CodeSize bytes after the record; its link is the first action after.
class DefineFunctionAct final : public BranchAct {
 public:
  DefineFunctionAct();
  void Clear() override;
  void ImportBodyFrom(SwfStream& stream, int32_t length) override;
  void ExportBodyTo(SwfStream& stream) override;

  std::string FunctionName;
  std::vector<std::string> Params;
  int32_t CodeSize = 0;  // written as 16 bits
};

// DefineFunction2: a function with registers for its parameters and flags for the variables it
// preloads or suppresses; its body is linked like DefineFunction's.
class DefineFunction2Act final : public BranchAct {
 public:
  DefineFunction2Act();
  void Clear() override;
  void ImportBodyFrom(SwfStream& stream, int32_t length) override;
  void ExportBodyTo(SwfStream& stream) override;

  struct Param {
    uint8_t Register = 0;  // 0: the parameter is a named variable
    std::string Name;
  };
  std::string FunctionName;
  uint8_t RegisterCount = 0;
  uint16_t Flags = 0;
  std::vector<Param> Params;
  int32_t CodeSize = 0;  // written as 16 bits
};

}  // namespace lf
