// Shapes.
#include "chartags/Shapes.h"

#include "chartags/FillStyles.h"
#include "chartags/LineStyles.h"
#include "chartags/ShapeRecs.h"
#include "foundation/BaseObj.h"
#include "foundation/ErrorManager.h"
#include "swfstream/MinBits.h"
#include "swfstream/SwfStream.h"

namespace lf {

// Reads and writes shape records, a bit stream of style changes and edges that ends with six zero
// bits. Style indices have no fixed size: two widths travel with the loop, and a style change that
// brings new styles replaces them for the records after it. Such styles are kept in NewStyles, and
// the record holds their position counted from 1. A shape with styles puts its own fill and line
// lists in front of the same records.
ShapeStyles& ShapeRecordList::NewStylesOf(StyleChange& change) {
  // A position of 0 or past the end means the record has no styles yet, so an empty set is added
  // and the record pointed at it.
  if (change.NewStyles == 0 || change.NewStyles > NewStyles.size()) {
    NewStyles.emplace_back(HasAlpha);
    change.NewStyles = static_cast<uint32_t>(NewStyles.size());
  }
  return NewStyles[change.NewStyles - 1];
}

void ShapeRecordList::Clear() {
  // Both are emptied together, since the records hold positions in NewStyles.
  Records = {};
  NewStyles.clear();
}

// Both widths are references, so that a change of styles reaches the caller's loop.
void ShapeRecordList::ImportStyleChange(SwfStream& s, lf::Dict* dict, StyleChange& change, int& fillBits,
                                        int& lineBits) {
  if (s.ReadBit()) Warning("StyleChangeRec.ImportFrom:unexpected value");
  change.Flags = static_cast<uint8_t>(s.ReadUBits(5));
  if (change.Flags & StateMoveTo) {
    const int bits = static_cast<int>(s.ReadUBits(5));
    change.MoveDeltaX = s.ReadSBits(bits);
    change.MoveDeltaY = s.ReadSBits(bits);
  }
  // These indices are read with the widths in force before this record, even when it brings new
  // styles.
  if (change.Flags & StateFillStyle0) change.FillStyle0 = s.ReadUBits(fillBits);
  if (change.Flags & StateFillStyle1) change.FillStyle1 = s.ReadUBits(fillBits);
  if (change.Flags & StateLineStyle) change.LineStyle = s.ReadUBits(lineBits);
  if (!(change.Flags & StateNewStyles)) return;
  // The style lists start on a whole byte, while the fields before them can end anywhere within
  // one.
  s.ByteAlign();
  // Filled apart and added only when read whole, so a failure on the way leaves no half-read entry
  // in NewStyles.
  ShapeStyles styles(HasAlpha);
  styles.Fills.ImportFrom(s, dict);
  styles.Lines.Style2 = LineStyles2;
  styles.Lines.ImportFrom(s, dict);
  fillBits = static_cast<int>(s.ReadUBits(4));
  lineBits = static_cast<int>(s.ReadUBits(4));
  NewStyles.push_back(std::move(styles));
  // Taken after the push, the size is the position counted from 1: the first set gives 1, and 0
  // stays free for none.
  change.NewStyles = static_cast<uint32_t>(NewStyles.size());
}

void ShapeRecordList::ExportStyleChange(SwfStream& s, const StyleChange& change, int& fillBits, int& lineBits) {
  s.WriteBit(false);
  s.WriteNBits(change.Flags, 5);
  if (change.Flags & StateMoveTo) {
    const int bits = CalcMinBits2(change.MoveDeltaX, change.MoveDeltaY, true);
    s.WriteNBits(static_cast<uint32_t>(bits), 5);
    s.WriteNBits(static_cast<uint32_t>(change.MoveDeltaX), bits);
    s.WriteNBits(static_cast<uint32_t>(change.MoveDeltaY), bits);
  }
  if (change.Flags & StateFillStyle0) s.WriteNBits(change.FillStyle0, fillBits);
  if (change.Flags & StateFillStyle1) s.WriteNBits(change.FillStyle1, fillBits);
  if (change.Flags & StateLineStyle) s.WriteNBits(change.LineStyle, lineBits);
  if (!(change.Flags & StateNewStyles)) return;
  s.ByteAlign();
  // Stands in when the record has the flag but no styles were made: two empty lists are written,
  // because a reader that sees the flag expects them.
  ShapeStyles none(HasAlpha);
  ShapeStyles& styles =
      change.NewStyles > 0 && change.NewStyles <= NewStyles.size() ? NewStyles[change.NewStyles - 1] : none;
  styles.Fills.ExportTo(s);
  styles.Lines.ExportTo(s);
  // Index 0 is no style and the highest index equals the count, so the count sets the width: five
  // fills need three bits. It is taken after the export, which can shorten a list.
  fillBits = CalcMinBits(styles.Fills.Count(), false);
  lineBits = CalcMinBits(styles.Lines.Count(), false);
  s.WriteNBits(static_cast<uint32_t>(fillBits), 4);
  s.WriteNBits(static_cast<uint32_t>(lineBits), 4);
}

void ShapeRecordList::ImportRecords(SwfStream& s, lf::Dict* dict, int fillBits, int lineBits, const char* failure) {
  // Gathered first, then kept in storage of their number: grown in place, the record storage
  // would leave every smaller size behind in the arena.
  std::vector<ShapeRecord> read;
  const auto keep = [&] {
    Records.reserve(Records.size() + read.size());
    for (const ShapeRecord& record : read) Records.push_back(record);
  };
  try {
    ReadRecords(s, dict, fillBits, lineBits, failure, read);
  } catch (...) {
    keep();  // what was read before the data ran out stays, as any record read does
    throw;
  }
  keep();
}

void ShapeRecordList::ReadRecords(SwfStream& s, lf::Dict* dict, int fillBits, int lineBits, const char* failure,
                                  std::vector<ShapeRecord>& read) {
  for (;;) {
    // Looks ahead without consuming, since each record reads its own type bits. 0x35 is a straight
    // edge, 0x25 a curved one, and 0x01 a style change that only moves.
    const uint32_t six = s.ExamineNBits(6);
    if (six == 0) {
      s.ReadUBits(6);
      s.ByteAlign();
      return;
    }
    // Records can be smaller than a byte: a shape can hold more than its data backs, and asks
    // before its storage passes 5 MB, a step of records at a time.
    if (read.size() % step_ == 0) CheckAllocation((read.size() + step_) * sizeof(void*), read.size() + step_);
    // A record is added after it is read in full, so one that fails leaves nothing of itself in
    // the list.
    try {
      if (!(six & 0x20)) {
        StyleChange change;
        ImportStyleChange(s, dict, change, fillBits, lineBits);
        read.push_back(change);
      } else if (six & 0x10) {
        StraightEdge edge;
        edge.ImportFrom(s);
        read.push_back(edge);
      } else {
        CurvedEdge edge;
        edge.ImportFrom(s);
        read.push_back(edge);
      }
    } catch (const std::exception&) {
      ErrorContinue(failure);
      return;  // what follows a record that failed would be read out of step
    }
  }
}

// The widths are this call's own copies, and ExportStyleChange alters them as it meets new styles.
// They must start equal to the two fields the caller has just written.
void ShapeRecordList::ExportRecords(SwfStream& s, int fillBits, int lineBits) {
  for (const ShapeRecord& record : Records) {
    if (const auto* change = std::get_if<StyleChange>(&record)) ExportStyleChange(s, *change, fillBits, lineBits);
    else if (const auto* straight = std::get_if<StraightEdge>(&record)) straight->ExportTo(s);
    else std::get<CurvedEdge>(record).ExportTo(s);
  }
  // The end mark that ReadRecords looks for, padded to a whole byte so that what follows starts
  // aligned.
  s.WriteNBits(0, 6);
  s.ByteAlign();
}

void ShapeRecordList::ImportFrom(SwfStream& s, lf::Dict* dict) {
  Clear();
  const int fillBits = static_cast<int>(s.ReadUBits(4));
  const int lineBits = static_cast<int>(s.ReadUBits(4));
  ImportRecords(s, dict, fillBits, lineBits, "ShapeX.ImportFrom:error importing shape record");
}

// The widths passed in are the least to use. They stand before the records in the stream, so the
// records are searched for their largest indices first: with 0 passed in and a highest fill index
// of 5, three bits are written.
void ShapeRecordList::ExportTo(SwfStream& s, int fillBits, int lineBits) {
  for (const ShapeRecord& record : Records) {
    const auto* change = std::get_if<StyleChange>(&record);
    if (!change) continue;
    // Counted before the test for new styles, because the indices of that record itself are still
    // written with the old widths.
    change->CalcBits(fillBits, lineBits);
    // The records after new styles are written with the widths of those styles.
    if (change->Flags & StateNewStyles) break;
  }
  s.WriteNBits(static_cast<uint32_t>(fillBits), 4);
  s.WriteNBits(static_cast<uint32_t>(lineBits), 4);
  ExportRecords(s, fillBits, lineBits);
}

void ShapeRecordList::ExportPreTagsTo(SwfStream& s) const {
  // Goes from the last record to the first; the test comes before the decrement, so an empty list
  // is left at once and the unsigned index does not wrap inside the loop.
  for (size_t i = Records.size(); i-- > 0;) {
    const auto* change = std::get_if<StyleChange>(&Records[i]);
    if (!change || !(change->Flags & StateNewStyles)) continue;
    // A record with the flag but no styles of its own has nothing to put out.
    if (change->NewStyles == 0 || change->NewStyles > NewStyles.size()) continue;
    const ShapeStyles& styles = NewStyles[change->NewStyles - 1];
    styles.Fills.ExportPreTagsTo(s);
    styles.Lines.ExportPreTagsTo(s);
  }
}

void ShapeWithStyle::Clear() {
  ShapeRecordList::Clear();
  FillStyles.Styles.clear();
  LineStyles.Styles.clear();
}

void ShapeWithStyle::ImportFrom(SwfStream& s, lf::Dict* dict) {
  Clear();
  FillStyles.ImportFrom(s, dict);
  // The shape's own line list takes the same form as those in its style changes, and must be told
  // before it reads.
  LineStyles.Style2 = LineStyles2;
  LineStyles.ImportFrom(s, dict);
  const int fillBits = static_cast<int>(s.ReadUBits(4));
  const int lineBits = static_cast<int>(s.ReadUBits(4));
  ImportRecords(s, dict, fillBits, lineBits, "ShapeWithStyle.ImportFrom:error importing shape record");
}

void ShapeWithStyle::ExportTo(SwfStream& s) {
  FillStyles.ExportTo(s);
  LineStyles.ExportTo(s);
  // Here the widths come from the list counts rather than from the indices used, and they are
  // taken after the lists are written, since writing the line styles cuts them to their limit.
  const int fillBits = CalcMinBits(FillStyles.Count(), false);
  const int lineBits = CalcMinBits(LineStyles.Count(), false);
  s.WriteNBits(static_cast<uint32_t>(fillBits), 4);
  s.WriteNBits(static_cast<uint32_t>(lineBits), 4);
  ExportRecords(s, fillBits, lineBits);
}

// Covers the styles brought in by records first, then the shape's own fills and lines.
void ShapeWithStyle::ExportPreTagsTo(SwfStream& s) const {
  ShapeRecordList::ExportPreTagsTo(s);
  FillStyles.ExportPreTagsTo(s);
  LineStyles.ExportPreTagsTo(s);
}

}  // namespace lf
