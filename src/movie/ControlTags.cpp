// Control tags.
#include "movie/ControlTags.h"

#include "movie/TagIDs.h"
#include "swfstream/SwfColor.h"
#include "swfstream/SwfStream.h"

namespace lf {

void SetBkgColorTag::Init() {
  Tag::Init();
  TagID = TagID_SetBkgColor;
  Color = SwfColor(false);
}

void SetBkgColorTag::Clear() {
  Tag::Clear();
  Color.Clear();
}

void SetBkgColorTag::ImportBodyFrom(SwfStream& stream, int32_t) { Color.ImportFrom(stream); }
void SetBkgColorTag::ExportBodyTo(SwfStream& stream) { Color.ExportTo(stream); }

void FrameLabelTag::Init() {
  Tag::Init();
  TagID = TagID_FrameLabel;
}

void FrameLabelTag::ImportBodyFrom(SwfStream& stream, int32_t) { Label = stream.ReadString(); }
void FrameLabelTag::ExportBodyTo(SwfStream& stream) { stream.WriteString(Label); }

void ProtectTag::Init() {
  GenericTag::Init();
  TagID = TagID_Protect;
}

void EnableDebuggerTag::Init() {
  GenericTag::Init();
  TagID = TagID_EnableDebugger;
}

}  // namespace lf
