// Placement tags.
#include "timeline/DisplayTags.h"

#include "movie/ChrRef.h"
#include "timeline/ClipActions.h"
#include "movie/Dict.h"
#include "movie/TagIDs.h"
#include "swfstream/CXForm.h"
#include "swfstream/Filters.h"
#include "swfstream/SwfMatrix.h"
#include "swfstream/SwfRect.h"
#include "swfstream/SwfStream.h"

namespace lf {

namespace {
// Reads, writes and measures the tags that put characters on the display list by depth and take
// them off. Import keeps both the character's id as stored and the key the dictionary gives for
// it, and export hands both to ChrIDForWrite for the id to write. In PlaceObject2 and 3 the flag
// bytes decide which fields exist, so import and export must test the same flags in the same
// order. Ids are read as signed: 0xFFFF becomes -1. Without a dictionary the key is 0.
void ReadRef(SwfStream& s, const lf::Dict* dict, int32_t& id, ChrKey& key) {
  id = static_cast<int16_t>(s.ReadWord());
  key = dict ? dict->KeyOfReference(id) : 0;
}
}  // namespace

PlaceObjectTag::PlaceObjectTag() {
  TagID = TagID_PlaceObject;
}

void PlaceObjectTag::Clear() {
  Tag::Clear();
  PlacedChrID = -1;
  PlacedKey = 0;
  Depth = 0;
  Matrix = SwfMatrix();
  HasCXForm = false;
  CXForm.Reset();
}

void PlaceObjectTag::ImportBodyFrom(SwfStream& s, int32_t length) {
  const int32_t start = s.Pos();
  ReadRef(s, Dict, PlacedChrID, PlacedKey);
  Depth = s.ReadWord();
  Matrix.ImportFrom(s);
  // No flag announces the colour transform: it is present when the body has bytes left after the
  // matrix. With start 101 and length 8 the last body byte is at 108, so position 108 after the
  // matrix means yes and 109 means no. The 64-bit sum keeps a huge length from overflowing.
  HasCXForm = int64_t{start} + length - 1 >= s.Pos();  // a declared length may be anything
  if (HasCXForm) CXForm.ImportFrom(s);
}

void PlaceObjectTag::ExportBodyTo(SwfStream& s) {
  s.WriteWord(ChrIDForWrite(Dict, PlacedKey, PlacedChrID, "PlaceObjectTag.ExportBodyTo:recovering ChrID"));
  s.WriteWord(Depth);
  Matrix.ExportTo(s);
  if (HasCXForm) CXForm.ExportTo(s);
}

void PlaceObjectTag::ExportPreTagsTo(SwfStream& s) {
  if (Dict) Dict->ExportVirtualTagTo(PlacedKey, s);
}

void PlaceObjectTag::GetBounds(SwfRect& rect) { PlacedBounds(Dict, PlacedKey, &Matrix, rect); }

RemoveObjectTag::RemoveObjectTag() {
  TagID = TagID_RemoveObject;
}

void RemoveObjectTag::Clear() {
  Tag::Clear();
  PlacedChrID = -1;
  PlacedKey = 0;
  Depth = 0;
}

void RemoveObjectTag::ImportBodyFrom(SwfStream& s, int32_t) {
  ReadRef(s, Dict, PlacedChrID, PlacedKey);
  Depth = s.ReadWord();
}

void RemoveObjectTag::ExportBodyTo(SwfStream& s) {
  s.WriteWord(ChrIDForWrite(Dict, PlacedKey, PlacedChrID, "RemoveObjectTag.ExportBodyTo:recovering ChrID"));
  s.WriteWord(Depth);
}

void RemoveObjectTag::ExportPreTagsTo(SwfStream& s) {
  if (Dict) Dict->ExportVirtualTagTo(PlacedKey, s);
}

PlaceObject2Tag::PlaceObject2Tag() {
  TagID = TagID_PlaceObject2;
}

// These getters make an absent part even for a caller that only looks, so test the flag first.
// Making a part sets no flag, and export goes by Flags: a matrix filled in without PO2_HasMatrix
// is not written.
SwfMatrix* PlaceObject2Tag::Matrix() const { return matrix_ ? matrix_.get() : &matrix_.Emplace(); }
lf::CXForm* PlaceObject2Tag::CXForm() const { return cxform_ ? cxform_.get() : &cxform_.Emplace(true); }
ClipActionList* PlaceObject2Tag::ClipActions() const { return clipActions_ ? clipActions_.get() : &clipActions_.Emplace(); }

const std::string& PlaceObject2Tag::Name() const {
  static const std::string none;
  return rare_ ? rare_->Name : none;
}

void PlaceObject2Tag::SetName(std::string name) { MakeRare().Name = std::move(name); }

PlaceObject2Tag::Rare& PlaceObject2Tag::MakeRare() {
  if (!rare_) rare_ = std::make_unique<Rare>();
  return *rare_;
}

void PlaceObject2Tag::Clear() {
  Tag::Clear();
  Flags = 0;
  PlacedChrID = -1;
  PlacedKey = 0;
  Depth = 0;
  Ratio = 0;
  ClipDepth = 0;
  Flags3 = 0;
  rare_.reset();
}

bool PlaceObject2Tag::WideEvents() const { return WideClipEvents(Dict ? Dict->Version() : 5); }

namespace {
// A class name follows either its own flag or an image placed with a character: Flags3 0x10 with
// Flags 0x02 has one, Flags3 0x10 with Flags 0x01 has none.
bool HasClassName(uint8_t flags, uint8_t flags3) {
  return (flags3 & PO3_HasClassName) || ((flags3 & PO3_HasImage) && (flags & PO2_HasCharacter));
}
}  // namespace

void PlaceObject2Tag::ImportBodyFrom(SwfStream& s, int32_t) {
  const bool three = TagID == TagID_PlaceObject3;
  Flags = s.ReadByte();
  if (three) Flags3 = s.ReadByte();
  Depth = s.ReadWord();
  if (three && HasClassName(Flags, Flags3)) MakeRare().ClassName = s.ReadString();
  if (Flags & PO2_HasCharacter) ReadRef(s, Dict, PlacedChrID, PlacedKey);
  if (Flags & PO2_HasMatrix) Matrix()->ImportFrom(s);
  if (Flags & PO2_HasColorTransform) CXForm()->ImportFrom(s);
  if (Flags & PO2_HasRatio) Ratio = s.ReadWord();
  if (Flags & PO2_HasName) SetName(s.ReadString());
  if (Flags & PO2_HasClipDepth) ClipDepth = s.ReadWord();
  constexpr uint8_t kExtraFields =
      PO3_HasFilterList | PO3_HasBlendMode | PO3_HasCacheAsBitmap | PO3_HasVisible | PO3_OpaqueBackground;
  if (three && (Flags3 & kExtraFields)) {
    // The fields are joined without marks between them: a blend mode and a visibility byte give
    // two bytes that only Flags3 tells apart. Whoever changes one of these bits must change the
    // bytes too.
    std::vector<uint8_t>& extra = MakeRare().Extra;
    if (Flags3 & PO3_HasFilterList) ReadFilterList(s, extra);
    if (Flags3 & PO3_HasBlendMode) extra.push_back(s.ReadByte());
    if (Flags3 & PO3_HasCacheAsBitmap) extra.push_back(s.ReadByte());
    if (Flags3 & PO3_HasVisible) extra.push_back(s.ReadByte());
    if (Flags3 & PO3_OpaqueBackground) s.ReadBytes(extra, 4);
  }
  if (Flags & PO2_HasClipActions) ClipActions()->ImportFrom(s, WideEvents());
}

void PlaceObject2Tag::ExportBodyTo(SwfStream& s) {
  const bool three = TagID == TagID_PlaceObject3;
  s.WriteByte(Flags);
  if (three) s.WriteByte(Flags3);
  s.WriteWord(Depth);
  // The flags promise a string, so an empty one goes out when no Rare was made; without it the
  // later fields would shift.
  if (three && HasClassName(Flags, Flags3)) s.WriteString(rare_ ? rare_->ClassName : std::string());
  if (Flags & PO2_HasCharacter)
    s.WriteWord(ChrIDForWrite(Dict, PlacedKey, PlacedChrID, "PlaceObject2Tag.ExportBodyTo:recovering ChrID"));
  if (Flags & PO2_HasMatrix) Matrix()->ExportTo(s);
  if (Flags & PO2_HasColorTransform) CXForm()->ExportTo(s);
  if (Flags & PO2_HasRatio) s.WriteWord(Ratio);
  if (Flags & PO2_HasName) s.WriteString(Name());
  if (Flags & PO2_HasClipDepth) s.WriteWord(ClipDepth);
  if (three && rare_) s.WriteBytes(rare_->Extra.data(), static_cast<int32_t>(rare_->Extra.size()));
  if (Flags & PO2_HasClipActions) ClipActions()->ExportTo(s, WideEvents());
}

void PlaceObject2Tag::ExportPreTagsTo(SwfStream& s) {
  if (Dict && (Flags & PO2_HasCharacter)) Dict->ExportVirtualTagTo(PlacedKey, s);
}

void PlaceObject2Tag::GetBounds(SwfRect& rect) {
  // A placement that only changes what is at its depth names no character to measure.
  if (!(Flags & PO2_HasCharacter)) return rect.SetMinimal();
  // Passing null when the flag is off keeps the getter from making a matrix.
  PlacedBounds(Dict, PlacedKey, (Flags & PO2_HasMatrix) ? Matrix() : nullptr, rect);
}

RemoveObject2Tag::RemoveObject2Tag() {
  TagID = TagID_RemoveObject2;
}

// The depth alone says what to remove, so no dictionary is needed.
void RemoveObject2Tag::ImportBodyFrom(SwfStream& s, int32_t) { Depth = s.ReadWord(); }
void RemoveObject2Tag::ExportBodyTo(SwfStream& s) { s.WriteWord(Depth); }

}  // namespace lf
