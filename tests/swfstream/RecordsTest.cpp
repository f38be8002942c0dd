// RECT, RGB(A), MATRIX and CXFORM: byte-exact encodings, transforms and texts.
#include <gtest/gtest.h>

#include <type_traits>

#include "support/Streams.h"
#include "support/TestSupport.h"
#include "swfstream/CXForm.h"
#include "swfstream/SwfColor.h"
#include "swfstream/SwfMatrix.h"
#include "swfstream/SwfRect.h"

namespace lf {
namespace {

using test::Bytes;
using test::Scoped;
using test::StreamPtr;
using test::ThrownText;

// Works for any record with a const ExportTo. The bytes are taken after a single export, so the
// record itself must pad its last partial byte.
template <class R>
Bytes Written(const R& record) {
  StreamPtr s;
  record.ExportTo(*s);
  return s->Bytes();
}

// Reads the bytes into a fresh record and checks that it writes them back.
template <class R, class... A>
void ExpectRoundTrip(const Bytes& bytes, A... args) {
  // Both branches below share this check, whether R lives in a Scoped holder or in a plain local.
  // The extra args go to R's constructor, as with the alpha flag of CXForm.
  auto check = [&bytes](R& r) {
    StreamPtr in(bytes);
    r.ImportFrom(*in);
    // Pos counts from 1, so a fully consumed stream of 9 bytes stands at 10. This catches a reader
    // that stops early, which comparing the bytes alone could miss.
    EXPECT_EQ(in->Pos(), static_cast<int32_t>(bytes.size()) + 1);
    EXPECT_EQ(Written(r), bytes);
  };
  if constexpr (std::is_base_of_v<BaseObj, R>) {
    Scoped<R> r(args...);
    check(*r);
  } else {
    R r(args...);
    check(r);
  }
}

TEST(SwfRect, DefaultStageIsNineBytesOfFifteenBitFields) {
  SwfRect r;
  // 0x78 starts with 01111, a width of 15. Four fields follow in the order Xmin, Xmax, Ymin, Ymax:
  // 0, 11000, 0, 8000. The width comes from 11000, which needs 14 bits plus a sign. 5 + 4 * 15 =
  // 65 bits, padded to 9 bytes.
  EXPECT_EQ(Written(r), (Bytes{0x78, 0x00, 0x05, 0x5F, 0x00, 0x00, 0x0F, 0xA0, 0x00}));
  ExpectRoundTrip<SwfRect>(Bytes{0x78, 0x00, 0x05, 0x5F, 0x00, 0x00, 0x0F, 0xA0, 0x00});
  // Negative edges check that the fields are sign-extended when read back.
  r.Set(-20, 20, -1, 1);
  ExpectRoundTrip<SwfRect>(Written(r));
  // Too wide for a 5-bit count: refused, nothing written.
  r.Xmax = 1 << 30;
  StreamPtr s;
  EXPECT_EQ(ThrownText([&] { r.ExportTo(*s); }), "SwfRect.ExportTo:value out of range");
  EXPECT_EQ(s->Size(), 0);
}

TEST(SwfRect, AssignUnionAndMinimal) {
  SwfRect a, b;
  a.Set(0, 10, 5, 15);
  b.Set(-5, 8, 6, 30);
  // Each edge is taken separately: min(0, -5), max(10, 8), min(5, 6), max(15, 30).
  a.Union(&b);
  EXPECT_EQ((std::array{a.Xmin, a.Xmax, a.Ymin, a.Ymax}), (std::array{-5, 10, 5, 30}));
  // A null argument leaves the rectangle as it was, for Assign and Union alike.
  a.Assign(nullptr);
  a.Union(nullptr);
  EXPECT_EQ(a.Xmin, -5);
  // The minimal rectangle is 20 twips, one pixel, on each side, not an empty box.
  a.SetMinimal();
  b.Assign(&a);
  EXPECT_EQ((std::array{b.Xmin, b.Xmax, b.Ymin, b.Ymax}), (std::array{0, 20, 0, 20}));
}

TEST(SwfColor, AlphaByteAndAssign) {
  for (const Bytes& bytes : {Bytes{1, 2, 3}, Bytes{1, 2, 3, 4}}) {
    // The constructor flag, not the data, decides whether a fourth byte is read and written.
    SwfColor colour(bytes.size() == 4);
    StreamPtr in(bytes);
    colour.ImportFrom(*in);
    EXPECT_EQ(in->Pos(), static_cast<int32_t>(bytes.size()) + 1);
    StreamPtr out;
    colour.ExportTo(*out);
    EXPECT_EQ(out->Bytes(), bytes);
  }
  SwfColor rgb(false), rgba(true);
  rgb.R = 10;
  rgb.A = 7;  // not part of an RGB colour
  // The target has alpha but the source has none, so the result is opaque (255) and the stray 7 is
  // not carried over.
  rgba.Assign(&rgb);
  EXPECT_EQ(rgba.R, 10);
  EXPECT_EQ(rgba.A, 255);
}

TEST(SwfMatrix, EncodingsKeepAZeroTranslationCount) {
  // Read with no translation bits: written back the same way.
  ExpectRoundTrip<SwfMatrix>(Bytes{0x00});
  // Built by Clear: a translation bit count of 1 and two zero bits.
  SwfMatrix m;
  // Two clear flags, the count 00001 and two one-bit zeros make 9 bits, hence two bytes. The count
  // of 0 above needs only 7 bits and fits in one.
  EXPECT_EQ(Written(m), (Bytes{0x02, 0x00}));
  m.HasScale = true;
  // Scales and skews are 16.16 fixed point: 0x20000 is 2.0 and -0x8000 is -0.5.
  m.ScaleX = 0x20000;
  m.ScaleY = -0x8000;
  m.HasRotate = true;
  m.RotateSkew0 = 5;
  m.RotateSkew1 = -5;
  m.TranslateX = 250;
  m.TranslateY = -60;
  ExpectRoundTrip<SwfMatrix>(Written(m));
  // INT32_MAX needs 32 bits with its sign, one more than a 5-bit count can express.
  m.TranslateX = INT32_MAX;
  StreamPtr s;
  EXPECT_EQ(ThrownText([&] { m.ExportTo(*s); }), "SwfMatrix.ExportTo:value out of range");
}

TEST(SwfMatrix, TransformsPointsAndRectangles) {
  SwfMatrix m;
  m.HasScale = true;
  m.ScaleX = m.ScaleY = 0x20000;
  m.TranslateX = m.TranslateY = 100;
  int32_t x = 10, y = 10;
  // Scaling comes before translation: 10 * 2 + 100 = 120.
  m.TransformPoint(x, y);
  EXPECT_EQ(x, 120);
  EXPECT_EQ(y, 120);

  SwfMatrix rot;  // 90 degrees
  rot.HasScale = true;
  rot.ScaleX = rot.ScaleY = 0;
  rot.HasRotate = true;
  rot.RotateSkew0 = 0x10000;
  rot.RotateSkew1 = -0x10000;
  SwfRect r;
  r.Set(0, 100, 0, 50);
  // RotateSkew0 feeds x into y, and RotateSkew1 feeds y into x. Corner (100, 50) goes to (-50,
  // 100), so the box around all four corners is -50..0 by 0..100.
  rot.FindMinTransformedRect(r);
  EXPECT_EQ((std::array{r.Xmin, r.Xmax, r.Ymin, r.Ymax}), (std::array{-50, 0, 0, 100}));
}

TEST(SwfMatrix, Texts) {
  SwfMatrix m;
  m.TranslateX = 250;
  m.TranslateY = -60;
  // Twips are shown as pixels: 250 / 20 = 12.5 and -60 / 20 = -3. The trailing space belongs to
  // the text.
  EXPECT_EQ(m.TranslateText(), "X:12.5 Y:-3 ");
  EXPECT_EQ(m.MatrixText(), "");
  struct Case {
    int32_t sx, r0, r1, sy;
    const char* text;
  };
  // Parts at their neutral value are left out, and equal scales merge into one figure. In the last
  // row the Y axis is the vector (1, 1), of length 1.414, hence 141. HasScale and HasRotate are
  // not set here, so the text follows the values alone.
  const Case cases[] = {
      {0x8000, 0, 0, 0x8000, "Scale% 50 "},
      {0, 0x10000, -0x10000, 0, "Rotate: 90 "},
      {0x20000, 0, 0, 0x10000, "X% 200 "},
      {0x10000, 0, 0, 0x18000, "Y% 150 "},
      {0x10000, 0, 0x10000, 0x10000, "Y% 141 SkewH: -45 "},
  };
  for (const Case& c : cases) {
    m.ScaleX = c.sx;
    m.RotateSkew0 = c.r0;
    m.RotateSkew1 = c.r1;
    m.ScaleY = c.sy;
    EXPECT_EQ(m.MatrixText(), c.text);
  }
}

TEST(CXForm, EncodingsAndText) {
  CXForm none(false);
  // Two clear flags, a 4-bit count of 1 and two padding bits: 00 0001 00.
  EXPECT_EQ(Written(none), (Bytes{0x04}));
  ExpectRoundTrip<CXForm>(Bytes{0x04}, false);

  CXForm c(false);
  c.HasAddTerms = c.HasMultTerms = true;
  c.RedAddTerm = 10;
  c.BlueAddTerm = -5;
  c.RedMultTerm = 128;
  // Add terms are printed as they are, multipliers as a share of 256: 128 gives 50. Neutral terms,
  // 0 and 256, are omitted.
  EXPECT_EQ(c.CXFormText(), "R+10 B+-5 R%50 ");
  ExpectRoundTrip<CXForm>(Written(c), false);

  CXForm a(true);
  a.HasMultTerms = true;
  a.AlphaMultTerm = 64;
  EXPECT_EQ(a.CXFormText(), "A%25 ");
  ExpectRoundTrip<CXForm>(Written(a), true);

  // 20000 needs 16 bits; the 4-bit count cannot say so.
  c.RedAddTerm = 20000;
  StreamPtr s;
  EXPECT_EQ(ThrownText([&] { c.ExportTo(*s); }), "CXForm.ExportTo:value out of range");
}

TEST(CXForm, AssignCopiesAlphaOnlyWhenAsked) {
  CXForm from(true), to(false);
  from.HasMultTerms = true;
  from.RedMultTerm = 1;
  from.AlphaMultTerm = 2;
  // Without the alpha request the target keeps its own HasAlpha and its neutral multiplier of 256,
  // while the colour terms are still copied.
  to.Assign(from, false);
  EXPECT_EQ(to.RedMultTerm, 1);
  EXPECT_FALSE(to.HasAlpha);
  EXPECT_EQ(to.AlphaMultTerm, 256);
  to.Assign(from, true);
  EXPECT_TRUE(to.HasAlpha);
  EXPECT_EQ(to.AlphaMultTerm, 2);
}

}  // namespace
}  // namespace lf
