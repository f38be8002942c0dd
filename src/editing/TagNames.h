// The names the views use for tags, character kinds, button conditions and states, and clip
// events.
#pragma once

#include <cstdint>
#include <string>

namespace lf {

enum ChrKinds : uint16_t {
  ChrKind_Other = 0,
  ChrKind_Graphic,
  ChrKind_Button,
  ChrKind_MovieClip,
  ChrKind_Text,
  ChrKind_Action,
  ChrKind_Sound,
  ChrKind_Font,
  ChrKind_Bitmap,
  ChrKind_Tween,
  ChrKind_Quicktime,
  ChrKind_Imported,
  ChrKind_EditableText,
};

inline constexpr int kFrameIcon = 19;

uint16_t TagKind(uint16_t tagID);
// The icon of a character of this tag: 6 plus its kind.
int TagKindImage(uint16_t tagID);
// "Graphic", "Button", …; "Unknown" and the code for codes without a row.
std::string TagKindName(uint16_t tagID);
// The events of a DefineButton2 condition word, and its key press.
std::string ButtonCondText(uint16_t condition);
// "Hit Down Over Up " for the states of a button record.
std::string ButtonStateText(uint8_t states);
// The events of a clip action, run together.
std::string ClipEventText(uint32_t flags);

}  // namespace lf
