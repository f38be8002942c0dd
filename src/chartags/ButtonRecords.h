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

class ButRec : public BaseObj {
 public:
  void Init() override;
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
  Child<SwfMatrix> PlaceMatrix;
  lf::Dict* Dict = nullptr;

 protected:
  virtual const char* Name() const { return "ButRec"; }
};

class ButRec2 final : public ButRec {
 public:
  void Init() override;
  void Clear() override;
  void ImportFrom(SwfStream& stream, lf::Dict* dict) override;
  void ExportTo(SwfStream& stream) override;

  Child<CXForm> ColorTransform;
  // Version 8 and later: the filter list (state bit 0x10) and blend mode (0x20), as read.
  std::vector<uint8_t> Extra;

 protected:
  const char* Name() const override { return "ButRec2"; }

 private:
  bool HasExtra() const;
};

// The records of a DefineButton (ButRec) or a DefineButton2 (ButRec2).
class ButRecList : public ObjList {
 public:
  void Init() override;
  ButRec* Record(int32_t no) const { return Get<ButRec>(no); }
  virtual void ImportFrom(SwfStream& stream, lf::Dict* dict);
  virtual void ExportTo(SwfStream& stream);
  void ExportPreTagsTo(SwfStream& stream);

 protected:
  virtual ButRec* NewRecord() { return NewObj<ButRec>(this); }
  virtual const char* ImportError() const { return "ButRecList.ImportFrom:error importing ButtonRecord"; }
};

class ButRec2List final : public ButRecList {
 public:
  void Init() override;

 protected:
  ButRec* NewRecord() override { return NewObj<ButRec2>(this); }
  const char* ImportError() const override { return "ButRec2List.ImportFrom:error importing ButtonRecord2"; }
};

}  // namespace lf
