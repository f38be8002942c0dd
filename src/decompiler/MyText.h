// The printer's line writer: into the lines of a rich text, recording a colour run wherever
// the colour changes, or into a plain list of strings.
#pragma once

#include <string>
#include <vector>

#include "foundation/BaseObj.h"
#include "foundation/Long2List.h"
#include "platform/RichText.h"

namespace lf {


class MyText final : public BaseObj {
 public:
  MyText(RichText* rich, bool colouring) : Rich(rich), Colouring(colouring) {}
  explicit MyText(std::vector<std::string>* strings) : Strings(strings) {}
  void Init() override;

  void Write(const std::string& text, Colour colour);
  void NewLine();
  void Flush();
  void SetIndent(int n) { IndentLevel = n < 0 ? 0 : n; }
  // Colours the rich text from the recorded runs (nothing for a plain list).
  void ApplyColours();

  RichText* Rich = nullptr;
  std::vector<std::string>* Strings = nullptr;
  bool Colouring = false;
  Child<Long2List> ColourRuns;
  std::string Line;
  Colour LastColour = kBlack;
  int IndentLevel = 0;
  bool AtLineStart = true;

 private:
  int32_t textLength_ = 0;  // of the rich text's finished lines
};

}  // namespace lf
