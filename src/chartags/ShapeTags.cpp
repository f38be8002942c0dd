// Shape characters.
#include "chartags/ShapeTags.h"

#include "chartags/Shapes.h"
#include "foundation/ErrorManager.h"
#include "movie/Dict.h"
#include "movie/TagIDs.h"
#include "swfstream/SwfRect.h"
#include "swfstream/SwfStream.h"

namespace lf {

void DefineShapeTag::Clear() {
  Tag::Clear();
  ShapeBounds.Clear();
  held_.Clear();
  if (shapes_) shapes_->Clear();
}

ShapeWithStyle& DefineShapeTag::Shapes() {
  if (shapes_) return *shapes_;
  ShapeWithStyle& shapes = shapes_.Emplace(HasAlpha);
  shapes.LineStyles2 = lineStyles2_;
  if (!held_.Held()) return shapes;
  try {
    detail::ViewStream view;
    held_.ViewIn(*view.s);
    shapes.ImportFrom(*view.s, Dict);
  } catch (...) {
    shapes_.Reset();  // the bytes stay what is held
    throw;
  }
  held_.Clear();
  return shapes;
}

void DefineShapeTag::ImportShapesFrom(SwfStream& s) {
  held_.Clear();
  shapes_.Reset();
  const int32_t start = s.Pos();
  const bool aligned = s.BitMask() == 128;
  const ProblemWatch problems;
  const uint64_t consultations = Dict ? Dict->Consultations() : 0;
  ShapeWithStyle& shapes = Shapes();
  shapes.ImportFrom(s, Dict);
  // The last byte, when the records end inside it, with its padding.
  const int32_t used = s.Pos() - start + (s.BitMask() == 128 ? 0 : 1);
  // Damage, what depends on the movie as it stood when read (a reference's key, a fill type of a
  // version) or another encoding keeps what was read.
  if (!Dict || Dict->Consultations() != consultations || problems.Met() || !aligned) return;
  const bool held = held_.HoldIfWritten(s, start, used, [&shapes](SwfStream& out) {
    shapes.ExportTo(out);
    return true;
  });
  if (held) shapes_.Reset();
}

void DefineShapeTag::ExportShapesTo(SwfStream& s) {
  // Held bytes go out without being parsed.
  if (held_.Held()) return held_.WriteTo(s);
  Shapes().ExportTo(s);
}

void DefineShapeTag::ImportBodyFrom(SwfStream& s, int32_t) {
  SetChrID(static_cast<int16_t>(s.ReadWord()));
  ShapeBounds.ImportFrom(s);
  ImportShapesFrom(s);
}

void DefineShapeTag::ExportBodyTo(SwfStream& s) {
  s.WriteWord(static_cast<uint16_t>(ChrID()));
  ShapeBounds.ExportTo(s);
  ExportShapesTo(s);
}

void DefineShapeTag::ExportPreTagsTo(SwfStream& s) {
  // Held styles refer to no character.
  if (shapes_) shapes_->ExportPreTagsTo(s);
}

void DefineShapeTag::GetBounds(SwfRect& rect) { rect.Assign(&ShapeBounds); }

DefineShape2Tag::DefineShape2Tag() {
  TagID = TagID_DefineShape2;
}

void DefineShape4Tag::Clear() {
  DefineShapeTag::Clear();
  EdgeBounds.Clear();
  ShapeFlags = 0;
}

void DefineShape4Tag::ImportBodyFrom(SwfStream& s, int32_t) {
  SetChrID(static_cast<int16_t>(s.ReadWord()));
  ShapeBounds.ImportFrom(s);
  EdgeBounds.ImportFrom(s);
  ShapeFlags = s.ReadByte();
  ImportShapesFrom(s);
}

void DefineShape4Tag::ExportBodyTo(SwfStream& s) {
  s.WriteWord(static_cast<uint16_t>(ChrID()));
  ShapeBounds.ExportTo(s);
  EdgeBounds.ExportTo(s);
  s.WriteByte(ShapeFlags);
  ExportShapesTo(s);
}

}  // namespace lf
