// The line writer.
#include "decompiler/ScriptWriter.h"

#include "foundation/TextFormat.h"

namespace lf {

// Collects text in Line and hands finished lines to the rich text or string list. Write indents a
// line's first piece and records where a colour starts; NewLine adds a character for the line end,
// keeping later starts true; ApplyColours needs all text written.
void ScriptWriter::Write(const std::string& text, Colour colour) {
  if (AtLineStart) {
    Line = Indent(IndentLevel);
    AtLineStart = false;
  }
  if (Rich && Colouring && colour != LastColour) {
    colourRuns_.push_back({textLength_ + CharCount(Line), colour});
    LastColour = colour;
  }
  Line += text;
}

void ScriptWriter::NewLine() {
  if (Rich) {
    textLength_ += CharCount(Line) + 1;
    Rich->Lines.push_back(Line);
  } else if (Strings) {
    Strings->push_back(Line);
  }
  Line.clear();
  AtLineStart = true;
}

void ScriptWriter::Flush() {
  if (!Line.empty()) NewLine();
}

void ScriptWriter::ApplyColours() {
  if (!Rich || !Colouring) return;
  Flush();
  // This last run is never coloured; it only gives the one before it an end.
  colourRuns_.push_back({Rich->TextLength(), kBlack});
  for (size_t k = 0; k + 1 < colourRuns_.size(); ++k)
    Rich->SetColour(colourRuns_[k].start, colourRuns_[k + 1].start - colourRuns_[k].start, colourRuns_[k].colour);
}

}  // namespace lf
