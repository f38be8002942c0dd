// The printer's state for one call, and its operations, shared by the statement forms and the
// URL calls.
#pragma once

#include <cstdint>
#include <string>

#include "platform/RichText.h"
#include "platform/TextCodec.h"

namespace lf {

class Exp;
class ScriptWriter;

// What the printer could not print, written into the text as "//Error<number>" where the form
// would stand; the numbers are part of the decompiled text and stay as they are.
enum class PrintFault : int {
  StatementFailed = 999,       // printing the statement threw
  NoOperand = 1000,            // an operand is missing
  NoPrefixOperand = 1001,      // a prefix operator without its operand
  TooFewOperands = 1002,       // a form with fewer operands than it takes
  TooFewFlash4Operands = 1003, // a Flash 4 word operator (ne, ge, gt, add, eq, lt) likewise
  TooFewSwappedOperands = 1004,
  NoFunctionArgument = 1005,
  NoStatementArgument = 1006,
  TooFewFunctionArguments = 1007,  // a function of three arguments
  NoProperty = 1008,
  NoNegated = 1009,            // a not without its operand
  NegatedNotAnAction = 1010,
  NoName = 1011,
  NoMember = 1012,
  NoUrlCall = 1013,
  NotAUrlCall = 1014,
  UrlCallIncomplete = 1016,    // a GetURL2 without its target or address, or one that threw
  NoDepth = 1017,
};

class PrintContext {
 public:
  PrintContext(ScriptWriter& writer, bool flash4, const StringEncoding& strings)
      : w(writer), Flash4(flash4), strings_(strings) {}

  void PrintExp(const Exp* node);
  void PrintOperand(const Exp* node);
  void PrintError(PrintFault fault, bool newLine = false);
  void PrintString(const std::string& text, bool asName);
  void PrintName(const Exp* node);
  void PrintMember(const Exp* node);
  void PrintProperty(const Exp* node);
  void PrintNot(const Exp* node);
  void PrintDepth(const Exp* node);
  void PrintUrlCall(const Exp* node);

  // Writes program text, or a movie string converted for display.
  void Write(const std::string& text, Colour colour = kBlack);
  void WriteMovieText(const std::string& bytes, Colour colour);
  // ";" and a line end at statement level.
  void EndStatement();
  void SetLevel(int level);

  ScriptWriter& w;
  int Depth = 0;
  bool Flash4;
  int Level = 0;

 private:
  void PrintForm(const Exp& node);
  // The forms of the actions that are not a simple name or operator, by kind; each passes what
  // is not its kind on to the next.
  void PrintOperatorForm(const Exp& node);
  void PrintVariableForm(const Exp& node);
  void PrintCallForm(const Exp& node);
  void PrintControlForm(const Exp& node);
  void PrintFunctionDefinition(const Exp& node);
  void PrintTry(const Exp& node);
  void PrintValue(const Exp& node);
  void PrintIf(const Exp& node);
  void PrintSetVariable(const Exp& node, bool member);
  void PrintStartDrag(const Exp& node);
  void PrintArguments(const Exp& node, int32_t first, int32_t last);
  bool HasSubs(const Exp* node, int32_t n, PrintFault fault, bool newLine = false);
  void Statement0(const char* name);
  void Prefix(const Exp& node, const char* op);
  void Infix(const Exp& node, const char* op, Colour colour = kBlack, PrintFault fault = PrintFault::TooFewOperands);
  void InfixSwapped(const Exp& node, const char* op);
  bool Function1(const Exp& node, const char* name, PrintFault fault = PrintFault::NoFunctionArgument,
                 bool newLine = false);
  void Statement1(const Exp& node, const char* name);
  void Function3(const Exp& node, const char* name);
  void Comment(const Exp& node, Colour colour);

  const StringEncoding& strings_;
};

}  // namespace lf
