// Button records: the characters a button shows in its states, with depth, matrix and (for
// DefineButton2) colour transform.
#pragma once

#include <vector>

#include "foundation/ObjList.h"
#include "movie/ChrRef.h"
#include "swfstream/CXForm.h"
#include "swfstream/SwfMatrix.h"

namespace lf {

class Dict;
class SwfRect;
class SwfStream;

class ButtonRecord : public BaseObj {
 public:
  void Clear() override;
  virtual void ImportFrom(SwfStream& stream, lf::Dict* dict);
  virtual void ExportTo(SwfStream& stream);
  // Writes the record as a PlaceObject2 tag, its character first.
  virtual void ExportAsPo2Tag(SwfStream& stream);
  virtual void GetBounds(SwfRect& rect);
  void ExportPreTagsTo(SwfStream& stream);

  uint8_t ButtonStates = 0;  // the whole byte: Hit, Down, Over, Up and four kept bits
  uint16_t PlaceDepth = 0;
  ChrRef Character;
  SwfMatrix PlaceMatrix;
  lf::Dict* Dict = nullptr;

 protected:
  virtual const char* Name() const { return "ButRec"; }
};

class Button2Record final : public ButtonRecord {
 public:
  void Clear() override;
  void ImportFrom(SwfStream& stream, lf::Dict* dict) override;
  void ExportTo(SwfStream& stream) override;

  CXForm ColorTransform{true};
  // Version 8 and later: the filter list (state bit 0x10) and blend mode (0x20), as read.
  std::vector<uint8_t> Extra;

 protected:
  const char* Name() const override { return "ButRec2"; }

 private:
  bool HasExtra() const;
};

// The records of a DefineButton (ButtonRecord) or a DefineButton2 (Button2Record).
class ButtonRecordList : public ObjList {
 public:
  ButtonRecordList();
  ButtonRecord* Record(int32_t no) const { return Get<ButtonRecord>(no); }
  virtual void ImportFrom(SwfStream& stream, lf::Dict* dict);
  virtual void ExportTo(SwfStream& stream);
  void ExportPreTagsTo(SwfStream& stream);

 protected:
  virtual Owned<ButtonRecord> NewRecord() { return MakeChild<ButtonRecord>(this); }
  virtual const char* ImportError() const { return "ButRecList.ImportFrom:error importing ButtonRecord"; }
};

class Button2RecordList final : public ButtonRecordList {
 protected:
  Owned<ButtonRecord> NewRecord() override { return MakeChild<Button2Record>(this); }
  const char* ImportError() const override { return "ButRec2List.ImportFrom:error importing ButtonRecord2"; }
};

}  // namespace lf
