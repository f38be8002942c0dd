// The three shape records, plain values: style change, straight edge, curved edge.
#pragma once

#include <cstdint>
#include <variant>

namespace lf {

class SwfStream;

enum StyleChangeFlags : uint8_t {
  StateMoveTo = 0x01,
  StateFillStyle0 = 0x02,
  StateFillStyle1 = 0x04,
  StateLineStyle = 0x08,
  StateNewStyles = 0x10,
};

struct StyleChange {
  // Widens the index widths to what its style indices need.
  void CalcBits(int& fillBits, int& lineBits) const;

  uint8_t Flags = 0;
  int32_t MoveDeltaX = 0;
  int32_t MoveDeltaY = 0;
  uint32_t FillStyle0 = 0;
  uint32_t FillStyle1 = 0;
  uint32_t LineStyle = 0;
  // With StateNewStyles, where its new styles are in the record list's (1 for the first; 0 for
  // none made): kept apart, since few records have them and every record is this record's size.
  uint32_t NewStyles = 0;
};

struct StraightEdge {
  void ImportFrom(SwfStream& stream);
  void ExportTo(SwfStream& stream) const;

  uint8_t GeneralLineFlag = 1;
  uint8_t VertLineFlag = 0;
  int32_t DeltaX = 0;
  int32_t DeltaY = 0;
};

struct CurvedEdge {
  void ImportFrom(SwfStream& stream);
  void ExportTo(SwfStream& stream) const;

  int32_t ControlDeltaX = 0;
  int32_t ControlDeltaY = 0;
  int32_t AnchorDeltaX = 0;
  int32_t AnchorDeltaY = 0;
};

using ShapeRecord = std::variant<StyleChange, StraightEdge, CurvedEdge>;

}  // namespace lf
