// Shape records.
#include "chartags/ShapeRecs.h"

#include <algorithm>

#include "foundation/ErrorManager.h"
#include "swfstream/MinBits.h"
#include "swfstream/SwfStream.h"

namespace lf {

// Packs edges into bit fields just wide enough for their deltas, and works out the widths that
// style indices need. Each edge starts with two type bits and a four-bit width, and its deltas
// follow in that width. Style changes only widen the caller's widths here; their bits are read and
// written by the record list that owns the styles.
void StyleChange::CalcBits(int& fillBits, int& lineBits) const {
  // Capped so that the cast cannot turn a large index into a negative number.
  auto bits = [](uint32_t v) { return CalcMinBits(static_cast<int32_t>(std::min<uint32_t>(v, INT32_MAX)), false); };
  if (Flags & StateFillStyle0) fillBits = std::max(fillBits, bits(FillStyle0));
  if (Flags & StateFillStyle1) fillBits = std::max(fillBits, bits(FillStyle1));
  if (Flags & StateLineStyle) lineBits = std::max(lineBits, bits(LineStyle));
}

void StraightEdge::ImportFrom(SwfStream& s) {
  // Other type bits only give a warning, and reading goes on as a straight edge.
  if (s.ReadUBits(2) != 3) Warning("StraightEdgeRec.ImportFrom:unexpected value");
  // The field holds the width less 2, so its range of 0 to 15 means 2 to 17 bits.
  const int bits = static_cast<int>(s.ReadUBits(4)) + 2;
  GeneralLineFlag = s.ReadBit();
  if (GeneralLineFlag) {
    DeltaX = s.ReadSBits(bits);
    DeltaY = s.ReadSBits(bits);
    return;
  }
  VertLineFlag = s.ReadBit();
  // Only one delta is stored for a vertical or horizontal line; the other keeps its value, 0 in a
  // new edge.
  if (VertLineFlag) DeltaY = s.ReadSBits(bits);
  else DeltaX = s.ReadSBits(bits);
}

void StraightEdge::ExportTo(SwfStream& s) const {
  int bits = GeneralLineFlag ? CalcMinBits2(DeltaX, DeltaY, true) : CalcMinBits(VertLineFlag ? DeltaY : DeltaX, true);
  // A narrower width would make the field below negative.
  bits = std::max(bits, 2);
  // 17 less 2 is 15, the most that four bits hold.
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

void CurvedEdge::ImportFrom(SwfStream& s) {
  if (s.ReadUBits(2) != 2) Warning("CurvedEdgeRec.ImportFrom:unexpected value");
  const int bits = static_cast<int>(s.ReadUBits(4)) + 2;
  ControlDeltaX = s.ReadSBits(bits);
  ControlDeltaY = s.ReadSBits(bits);
  AnchorDeltaX = s.ReadSBits(bits);
  AnchorDeltaY = s.ReadSBits(bits);
}

void CurvedEdge::ExportTo(SwfStream& s) const {
  // All four deltas share one width, so the largest of them sets it for the rest.
  const int bits = std::max(CalcMinBits4(ControlDeltaX, ControlDeltaY, AnchorDeltaX, AnchorDeltaY, true), 2);
  if (bits > 17) CriticalError("CurvedEdgeRecord.Exportto:nbits>17");
  s.WriteBit(true);
  s.WriteBit(false);
  s.WriteNBits(static_cast<uint32_t>(bits - 2), 4);
  for (int32_t v : {ControlDeltaX, ControlDeltaY, AnchorDeltaX, AnchorDeltaY}) s.WriteNBits(static_cast<uint32_t>(v), bits);
}

}  // namespace lf
