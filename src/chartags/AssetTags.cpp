// Asset tags.
#include "chartags/AssetTags.h"

#include "foundation/ErrorManager.h"
#include "movie/ChrRef.h"
#include "movie/Dict.h"
#include "movie/TagIDs.h"
#include "swfstream/SwfStream.h"

namespace lf {

namespace {
thread_local ImportWrites* innermost = nullptr;
}  // namespace

ImportWrites::ImportWrites() : outer_(innermost) { innermost = this; }
ImportWrites::~ImportWrites() {
  innermost = outer_;
  if (outer_ && seen_) outer_->seen_ = true;
}
void ImportWrites::Note() {
  if (innermost) innermost->seen_ = true;
}

namespace {
// Assets after the first are read and dropped: each tag holds one.
void SkipAssets(SwfStream& stream, int count) {
  // Each asset is an ID word and a name, and both have to be read to move past it.
  for (int i = 0; i < count; ++i) {
    stream.ReadWord();
    stream.ReadString();
  }
}
}  // namespace

ExportAssetsTag::ExportAssetsTag() {
  TagID = TagID_ExportAssets;
  LongForm = true;
}

// The "?" of an unset field is assigned as a character: GCC 12 at -O3 warns wrongly
// (-Wrestrict) on assigning a literal here.
void ExportAssetsTag::Clear() {
  Tag::Clear();
  AssetCount = 0;
  Tag1 = -1;
  Name.assign(1, '?');
}

void ExportAssetsTag::ImportBodyFrom(SwfStream& stream, int32_t) {
  AssetCount = stream.ReadWord();
  // Other counts only warn. With 0 there is no ID or name to read, so the fields keep their
  // earlier values.
  if (AssetCount != 1) Warning("ExportAssetsTag.ImportBodyFrom:AssetCount<>1");
  if (AssetCount == 0) return;
  Tag1 = static_cast<int16_t>(stream.ReadWord());
  // The key is found while reading, so the reference no longer depends on the number read; without
  // a dictionary it is 0.
  SetRelKey(Dict ? Dict->KeyOfReference(Tag1) : 0);
  Name = stream.ReadString();
  SkipAssets(stream, AssetCount - 1);
}

void ExportAssetsTag::ExportBodyTo(SwfStream& stream) {
  // The count has to match the single asset kept: 3 is written as 1, while 0 stays 0 and ends the
  // body.
  stream.WriteWord(AssetCount > 1 ? 1 : AssetCount);
  if (AssetCount == 0) return;
  stream.WriteWord(ChrIDForWrite(Dict, RelKey(), Tag1, "ExportAssetsTag.ExportBodyTo:recovering ChrID"));
  stream.WriteString(Name);
}

void ExportAssetsTag::ExportPreTagsTo(SwfStream& stream) {
  if (Dict) Dict->ExportVirtualTagTo(RelKey(), stream);
}

ImportAssetsTag::ImportAssetsTag() {
  TagID = TagID_ImportAssets;
  LongForm = true;
}

void ImportAssetsTag::Clear() {
  Tag::Clear();
  URL.assign(1, '?');
  Reserved1 = 1;
  Reserved2 = 0;
  AssetCount = 0;
  Name.assign(1, '?');
}

void ImportAssetsTag::ImportBodyFrom(SwfStream& stream, int32_t) {
  URL = stream.ReadString();
  // One class serves both import tags. Init sets the older ID, so TagID has to be changed to
  // ImportAssets2 before the import for these two bytes to be read.
  if (TagID == TagID_ImportAssets2) {
    Reserved1 = stream.ReadByte();
    Reserved2 = stream.ReadByte();
  }
  AssetCount = stream.ReadWord();
  if (AssetCount != 1) Warning("ImportAssetsTag.ImportBodyFrom:AssetCount<>1");
  if (AssetCount == 0) return;
  SetChrID(static_cast<int16_t>(stream.ReadWord()));
  Name = stream.ReadString();
  SkipAssets(stream, AssetCount - 1);
}

void ImportAssetsTag::ExportBodyTo(SwfStream& stream) {
  ImportWrites::Note();
  stream.WriteString(URL);
  if (TagID == TagID_ImportAssets2) {
    stream.WriteByte(Reserved1);
    stream.WriteByte(Reserved2);
  }
  stream.WriteWord(AssetCount > 1 ? 1 : AssetCount);
  if (AssetCount == 0) return;
  stream.WriteWord(static_cast<uint16_t>(ChrID()));
  stream.WriteString(Name);
}

}  // namespace lf
