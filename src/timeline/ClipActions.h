// Clip actions: the event handlers of a placed movie clip, each an action script. Movies of
// version 6 and later have 32-bit event flags and a key code for the key-press event; `wide`
// says which form a record has.
#pragma once

#include <cstdint>
#include <vector>

#include "actions/ActScript.h"
#include "actions/HeldScript.h"

namespace lf {

class SwfStream;

// A value: it moves with the list that holds it, its script with it.
class ClipAction {
 public:
  void ImportFrom(SwfStream& stream, bool wide);
  void ExportTo(SwfStream& stream, bool wide);

  uint32_t EventFlags = 0;
  uint8_t KeyCode = 0;  // with the key-press event (wide form only)
  // The script, held as its bytes until its actions are asked for (see HeldScript).
  ActScript* Script() { return script_.Actions(); }
  HeldScript& Held() { return script_; }

 private:
  HeldScript script_;
};

inline constexpr uint32_t ClipEvent_KeyPress = 0x20000;

// Whether clip event flags are 32 bits in a movie of that version.
inline bool WideClipEvents(uint8_t version) { return version >= 6; }

class ClipActionList {
 public:
  int32_t Count() const { return static_cast<int32_t>(Actions.size()); }
  // The record at no, from 1.
  ClipAction* Action(int32_t no) { return &Actions[static_cast<size_t>(no - 1)]; }
  void ImportFrom(SwfStream& stream, bool wide);
  void ExportTo(SwfStream& stream, bool wide);
  uint32_t OrFlags() const;

  uint16_t Reserved = 0;  // the reserved word, kept
  std::vector<ClipAction> Actions;
};

}  // namespace lf
