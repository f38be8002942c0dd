// CXFORM encoding and text.
#include "swfstream/CXForm.h"

#include <algorithm>

#include "foundation/ErrorManager.h"
#include "foundation/TextFormat.h"
#include "swfstream/MinBits.h"
#include "swfstream/SwfStream.h"

namespace lf {

void CXForm::Reset() {
  HasAddTerms = HasMultTerms = false;
  RedAddTerm = GreenAddTerm = BlueAddTerm = AlphaAddTerm = 0;
  RedMultTerm = GreenMultTerm = BlueMultTerm = AlphaMultTerm = 256;
}

void CXForm::ImportFrom(SwfStream& stream) {
  Reset();
  HasAddTerms = stream.ReadBit();
  HasMultTerms = stream.ReadBit();
  const int n = static_cast<int>(stream.ReadUBits(4));
  if (HasMultTerms) {
    RedMultTerm = stream.ReadSBits(n);
    GreenMultTerm = stream.ReadSBits(n);
    BlueMultTerm = stream.ReadSBits(n);
    if (HasAlpha) AlphaMultTerm = stream.ReadSBits(n);
  }
  if (HasAddTerms) {
    RedAddTerm = stream.ReadSBits(n);
    GreenAddTerm = stream.ReadSBits(n);
    BlueAddTerm = stream.ReadSBits(n);
    if (HasAlpha) AlphaAddTerm = stream.ReadSBits(n);
  }
  stream.ByteAlign();
}

void CXForm::ExportTo(SwfStream& stream) const {
  // An absent group asks for 1 bit, so the shared width is 1 even when both flags are off. With a
  // multiply term of 256 (9 bits and a sign) and an add term of -20 (5 and a sign), every term is
  // written in 10 bits.
  auto bits = [this](bool present, int32_t r, int32_t g, int32_t b, int32_t a) {
    if (!present) return 1;
    return HasAlpha ? CalcMinBits4(r, g, b, a, true) : CalcMinBits3(r, g, b, true);
  };
  const int n = std::max(bits(HasAddTerms, RedAddTerm, GreenAddTerm, BlueAddTerm, AlphaAddTerm),
                         bits(HasMultTerms, RedMultTerm, GreenMultTerm, BlueMultTerm, AlphaMultTerm));
  // A 4-bit count cannot say more than 15 bits: refuse rather than write a corrupt record.
  if (n > 15) CriticalError("CXForm.ExportTo:value out of range");
  stream.WriteBit(HasAddTerms);
  stream.WriteBit(HasMultTerms);
  stream.WriteNBits(static_cast<uint32_t>(n), 4);
  auto terms = [&](int32_t r, int32_t g, int32_t b, int32_t a) {
    // The cast keeps a negative term's two's complement pattern, and n already has room for its
    // sign bit.
    for (int32_t v : {r, g, b}) stream.WriteNBits(static_cast<uint32_t>(v), n);
    if (HasAlpha) stream.WriteNBits(static_cast<uint32_t>(a), n);
  };
  if (HasMultTerms) terms(RedMultTerm, GreenMultTerm, BlueMultTerm, AlphaMultTerm);
  if (HasAddTerms) terms(RedAddTerm, GreenAddTerm, BlueAddTerm, AlphaAddTerm);
  stream.ByteAlign();
}

void CXForm::Assign(const CXForm& other, bool withAlpha) {
  HasAddTerms = other.HasAddTerms;
  HasMultTerms = other.HasMultTerms;
  RedAddTerm = other.RedAddTerm;
  GreenAddTerm = other.GreenAddTerm;
  BlueAddTerm = other.BlueAddTerm;
  RedMultTerm = other.RedMultTerm;
  GreenMultTerm = other.GreenMultTerm;
  BlueMultTerm = other.BlueMultTerm;
  // Without withAlpha the target keeps its own layout and alpha terms, although its two flags have
  // been overwritten.
  if (withAlpha) {
    HasAlpha = other.HasAlpha;
    AlphaAddTerm = other.AlphaAddTerm;
    AlphaMultTerm = other.AlphaMultTerm;
  }
}

std::string CXForm::CXFormText() const {
  std::string text;
  const char* names[4] = {"R", "G", "B", "A"};
  const int32_t adds[4] = {RedAddTerm, GreenAddTerm, BlueAddTerm, AlphaAddTerm};
  const int32_t mults[4] = {RedMultTerm, GreenMultTerm, BlueMultTerm, AlphaMultTerm};
  const int channels = HasAlpha ? 4 : 3;
  if (HasAddTerms)
    for (int i = 0; i < channels; ++i)
      if (adds[i] != 0) text += std::string(names[i]) + "+" + std::to_string(adds[i]) + " ";
  // 256 stands for 100%, so a term of 128 shows as 50. Neutral channels are skipped, and a group
  // that is present can still add no text.
  if (HasMultTerms)
    for (int i = 0; i < channels; ++i)
      if (mults[i] != 256) text += std::string(names[i]) + "%" + FloatText(RoundEven(mults[i] / 2.56)) + " ";
  return text;
}

}  // namespace lf
