// The condition-action records of DefineButton2: a condition word and an action script each.
#pragma once

#include "actions/ActScript.h"
#include "foundation/ObjList.h"

namespace lf {

class SwfStream;

class ASWC final : public BaseObj {
 public:
  void Init() override;
  void Clear() override;
  void ImportFrom(SwfStream& stream);
  void ExportTo(SwfStream& stream);

  uint16_t Condition = 0;  // the state transitions and, in bits 9 to 15, a key code
  Child<ActScript> Actions;
};

class ASWCList final : public ObjList {
 public:
  void Init() override;
  ASWC* Record(int32_t no) const { return Get<ASWC>(no); }
  void ImportFrom(SwfStream& stream);
  void ExportTo(SwfStream& stream);
};

}  // namespace lf
