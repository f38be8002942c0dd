// Button records: the characters a button shows in its states, with depth, matrix and (for
// DefineButton2) colour transform.
#pragma once

#include <cstdint>
#include <vector>

#include "movie/ChrRef.h"
#include "swfstream/CXForm.h"
#include "swfstream/SwfMatrix.h"

namespace lf {

class Dict;
class SwfRect;
class SwfStream;

// One character a button shows. A DefineButton2's record has a colour transform too and, from
// version 8 on, its filter list and blend mode, kept as read.
struct ButtonRecord {
  explicit ButtonRecord(bool button2 = false) : Button2(button2) {}
  void ImportFrom(SwfStream& stream, lf::Dict* dict);
  void ExportTo(SwfStream& stream) const;
  // Writes the record as a PlaceObject2 tag, its character first.
  void ExportAsPo2Tag(SwfStream& stream) const;
  void GetBounds(SwfRect& rect) const;
  void ExportPreTagsTo(SwfStream& stream) const;

  bool Button2 = false;      // a DefineButton2's
  uint8_t ButtonStates = 0;  // the whole byte: Hit, Down, Over, Up and four kept bits
  uint16_t PlaceDepth = 0;
  ChrRef Character;
  SwfMatrix PlaceMatrix;
  lf::Dict* Dict = nullptr;
  CXForm ColorTransform{true};  // a DefineButton2's
  std::vector<uint8_t> Extra;   // a DefineButton2's of version 8 and later

 private:
  bool HasExtra() const;
};

// The records of a DefineButton or a DefineButton2, a plain value.
class ButtonRecordList {
 public:
  explicit ButtonRecordList(bool button2) : Button2(button2) {}
  int32_t Count() const { return static_cast<int32_t>(Records.size()); }
  // From 1.
  ButtonRecord* Record(int32_t no) { return &Records[static_cast<size_t>(no - 1)]; }
  const ButtonRecord* Record(int32_t no) const { return &Records[static_cast<size_t>(no - 1)]; }
  // The number of the record, from 1; 0 for one not in the list.
  int32_t IndexOf(const ButtonRecord* record) const;
  void ImportFrom(SwfStream& stream, lf::Dict* dict);
  void ExportTo(SwfStream& stream) const;
  void ExportPreTagsTo(SwfStream& stream) const;

  const bool Button2;
  std::vector<ButtonRecord> Records;
};

}  // namespace lf
