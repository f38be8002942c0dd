// Static texts (DefineText, DefineText2) and edit texts (DefineEditText).
#pragma once

#include <string>

#include "chartags/TextRecs.h"
#include "movie/ChrRef.h"
#include "movie/Tag.h"
#include "movie/TagIDs.h"
#include "swfstream/SwfColor.h"
#include "swfstream/SwfMatrix.h"
#include "swfstream/SwfRect.h"

namespace lf {


// Declares the text tags, which hold their fields as plain members that import fills and export
// writes. The two static kinds share one class and differ in tag ID and in whether colours have
// alpha.
class DefineTextTag : public Tag {
 public:
  explicit DefineTextTag(bool hasAlpha = false);
  void Clear() override;
  void ImportBodyFrom(SwfStream& stream, int32_t length) override;
  void ExportBodyTo(SwfStream& stream) override;
  void ExportPreTagsTo(SwfStream& stream) override;
  void GetBounds(SwfRect& rect) override;

  // Must stay declared before TextRecords, whose initializer reads it; members are initialized in
  // the order of declaration.
  const bool HasAlpha;
  SwfRect TextBounds;
  SwfMatrix TextMatrix;
  TextRecordList TextRecords{HasAlpha};
};

class DefineText2Tag final : public DefineTextTag {
 public:
  // The base constructor has already set the ID of DefineText, so the body puts this one in its
  // place.
  DefineText2Tag() : DefineTextTag(true) { TagID = TagID_DefineText2; }
};

// The bits that decide which fields are stored. Other bits of the word have no name here and pass
// through Flags unchanged.
enum EditTextFlags : uint16_t {
  ET_HasFont = 0x0001,
  ET_HasMaxLength = 0x0002,
  ET_HasTextColor = 0x0004,
  ET_HasText = 0x0080,
  ET_HasLayout = 0x2000,
};

class DefineEditTextTag final : public Tag {
 public:
  DefineEditTextTag();
  void Clear() override;
  void ImportBodyFrom(SwfStream& stream, int32_t length) override;
  void ExportBodyTo(SwfStream& stream) override;
  void ExportPreTagsTo(SwfStream& stream) override;
  void GetBounds(SwfRect& rect) override;

  SwfRect Bounds;
  uint16_t Flags = 0;  // both flag bytes, kept whole
  ChrRef Font;
  uint16_t FontHeight = 0;
  SwfColor TextColor;
  uint16_t MaxLength = 0;
  uint8_t Align = 0;
  uint16_t LeftMargin = 0, RightMargin = 0, Indent = 0, Leading = 0;
  std::string VariableName;
  std::string InitialText;
};

}  // namespace lf
