// DefineButtonSound.
#include "chartags/ButtonSoundTag.h"

#include "chartags/SoundInfo.h"
#include "movie/Dict.h"
#include "movie/TagIDs.h"
#include "swfstream/SwfStream.h"

namespace lf {

// Reads and writes a button's ID and then its four sound slots in a fixed order. A slot is a sound
// ID followed by its SoundInfo, or a lone zero word when it is silent. HasSound decides what is
// written, both here and ahead of the tag, where the sounds in use go out.
DefineButtonSoundTag::DefineButtonSoundTag() {
  TagID = TagID_DefineButtonSound;
}

void DefineButtonSoundTag::Clear() {
  Tag::Clear();
  ButtonID = -1;
  for (Slot& slot : Slots) {
    slot.Sound.Clear();
    slot.Info = SoundInfo();
    slot.HasSound = 0;
  }
}

void DefineButtonSoundTag::ImportBodyFrom(SwfStream& s, int32_t) {
  ChrRef button;
  button.ReadFrom(s, Dict);
  ButtonID = button.ID;
  SetRelKey(button.Key);
  for (Slot& slot : Slots) {
    slot.Sound.ReadFrom(s, Dict);
    // No SoundInfo follows ID 0. HasSound is left as it stands, which is 0 in a new or cleared
    // tag.
    if (slot.Sound.ID == 0) continue;
    slot.HasSound = 1;
    slot.Info.ImportFrom(s);
  }
}

void DefineButtonSoundTag::ExportBodyTo(SwfStream& s) {
  s.WriteWord(ChrIDForWrite(Dict, RelKey(), ButtonID, "DefineButtonSoundTag.ExportBodyTo:recovering ButtonID"));
  for (Slot& slot : Slots) {
    if (!slot.HasSound) {
      s.WriteWord(0);
      continue;
    }
    slot.Sound.WriteTo(s, Dict, "DefineButtonSoundTag.ExportBodyTo:recovering SoundID");
    slot.Info.ExportTo(s);
  }
}

void DefineButtonSoundTag::ExportPreTagsTo(SwfStream& s) {
  if (!Dict) return;
  for (const Slot& slot : Slots)
    if (slot.HasSound) Dict->ExportVirtualTagTo(slot.Sound.Key, s);
}

}  // namespace lf
