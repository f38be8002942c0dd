// SHAPE (glyphs, morph edges) and SHAPEWITHSTYLE (shape characters): style arrays and records.
#pragma once

#include "chartags/ShapeRecs.h"
#include "foundation/ObjList.h"

namespace lf {

class Dict;
class FillStyleList;
class LineStyleList;
class SwfStream;

class ShapeRecordList : public ObjList {
 public:
  explicit ShapeRecordList(bool hasAlpha) : HasAlpha(hasAlpha) { SetGrowBy(64); }
  ShapeRec* Record(int32_t no) const { return Get<ShapeRec>(no); }
  void ImportFrom(SwfStream& stream, lf::Dict* dict);
  void ExportTo(SwfStream& stream, int fillBits, int lineBits);
  void ExportPreTagsTo(SwfStream& stream);

  const bool HasAlpha;
  bool LineStyles2 = false;  // a DefineShape4's: its line styles (and new ones) have the second form

 protected:
  // Reads records up to the end record, with the widths given.
  void ImportRecords(SwfStream& stream, lf::Dict* dict, int fillBits, int lineBits, const char* failure);
  void ExportRecords(SwfStream& stream, int fillBits, int lineBits);
};

class ShapeWithStyle final : public ShapeRecordList {
 public:
  explicit ShapeWithStyle(bool hasAlpha);
  void Clear() override;
  void ImportFrom(SwfStream& stream, lf::Dict* dict);
  void ExportTo(SwfStream& stream);
  void ExportPreTagsTo(SwfStream& stream);

  Child<FillStyleList> FillStyles;
  Child<LineStyleList> LineStyles;
};

}  // namespace lf
