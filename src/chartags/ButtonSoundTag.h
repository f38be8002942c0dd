// DefineButtonSound: the sounds a button plays on four transitions, a special tag of its button.
#pragma once

#include <array>

#include "chartags/SoundInfo.h"
#include "movie/ChrRef.h"
#include "movie/Tag.h"

namespace lf {


class DefineButtonSoundTag final : public Tag {
 public:
  struct Slot {
    ChrRef Sound;
    SoundInfo Info;
    uint8_t HasSound = 0;
  };

  DefineButtonSoundTag();
  void Clear() override;
  void ImportBodyFrom(SwfStream& stream, int32_t length) override;
  void ExportBodyTo(SwfStream& stream) override;
  void ExportPreTagsTo(SwfStream& stream) override;

  int32_t ButtonID = -1;  // as read; the button's key is RelKey
  // OverUpToIdle, IdleToOverUp, OverUpToOverDown, OverDownToOverUp.
  std::array<Slot, 4> Slots;
};

}  // namespace lf
