// MATRIX encoding, transforms and texts.
#include "swfstream/SwfMatrix.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "foundation/ErrorManager.h"
#include "foundation/TextFormat.h"
#include "swfstream/MinBits.h"
#include "swfstream/SwfRect.h"
#include "swfstream/SwfStream.h"

namespace lf {

namespace {

// Writes a 5-bit count and two values of that width.
void WritePair(SwfStream& stream, int32_t a, int32_t b, int n) {
  stream.WriteNBits(static_cast<uint32_t>(n), 5);
  stream.WriteNBits(static_cast<uint32_t>(a), n);
  stream.WriteNBits(static_cast<uint32_t>(b), n);
}

// The axis cases come first to give exact quarter turns and to catch negative zero: with x -65536
// and y -0.0 this returns pi, where atan2 would return -pi and MatrixText would show a half turn
// as two skews.
double Angle(double x, double y) {
  if (x == 0) return y > 0 ? std::numbers::pi / 2 : y < 0 ? -std::numbers::pi / 2 : 0;
  if (y == 0) return x < 0 ? std::numbers::pi : 0;
  return std::atan2(y, x);
}

double Degrees(double radians) { return radians * 180 / std::numbers::pi; }

// Both sums use the old x and y, so neither is stored until both are done, and a failure leaves
// them untouched. An unset flag counts as scale 1 or skew 0. The clamp keeps the callers' casts to
// int32_t in range. With ScaleX 0x18000 and TranslateX 20, x 100 becomes 170.
bool TransformDouble(const SwfMatrix& m, double& x, double& y) {
  const double nx = (m.HasScale ? x * m.ScaleX / 65536.0 : x) +
                    (m.HasRotate ? y * m.RotateSkew1 / 65536.0 : 0) + m.TranslateX;
  const double ny = (m.HasScale ? y * m.ScaleY / 65536.0 : y) +
                    (m.HasRotate ? x * m.RotateSkew0 / 65536.0 : 0) + m.TranslateY;
  if (!std::isfinite(nx) || !std::isfinite(ny)) return false;
  x = RoundEven(std::clamp(nx, -2147483647.0, 2147483647.0));
  y = RoundEven(std::clamp(ny, -2147483647.0, 2147483647.0));
  return true;
}

}  // namespace

void SwfMatrix::ImportFrom(SwfStream& stream) {
  *this = SwfMatrix();
  HasScale = stream.ReadBit();
  if (HasScale) {
    const int n = static_cast<int>(stream.ReadUBits(5));
    ScaleX = stream.ReadSBits(n);
    ScaleY = stream.ReadSBits(n);
  }
  HasRotate = stream.ReadBit();
  if (HasRotate) {
    const int n = static_cast<int>(stream.ReadUBits(5));
    RotateSkew0 = stream.ReadSBits(n);
    RotateSkew1 = stream.ReadSBits(n);
  }
  const int n = static_cast<int>(stream.ReadUBits(5));
  TranslateX = stream.ReadSBits(n);
  TranslateY = stream.ReadSBits(n);
  // Remembers a zero count, so that ExportTo can write the same short form again.
  NoTranslateBits = n == 0;
  stream.ByteAlign();
}

void SwfMatrix::ExportTo(SwfStream& stream) const {
  // A translation set after reading a zero count is still written, since nonzero values override
  // NoTranslateBits.
  const bool writeTranslate = TranslateX != 0 || TranslateY != 0 || !NoTranslateBits;
  // Each pair shares the width its larger value needs: 0x10000 takes 17 bits and a sign, so 18.
  // All three widths are checked before the first bit is written.
  const int scaleBits = HasScale ? CalcMinBits2(ScaleX, ScaleY, true) : 0;
  const int rotateBits = HasRotate ? CalcMinBits2(RotateSkew0, RotateSkew1, true) : 0;
  const int translateBits = writeTranslate ? CalcMinBits2(TranslateX, TranslateY, true) : 0;
  // A 5-bit count cannot say more than 31 bits: refuse rather than write a corrupt record.
  if (scaleBits > 31 || rotateBits > 31 || translateBits > 31)
    CriticalError("SwfMatrix.ExportTo:value out of range");
  stream.WriteBit(HasScale);
  if (HasScale) WritePair(stream, ScaleX, ScaleY, scaleBits);
  stream.WriteBit(HasRotate);
  if (HasRotate) WritePair(stream, RotateSkew0, RotateSkew1, rotateBits);
  if (writeTranslate) WritePair(stream, TranslateX, TranslateY, translateBits);
  else stream.WriteNBits(0, 5);
  stream.ByteAlign();
}

void SwfMatrix::TransformPoint(int32_t& x, int32_t& y) const {
  double dx = x, dy = y;
  if (!TransformDouble(*this, dx, dy)) {
    Warning("SwfMatrix.TransformPoint:an error occured");
    return;
  }
  x = static_cast<int32_t>(dx);
  y = static_cast<int32_t>(dy);
}

// All four corners are transformed, because under rotation or skew any of them can become an
// extreme. rect changes only once all have succeeded.
void SwfMatrix::FindMinTransformedRect(SwfRect& rect) const {
  double xs[4] = {double(rect.Xmin), double(rect.Xmin), double(rect.Xmax), double(rect.Xmax)};
  double ys[4] = {double(rect.Ymin), double(rect.Ymax), double(rect.Ymin), double(rect.Ymax)};
  for (int i = 0; i < 4; ++i) {
    if (!TransformDouble(*this, xs[i], ys[i])) {
      Warning("SwfMatrix.FindMinTransformed rect:an error occured");
      return;
    }
  }
  rect.Set(static_cast<int32_t>(*std::min_element(xs, xs + 4)), static_cast<int32_t>(*std::max_element(xs, xs + 4)),
           static_cast<int32_t>(*std::min_element(ys, ys + 4)), static_cast<int32_t>(*std::max_element(ys, ys + 4)));
}

// A pixel is 20 twips, so halving gives tenths of a pixel to round: 250 becomes 125, shown as
// 12.5.
std::string SwfMatrix::TranslateText() const {
  return "X:" + FloatText(RoundEven(TranslateX / 2.0) / 10) + " " + "Y:" +
         FloatText(RoundEven(TranslateY / 2.0) / 10) + " ";
}

std::string SwfMatrix::MatrixText() const {
  std::string text;
  // The length of each axis after the transform, in percent (65536 / 100 = 655.36), so a pure
  // rotation still gives 100. Rounding before the comparison lets nearly equal axes share one
  // "Scale%".
  const double sx = RoundEven(std::hypot(double(ScaleX), double(RotateSkew0)) / 655.36);
  const double sy = RoundEven(std::hypot(double(ScaleY), double(RotateSkew1)) / 655.36);
  if (sx != sy) {
    if (sx != 100) text += "X% " + FloatText(sx) + " ";
    if (sy != 100) text += "Y% " + FloatText(sy) + " ";
  } else if (sx != 100) {
    text += "Scale% " + FloatText(sx) + " ";
  }
  // RotateSkew1 is negated so that a pure rotation gives two equal angles: skews of 65536 and
  // -65536 with zero scales make both 90, shown as "Rotate: 90". It becomes a double first, as
  // negating the lowest int32_t would overflow.
  const double h = RoundEven(Degrees(Angle(ScaleY, -double(RotateSkew1))));
  const double v = RoundEven(Degrees(Angle(ScaleX, RotateSkew0)));
  if (h != v) {
    if (h != 0) text += "SkewH: " + FloatText(h) + " ";
    if (v != 0) text += "SkewV: " + FloatText(v) + " ";
  } else if (v != 0) {
    text += "Rotate: " + FloatText(v) + " ";
  }
  return text;
}

}  // namespace lf
