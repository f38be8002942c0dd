// DefineButton and DefineButton2: button characters with their records and action scripts.
#pragma once

#include "movie/Tag.h"

namespace lf {

class ASWCList;
class ActScript;
class ButRec2List;
class ButRecList;

// What both button kinds share: records, dependencies written around them, bounds.
class ButtonTag : public Tag {
 public:
  void ExportPreTagsTo(SwfStream& stream) override;
  void ExportPostTagsTo(SwfStream& stream) override;
  void GetBounds(SwfRect& rect) override;
  virtual ButRecList* Records() const = 0;
};

class DefineButtonTag final : public ButtonTag {
 public:
  void Init() override;
  void Clear() override;
  void Done() override;
  void ImportBodyFrom(SwfStream& stream, int32_t length) override;
  void ExportBodyTo(SwfStream& stream) override;
  ButRecList* Records() const override { return RecordList; }

  ButRecList* RecordList = nullptr;
  ActScript* Actions = nullptr;
};

class DefineButton2Tag final : public ButtonTag {
 public:
  void Init() override;
  void Clear() override;
  void Done() override;
  void ImportBodyFrom(SwfStream& stream, int32_t length) override;
  void ExportBodyTo(SwfStream& stream) override;
  ButRecList* Records() const override;

  uint8_t TrackAsMenu = 0;  // the whole flags byte
  ButRec2List* RecordList = nullptr;
  ASWCList* Conditions = nullptr;
};

}  // namespace lf
