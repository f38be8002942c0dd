// RECT encoding.
#include "swfstream/SwfRect.h"

#include <algorithm>

#include "foundation/ErrorManager.h"
#include "swfstream/MinBits.h"
#include "swfstream/SwfStream.h"

namespace lf {

// Holds a rectangle as its four edges and codes them as a five-bit width followed by Xmin, Xmax,
// Ymin and Ymax, all at that width. Reading and writing must keep this order, and both end on a
// byte boundary.
void SwfRect::Set(int32_t xmin, int32_t xmax, int32_t ymin, int32_t ymax) {
  Xmin = xmin;
  Xmax = xmax;
  Ymin = ymin;
  Ymax = ymax;
}

void SwfRect::ImportFrom(SwfStream& stream) {
  Clear();
  const int n = static_cast<int>(stream.ReadUBits(5));
  Xmin = stream.ReadSBits(n);
  Xmax = stream.ReadSBits(n);
  Ymin = stream.ReadSBits(n);
  Ymax = stream.ReadSBits(n);
  stream.ByteAlign();
}

void SwfRect::ExportTo(SwfStream& stream) const {
  // The widest edge sets the width for all four: the default 11000 takes 14 bits and a sign, so
  // 15.
  const int n = CalcMinBits4(Xmin, Xmax, Ymin, Ymax, true);
  // A 5-bit count cannot say more than 31 bits: refuse rather than write a corrupt record.
  if (n > 31) CriticalError("SwfRect.ExportTo:value out of range");
  stream.WriteNBits(static_cast<uint32_t>(n), 5);
  for (int32_t v : {Xmin, Xmax, Ymin, Ymax}) stream.WriteNBits(static_cast<uint32_t>(v), n);
  stream.ByteAlign();
}

void SwfRect::Assign(const SwfRect* r) {
  if (!r) return;
  Set(r->Xmin, r->Xmax, r->Ymin, r->Ymax);
}

void SwfRect::Union(const SwfRect* r) {
  if (!r) return;
  Set(std::min(Xmin, r->Xmin), std::max(Xmax, r->Xmax), std::min(Ymin, r->Ymin), std::max(Ymax, r->Ymax));
}

}  // namespace lf
