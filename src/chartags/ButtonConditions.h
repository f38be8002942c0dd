// The condition-action records of DefineButton2: a condition word and an action script each.
#pragma once

#include "actions/ActScript.h"
#include "actions/HeldScript.h"
#include "foundation/ObjList.h"

namespace lf {

class SwfStream;

class ButtonCondition final : public BaseObj {
 public:
  void Clear() override;
  void ImportFrom(SwfStream& stream);
  void ExportTo(SwfStream& stream);

  uint16_t Condition = 0;  // the state transitions and, in bits 9 to 15, a key code
  // The script, held as its bytes until its actions are asked for (see HeldScript).
  ActScript* Actions() { return actions_.Actions(); }
  HeldScript& Held() { return actions_; }

 private:
  HeldScript actions_;
};

class ButtonConditionList final : public ObjList {
 public:
  ButtonConditionList();
  ButtonCondition* Record(int32_t no) const { return Get<ButtonCondition>(no); }
  void ImportFrom(SwfStream& stream);
  void ExportTo(SwfStream& stream);
};

}  // namespace lf
