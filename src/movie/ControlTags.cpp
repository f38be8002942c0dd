// Control tags.
#include "movie/ControlTags.h"

#include "movie/TagIDs.h"
#include "swfstream/SwfColor.h"
#include "swfstream/SwfStream.h"

namespace lf {

// Sets each tag's TagID in its constructor and moves the bodies of two of them through the stream:
// one colour, or one string. Both readers ignore the length passed in, so the stream's own reading
// decides where the body ends.
SetBkgColorTag::SetBkgColorTag() {
  TagID = TagID_SetBkgColor;
  Color = SwfColor(false);
}

void SetBkgColorTag::Clear() {
  Tag::Clear();
  Color.Clear();
}

void SetBkgColorTag::ImportBodyFrom(SwfStream& stream, int32_t) { Color.ImportFrom(stream); }
void SetBkgColorTag::ExportBodyTo(SwfStream& stream) { Color.ExportTo(stream); }

FrameLabelTag::FrameLabelTag() {
  TagID = TagID_FrameLabel;
}

void FrameLabelTag::ImportBodyFrom(SwfStream& stream, int32_t) { Label = stream.ReadString(); }
void FrameLabelTag::ExportBodyTo(SwfStream& stream) { stream.WriteString(Label); }

ProtectTag::ProtectTag() {
  TagID = TagID_Protect;
}

EnableDebuggerTag::EnableDebuggerTag() {
  TagID = TagID_EnableDebugger;
}

}  // namespace lf
