// The DoAction tag.
#include "actions/ActionTags.h"

#include "actions/ActScript.h"
#include "movie/TagIDs.h"

namespace lf {

void DoActionTag::Init() {
  Tag::Init();
  TagID = TagID_DoAction;
  Script = NewObj<ActScript>(this);
}

void DoActionTag::Clear() {
  Tag::Clear();
  Script->Clear();
}

void DoActionTag::Done() {
  FreeObj(Script, this);
  Tag::Done();
}

void DoActionTag::ImportBodyFrom(SwfStream& stream, int32_t length) { Script->ImportBoundedFrom(stream, length); }
void DoActionTag::ExportBodyTo(SwfStream& stream) { Script->ExportTo(stream); }

}  // namespace lf
