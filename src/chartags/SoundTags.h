// Sounds: DefineSound kept as its ID and raw data; StartSound plays one in a frame.
#pragma once

#include "chartags/SoundInfo.h"
#include "movie/ChrRef.h"
#include "movie/GenericChrTag.h"

namespace lf {


class DefineSoundTag final : public GenericChrTag {
 public:
  DefineSoundTag();
};

class StartSoundTag final : public Tag {
 public:
  StartSoundTag();
  void Clear() override;
  void ImportBodyFrom(SwfStream& stream, int32_t length) override;
  void ExportBodyTo(SwfStream& stream) override;
  void ExportPreTagsTo(SwfStream& stream) override;

  ChrRef Sound;
  SoundInfo Info;
};

}  // namespace lf
