// DefineButton and DefineButton2: button characters with their records and action scripts.
#pragma once

#include "actions/ActScript.h"
#include "actions/HeldScript.h"
#include "chartags/ButtonConditions.h"
#include "chartags/ButtonRecords.h"
#include "movie/Tag.h"

namespace lf {


// What both button kinds share: records, dependencies written around them, bounds.
class ButtonTag : public Tag {
 public:
  void ExportPreTagsTo(SwfStream& stream) override;
  void ExportPostTagsTo(SwfStream& stream) override;
  void GetBounds(SwfRect& rect) override;
  virtual ButtonRecordList* Records() = 0;
  const ButtonRecordList* Records() const { return const_cast<ButtonTag*>(this)->Records(); }
};

class DefineButtonTag final : public ButtonTag {
 public:
  DefineButtonTag();
  void Clear() override;
  void ImportBodyFrom(SwfStream& stream, int32_t length) override;
  void ExportBodyTo(SwfStream& stream) override;
  ButtonRecordList* Records() override { return &RecordList; }

  ButtonRecordList RecordList{false};
  // The script, held as its bytes until its actions are asked for (see HeldScript).
  ActScript* Actions() { return actions_.Actions(); }
  HeldScript& Held() { return actions_; }

 private:
  HeldScript actions_;
};

class DefineButton2Tag final : public ButtonTag {
 public:
  DefineButton2Tag();
  void Clear() override;
  void ImportBodyFrom(SwfStream& stream, int32_t length) override;
  void ExportBodyTo(SwfStream& stream) override;
  ButtonRecordList* Records() override { return &RecordList; }

  uint8_t TrackAsMenu = 0;  // the whole flags byte
  ButtonRecordList RecordList{true};
  ButtonConditionList Conditions;
};

}  // namespace lf
