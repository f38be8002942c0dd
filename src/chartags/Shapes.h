// SHAPE (glyphs, morph edges) and SHAPEWITHSTYLE (shape characters): style arrays and records.
#pragma once

#include <cstdint>
#include <vector>

#include "chartags/FillStyles.h"
#include "chartags/LineStyles.h"
#include "chartags/ShapeRecs.h"
#include "foundation/ModelVector.h"

namespace lf {

class Dict;
class SwfStream;

// The styles a shape starts with, or that a style change brings.
struct ShapeStyles {
  explicit ShapeStyles(bool hasAlpha) : Fills(hasAlpha), Lines(hasAlpha) {}

  FillStyleList Fills;
  LineStyleList Lines;
};

class ShapeRecordList {
 public:
  explicit ShapeRecordList(bool hasAlpha) : HasAlpha(hasAlpha) {}
  int32_t Count() const { return static_cast<int32_t>(Records.size()); }
  // The record at no, from 1.
  ShapeRecord& Record(int32_t no) { return Records[static_cast<size_t>(no - 1)]; }
  template <class Record>
  Record& Add(const Record& record = {}) {
    Records.push_back(record);
    return std::get<Record>(Records.back());
  }
  // The new styles of a style change, made on the first ask.
  ShapeStyles& NewStylesOf(StyleChange& change);
  void Clear();
  void ImportFrom(SwfStream& stream, lf::Dict* dict);
  void ExportTo(SwfStream& stream, int fillBits, int lineBits);
  void ExportPreTagsTo(SwfStream& stream) const;

  bool HasAlpha;
  bool LineStyles2 = false;  // a DefineShape4's: its line styles (and new ones) have the second form
  ModelVector<ShapeRecord> Records;
  std::vector<ShapeStyles> NewStyles;  // the style changes', where their NewStyles say

 protected:
  // A character's shape is read in larger steps than a glyph or a morph's edges.
  ShapeRecordList(bool hasAlpha, uint16_t step) : HasAlpha(hasAlpha), step_(step) {}
  // Reads records up to the end record, with the widths given.
  void ImportRecords(SwfStream& stream, lf::Dict* dict, int fillBits, int lineBits, const char* failure);
  void ExportRecords(SwfStream& stream, int fillBits, int lineBits);

 private:
  void ReadRecords(SwfStream& stream, lf::Dict* dict, int fillBits, int lineBits, const char* failure,
                   std::vector<ShapeRecord>& read);
  void ImportStyleChange(SwfStream& stream, lf::Dict* dict, StyleChange& change, int& fillBits, int& lineBits);
  void ExportStyleChange(SwfStream& stream, const StyleChange& change, int& fillBits, int& lineBits);

  uint16_t step_ = 64;  // the records read between two storage questions
};

class ShapeWithStyle final : public ShapeRecordList {
 public:
  explicit ShapeWithStyle(bool hasAlpha) : ShapeRecordList(hasAlpha, 256), FillStyles(hasAlpha), LineStyles(hasAlpha) {}
  void Clear();
  void ImportFrom(SwfStream& stream, lf::Dict* dict);
  void ExportTo(SwfStream& stream);
  void ExportPreTagsTo(SwfStream& stream) const;

  FillStyleList FillStyles;
  LineStyleList LineStyles;
};

}  // namespace lf
