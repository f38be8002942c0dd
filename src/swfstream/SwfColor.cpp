// RGB / RGBA encoding.
#include "swfstream/SwfColor.h"

#include "swfstream/SwfStream.h"

namespace lf {

// Moves a colour between its fields and three or four bytes, R, G, B, then A; HasAlpha is not in
// the data, so it must be right before reading.
void SwfColor::ImportFrom(SwfStream& stream) {
  Clear();
  R = stream.ReadByte();
  G = stream.ReadByte();
  B = stream.ReadByte();
  if (HasAlpha) A = stream.ReadByte();
}

void SwfColor::ExportTo(SwfStream& stream) const {
  stream.WriteByte(R);
  stream.WriteByte(G);
  stream.WriteByte(B);
  if (HasAlpha) stream.WriteByte(A);
}

void SwfColor::Assign(const SwfColor* c) {
  if (!c) return;
  R = c->R;
  G = c->G;
  B = c->B;
  if (HasAlpha && c->HasAlpha) A = c->A;
}

}  // namespace lf
