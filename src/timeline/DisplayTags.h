// The placement tags: PlaceObject, RemoveObject, PlaceObject2 (and PlaceObject3, which adds fields
// kept as read), RemoveObject2. They refer to the placed character by key and stay in their frames.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "movie/Tag.h"
#include "swfstream/CXForm.h"
#include "swfstream/SwfMatrix.h"
#include "timeline/ClipActions.h"

namespace lf {


// PlaceObject2 flag bits.
enum PlaceFlags : uint8_t {
  PO2_Move = 0x01,
  PO2_HasCharacter = 0x02,
  PO2_HasMatrix = 0x04,
  PO2_HasColorTransform = 0x08,
  PO2_HasRatio = 0x10,
  PO2_HasName = 0x20,
  PO2_HasClipDepth = 0x40,
  PO2_HasClipActions = 0x80,
};

// PlaceObject3's second flag byte.
enum PlaceFlags3 : uint8_t {
  PO3_HasFilterList = 0x01,
  PO3_HasBlendMode = 0x02,
  PO3_HasCacheAsBitmap = 0x04,
  PO3_HasClassName = 0x08,
  PO3_HasImage = 0x10,
  PO3_HasVisible = 0x20,
  PO3_OpaqueBackground = 0x40,
};

class PlaceObjectTag final : public Tag {
 public:
  PlaceObjectTag();
  void Clear() override;
  void ImportBodyFrom(SwfStream& stream, int32_t length) override;
  void ExportBodyTo(SwfStream& stream) override;
  void ExportPreTagsTo(SwfStream& stream) override;
  void GetBounds(SwfRect& rect) override;

  int32_t PlacedChrID = -1;
  ChrKey PlacedKey = 0;
  uint16_t Depth = 0;
  SwfMatrix Matrix;
  bool HasCXForm = false;
  lf::CXForm CXForm{false};
};

class RemoveObjectTag final : public Tag {
 public:
  RemoveObjectTag();
  void Clear() override;
  void ImportBodyFrom(SwfStream& stream, int32_t length) override;
  void ExportBodyTo(SwfStream& stream) override;
  void ExportPreTagsTo(SwfStream& stream) override;

  int32_t PlacedChrID = -1;
  ChrKey PlacedKey = 0;
  uint16_t Depth = 0;
};

class PlaceObject2Tag final : public Tag {
 public:
  PlaceObject2Tag();
  void Clear() override;
  void ImportBodyFrom(SwfStream& stream, int32_t length) override;
  void ExportBodyTo(SwfStream& stream) override;
  void ExportPreTagsTo(SwfStream& stream) override;
  void GetBounds(SwfRect& rect) override;

  uint8_t Flags = 0;
  // PlaceObject3 only: the second flag byte.
  uint8_t Flags3 = 0;
  uint16_t Depth = 0;
  int32_t PlacedChrID = -1;
  ChrKey PlacedKey = 0;
  uint16_t Ratio = 0;
  uint16_t ClipDepth = 0;
  // The instance name (see PO2_HasName); empty without one.
  const std::string& Name() const;
  void SetName(std::string name);
  // The parts, made on first use: most placements carry none of them (see Flags).
  SwfMatrix* Matrix() const;
  lf::CXForm* CXForm() const;
  ClipActionList* ClipActions() const;

 private:
  bool WideEvents() const;

  // Held apart, as few placements have them: the instance name, and PlaceObject3's class name
  // and, as read, its filters, blend mode, bitmap caching, visibility and background colour
  // between clip depth and clip actions.
  struct Rare {
    std::string Name;
    std::string ClassName;
    std::vector<uint8_t> Extra;
  };
  Rare& MakeRare();
  std::unique_ptr<Rare> rare_;

  mutable ModelPart<SwfMatrix> matrix_;
  mutable ModelPart<lf::CXForm> cxform_;
  mutable ModelPart<ClipActionList> clipActions_;
};

class RemoveObject2Tag final : public Tag {
 public:
  RemoveObject2Tag();
  void Clear() override { Depth = 0; }
  void ImportBodyFrom(SwfStream& stream, int32_t length) override;
  void ExportBodyTo(SwfStream& stream) override;

  uint16_t Depth = 0;
};

}  // namespace lf
