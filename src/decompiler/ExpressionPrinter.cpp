// The expression printer: statements, operators, names, calls, blocks and their colours.
#include "decompiler/ExpressionPrinter.h"

#include <array>
#include <cstdio>
#include <utility>
#include <string>
#include <string_view>
#include <vector>

#include "actions/ActIDs.h"
#include "actions/FieldActions.h"
#include "actions/ListActions.h"
#include "decompiler/Decoder.h"
#include "decompiler/DecompUtil.h"
#include "decompiler/Exp.h"
#include "decompiler/PrintContext.h"
#include "decompiler/ScriptWriter.h"
#include "foundation/ErrorManager.h"
#include "foundation/TextFormat.h"
#include "platform/TextCodec.h"

namespace lf {

namespace {

// Tests ASCII ranges by hand, so the answer does not depend on the locale and a byte of a
// multi-byte character does not count as an identifier character.
bool IsIdentChar(char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_';
}

// Whether a name can be written as it is: identifiers joined by the path signs / . : .
bool IsPlainPath(const std::string& s) {
  // An empty name is not plain, so PrintString writes it inside eval ("") instead of leaving a gap
  // in the output.
  if (s.empty()) return false;
  const size_t n = s.size();
  size_t i = 0;
  // Looking past the end yields '\0', which matches none of the tests below. The lookahead of one
  // or two characters therefore needs no bounds checks, and a trailing / or : makes the name not
  // plain.
  auto at = [&](size_t k) { return k < n ? s[k] : '\0'; };
  while (i < n) {
    const char c = s[i];
    if (IsIdentChar(c)) {
      ++i;
    } else if (c == '/') {
      // A slash must lead to something: an identifier ("/a"), a dot that the next round checks
      // ("/../a"), or a colon with an identifier behind it ("/:a"). The characters already checked
      // are skipped together.
      if (IsIdentChar(at(i + 1))) i += 2;
      else if (at(i + 1) == '.') i += 1;
      else if (at(i + 1) == ':' && IsIdentChar(at(i + 2))) i += 3;
      else return false;
    } else if (c == '.') {
      // A dot passes as the first of two that are followed by / or :. For "../a" the index goes 0,
      // 2, 4 and the name is plain; "a.b" is refused at its dot and ends up inside eval ("a.b").
      if (at(i + 1) == '.' && (at(i + 2) == '/' || at(i + 2) == ':')) i += 2;
      else return false;
    } else if (c == ':') {
      if (IsIdentChar(at(i + 1))) i += 2;
      else return false;
    } else {
      return false;
    }
  }
  return true;
}

// A Flash 4 string that is a number as a whole prints as that number.
bool AsFlash4Number(const std::string& e, double& value) {
  // Leading blanks are skipped before the test, so " 12" counts as 12. A string of blanks alone is
  // no number, and value stays untouched whenever the result is false.
  const size_t start = e.find_first_not_of(" \t\n\r\f\v");
  if (start == std::string::npos || !IsDecimalText(std::string_view(e).substr(start))) return false;
  value = TextAsNumber(e.substr(start));
  return true;
}

// Accepts null and nodes without an action, such as lists and placeholders, so callers can test a
// sub-node without checking it first.
bool IsAction(const Exp* node, uint16_t id) { return node && node->Act && node->Act->ActionID == id; }

// True for a pushed text, whether it is held in the push itself or looked up in the constant pool.
// Such a text can be written as a bare name; everything else has to be printed as a computed
// expression.
bool IsNamePush(const Exp* node) {
  const int t = ExpPushType(node);
  return t == PushType_String || t == PushType_Constant8 || t == PushType_Constant16;
}

}  // namespace

void PrintContext::Write(const std::string& text, Colour colour) { w.Write(text, colour); }

// Text taken from the movie is in the movie's own encoding and has to pass through here. Write is
// for text the printer makes itself and does no decoding.
void PrintContext::WriteMovieText(const std::string& bytes, Colour colour) {
  w.Write(strings_.Decode(bytes), colour);
}

void PrintContext::EndStatement() {
  // Inside a conditional or a logical operator, Depth is above zero and the nodes printed there
  // are parts of one expression. A ; or a line break would cut that expression in two.
  if (Depth != 0) return;
  Write(";");
  w.NewLine();
}

// Level and the writer's indent must stay equal, so every change of Level in the printer goes
// through here.
void PrintContext::SetLevel(int level) {
  Level = level;
  w.SetIndent(Level);
}

// The fault's numeric value becomes part of the output, as in "//Error" followed by the number, so
// renumbering PrintFault changes what users see. newLine is meant for faults that take the place
// of a whole statement.
void PrintContext::PrintError(PrintFault fault, bool newLine) {
  Write("//Error" + std::to_string(static_cast<int>(fault)), kRed);
  if (newLine) w.NewLine();
}

// The guard to call before using numbered sub-nodes, which count from 1. A null node counts as
// having too few. When it returns false the error is already written, so the caller just returns.
bool PrintContext::HasSubs(const Exp* node, int32_t n, PrintFault fault, bool newLine) {
  if (node && node->Count() >= n) return true;
  PrintError(fault, newLine);
  return false;
}

void PrintContext::PrintOperand(const Exp* node) {
  if (!node) return PrintError(PrintFault::NoOperand);
  // NeedPar decides whether the operand would be misread without brackets. Use this for operands
  // of operators, and PrintExp where commas or brackets already set the expression apart.
  if (NeedPar(node)) {
    Write("(");
    PrintExp(node);
    Write(")");
  } else {
    PrintExp(node);
  }
}

void PrintContext::PrintString(const std::string& text, bool asName) {
  // The empty string and the lone line feed are handled before escaping and before the Flash 4
  // number test. Both apply to values; as a name, either one goes on to the eval form below.
  if (!asName && text.empty()) return Write("\"\"", kGrey);
  if (!asName && text == "\n") return Write("newline", kBlue);
  const Colour colour = !asName ? kGrey : IsKnownName(text) ? kBlue : IsPropertyName(text) ? kGreen : kBlack;
  const std::string e = ScriptEscape(text);
  if (!asName) {
    double number;
    // Flash 4 output makes no difference between a number and a text that reads as one, so the
    // text 12 prints as 12 without quotes. With Flash4 off it prints as "12".
    if (Flash4 && AsFlash4Number(e, number)) return Write(FloatText(number), kMaroon);
    Write("\"", colour);
    WriteMovieText(e, colour);
    Write("\"", colour);
    return;
  }
  // A name with characters the syntax would not accept as an identifier or path is written as eval
  // ("..."), which keeps its exact text.
  if (IsPlainPath(text)) return WriteMovieText(e, colour);
  Write("eval (\"", kMaroon);
  WriteMovieText(e, colour);
  Write("\")", kMaroon);
}

void PrintContext::PrintName(const Exp* node) {
  if (!node || !node->Act) return PrintError(PrintFault::NoName);
  // A pushed text prints as the name itself. A name computed at run time prints as eval
  // (expression). A placeholder has no action and is reported as a missing name above.
  if (IsNamePush(node)) return PrintString(GetExpStr(node), true);
  Write("eval ", kBlue);
  Write("(");
  PrintExp(node);
  Write(")");
}

void PrintContext::PrintMember(const Exp* node) {
  if (!node) return PrintError(PrintFault::NoMember);
  // A constant member name gives obj.name and a computed one gives obj[expression]. The caller has
  // already printed the object.
  if (IsNamePush(node)) {
    Write(".");
    return PrintName(node);
  }
  Write("[");
  PrintExp(node);
  Write("]");
}

void PrintContext::PrintProperty(const Exp* node) {
  if (!node) return PrintError(PrintFault::NoProperty);
  Write(PropertyName(GetExpInt(node)), kGreen);
}

// Prints the opposite of a condition by turning its operator round where there is an opposite, so
// a < b becomes a >= b rather than !(a < b). PrintIf needs this because the compiled jump skips
// the body when its condition holds.
void PrintContext::PrintNot(const Exp* node) {
  if (!node) return PrintError(PrintFault::NoNegated);
  if (!node->Act) return PrintError(PrintFault::NegatedNotAnAction);
  bool valid2 = false, valid1 = false;
  switch (node->Act->ActionID) {
    case ActID_Less:
    case ActID_Less2:
      // With fewer than two operands both flags stay false, and Infix then reports the shortage.
      if (node->Count() >= 2) {
        GetExpValD(node->Sub(2), valid2);
        GetExpValD(node->Sub(1), valid1);
      }
      // A constant on the left moves to the right: the negation of 5 < x is 5 >= x, printed as x
      // <= 5. Swapping the operands means the sign has to be mirrored too.
      if (valid2 && !valid1) return InfixSwapped(*node, " <= ");
      return Infix(*node, " >= ");
    case ActID_Equals:
    case ActID_Equals2:
      return Infix(*node, " != ");
    case ActID_StrictEquals:
      return Infix(*node, " !== ");
    case ActID_Greater:
      return Infix(*node, " <= ");
    case ActID_StringEquals:
      return Flash4 ? Infix(*node, " ne ", kBlue, PrintFault::TooFewFlash4Operands) : Infix(*node, " != ");
    case ActID_StringLess:
      return Flash4 ? Infix(*node, " ge ", kBlue, PrintFault::TooFewFlash4Operands) : Infix(*node, " >= ");
    case ActID_Not:
      // Two negations cancel out, so the inner expression prints as it stands. A missing operand
      // becomes null, for which PrintExp writes nothing.
      return PrintExp(node->Count() ? node->Sub(1) : nullptr);
    default:
      break;
  }
  // A pushed boolean is flipped directly: a loop whose exit condition is the constant false prints
  // as while (true).
  if (ExpPushType(node) == PushType_Boolean) {
    return Write(GetExpStr(node) == "true" ? "false" : "true", kBlue);
  }
  Write("!");
  PrintOperand(node);
}

// Compiled clip depths lie 16384 above the depth written in the script, and this takes the offset
// off again. A constant 16385 prints as 1, n + 16384 prints as n, and any other expression gets
// -16384 written behind it.
void PrintContext::PrintDepth(const Exp* node) {
  if (!node || !node->Act) return PrintError(PrintFault::NoDepth, true);
  bool valid;
  const int32_t depth = GetExpInt(node, valid);
  // Widened to 64 bits first, because subtracting 16384 from a depth near the lowest int32_t would
  // overflow.
  if (valid) return Write(std::to_string(int64_t(depth) - 16384));
  if ((IsAction(node, ActID_Add) || IsAction(node, ActID_Add2)) && node->Count() >= 2) {
    bool v2, v1;
    // The validity flag has no initial value; the call on the left of && sets it before it is
    // read, so the two halves must keep this order. The offset may stand on either side of the
    // sum.
    if (GetExpInt(node->Sub(2), v2) == 16384 && v2) return PrintExp(node->Sub(1));
    if (GetExpInt(node->Sub(1), v1) == 16384 && v1) return PrintExp(node->Sub(2));
  }
  PrintOperand(node);
  Write("-16384", kMaroon);
}

void PrintContext::Statement0(const char* name) {
  Write(name, kBlue);
  Write("()");
  EndStatement();
}

void PrintContext::Prefix(const Exp& node, const char* op) {
  if (!HasSubs(&node, 1, PrintFault::NoPrefixOperand)) return;
  Write(op);
  PrintOperand(node.Sub(1));
}

// Sub-node 1 is the operand pushed last, which is the right one, so the left operand is sub-node
// 2. For a pushed before b, Subtract prints a - b.
void PrintContext::Infix(const Exp& node, const char* op, Colour colour, PrintFault fault) {
  if (!HasSubs(&node, 2, fault)) return;
  PrintOperand(node.Sub(2));
  Write(op, colour);
  PrintOperand(node.Sub(1));
}

// Prints sub-node 1 on the left, the reverse of Infix. The caller must pass the mirrored operator,
// such as > for a compiled <, or the meaning changes.
void PrintContext::InfixSwapped(const Exp& node, const char* op) {
  if (!HasSubs(&node, 2, PrintFault::TooFewSwappedOperands)) return;
  PrintOperand(node.Sub(1));
  Write(op);
  PrintOperand(node.Sub(2));
}

bool PrintContext::Function1(const Exp& node, const char* name, PrintFault fault, bool newLine) {
  if (!HasSubs(&node, 1, fault, newLine)) return false;
  Write(name, kBlue);
  // A pushed undefined stands for an argument that was not written, so the name appears alone: a
  // return without a value prints as return.
  if (ExpPushType(node.Sub(1)) != PushType_Undefined) {
    Write(" (");
    PrintExp(node.Sub(1));
    Write(")");
  }
  return true;
}

void PrintContext::Statement1(const Exp& node, const char* name) {
  // When the argument is missing, Function1 has already written the error and ended the line, so
  // the statement must not be ended a second time.
  if (Function1(node, name, PrintFault::NoStatementArgument, true)) EndStatement();
}

void PrintContext::Function3(const Exp& node, const char* name) {
  if (!HasSubs(&node, 3, PrintFault::TooFewFunctionArguments)) return;
  Write(name, kBlue);
  Write(" (");
  // The last argument was pushed last and is sub-node 1, so counting down gives the written order.
  PrintExp(node.Sub(3));
  Write(", ");
  PrintExp(node.Sub(2));
  Write(", ");
  PrintExp(node.Sub(1));
  Write(")");
}

void PrintContext::Comment(const Exp& node, Colour colour) { WriteMovieText("//" + ActToStr(node.Act), colour); }

// Prints sub-nodes first to last, both included, and nothing when last is below first: a call
// without arguments passes 2 and 1. The bounds come from the caller, usually out of Kind, and are
// not compared with Count() here.
void PrintContext::PrintArguments(const Exp& node, int32_t first, int32_t last) {
  for (int32_t k = first; k <= last; ++k) {
    if (k > first) Write(", ");
    PrintExp(node.Sub(k));
  }
}

// The entry for every node, called again for each nested one. A node without an action is a list
// whose entries print one level deeper; the others go to PrintForm. Null prints nothing, which
// lets callers pass a missing sub-node straight on.
void PrintContext::PrintExp(const Exp* node) {
  if (!node) return;
  try {
    // Copies of values kept in a statement list have no text of their own. This test comes first
    // so that a marked node prints nothing, whatever its action.
    if (node->Mark == kMarkCopy) return;
    if (!node->Act) {
      // The level at entry tells afterwards whether an entry left a block open. Entered at 1, the
      // list prints at 2; a tell-target left open raises that to 3. Leaving the list gives 2, so
      // the loop writes one closing brace and returns to 1.
      const int s = Level;
      SetLevel(Level + 1);
      for (int32_t k = 1; k <= node->Count(); ++k) PrintExp(node->Sub(k));
      SetLevel(Level - 1);
      // Tell-target blocks opened in the list and not closed there.
      while (s < Level) {
        Write("}", kMaroon);
        SetLevel(Level - 1);
        if (Depth == 0) w.NewLine();
      }
      return;
    }
    // This has to follow the test for a missing action, because PrintForm reads node.Act without
    // checking it.
    if (node->Mark == kMarkNotPopped) {
      Write("(", kMaroon);
      PrintForm(*node);
      Write(");", kMaroon);
      Write("//not popped", kMaroon);
      w.NewLine();
      return;
    }
    PrintForm(*node);
  } catch (const std::exception&) {
    // The failure is caught at the innermost node being printed. It leaves an error mark there,
    // and the statements around and after it still print.
    PrintError(PrintFault::StatementFailed, true);
  }
}

void PrintContext::PrintValue(const Exp& node) {
  switch (ExpPushType(&node)) {
    case PushType_String:
    case PushType_Constant8:
    case PushType_Constant16: return PrintString(GetExpStr(&node), false);
    case PushType_Float:
    case PushType_Double:
    case PushType_Integer: return Write(GetExpStr(&node));
    case PushType_Boolean: return Write(GetExpStr(&node), kBlue);
    case PushType_Null: return Write("null", kBlue);
    // Prints the same word as a null push; the colour alone tells the two apart.
    case PushType_Undefined: return Write("null", kMaroon);
    case PushType_Register: {
      // One push action can hold several values. Kind is the number of the item this node stands
      // for, and Scope selects the function whose register names apply.
      const PushData* v = static_cast<const PushAct*>(node.Act)->Item(node.Kind);
      return WriteMovieText(RegisterName(node.Scope, v->Byte), kBlack);
    }
    default: return WriteMovieText(GetExpStr(&node), kRed);
  }
}

void PrintContext::PrintSetVariable(const Exp& node, bool member) {
  // Sub-node 1 is the value and 2 the name; a member assignment also has its object as sub-node 3.
  if (!HasSubs(&node, member ? 3 : 2, PrintFault::TooFewOperands)) return;
  const Exp* value = node.Sub(1);
  const Exp* name = node.Sub(2);
  const uint16_t read = member ? ActID_GetMember : ActID_GetVariable;
  const char* inc = nullptr;
  for (auto [id, text] : {std::pair{ActID_Increment, "++"}, std::pair{ActID_Decrement, "--"}}) {
    // Recognises a variable set to itself plus or minus one: Increment over a read of "x",
    // assigned to "x", prints as x++. Each count is checked before the sub-node is used, so an
    // incomplete tree falls back to a plain assignment.
    if (IsAction(value, id) && value->Count() >= 1 && IsAction(value->Sub(1), read) && value->Sub(1)->Count() >= 1 &&
        SameExp(value->Sub(1)->Sub(1), name))
      inc = text;
  }
  // The target: a name, or an object and its member.
  const bool hasTarget = member ? node.Sub(3)->Act != nullptr : name->Act != nullptr;
  auto target = [&] {
    if (member) {
      PrintOperand(node.Sub(3));
      PrintMember(name);
    } else {
      PrintName(name);
    }
  };
  const int kind = node.Kind;
  // An assignment inside a larger expression has a Kind of its own, with separate values for
  // variables and members. It prints in brackets, as (x = 5), and ends no statement.
  const bool asValue = kind == (member ? Kind_MemberAssignValue : Kind_AssignValue);
  const bool oldValue = kind == (member ? Kind_MemberAssignOldValue : Kind_AssignOldValue);
  if (asValue || oldValue) {
    // The side of the sign follows from which value the surrounding expression uses: ++x when it
    // takes the new one, x++ when it takes the one from before.
    if (inc && asValue) {
      Write(inc, kBlue);
      target();
    } else if (inc) {
      target();
      Write(inc, kBlue);
    } else {
      Write("(", kMaroon);
      if (hasTarget) {
        target();
        Write(" = ", oldValue ? kRed : kBlack);
      }
      PrintExp(value);
      Write(")", kMaroon);
    }
    return;
  }
  // This is the head of a for-in loop. The value prints its own "in object", giving name in
  // object, and no ; may follow inside the brackets of the for.
  if (!member && kind == Kind_ForInVariable) {
    if (hasTarget) {
      PrintName(name);
      Write(" ");
    }
    PrintExp(value);
    return;
  }
  if (inc) {
    target();
    Write(inc, kBlue);
  } else {
    if (hasTarget) {
      target();
      Write(" = ");
    }
    PrintExp(value);
  }
  EndStatement();
}

void PrintContext::PrintStartDrag(const Exp& node) {
  // Kind 1 means that four bounds follow the target and the lock flag, which takes six sub-nodes
  // instead of two.
  if (!HasSubs(&node, node.Kind == 1 ? 6 : 2, PrintFault::TooFewOperands)) return;
  Write("startDrag", kBlue);
  Write(" (");
  PrintExp(node.Sub(1));
  bool valid;
  const double v = GetExpValD(node.Sub(2), valid);
  const bool lock = v != 0;
  if (lock && !valid) Warning("runtime evaluation not possible");
  // The arguments are positional, so a false lock must be written when bounds follow. Without
  // bounds it is dropped: startDrag (clip) against startDrag (clip, false, ...) and its four
  // bounds.
  if (lock || node.Kind == 1) {
    Write(", ");
    Write(lock ? "true" : "false", kBlue);
  }
  if (node.Kind == 1) {
    // The bounds were pushed before the target and the lock, so counting down from 6 restores
    // their written order.
    for (int32_t k : {6, 5, 4, 3}) {
      Write(", ");
      PrintExp(node.Sub(k));
    }
  }
  Write(")");
  EndStatement();
}

// Prints the If action in the form its Kind gives it: a loop, a branch or an operator. For if and
// while, sub-node 1 is the condition, 2 the body and 3 the else list. Bodies are list nodes, so
// PrintExp indents them and the braces are written here.
void PrintContext::PrintIf(const Exp& node) {
  auto block = [&](const Exp* list) {
    PrintExp(list);
    Write("}");
  };
  switch (node.Kind) {
    case Kind_DoStart:
      Write("do", kBlue);
      Write(" {");
      // A do loop is two separate nodes with its body as the entries between them. The level
      // raised here is lowered by the matching Kind_DoEnd.
      SetLevel(Level + 1);
      w.NewLine();
      return;
    case Kind_DoEnd:
      SetLevel(Level - 1);
      Write("} ");
      Write("while ", kBlue);
      Write(" (");
      // Not negated, unlike if and while: the jump at the end of a do loop goes back to the start
      // when its condition holds.
      PrintExp(node.Count() ? node.Sub(1) : nullptr);
      Write(");");
      w.NewLine();
      return;
    case Kind_If:
    case Kind_IfElse:
    case Kind_While: {
      Write(node.Kind == Kind_While ? "while" : "if", kBlue);
      Write(" (");
      // The compiled condition says when to skip the body, so the written one is its opposite: a
      // jump taken on x == 1 prints as if (x != 1).
      PrintNot(node.Count() ? node.Sub(1) : nullptr);
      Write(") {");
      w.NewLine();
      block(node.Count() >= 2 ? node.Sub(2) : nullptr);
      if (node.Kind != Kind_IfElse) return w.NewLine();
      Write(" else", kBlue);
      const Exp* otherwise = node.Count() >= 3 ? node.Sub(3) : nullptr;
      // An else that holds one if (besides the copies of the values it computed, which print
      // nothing) continues the chain on the same line.
      const Exp* only = nullptr;
      int printed = 0;
      for (int32_t k = 1; otherwise && k <= otherwise->Count(); ++k) {
        // Copies must not count. An else holding two copies and one if has printed equal to 1 and
        // still continues as else if.
        if (otherwise->Sub(k)->Mark == kMarkCopy) continue;
        only = otherwise->Sub(k);
        ++printed;
      }
      if (printed == 1 && IsAction(only, ActID_If) && (only->Kind == Kind_If || only->Kind == Kind_IfElse)) {
        Write(" ");
        // Prints the inner if directly rather than through its list, which would add a level of
        // indent. The inner if writes the closing brace and ends the line, so nothing may follow
        // here.
        return PrintExp(only);
      }
      Write(" {");
      w.NewLine();
      PrintExp(otherwise);
      Write(" }");
      w.NewLine();
      return;
    }
    case Kind_ForIn:
      Write("for", kBlue);
      Write(" (");
      PrintExp(node.Count() >= 2 ? node.Sub(2) : nullptr);
      Write(") {");
      w.NewLine();
      block(node.Count() >= 3 ? node.Sub(3) : nullptr);
      return w.NewLine();
    case Kind_ForInVar: {
      Write("for", kBlue);
      Write(" (");
      Write("var ", kBlue);
      // The name and the "in object" part are taken out of the assignment and printed one by one.
      // Printing the assignment as a statement would put an equals sign and a ; inside the head of
      // the loop.
      const Exp* assignment = node.Count() >= 2 && node.Sub(2)->Count() ? node.Sub(2)->Sub(1) : nullptr;
      PrintName(assignment && assignment->Count() >= 2 ? assignment->Sub(2) : nullptr);
      Write(" ");
      PrintExp(assignment && assignment->Count() >= 1 ? assignment->Sub(1) : nullptr);
      Write(") {");
      w.NewLine();
      block(node.Count() >= 3 ? node.Sub(3) : nullptr);
      return w.NewLine();
    }
    case Kind_Conditional:
    case Kind_LogicalAnd:
    case Kind_LogicalOr: {
      // Keeps EndStatement quiet while the operands print.
      ++Depth;
      // The destructor lowers Depth on every way out, exceptions included. PrintExp catches those
      // and goes on printing, so a Depth left too high would strip the ; and line break from all
      // later statements.
      struct Restore {
        int& depth;
        ~Restore() { --depth; }
      } restore{Depth};
      if (node.Kind == Kind_Conditional) {
        PrintOperand(node.Sub(1));
        Write(" ? ", kBlue);
        // The operand printed for a true condition is sub-node 3 and the one for false is sub-node
        // 2. The condition itself is printed as it stands, without the negation used for if.
        PrintOperand(node.Sub(3));
        Write(" : ", kBlue);
        PrintOperand(node.Sub(2));
      } else if (node.Kind == Kind_LogicalAnd) {
        // Takes the operand from beneath the condition node. For a condition Not(a) this prints a
        // && b, where the whole condition would give !a && b.
        const Exp* condition = node.Sub(1);
        PrintOperand(condition->Count() ? condition->Sub(1) : nullptr);
        Write(" && ", kMaroon);
        PrintOperand(node.Sub(2));
      } else {
        PrintOperand(node.Sub(1));
        Write(" || ", kMaroon);
        PrintOperand(node.Sub(2));
      }
      return;
    }
    default:
      Write("//" + ActToStr(node.Act) + " ", kMaroon);
      PrintExp(node.Count() ? node.Sub(1) : nullptr);
      w.NewLine();
      return;
  }
}

namespace {

// The forms that are a name or an operator around the operands: most actions print so.
enum class FormKind : uint8_t { None, Statement0, Statement1, Function1, Function3, Infix };
// The default kind is None, so a table entry that is not set sends its action on to the special
// forms. The text pointers are stored as they are and must outlive the table, as string literals
// do.
struct SimpleForm {
  FormKind kind = FormKind::None;
  const char* text = nullptr;
  const char* flash4Text = nullptr;  // an operator the Flash 4 syntax spells as a word
  Colour colour = kBlack;
};

const std::array<SimpleForm, 256>& SimpleForms() {
  // Built once, on the first call, and indexed by action code. Codes are not checked when they are
  // set, so an entry must have a code below 256. Operators whose form depends on their operands,
  // such as Less and Subtract, are left out on purpose of the lookup and handled in
  // PrintOperatorForm.
  static const std::array<SimpleForm, 256> forms = [] {
    std::array<SimpleForm, 256> f{};
    auto set = [&f](uint16_t code, FormKind kind, const char* text, const char* flash4Text = nullptr,
                    Colour colour = kBlack) { f[code] = {kind, text, flash4Text, colour}; };
    for (auto [code, name] : {std::pair{ActID_ToggleQuality, "toggleHighQuality"}, {ActID_StopSounds, "stopAllSounds"},
                              {ActID_Play, "play"}, {ActID_Stop, "stop"}, {ActID_NextFrame, "nextFrame"},
                              {ActID_PrevFrame, "prevFrame"}, {ActID_EndDrag, "stopDrag"}})
      set(code, FormKind::Statement0, name);
    for (auto [code, name] : {std::pair{ActID_Trace, "trace"}, {ActID_RemoveSprite, "removeMovieClip"},
                              {ActID_Call, "call"}, {ActID_Return, "return"}})
      set(code, FormKind::Statement1, name);
    for (auto [code, name] : {std::pair{ActID_RandomNumber, "random"}, {ActID_StringLength, "length"},
                              {ActID_AsciiToChar, "chr"}, {ActID_CharToAscii, "ord"}, {ActID_MBStringLength, "mblength"},
                              {ActID_MBAsciiToChar, "mbchr"}, {ActID_MBCharToAscii, "mbord"}, {ActID_ToNumber, "number"},
                              {ActID_ToInteger, "int"}, {ActID_ToString, "string"}, {ActID_TypeOf, "typeof"},
                              {ActID_TargetPath, "targetPath"}})
      set(code, FormKind::Function1, name);
    set(ActID_StringExtract, FormKind::Function3, "substring");
    set(ActID_MBStringExtract, FormKind::Function3, "mbsubstring");
    for (auto [code, op] : {std::pair{ActID_Add, " + "}, {ActID_Add2, " + "}, {ActID_Multiply, " * "}, {ActID_Divide, " / "},
                            {ActID_Modulo, " % "}, {ActID_And, " && "}, {ActID_Or, " || "}, {ActID_BitAnd, " & "},
                            {ActID_BitLShift, " << "}, {ActID_BitRShift, " >> "}, {ActID_BitURShift, " >>> "},
                            {ActID_BitOr, " | "}, {ActID_Equals, " == "}, {ActID_Equals2, " == "},
                            {ActID_StrictEquals, " === "}, {ActID_Greater, " > "}})
      set(code, FormKind::Infix, op);
    set(ActID_InstanceOf, FormKind::Infix, " instanceof ", nullptr, kBlue);
    set(ActID_StringGreater, FormKind::Infix, " > ", " gt ");
    set(ActID_StringAdd, FormKind::Infix, " + ", " add ");
    set(ActID_StringEquals, FormKind::Infix, " == ", " eq ");
    set(ActID_StringLess, FormKind::Infix, " < ", " lt ");
    return f;
  }();
  return forms;
}

}  // namespace

// Requires a node with an action. The table is asked first; what it does not know passes through
// PrintOperatorForm, PrintVariableForm, PrintCallForm and PrintControlForm, each handing on what
// it has no case for. A new action needs one table entry or one case in that chain.
void PrintContext::PrintForm(const Exp& node) {
  const uint16_t code = node.Act->ActionID;
  // The mask keeps the index inside the table, and the test against 256 then ignores the entry for
  // larger codes. Without that test, code 0x10C would print in the form of 0x0C.
  const SimpleForm& form = SimpleForms()[code & 0xFF];
  switch (code < 256 ? form.kind : FormKind::None) {
    case FormKind::Statement0: return Statement0(form.text);
    case FormKind::Statement1: return Statement1(node, form.text);
    case FormKind::Function1: Function1(node, form.text); return;
    case FormKind::Function3: return Function3(node, form.text);
    case FormKind::Infix:
      if (Flash4 && form.flash4Text) return Infix(node, form.flash4Text, kBlue, PrintFault::TooFewFlash4Operands);
      return Infix(node, form.text, form.colour);
    case FormKind::None: return PrintOperatorForm(node);
  }
}

// The operators whose form depends on their operands, and a few values of their own.
void PrintContext::PrintOperatorForm(const Exp& node) {
  const Act* act = node.Act;
  switch (node.Act->ActionID) {
    case ActID_Push: return PrintValue(node);
    case ActID_GotoFrame2:
      return Statement1(node, static_cast<const GotoFrame2Act*>(act)->PlayFlag == 1 ? "gotoAndPlay" : "gotoAndStop");
    case ActID_GetTime:
      Write("getTimer", kBlue);
      return Write("()");
    case ActID_Subtract:
      // A negation is compiled as a subtraction from zero, so 0 - x prints as -x.
      if (node.Count() >= 2 && GetExpStr(node.Sub(2)) == "0") return Prefix(node, "-");
      return Infix(node, " - ");
    case ActID_BitXor: {
      bool valid;
      // 4294967295 has all 32 bits set, and a ^ with it flips every bit, so it prints as ~a. The
      // value does not fit an int32_t, hence the comparison as double; valid is read after the
      // call that sets it.
      if (node.Count() >= 2 && GetExpValD(node.Sub(1), valid) == 4294967295.0 && valid) {
        Write("~");
        return PrintOperand(node.Sub(2));
      }
      return Infix(node, " ^ ");
    }
    case ActID_Less:
    case ActID_Less2: {
      bool valid2 = false, valid1 = false;
      if (node.Count() >= 2) {
        GetExpValD(node.Sub(2), valid2);
        GetExpValD(node.Sub(1), valid1);
      }
      // A constant left operand moves to the right: 5 < x prints as x > 5. With two constants or
      // none, the compiled order stays.
      if (valid2 && !valid1) return InfixSwapped(node, " > ");
      return Infix(node, " < ");
    }
    case ActID_Not: return PrintNot(node.Count() ? node.Sub(1) : nullptr);
    // Prints the bare value, as (x+1). An increment stored back into its own variable does not get
    // here, because PrintSetVariable writes it as ++.
    case ActID_Increment:
      Write("(");
      PrintOperand(node.Count() ? node.Sub(1) : nullptr);
      Write("+1", kBlue);
      return Write(")");
    case ActID_Decrement:
      Write("(", kMaroon);
      PrintOperand(node.Count() ? node.Sub(1) : nullptr);
      Write("-1");
      return Write(")", kMaroon);
    default:
      return PrintVariableForm(node);
  }
}

// Variables, members and properties, and what assigns, defines, deletes or drops them.
void PrintContext::PrintVariableForm(const Exp& node) {
  const Act* act = node.Act;
  switch (node.Act->ActionID) {
    case ActID_GetVariable: return PrintName(node.Count() ? node.Sub(1) : nullptr);
    case ActID_GetMember:
      if (!HasSubs(&node, 2, PrintFault::TooFewOperands)) return;
      PrintOperand(node.Sub(2));
      return PrintMember(node.Sub(1));
    case ActID_GetProperty:
      if (!HasSubs(&node, 2, PrintFault::TooFewOperands)) return;
      // An empty target means the current clip, so the property name stands alone, without a
      // getProperty call.
      if (GetExpStr(node.Sub(2)).empty()) return PrintProperty(node.Sub(1));
      Write("getProperty", kBlue);
      Write("(");
      PrintExp(node.Sub(2));
      Write(", ");
      PrintProperty(node.Sub(1));
      return Write(")");
    case ActID_SetProperty:
      if (!HasSubs(&node, 3, PrintFault::TooFewFunctionArguments)) return;
      // As for reading, an empty target gives the short form, property = value. Both forms share
      // the statement end below.
      if (GetExpStr(node.Sub(3)).empty()) {
        PrintProperty(node.Sub(2));
        Write("  = ");
        PrintOperand(node.Sub(1));
      } else {
        Write("setProperty", kBlue);
        Write("(");
        PrintExp(node.Sub(3));
        Write(", ");
        PrintProperty(node.Sub(2));
        Write(" , ");
        PrintExp(node.Sub(1));
        Write(")");
      }
      return EndStatement();
    case ActID_StoreRegister:
      WriteMovieText(RegisterName(node.Scope, static_cast<const StoreRegisterAct*>(act)->RegisterNo), kBlack);
      Write(" = ");
      PrintOperand(node.Count() ? node.Sub(1) : nullptr);
      // An assignment used as a value ends no statement of its own.
      if (node.Kind == Kind_AssignValue) return;
      return EndStatement();
    case ActID_SetVariable: return PrintSetVariable(node, false);
    case ActID_SetMember: return PrintSetVariable(node, true);
    case ActID_DefineLocal:
      if (!HasSubs(&node, 2, PrintFault::TooFewOperands)) return;
      Write("var ", kBlue);
      PrintName(node.Sub(2));
      Write(" = ");
      PrintOperand(node.Sub(1));
      return EndStatement();
    case ActID_DefineLocal2:
      Write("var ", kBlue);
      PrintName(node.Count() ? node.Sub(1) : nullptr);
      return EndStatement();
    case ActID_Delete:
      if (!HasSubs(&node, 2, PrintFault::TooFewOperands)) return;
      Write("delete ", kBlue);
      // Some compilers delete a variable with Delete and its name alone: no object was pushed.
      if (!node.Sub(2)->Act && node.Sub(2)->Count() == 0) return PrintName(node.Sub(1));
      if (ExpPushType(node.Sub(2)) != PushType_Undefined) {
        PrintOperand(node.Sub(2));
        return PrintMember(node.Sub(1));
      }
      if (IsNamePush(node.Sub(1))) return PrintName(node.Sub(1));
      Write("[", kMaroon);
      PrintExp(node.Sub(1));
      return Write("]", kMaroon);
    case ActID_Delete2:
      Write("delete ", kBlue);
      if (!node.Count() || !node.Sub(1)->Act) return Write("null", kMaroon);
      return PrintName(node.Sub(1));
    // Writes the second half of a for-in head; PrintIf and PrintSetVariable supply the loop
    // variable in front. Here the object is given by name, while Enumerate2 has it as an
    // expression.
    case ActID_Enumerate:
      Write("in ", kBlue);
      return PrintName(node.Count() ? node.Sub(1) : nullptr);
    case ActID_Enumerate2:
      Write("in ", kBlue);
      return PrintOperand(node.Count() ? node.Sub(1) : nullptr);
    case ActID_CastOp:
      if (!HasSubs(&node, 2, PrintFault::TooFewOperands)) return;
      PrintOperand(node.Sub(2));
      Write("(");
      PrintExp(node.Sub(1));
      return Write(")");
    // Makes a statement of an expression whose result is dropped. Calls write no ; themselves, so
    // f(1) becomes f(1); through this case.
    case ActID_Pop:
      PrintExp(node.Count() ? node.Sub(1) : nullptr);
      return EndStatement();
    case ActID_CloneSprite:
      if (!HasSubs(&node, 3, PrintFault::TooFewFunctionArguments)) return;
      Write("duplicateMovieClip", kBlue);
      Write(" (");
      PrintExp(node.Sub(3));
      Write(", ");
      PrintExp(node.Sub(2));
      Write(", ");
      PrintDepth(node.Sub(1));
      Write(")");
      return EndStatement();
    case ActID_StartDrag: return PrintStartDrag(node);
    default:
      return PrintCallForm(node);
  }
}

// Calls, constructions, array and object literals, and the URL calls.
void PrintContext::PrintCallForm(const Exp& node) {
  switch (node.Act->ActionID) {
    case ActID_GetURL:
    case ActID_GetUrl2: return PrintUrlCall(&node);
    case ActID_CallFunc:
      PrintName(node.Count() ? node.Sub(1) : nullptr);
      Write("(");
      // Kind is the number of arguments, which start at sub-node 2 behind the name: with Kind 2,
      // sub-nodes 2 and 3 are printed.
      PrintArguments(node, 2, node.Kind + 1);
      return Write(")");
    case ActID_CallMethod:
      if (!HasSubs(&node, 2, PrintFault::TooFewOperands)) return;
      PrintOperand(node.Sub(2));
      // An undefined method name means that the object itself is called, so nothing stands between
      // it and the bracket: obj(...). A constant name gives obj.name(...), and a computed one
      // obj[expression](...).
      if (ExpPushType(node.Sub(1)) != PushType_Undefined) {
        if (IsNamePush(node.Sub(1))) {
          Write(".");
          PrintName(node.Sub(1));
        } else {
          Write("[", kMaroon);
          PrintExp(node.Sub(1));
          Write("]", kMaroon);
        }
      }
      Write("(");
      PrintArguments(node, 3, node.Kind + 2);
      return Write(")");
    case ActID_NewMethod:
      if (!HasSubs(&node, 2, PrintFault::TooFewOperands)) return;
      Write("new ", kBlue);
      PrintOperand(node.Sub(2));
      PrintMember(node.Sub(1));
      Write("(");
      PrintArguments(node, 3, node.Kind + 2);
      return Write(")");
    case ActID_NewObject:
      Write("new ", kBlue);
      PrintName(node.Count() ? node.Sub(1) : nullptr);
      Write(" (");
      PrintArguments(node, 2, node.Kind + 1);
      return Write(")");
    case ActID_InitArray:
      Write("[");
      // Kind is the number of elements, and sub-node 1 is the first of them.
      PrintArguments(node, 1, node.Kind);
      return Write("]");
    case ActID_InitObject:
      Write("{");
      // Kind is the number of pairs. Pair k has its name at 2k and its value at 2k - 1, and the
      // pair pushed last has the lowest numbers. With Kind 2 the output is sub-nodes 4:3, then
      // 2:1, which is the written order.
      for (int32_t k = node.Kind; k >= 1; --k) {
        if (k != node.Kind) Write(", ");
        PrintName(node.Sub(2 * k));
        Write(":");
        PrintExp(node.Sub(2 * k - 1));
      }
      return Write("}");
    default:
      return PrintControlForm(node);
  }
}

// A function with its name, parameters and body.
void PrintContext::PrintFunctionDefinition(const Exp& node) {
  const Act* act = node.Act;
  std::string name;
  std::vector<std::string> params;
  // Both function actions come here. The cast that fails with null picks the older one; the other
  // branch relies on the caller passing nothing but these two.
  if (const auto* f = dynamic_cast<const DefineFunctionAct*>(act)) {
    name = f->FunctionName;
    params = f->Params;
  } else {
    const auto* f2 = static_cast<const DefineFunction2Act*>(act);
    name = f2->FunctionName;
    for (const auto& p : f2->Params) params.push_back(p.Name);
  }
  Write("function ", kBlue);
  WriteMovieText(name, kBlack);
  Write(" (");
  for (size_t k = 0; k < params.size(); ++k) {
    if (k) Write(", ");
    WriteMovieText(params[k], kBlack);
  }
  Write(") {");
  w.NewLine();
  PrintExp(node.Count() ? node.Sub(1) : nullptr);
  Write("}");
  // A function without a name is a value inside another statement, as in f = function () {}, so
  // the line stays open for the ; of that statement.
  if (!name.empty()) w.NewLine();
  return;
}

// try, with its catch and finally blocks.
void PrintContext::PrintTry(const Exp& node) {
  const Act* act = node.Act;
  // The three blocks have fixed places: 1 for try, 2 for catch and 3 for finally. All three must
  // be there even when the action has no catch or no finally; the flags decide which are printed.
  if (!HasSubs(&node, 3, PrintFault::TooFewOperands)) return;
  const auto* t = static_cast<const TryAct*>(act);
  Write("try", kBlue);
  Write(" {");
  w.NewLine();
  PrintExp(node.Sub(1));
  Write("}");
  if (t->HasCatch()) {
    Write(" catch", kBlue);
    Write(" (");
    // The caught value may go to a register instead of a named variable; register 3 is written as
    // r:3.
    if (t->CatchInRegister()) Write("r:" + std::to_string(t->CatchRegister));
    else WriteMovieText(t->CatchName, kBlack);
    Write(") {");
    w.NewLine();
    PrintExp(node.Sub(2));
    Write("}");
  }
  if (t->HasFinally()) {
    Write(" finally", kBlue);
    Write(" {");
    w.NewLine();
    PrintExp(node.Sub(3));
    Write("}");
  }
  return w.NewLine();
}

// Frames, targets, functions, exceptions, blocks and jumps; a comment for an action of no form.
void PrintContext::PrintControlForm(const Exp& node) {
  const Act* act = node.Act;
  switch (node.Act->ActionID) {
    case ActID_GotoFrame:
    case ActID_GotoLabel:
      Write(node.Kind == Kind_GotoAndPlay ? "gotoAndPlay " : "gotoAndStop ", kBlue);
      Write("(");
      // Frames are stored from 0 and written from 1, so index 0 prints as 1.
      if (act->ActionID == ActID_GotoFrame) Write(std::to_string(static_cast<const GotoFrameAct*>(act)->FrameIndex + 1));
      else PrintString(static_cast<const GotoLabelAct*>(act)->Label, false);
      Write(")");
      return EndStatement();
    case ActID_SetTarget:
    case ActID_SetTarget2:
      if (node.Kind == Kind_TellTargetBegin) {
        Write("tellTarget (", kBlue);
        if (act->ActionID == ActID_SetTarget) PrintString(static_cast<const SetTargetAct*>(act)->Target, false);
        else PrintExp(node.Count() ? node.Sub(1) : nullptr);
        Write(") {");
        w.NewLine();
        // The level stays raised over the following sibling nodes until the matching
        // Kind_TellTargetEnd lowers it. If the list ends first, PrintExp writes the missing brace.
        SetLevel(Level + 1);
      } else if (node.Kind == Kind_TellTargetEnd) {
        SetLevel(Level - 1);
        Write("}");
        Write(";");
        w.NewLine();
      }
      return;
    case ActID_DefineFunction:
    case ActID_DefineFunction2:
      return PrintFunctionDefinition(node);
    case ActID_Try:
      return PrintTry(node);
    case ActID_Throw:
      Write("throw ", kBlue);
      PrintExp(node.Count() ? node.Sub(1) : nullptr);
      return EndStatement();
    case ActID_Extends:
      if (!HasSubs(&node, 2, PrintFault::TooFewOperands)) return;
      PrintExp(node.Sub(2));
      Write(" extends ", kBlue);
      PrintExp(node.Sub(1));
      return EndStatement();
    case ActID_ImplementsOp:
      if (!HasSubs(&node, 1, PrintFault::TooFewOperands)) return;
      PrintExp(node.Sub(1));
      Write(" implements ", kBlue);
      // Kind is the number of interfaces, which follow the class from sub-node 2 on.
      PrintArguments(node, 2, node.Kind + 1);
      return EndStatement();
    case ActID_With:
      if (!HasSubs(&node, 2, PrintFault::TooFewOperands)) return;
      Write("with", kBlue);
      Write(" (");
      PrintExp(node.Sub(1));
      Write(") {");
      w.NewLine();
      PrintExp(node.Sub(2));
      Write("}");
      return w.NewLine();
    case ActID_WaitForFrame:
      Write("ifFrameLoaded", kBlue);
      Write(" (" + std::to_string(static_cast<const WaitForFrameAct*>(act)->FrameIndex + 1) + ") {");
      w.NewLine();
      PrintExp(node.Count() ? node.Sub(1) : nullptr);
      Write("}");
      return w.NewLine();
    case ActID_WaitForFrame2: {
      if (!HasSubs(&node, 2, PrintFault::TooFewOperands)) return;
      Write("ifFrameLoaded", kBlue);
      Write(" (");
      const Exp* frame = node.Sub(1);
      // A placeholder leaves the brackets empty. The frame is an expression here and is printed
      // without the + 1 that the stored index of WaitForFrame needs.
      if (frame->Act) {
        // The compiled frame is the written one plus 0.
        if ((IsAction(frame, ActID_Add) || IsAction(frame, ActID_Add2)) && frame->Count() >= 2 &&
            GetExpStr(frame->Sub(1)) == "0")
          PrintExp(frame->Sub(2));
        else
          PrintExp(frame);
      }
      Write(") {");
      w.NewLine();
      PrintExp(node.Sub(2));
      Write("}");
      return w.NewLine();
    }
    case ActID_Jump:
      if (node.Kind == Kind_Break) Write("break", kBlue);
      else if (node.Kind == Kind_Continue) Write("continue", kBlue);
      else WriteMovieText("//unstructured jump" + ActToStr(node.Act).substr(std::string_view("ActID_Jump").size()), kMaroon);
      Write(";");
      return w.NewLine();
    case ActID_If: return PrintIf(node);
    default:
      // The end of the chain: an action without a form still appears in the output, as a red
      // comment, so it is not lost silently.
      Comment(node, kRed);
      return w.NewLine();
  }
}

void PrintExpression(const Exp* node, ScriptWriter* writer, bool flash4, const StringEncoding& strings) {
  if (!node || !writer) {
    Warning("PrintExpression:invalid parameters");
    return;
  }
  // The context lives for this one call, so an indent level or operator depth left over from one
  // tree does not reach the next.
  PrintContext context(*writer, flash4, strings);
  context.PrintExp(node);
  writer->Flush();
}

}  // namespace lf
