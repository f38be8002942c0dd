// Shapes.
#include "chartags/Shapes.h"

#include "chartags/FillStyles.h"
#include "chartags/LineStyles.h"
#include "chartags/ShapeRecs.h"
#include "foundation/ErrorManager.h"
#include "swfstream/MinBits.h"
#include "swfstream/SwfStream.h"

namespace lf {

void ShapeRecordList::ImportRecords(SwfStream& s, lf::Dict* dict, int fillBits, int lineBits, const char* failure) {
  for (;;) {
    const uint32_t six = s.ExamineNBits(6);
    if (six == 0) {
      s.ReadUBits(6);
      s.ByteAlign();
      return;
    }
    Child<ShapeRec> record(NewShapeRec(six, this, HasAlpha, LineStyles2));
    try {
      record->ImportFrom(s, dict, fillBits, lineBits);
    } catch (const std::exception&) {
      ErrorContinue(failure);
      return;  // what follows a record that failed would be read out of step
    }
    AddNew(std::move(record));
  }
}

void ShapeRecordList::ExportRecords(SwfStream& s, int fillBits, int lineBits) {
  for (int32_t i = 1; i <= Count(); ++i) Record(i)->ExportTo(s, fillBits, lineBits);
  s.WriteNBits(0, 6);
  s.ByteAlign();
}

void ShapeRecordList::ImportFrom(SwfStream& s, lf::Dict* dict) {
  Clear();
  const int fillBits = static_cast<int>(s.ReadUBits(4));
  const int lineBits = static_cast<int>(s.ReadUBits(4));
  ImportRecords(s, dict, fillBits, lineBits, "ShapeX.ImportFrom:error importing shape record");
}

void ShapeRecordList::ExportTo(SwfStream& s, int fillBits, int lineBits) {
  for (int32_t i = 1; i <= Count(); ++i) {
    Record(i)->CalcBits(fillBits, lineBits);
    // The records after new styles are written with the widths of those styles.
    const auto* change = dynamic_cast<const StyleChangeRec*>(Record(i));
    if (change && (change->Flags & StateNewStyles)) break;
  }
  s.WriteNBits(static_cast<uint32_t>(fillBits), 4);
  s.WriteNBits(static_cast<uint32_t>(lineBits), 4);
  ExportRecords(s, fillBits, lineBits);
}

void ShapeRecordList::ExportPreTagsTo(SwfStream& s) {
  for (int32_t i = Count(); i >= 1; --i) Record(i)->ExportPreTagsTo(s);
}

ShapeWithStyle::ShapeWithStyle(bool hasAlpha)
    : ShapeRecordList(hasAlpha),
      FillStyles(MakeChild<FillStyleList>(this, hasAlpha)),
      LineStyles(MakeChild<LineStyleList>(this, hasAlpha)) {
  SetGrowBy(256);
}

void ShapeWithStyle::Clear() {
  ShapeRecordList::Clear();
  FillStyles->Clear();
  LineStyles->Clear();
}

void ShapeWithStyle::ImportFrom(SwfStream& s, lf::Dict* dict) {
  Clear();
  FillStyles->ImportFrom(s, dict);
  LineStyles->Style2 = LineStyles2;
  LineStyles->ImportFrom(s, dict);
  const int fillBits = static_cast<int>(s.ReadUBits(4));
  const int lineBits = static_cast<int>(s.ReadUBits(4));
  ImportRecords(s, dict, fillBits, lineBits, "ShapeWithStyle.ImportFrom:error importing shape record");
}

void ShapeWithStyle::ExportTo(SwfStream& s) {
  FillStyles->ExportTo(s);
  LineStyles->ExportTo(s);
  const int fillBits = CalcMinBits(FillStyles->Count(), false);
  const int lineBits = CalcMinBits(LineStyles->Count(), false);
  s.WriteNBits(static_cast<uint32_t>(fillBits), 4);
  s.WriteNBits(static_cast<uint32_t>(lineBits), 4);
  ExportRecords(s, fillBits, lineBits);
}

void ShapeWithStyle::ExportPreTagsTo(SwfStream& s) {
  ShapeRecordList::ExportPreTagsTo(s);
  FillStyles->ExportPreTagsTo(s);
  LineStyles->ExportPreTagsTo(s);
}

}  // namespace lf
