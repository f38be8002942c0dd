// Morph shapes.
#include "chartags/MorphTags.h"

#include "chartags/MorphFillStyles.h"
#include "chartags/MorphLineStyles.h"
#include "chartags/Shapes.h"
#include "movie/TagIDs.h"
#include "swfstream/SwfRect.h"
#include "swfstream/SwfStream.h"

namespace lf {

// Reads and writes a morph character: bounds, fill and line styles shared by both states, then the
// start edges and the end edges. TagID alone decides whether the edge bounds and flags of the
// second form are present, so it must be right before the body is read or written. Tags that the
// styles depend on are put out by a separate call.
DefineMorphShapeTag::DefineMorphShapeTag() {
  TagID = TagID_DefineMorph;
}

bool DefineMorphShapeTag::Two() const { return TagID == TagID_DefineMorphShape2; }

void DefineMorphShapeTag::Clear() {
  Tag::Clear();
  StartBounds.Clear();
  EndBounds.Clear();
  MorphFillStyles.Styles.clear();
  MorphLineStyles.Styles.clear();
  StartEdges.Clear();
  EndEdges.Clear();
  StartEdgeBounds.Clear();
  EndEdgeBounds.Clear();
  MorphFlags = 0;
}

void DefineMorphShapeTag::ImportBodyFrom(SwfStream& s, int32_t) {
  SetChrID(static_cast<int16_t>(s.ReadWord()));
  StartBounds.ImportFrom(s);
  EndBounds.ImportFrom(s);
  if (Two()) {
    StartEdgeBounds.ImportFrom(s);
    EndEdgeBounds.ImportFrom(s);
    MorphFlags = s.ReadByte();
  }
  s.ReadLong();  // the offset of the end edges: they are read from where the start edges end
  MorphFillStyles.ImportFrom(s, Dict);
  // Must come before the import, which hands the value to every line style it reads.
  MorphLineStyles.Style2 = Two();
  MorphLineStyles.ImportFrom(s, Dict);
  StartEdges.ImportFrom(s, Dict);
  EndEdges.ImportFrom(s, Dict);
}

void DefineMorphShapeTag::ExportBodyTo(SwfStream& s) {
  s.WriteWord(static_cast<uint16_t>(ChrID()));
  StartBounds.ExportTo(s);
  EndBounds.ExportTo(s);
  if (Two()) {
    StartEdgeBounds.ExportTo(s);
    EndEdgeBounds.ExportTo(s);
    s.WriteByte(MorphFlags);
  }
  const int32_t p = s.Pos();
  // Holds the place of the offset, which is known only once the start edges are written.
  s.WriteLong(0);
  MorphFillStyles.ExportTo(s);
  MorphLineStyles.ExportTo(s);
  // The widths start at zero and the edge list widens them to what its own style indices need.
  StartEdges.ExportTo(s, 0, 0);
  const int32_t end = s.Pos();
  s.SetPos(p);
  // The offset counts from the end of its own four bytes: with p at 20 and end at 124 it is 100.
  s.WriteLong(static_cast<uint32_t>(end - p - 4));
  // Without going back to the end, the end edges would overwrite the styles.
  s.SetPos(end);
  EndEdges.ExportTo(s, 0, 0);
}

void DefineMorphShapeTag::ExportPreTagsTo(SwfStream& s) {
  MorphFillStyles.ExportPreTagsTo(s);
  MorphLineStyles.ExportPreTagsTo(s);
  StartEdges.ExportPreTagsTo(s);
  EndEdges.ExportPreTagsTo(s);
}

void DefineMorphShapeTag::GetBounds(SwfRect& rect) {
  rect.Assign(&StartBounds);
  rect.Union(&EndBounds);
}

}  // namespace lf
