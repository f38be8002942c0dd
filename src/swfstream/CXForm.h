// CXFORM / CXFORMWITHALPHA: colour transform with add and 8.8 multiply terms, and its text.
#pragma once

#include <cstdint>
#include <string>


namespace lf {

class SwfStream;

// A plain value; whether it has alpha terms is its kind, which Reset keeps.
class CXForm {
 public:
  explicit CXForm(bool hasAlpha) : HasAlpha(hasAlpha) {}
  // The identity transform of its kind.
  void Reset();
  void ImportFrom(SwfStream& stream);
  void ExportTo(SwfStream& stream) const;
  // Copies the flags and colour terms; with withAlpha also HasAlpha and the alpha terms.
  void Assign(const CXForm& other, bool withAlpha);
  std::string CXFormText() const;

  bool HasAlpha;
  bool HasAddTerms = false;
  bool HasMultTerms = false;
  int32_t RedAddTerm = 0, GreenAddTerm = 0, BlueAddTerm = 0;
  int32_t RedMultTerm = 256, GreenMultTerm = 256, BlueMultTerm = 256;
  int32_t AlphaAddTerm = 0;
  int32_t AlphaMultTerm = 256;
};

}  // namespace lf
