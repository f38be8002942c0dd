// Sound playback records.
#include "chartags/SoundInfo.h"

#include "chartags/StyleCount.h"
#include "foundation/ErrorManager.h"
#include "swfstream/SwfStream.h"

namespace lf {

// Reads and writes one sound playback record, whose low four flag bits say which fields are
// present. Import and export test those bits in the same order, so a change to one side needs the
// same change on the other.
void SoundInfo::ImportFrom(SwfStream& s) {
  *this = SoundInfo();
  Flags = s.ReadByte();
  if (Flags & 0x01) InPoint = s.ReadLong();
  if (Flags & 0x02) OutPoint = s.ReadLong();
  if (Flags & 0x04) LoopCount = s.ReadWord();
  if (Flags & 0x08) {
    ReadItems(s, Envelope, s.ReadByte(), "SoundEnvLst.ImportFrom:error importing sound envelope",
              SoundEnvelopePoint{}, [&s](SoundEnvelopePoint& p) {
                p.Pos44 = s.ReadLong();
                p.LeftLevel = s.ReadWord();
                p.RightLevel = s.ReadWord();
              });
  }
}

void SoundInfo::ExportTo(SwfStream& s) {
  s.WriteByte(Flags);
  if (Flags & 0x01) s.WriteLong(InPoint);
  if (Flags & 0x02) s.WriteLong(OutPoint);
  if (Flags & 0x04) s.WriteWord(LoopCount);
  if (Flags & 0x08) {
    // The count goes out as one byte, so the cut must come first: 256 points would be counted as
    // 0.
    CutToLimit(Envelope, 255, "SoundEnvList.ExportTo:Count>255");
    s.WriteByte(static_cast<uint8_t>(Envelope.size()));
    for (const SoundEnvelopePoint& p : Envelope) {
      s.WriteLong(p.Pos44);
      s.WriteWord(p.LeftLevel);
      s.WriteWord(p.RightLevel);
    }
  }
}

}  // namespace lf
