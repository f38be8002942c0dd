// SOUNDINFO: how a sound is played (in and out points, loops, envelope).
#pragma once

#include "foundation/ObjList.h"

namespace lf {

class SwfStream;

class SoundEnv final : public BaseObj {
 public:
  void Clear() override { Pos44 = 0, LeftLevel = RightLevel = 0; }
  uint32_t Pos44 = 0;
  uint16_t LeftLevel = 0;
  uint16_t RightLevel = 0;
};

class SoundEnvList final : public ObjList {
 public:
  SoundEnvList();
  SoundEnv* Point(int32_t no) const { return Get<SoundEnv>(no); }
  void ImportFrom(SwfStream& stream);
  void ExportTo(SwfStream& stream);
};

class SoundInfo final : public BaseObj {
 public:
  SoundInfo();
  void Clear() override;
  void ImportFrom(SwfStream& stream);
  void ExportTo(SwfStream& stream);

  uint8_t Flags = 0;  // the whole byte: in point, out point, loops, envelope, sync bits
  uint32_t InPoint = 0;
  uint32_t OutPoint = 0;
  uint16_t LoopCount = 0;
  Child<SoundEnvList> Envelope;
};

}  // namespace lf
