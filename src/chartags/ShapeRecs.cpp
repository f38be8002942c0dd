// Shape records.
#include "chartags/ShapeRecs.h"

#include <algorithm>

#include "chartags/FillStyles.h"
#include "chartags/LineStyles.h"
#include "chartags/Shapes.h"
#include "foundation/ErrorManager.h"
#include "swfstream/MinBits.h"
#include "swfstream/SwfStream.h"

namespace lf {

Owned<ShapeRec> NewShapeRec(uint32_t sixBits, BaseObj* parent, bool hasAlpha, bool lineStyles2) {
  if (!(sixBits & 0x20)) return MakeChild<StyleChangeRec>(parent, hasAlpha, lineStyles2);
  if (sixBits & 0x10) return MakeChild<StraightEdgeRec>(parent);
  return MakeChild<CurvedEdgeRec>(parent);
}

FillStyleList* StyleChangeRec::FillStyles() const { return ChildOnUse(fillStyles_, this, HasAlpha); }
LineStyleList* StyleChangeRec::LineStyles() const { return ChildOnUse(lineStyles_, this, HasAlpha); }

void StyleChangeRec::Clear() {
  Flags = 0;
  MoveDeltaX = MoveDeltaY = 0;
  FillStyle0 = FillStyle1 = LineStyle = 0;
  fillStyles_.reset();
  lineStyles_.reset();
}

void StyleChangeRec::ImportFrom(SwfStream& s, lf::Dict* dict, int& fillBits, int& lineBits) {
  Clear();
  if (s.ReadBit()) Warning("StyleChangeRec.ImportFrom:unexpected value");
  Flags = static_cast<uint8_t>(s.ReadUBits(5));
  if (Flags & StateMoveTo) {
    const int bits = static_cast<int>(s.ReadUBits(5));
    MoveDeltaX = s.ReadSBits(bits);
    MoveDeltaY = s.ReadSBits(bits);
  }
  if (Flags & StateFillStyle0) FillStyle0 = s.ReadUBits(fillBits);
  if (Flags & StateFillStyle1) FillStyle1 = s.ReadUBits(fillBits);
  if (Flags & StateLineStyle) LineStyle = s.ReadUBits(lineBits);
  if (Flags & StateNewStyles) {
    s.ByteAlign();
    FillStyles()->ImportFrom(s, dict);
    LineStyles()->Style2 = LineStyles2;
    LineStyles()->ImportFrom(s, dict);
    fillBits = static_cast<int>(s.ReadUBits(4));
    lineBits = static_cast<int>(s.ReadUBits(4));
  }
}

void StyleChangeRec::ExportTo(SwfStream& s, int& fillBits, int& lineBits) {
  s.WriteBit(false);
  s.WriteNBits(Flags, 5);
  if (Flags & StateMoveTo) {
    const int bits = CalcMinBits2(MoveDeltaX, MoveDeltaY, true);
    s.WriteNBits(static_cast<uint32_t>(bits), 5);
    s.WriteNBits(static_cast<uint32_t>(MoveDeltaX), bits);
    s.WriteNBits(static_cast<uint32_t>(MoveDeltaY), bits);
  }
  if (Flags & StateFillStyle0) s.WriteNBits(FillStyle0, fillBits);
  if (Flags & StateFillStyle1) s.WriteNBits(FillStyle1, fillBits);
  if (Flags & StateLineStyle) s.WriteNBits(LineStyle, lineBits);
  if (Flags & StateNewStyles) {
    s.ByteAlign();
    FillStyles()->ExportTo(s);
    LineStyles()->ExportTo(s);
    fillBits = CalcMinBits(FillStyles()->Count(), false);
    lineBits = CalcMinBits(LineStyles()->Count(), false);
    s.WriteNBits(static_cast<uint32_t>(fillBits), 4);
    s.WriteNBits(static_cast<uint32_t>(lineBits), 4);
  }
}

void StyleChangeRec::ExportPreTagsTo(SwfStream& s) {
  if (!(Flags & StateNewStyles)) return;
  if (fillStyles_) fillStyles_->ExportPreTagsTo(s);
  if (lineStyles_) lineStyles_->ExportPreTagsTo(s);
}

void StyleChangeRec::CalcBits(int& fillBits, int& lineBits) const {
  auto bits = [](uint32_t v) { return CalcMinBits(static_cast<int32_t>(std::min<uint32_t>(v, INT32_MAX)), false); };
  if (Flags & StateFillStyle0) fillBits = std::max(fillBits, bits(FillStyle0));
  if (Flags & StateFillStyle1) fillBits = std::max(fillBits, bits(FillStyle1));
  if (Flags & StateLineStyle) lineBits = std::max(lineBits, bits(LineStyle));
}

void StraightEdgeRec::Clear() {
  GeneralLineFlag = 1;
  VertLineFlag = 0;
  DeltaX = DeltaY = 0;
}

void StraightEdgeRec::ImportFrom(SwfStream& s, lf::Dict*, int&, int&) {
  Clear();
  if (s.ReadUBits(2) != 3) Warning("StraightEdgeRec.ImportFrom:unexpected value");
  const int bits = static_cast<int>(s.ReadUBits(4)) + 2;
  GeneralLineFlag = s.ReadBit();
  if (GeneralLineFlag) {
    DeltaX = s.ReadSBits(bits);
    DeltaY = s.ReadSBits(bits);
    return;
  }
  VertLineFlag = s.ReadBit();
  if (VertLineFlag) DeltaY = s.ReadSBits(bits);
  else DeltaX = s.ReadSBits(bits);
}

void StraightEdgeRec::ExportTo(SwfStream& s, int&, int&) {
  int bits = GeneralLineFlag ? CalcMinBits2(DeltaX, DeltaY, true) : CalcMinBits(VertLineFlag ? DeltaY : DeltaX, true);
  bits = std::max(bits, 2);
  if (bits > 17) CriticalError("StraightEdgeRecord.ExportTo:nbits>17");
  s.WriteBit(true);
  s.WriteBit(true);
  s.WriteNBits(static_cast<uint32_t>(bits - 2), 4);
  s.WriteBit(GeneralLineFlag != 0);
  if (GeneralLineFlag) {
    s.WriteNBits(static_cast<uint32_t>(DeltaX), bits);
    s.WriteNBits(static_cast<uint32_t>(DeltaY), bits);
    return;
  }
  s.WriteBit(VertLineFlag != 0);
  s.WriteNBits(static_cast<uint32_t>(VertLineFlag ? DeltaY : DeltaX), bits);
}

void CurvedEdgeRec::Clear() { ControlDeltaX = ControlDeltaY = AnchorDeltaX = AnchorDeltaY = 0; }

void CurvedEdgeRec::ImportFrom(SwfStream& s, lf::Dict*, int&, int&) {
  Clear();
  if (s.ReadUBits(2) != 2) Warning("CurvedEdgeRec.ImportFrom:unexpected value");
  const int bits = static_cast<int>(s.ReadUBits(4)) + 2;
  ControlDeltaX = s.ReadSBits(bits);
  ControlDeltaY = s.ReadSBits(bits);
  AnchorDeltaX = s.ReadSBits(bits);
  AnchorDeltaY = s.ReadSBits(bits);
}

void CurvedEdgeRec::ExportTo(SwfStream& s, int&, int&) {
  const int bits = std::max(CalcMinBits4(ControlDeltaX, ControlDeltaY, AnchorDeltaX, AnchorDeltaY, true), 2);
  if (bits > 17) CriticalError("CurvedEdgeRecord.Exportto:nbits>17");
  s.WriteBit(true);
  s.WriteBit(false);
  s.WriteNBits(static_cast<uint32_t>(bits - 2), 4);
  for (int32_t v : {ControlDeltaX, ControlDeltaY, AnchorDeltaX, AnchorDeltaY}) s.WriteNBits(static_cast<uint32_t>(v), bits);
}

}  // namespace lf
