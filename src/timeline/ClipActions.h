// Clip actions: the event handlers of a placed movie clip, each an action script. Movies of
// version 6 and later have 32-bit event flags and a key code for the key-press event; `wide`
// says which form a record has.
#pragma once

#include "actions/ActScript.h"
#include "actions/HeldScript.h"
#include "foundation/ObjList.h"

namespace lf {

class SwfStream;

class ClipAction final : public BaseObj {
 public:
  void Clear() override;
  void ImportFrom(SwfStream& stream, bool wide);
  void ExportTo(SwfStream& stream, bool wide);

  uint32_t EventFlags = 0;
  uint8_t KeyCode = 0;  // with the key-press event (wide form only)
  // The script, held as its bytes until its actions are asked for (see HeldScript).
  ActScript* Script() { return script_.Actions(); }
  HeldScript& Held() { return script_; }

 private:
  HeldScript script_{this};
};

inline constexpr uint32_t ClipEvent_KeyPress = 0x20000;

// Whether clip event flags are 32 bits in a movie of that version.
inline bool WideClipEvents(uint8_t version) { return version >= 6; }

class ClipActionList final : public ObjList {
 public:
  ClipActionList();
  void Clear() override;
  ClipAction* Action(int32_t no) const { return Get<ClipAction>(no); }
  void ImportFrom(SwfStream& stream, bool wide);
  void ExportTo(SwfStream& stream, bool wide);
  uint32_t OrFlags() const;

  uint16_t Reserved = 0;  // the reserved word, kept
};

}  // namespace lf
