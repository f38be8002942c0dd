// The file header.
#include "movie/SwfHeader.h"

#include "foundation/ErrorManager.h"
#include "swfstream/SwfRect.h"
#include "swfstream/SwfStream.h"

namespace lf {

void SwfHeader::Clear() {
  LengthPos = 0;
  Version = 5;
  FileLength = 0;
  FrameSize.Clear();
  FrameRate = 3072;
  FrameCount = 0;
}

void SwfHeader::ImportFrom(SwfStream& stream) {
  Clear();
  const uint8_t f = stream.ReadByte(), w = stream.ReadByte(), s = stream.ReadByte();
  if (f != 'F' || w != 'W' || s != 'S') {
    // Another kind of file is refused; a signature one letter off may be damage, and is asked about.
    const int alike = (f == 'F' || f == 'C' || f == 'Z') + (w == 'W') + (s == 'S');
    if (alike < 2) CriticalError("not a SWF file");
    ErrorContinue("SWF signature not found");
  }
  Version = stream.ReadByte();
  FileLength = stream.ReadLong();
  FrameSize.ImportFrom(stream);
  FrameRate = stream.ReadWord();
  FrameCount = stream.ReadWord();
}

void SwfHeader::ExportTo(SwfStream& stream) {
  stream.WriteByte('F');
  stream.WriteByte('W');
  stream.WriteByte('S');
  stream.WriteByte(Version);
  LengthPos = stream.Pos();
  stream.WriteLong(FileLength);
  FrameSize.ExportTo(stream);
  stream.WriteWord(FrameRate);
  stream.WriteWord(FrameCount);
}

void SwfHeader::PatchLength(SwfStream& stream) const {
  const int32_t back = stream.Pos();
  stream.SetPos(LengthPos);
  stream.WriteLong(FileLength);
  stream.SetPos(back);
}

}  // namespace lf
