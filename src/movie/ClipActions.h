// Clip actions: the event handlers of a placed movie clip, each an action script.
#pragma once

#include "foundation/ObjList.h"

namespace lf {

class ActScript;
class SwfStream;

class ClipAction final : public BaseObj {
 public:
  void Init() override;
  void Clear() override;
  void Done() override;
  void ImportFrom(SwfStream& stream);
  void ExportTo(SwfStream& stream);

  uint16_t EventFlags = 0;
  ActScript* Script = nullptr;
};

class ClipActionList final : public ObjList {
 public:
  void Init() override;
  void Clear() override;
  ClipAction* Action(int32_t no) const { return Get<ClipAction>(no); }
  void ImportFrom(SwfStream& stream);
  void ExportTo(SwfStream& stream);
  uint16_t OrFlags() const;

  uint16_t Unkown = 0;  // the reserved word, kept
};

}  // namespace lf
