// The condition-action records of DefineButton2: a condition word and an action script each.
#pragma once

#include <cstdint>
#include <vector>

#include "actions/ActScript.h"
#include "actions/HeldScript.h"

namespace lf {

class SwfStream;

// A value: it moves with the list that holds it, its script with it.
class ButtonCondition {
 public:
  void ImportFrom(SwfStream& stream);
  void ExportTo(SwfStream& stream);

  uint16_t Condition = 0;  // the state transitions and, in bits 9 to 15, a key code
  // The script, held as its bytes until its actions are asked for (see HeldScript).
  ActScript* Actions() { return actions_.Actions(); }
  HeldScript& Held() { return actions_; }

 private:
  HeldScript actions_;
};

class ButtonConditionList {
 public:
  int32_t Count() const { return static_cast<int32_t>(Records.size()); }
  // The record at no, from 1.
  ButtonCondition* Record(int32_t no) { return &Records[static_cast<size_t>(no - 1)]; }
  void ImportFrom(SwfStream& stream);
  void ExportTo(SwfStream& stream);

  std::vector<ButtonCondition> Records;
};

}  // namespace lf
