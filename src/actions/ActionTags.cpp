// The DoAction and DoInitAction tags.
#include "actions/ActionTags.h"

#include "actions/ActScript.h"
#include "foundation/ErrorManager.h"
#include "movie/Dict.h"
#include "movie/TagIDs.h"

namespace lf {

DoActionTag::DoActionTag() {
  TagID = TagID_DoAction;
}

void DoActionTag::Clear() {
  Tag::Clear();
  script_.Clear();
}

void DoActionTag::ImportBodyFrom(SwfStream& stream, int32_t length) { script_.ImportFrom(stream, length); }

void DoActionTag::ExportBodyTo(SwfStream& stream) { script_.ExportTo(stream); }

DoInitActionTag::DoInitActionTag() {
  TagID = TagID_DoInitAction;
}

void DoInitActionTag::Clear() {
  DoActionTag::Clear();
  Sprite.Clear();
}

void DoInitActionTag::ImportBodyFrom(SwfStream& stream, int32_t length) {
  Sprite.ReadFrom(stream, Dict);
  // The sprite reference has taken two bytes of the body, so the script's bound shrinks by as
  // much.
  DoActionTag::ImportBodyFrom(stream, length - 2);
}

void DoInitActionTag::ExportBodyTo(SwfStream& stream) {
  Sprite.WriteTo(stream, Dict, "DoInitActionTag.ExportBodyTo:recovering SpriteID");
  DoActionTag::ExportBodyTo(stream);
}

// Has Dict write what belongs to the sprite's key; without a Dict nothing is written.
void DoInitActionTag::ExportPreTagsTo(SwfStream& stream) {
  if (Dict) Dict->ExportVirtualTagTo(Sprite.Key, stream);
}

}  // namespace lf
