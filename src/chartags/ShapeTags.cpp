// Shape characters.
#include "chartags/ShapeTags.h"

#include "chartags/Shapes.h"
#include "movie/TagIDs.h"
#include "swfstream/SwfRect.h"
#include "swfstream/SwfStream.h"

namespace lf {

void DefineShapeTag::Init() {
  Tag::Init();
  TagID = TagID_DefineShape;
  ShapeBounds = MakeChild<SwfRect>(this);
  Shapes = MakeChild<ShapeWithStyle>(this, HasAlpha);
}

void DefineShapeTag::Clear() {
  Tag::Clear();
  ShapeBounds->Clear();
  Shapes->Clear();
}

void DefineShapeTag::ImportBodyFrom(SwfStream& s, int32_t) {
  SetChrID(static_cast<int16_t>(s.ReadWord()));
  ShapeBounds->ImportFrom(s);
  Shapes->ImportFrom(s, Dict);
}

void DefineShapeTag::ExportBodyTo(SwfStream& s) {
  s.WriteWord(static_cast<uint16_t>(ChrID()));
  ShapeBounds->ExportTo(s);
  Shapes->ExportTo(s);
}

void DefineShapeTag::ExportPreTagsTo(SwfStream& s) { Shapes->ExportPreTagsTo(s); }

void DefineShapeTag::GetBounds(SwfRect& rect) { rect.Assign(ShapeBounds.get()); }

void DefineShape2Tag::Init() {
  DefineShapeTag::Init();
  TagID = TagID_DefineShape2;
}

void DefineShape3Tag::Init() {
  DefineShapeTag::Init();
  TagID = TagID_DefineShape3;
}

void DefineShape4Tag::Init() {
  DefineShapeTag::Init();
  TagID = TagID_DefineShape4;
  EdgeBounds = MakeChild<SwfRect>(this);
  Shapes->LineStyles2 = true;
}

void DefineShape4Tag::Clear() {
  DefineShapeTag::Clear();
  EdgeBounds->Clear();
  ShapeFlags = 0;
}

void DefineShape4Tag::ImportBodyFrom(SwfStream& s, int32_t) {
  SetChrID(static_cast<int16_t>(s.ReadWord()));
  ShapeBounds->ImportFrom(s);
  EdgeBounds->ImportFrom(s);
  ShapeFlags = s.ReadByte();
  Shapes->ImportFrom(s, Dict);
}

void DefineShape4Tag::ExportBodyTo(SwfStream& s) {
  s.WriteWord(static_cast<uint16_t>(ChrID()));
  ShapeBounds->ExportTo(s);
  EdgeBounds->ExportTo(s);
  s.WriteByte(ShapeFlags);
  Shapes->ExportTo(s);
}

}  // namespace lf
