// Sound playback records.
#include "chartags/SoundInfo.h"

#include "chartags/StyleCount.h"
#include "foundation/ErrorManager.h"
#include "swfstream/SwfStream.h"

namespace lf {

SoundEnvList::SoundEnvList() {
  SetGrowBy(16);
}

void SoundEnvList::ImportFrom(SwfStream& s) {
  Clear();
  const uint8_t count = s.ReadByte();
  for (uint8_t i = 0; i < count; ++i) {
    if (CountPastTheData(s, "SoundEnvLst.ImportFrom:")) return;
    Child<SoundEnv> point = MakeChild<SoundEnv>(this);
    try {
      point->Pos44 = s.ReadLong();
      point->LeftLevel = s.ReadWord();
      point->RightLevel = s.ReadWord();
    } catch (const std::exception&) {
      ErrorContinue("SoundEnvLst.ImportFrom:error importing sound envelope");
      return;  // what follows a record that failed would be read out of step
    }
    AddNew(std::move(point));
  }
}

void SoundEnvList::ExportTo(SwfStream& s) {
  if (Count() > 255) {
    ErrorContinue("SoundEnvList.ExportTo:Count>255");
    SetCapacity(255);
  }
  s.WriteByte(static_cast<uint8_t>(Count()));
  for (int32_t i = 1; i <= Count(); ++i) {
    s.WriteLong(Point(i)->Pos44);
    s.WriteWord(Point(i)->LeftLevel);
    s.WriteWord(Point(i)->RightLevel);
  }
}

SoundInfo::SoundInfo() {
  Envelope = MakeChild<SoundEnvList>(this);
}

void SoundInfo::Clear() {
  Flags = 0;
  InPoint = OutPoint = 0;
  LoopCount = 0;
  Envelope->Clear();
}

void SoundInfo::ImportFrom(SwfStream& s) {
  Clear();
  Flags = s.ReadByte();
  if (Flags & 0x01) InPoint = s.ReadLong();
  if (Flags & 0x02) OutPoint = s.ReadLong();
  if (Flags & 0x04) LoopCount = s.ReadWord();
  if (Flags & 0x08) Envelope->ImportFrom(s);
}

void SoundInfo::ExportTo(SwfStream& s) {
  s.WriteByte(Flags);
  if (Flags & 0x01) s.WriteLong(InPoint);
  if (Flags & 0x02) s.WriteLong(OutPoint);
  if (Flags & 0x04) s.WriteWord(LoopCount);
  if (Flags & 0x08) Envelope->ExportTo(s);
}

}  // namespace lf
