// The decompilation front end.
#include "decompiler/Decompile.h"

#include "actions/ActScript.h"
#include "decompiler/Decoder.h"
#include "decompiler/Exp.h"
#include "decompiler/ExpressionPrinter.h"
#include "decompiler/ScriptWriter.h"
#include "foundation/ErrorManager.h"

namespace lf {

namespace {

template <class... Output>
void PrintWith(const Exp* node, uint8_t swfVersion, const StringEncoding& strings, Output... output) {
  ScriptWriter writer(output...);
  try {
    PrintExpression(node, &writer, swfVersion < 5, strings);
  } catch (...) {
    writer.ApplyColours();
    throw;
  }
  writer.ApplyColours();
}

}  // namespace

void DecompileTo(const Exp* node, RichText* rich, bool colouring, uint8_t swfVersion,
                 const StringEncoding& strings) {
  if (!node || !rich) {
    Warning("DecompileTo:invalid parameters");
    return;
  }
  PrintWith(node, swfVersion, strings, rich, colouring);
}

void DecompileTo(const Exp* node, std::vector<std::string>* lines, uint8_t swfVersion,
                 const StringEncoding& strings) {
  if (!node || !lines) {
    Warning("DecompileTo:invalid parameters");
    return;
  }
  PrintWith(node, swfVersion, strings, lines);
}

std::vector<std::string> DecompileScript(ActScript& script, uint8_t swfVersion, const StringEncoding& strings) {
  std::vector<std::string> lines;
  Owned<Exp> root(NewExp(nullptr));
  ScriptWriter writer(&lines);
  DecodeScript(&script, root.get());
  // The root only collects the top-level statements, so its children are printed and not the root
  // itself.
  for (int32_t k = 1; k <= root->Count(); ++k) PrintExpression(root->Sub(k), &writer, swfVersion < 5, strings);
  return lines;
}

std::string ActionLineText(const Exp* node, const StringEncoding& strings) {
  std::vector<std::string> lines;
  ScriptWriter writer(&lines);
  // Always the Flash 4 forms.
  PrintExpression(node, &writer, true, strings);
  std::string text;
  for (const std::string& line : lines) text += line + "\r\n";
  // Removes the last line break: lines "a" and "b" give "a\r\nb". With no lines the size test
  // keeps the subtraction from wrapping.
  if (text.size() >= 2) text.resize(text.size() - 2);
  return text;
}

}  // namespace lf
