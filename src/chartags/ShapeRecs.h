// The three shape records: style change, straight edge, curved edge.
#pragma once

#include "chartags/FillStyles.h"
#include "chartags/LineStyles.h"
#include "foundation/BaseObj.h"

namespace lf {

class Dict;
class SwfStream;

class ShapeRec : public BaseObj {
 public:
  virtual void ImportFrom(SwfStream& stream, lf::Dict* dict, int& fillBits, int& lineBits) = 0;
  virtual void ExportTo(SwfStream& stream, int& fillBits, int& lineBits) = 0;
  virtual void ExportPreTagsTo(SwfStream&) {}
  virtual void CalcBits(int&, int&) const {}
};

enum StyleChangeFlags : uint8_t {
  StateMoveTo = 0x01,
  StateFillStyle0 = 0x02,
  StateFillStyle1 = 0x04,
  StateLineStyle = 0x08,
  StateNewStyles = 0x10,
};

class StyleChangeRec final : public ShapeRec {
 public:
  explicit StyleChangeRec(bool hasAlpha, bool lineStyles2 = false) : HasAlpha(hasAlpha), LineStyles2(lineStyles2) {}
  void Clear() override;
  void ImportFrom(SwfStream& stream, lf::Dict* dict, int& fillBits, int& lineBits) override;
  void ExportTo(SwfStream& stream, int& fillBits, int& lineBits) override;
  void ExportPreTagsTo(SwfStream& stream) override;
  void CalcBits(int& fillBits, int& lineBits) const override;

  const bool HasAlpha;
  const bool LineStyles2;  // new line styles have the second form (a DefineShape4's)
  uint8_t Flags = 0;
  int32_t MoveDeltaX = 0;
  int32_t MoveDeltaY = 0;
  uint32_t FillStyle0 = 0;
  uint32_t FillStyle1 = 0;
  uint32_t LineStyle = 0;
  // The new styles, made on first use: only a record with StateNewStyles has them, and most
  // records of a shape only move the pen or pick a style.
  FillStyleList* FillStyles() const;
  LineStyleList* LineStyles() const;

 private:
  mutable Child<FillStyleList> fillStyles_;
  mutable Child<LineStyleList> lineStyles_;
};

class StraightEdgeRec final : public ShapeRec {
 public:
  void Clear() override;
  void ImportFrom(SwfStream& stream, lf::Dict* dict, int& fillBits, int& lineBits) override;
  void ExportTo(SwfStream& stream, int& fillBits, int& lineBits) override;

  uint8_t GeneralLineFlag = 1;
  uint8_t VertLineFlag = 0;
  int32_t DeltaX = 0;
  int32_t DeltaY = 0;
};

class CurvedEdgeRec final : public ShapeRec {
 public:
  void Clear() override;
  void ImportFrom(SwfStream& stream, lf::Dict* dict, int& fillBits, int& lineBits) override;
  void ExportTo(SwfStream& stream, int& fillBits, int& lineBits) override;

  int32_t ControlDeltaX = 0;
  int32_t ControlDeltaY = 0;
  int32_t AnchorDeltaX = 0;
  int32_t AnchorDeltaY = 0;
};

// The record that the six leading bits announce.
Owned<ShapeRec> NewShapeRec(uint32_t sixBits, BaseObj* parent, bool hasAlpha, bool lineStyles2);

}  // namespace lf
