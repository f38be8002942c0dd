// The line writer.
#include "decompiler/MyText.h"

#include "foundation/Long2List.h"
#include "foundation/MyUtils.h"

namespace lf {

// Builds text line by line, with colour runs held as absolute character positions, so the running
// length must be right before the first Write. NewLine hands each line on and counts one extra
// character for its break. ApplyColours comes last, once the text is complete.
void MyText::Init() {
  BaseObj::Init();
  ColourRuns = MakeChild<Long2List>(this);
  ColourRuns->SetGrowBy(256);
  if (Rich) textLength_ = Rich->TextLength();
}

void MyText::Write(const std::string& text, Colour colour) {
  if (AtLineStart) {
    Line = Indent(IndentLevel);
    AtLineStart = false;
  }
  if (Rich && Colouring && colour != LastColour) {
    ColourRuns->AddItem({textLength_ + CharCount(Line), static_cast<int32_t>(colour)});
    LastColour = colour;
  }
  Line += text;
}

void MyText::NewLine() {
  if (Rich) {
    textLength_ += CharCount(Line) + 1;
    Rich->Lines.push_back(Line);
  } else if (Strings) {
    Strings->push_back(Line);
  }
  Line.clear();
  AtLineStart = true;
}

void MyText::Flush() {
  if (!Line.empty()) NewLine();
}

void MyText::ApplyColours() {
  if (!Rich || !Colouring) return;
  Flush();
  // A closing run at the text's end gives the last real run a successor, so each length is next.a
  // minus run.a.
  ColourRuns->AddItem({Rich->TextLength(), static_cast<int32_t>(kBlack)});
  for (int32_t k = 1; k < ColourRuns->Count(); ++k) {
    const Long2 run = ColourRuns->GetItem(k);
    const Long2 next = ColourRuns->GetItem(k + 1);
    Rich->SetColour(run.a, next.a - run.a, static_cast<Colour>(run.b));
  }
}

}  // namespace lf
