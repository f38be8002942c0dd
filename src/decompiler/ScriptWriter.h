// The printer's line writer: into the lines of a rich text, recording a colour run wherever
// the colour changes, or into a plain list of strings.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/RichText.h"

namespace lf {

class ScriptWriter {
 public:
  ScriptWriter(RichText* rich, bool colouring)
      : Rich(rich), Colouring(colouring), textLength_(rich ? rich->TextLength() : 0) {}
  explicit ScriptWriter(std::vector<std::string>* strings) : Strings(strings) {}

  void Write(const std::string& text, Colour colour);
  void NewLine();
  void Flush();
  void SetIndent(int n) { IndentLevel = n < 0 ? 0 : n; }
  // Colours the rich text from the recorded runs (nothing for a plain list).
  void ApplyColours();

  RichText* Rich = nullptr;
  std::vector<std::string>* Strings = nullptr;
  bool Colouring = false;
  std::string Line;
  Colour LastColour = kBlack;
  int IndentLevel = 0;
  bool AtLineStart = true;

 private:
  // Where a colour starts, in characters of the rich text.
  struct ColourRun {
    int32_t start;
    Colour colour;
  };
  std::vector<ColourRun> colourRuns_;
  int32_t textLength_ = 0;  // of the rich text's finished lines
};

}  // namespace lf
