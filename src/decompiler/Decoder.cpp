// The block decoder.
#include "decompiler/Decoder.h"

#include <algorithm>
#include <unordered_map>
#include <vector>

#include "actions/ActIDs.h"
#include "actions/ActScript.h"
#include "actions/FieldActions.h"
#include "actions/ListActions.h"
#include "decompiler/DecompUtil.h"
#include "decompiler/Exp.h"
#include "foundation/ErrorManager.h"
#include "foundation/PtrList.h"

namespace lf {

namespace {

// More missing operands than this are not padded with placeholders: a count read from garbage
// must not make the decoder create millions of nodes.
constexpr int32_t kMaxMissingOperands = 255;

class Decoder {
 public:
  explicit Decoder(ActScript& script)
      : ownStack_(NewExp(nullptr)), ownRegisters_(NewExp(nullptr)), ownTargets_(MakeOwned<PtrList>()), script_(script) {
    Stack = ownStack_.get();
    Stack->SetGrowBy(64);
    Registers = ownRegisters_.get();
    for (int r = 0; r < 4; ++r) Registers->AddNew(NewExp(nullptr));
    Targets = ownTargets_.get();
    Targets->SetGrowBy(64);
    for (int32_t i = 1; i <= script_.Count(); ++i) numbers_.emplace(script_.ActAt(i), i);
  }
  Decoder(const Decoder&) = delete;
  Decoder& operator=(const Decoder&) = delete;

  void Run(Exp& out);

 private:
  Act* At(int32_t no) const { return script_.ActAt(no); }
  // Returns 0 for a null link or an action that is not in this script. Real positions start at 1,
  // so callers can test for 0 or raise it with std::max to get an empty range.
  int32_t NumberOf(const Act* act) const {
    auto it = numbers_.find(act);
    return act && it != numbers_.end() ? it->second : 0;
  }
  // The range check lets callers look ahead or behind without testing the script's bounds first.
  bool IsAt(int32_t no, uint16_t id) const { return no >= 1 && no <= script_.Count() && At(no)->ActionID == id; }

  void DecodeBlock(int32_t first, int32_t last, Exp& out);
  void Dispatch(int32_t& i, int32_t last, Exp& out);
  struct IfShape;
  IfShape ShapeOfIf(int32_t i, int32_t last, const Exp* condition);
  void ShapeOfForIn(IfShape& shape, int32_t i, int32_t last);
  void ShapeOfLogical(IfShape& shape, int32_t i, const Exp* condition);
  void ShapeOfConditional(IfShape& shape, int32_t i);
  void BuildIf(int32_t& i, Exp& out, Owned<Exp>& p, IfShape& shape);
  void DecodeStackAction(int32_t& i, int32_t last, Exp& out);
  void DecodeStoreRegister(int32_t& i, int32_t last, Exp& out);
  void DecodeCountedAction(int32_t& i, int32_t last, Exp& out);
  void DecodeControlAction(int32_t& i, int32_t last, Exp& out);
  void LoopMarks(int32_t i, Exp& out);

  void PopN(Exp& node, int32_t k);
  int32_t PopCount();
  void Statement(Owned<Exp>& node, Exp& out) { out.AddNew(std::move(node)); }
  void Value(Owned<Exp>& node, Exp& out);
  // A value left on the stack shows in the statements too, as a copy marked so.
  void ShowCopy(const Exp* value, Exp& out);
  void Block(int32_t& i, Exp& out, const char* changed);
  void If(int32_t& i, int32_t last, Exp& out);
  void Try(int32_t& i, Exp& out);
  void DecodeChecked(int32_t first, int32_t last, Exp& into, const char* changed);
  void EndNest();
  // Decodes a range on copies of the stack, registers and loops; returns the copied stack.
  Exp* Speculate(int32_t first, int32_t last, Exp& into, PtrList* targets);
  void MarkNotPopped(Exp& node);
  // CopyExp within the decoder's budget: duplicated values can double a tree with every action,
  // so a script may copy only so many nodes in all before its decoding is given up.
  Owned<Exp> Copy(const Exp* node);
  // How often register r is stored in the function (or script) being decoded.
  int32_t StoresOf(int r) const;

 private:
  Owned<Exp> ownStack_, ownRegisters_;
  Owned<PtrList> ownTargets_;

 public:
  // What decoding works on: the decoder's own, a function body's own, or the stand-ins of a
  // speculation, whose owners restore the ones before them.
  Exp* Stack = nullptr;
  Exp* Registers = nullptr;
  PtrList* Targets = nullptr;
  // The loops being decoded, innermost last: the numbers of the first and the last action of each.
  struct Loop {
    int32_t first;
    int32_t last;
  };
  std::vector<Loop> Loops;

 private:
  ActScript& script_;
  // The function whose body is being decoded (null: the script's top level) and its actions.
  const Act* scope_ = nullptr;
  int32_t scopeFirst_ = 1;
  int32_t scopeLast_ = script_.Count();
  std::unordered_map<const Act*, int32_t> numbers_;
  // What each If was found to be, by its number (-1: not yet), kept for a second pass over it.
  std::vector<int32_t> ifKinds_ = std::vector<int32_t>(static_cast<size_t>(script_.Count()) + 1, -1);
  // The loops that end in an If jumping back, by the number of the action they start at.
  std::unordered_map<int32_t, std::vector<Loop>> backIfsAt_;
  int64_t copyBudget_ = 65536 + 64 * static_cast<int64_t>(script_.Count());
};

// Counts the node itself as well as its descendants, so a leaf gives 1. The node must not be null.
int64_t NodeCount(const Exp* node) {
  int64_t n = 1;
  for (int32_t k = 1; k <= node->Count(); ++k) n += NodeCount(node->Sub(k));
  return n;
}

// Scans the whole range of the current scope, including the bodies of functions nested in it. A
// store in such a body therefore raises the count too and prevents folding.
int32_t Decoder::StoresOf(int r) const {
  int32_t n = 0;
  for (int32_t k = scopeFirst_; k <= scopeLast_; ++k)
    if (At(k)->ActionID == ActID_StoreRegister && static_cast<const StoreRegisterAct*>(At(k))->RegisterNo == r) ++n;
  return n;
}

Owned<Exp> Decoder::Copy(const Exp* node) {
  if (node) copyBudget_ -= NodeCount(node);
  if (copyBudget_ < 0) CriticalError("DecodeActSrc:script too complex to decode");
  return CopyExp(node);
}

void Decoder::Run(Exp& out) {
  for (int32_t b = 1; b <= script_.Count(); ++b) {
    if (At(b)->ActionID != ActID_If) continue;
    const int32_t a = NumberOf(At(b)->GetLink());
    if (a != 0 && a < b) backIfsAt_[a].push_back({a, b});
  }
  DecodeBlock(1, script_.Count(), out);

  int32_t open = 0;
  for (int32_t k = 1; k <= Targets->Count(); ++k) {
    Exp* t = Targets->Get<Exp>(k);
    if (t->Kind == Kind_TellTargetBegin) {
      ++open;
    } else if (t->Kind == Kind_TellTargetEnd) {
      if (open > 0) {
        --open;
      } else {
        t->Kind = Kind_TellTargetBegin;
        ++open;
      }
    }
  }
  if (Stack->Count() > 0) MarkNotPopped(out);
}

// Visits children before the node itself. Each match removes one stack entry, so a stack value
// marks a single copy even when several copies are equal.
void Decoder::MarkNotPopped(Exp& node) {
  for (int32_t k = 1; k <= node.Count(); ++k) MarkNotPopped(*node.Sub(k));
  if (node.Mark != kMarkCopy) return;
  for (int32_t s = 1; s <= Stack->Count(); ++s) {
    if (EqualExp(&node, Stack->Sub(s))) {
      node.Mark = kMarkNotPopped;
      Stack->DeleteObj(s);
      return;
    }
  }
}

// Clamps the range to the script, and a range whose end lies before its start decodes nothing. An
// action that throws is reported and skipped, and decoding goes on after it, so one bad action
// does not lose the rest of the block.
void Decoder::DecodeBlock(int32_t first, int32_t last, Exp& out) {
  first = std::max(first, 1);
  last = std::min(last, script_.Count());
  for (int32_t i = first; i <= last; ++i) {
    // Dispatch may advance i over further actions, so the starting position is kept for the
    // warning and for the check below.
    const int32_t at = i;
    try {
      LoopMarks(i, out);
      Dispatch(i, last, out);
    } catch (const std::exception&) {
      Warning("DecodeBlock:an error occured " + ActToStr(At(at)));
    }
    if (i < at) i = at;  // never go back: the loop must end
  }
}

void Decoder::LoopMarks(int32_t i, Exp& out) {
  auto it = backIfsAt_.find(i);
  if (it == backIfsAt_.end()) return;
  for (const Loop& loop : it->second) {
    out.AddNew(NewExp(nullptr, At(loop.last), Kind_DoStart));
    Loops.push_back(loop);
  }
}

// Children end up in pop order, so Sub(1) is the former top of the stack: for a subtraction,
// Sub(1) is the right operand and Sub(2) the left. With 3 values on the stack and k = 1000, only
// 258 pops are made. A negative k pops nothing.
void Decoder::PopN(Exp& node, int32_t k) {
  k = std::min(k, Stack->Count() + kMaxMissingOperands);
  for (int32_t n = 0; n < k; ++n) node.AddNew(Pop(*Stack));
}

int32_t Decoder::PopCount() {
  const Owned<Exp> count(Pop(*Stack));
  return GetExpInt(count.get());
}

void Decoder::Value(Owned<Exp>& node, Exp& out) {
  ShowCopy(Stack->AddNew(std::move(node)), out);
}

void Decoder::ShowCopy(const Exp* value, Exp& out) {
  if (&out == Stack) return;
  Owned<Exp> copy = Copy(value);
  copy->Mark = kMarkCopy;
  out.AddNew(std::move(copy));
}

void Decoder::EndNest() {
  if (Loops.empty()) {
    Warning("EndNest:NestList.Count=0");
    return;
  }
  Loops.pop_back();
}

// Compares the stack before and after the range. A difference only gives a warning: the changed
// stack is kept, and decoding goes on with it.
void Decoder::DecodeChecked(int32_t first, int32_t last, Exp& into, const char* changed) {
  Owned<Exp> before(Copy(Stack));
  DecodeBlock(first, last, into);
  if (!EqualExp(before.get(), Stack)) Warning(changed);
}

void Decoder::Block(int32_t& i, Exp& out, const char* changed) {
  Act* act = At(i);
  Owned<Exp> node(NewExp(nullptr, act));
  if (act->ActionID == ActID_With || act->ActionID == ActID_WaitForFrame2) PopN(*node, 1);
  const int32_t m = std::max(NumberOf(act->GetLink()), i + 1);
  Exp* body = node->AddNew(NewExp(node.get()));
  const auto* function = dynamic_cast<const DefineFunctionAct*>(act);
  const auto* function2 = dynamic_cast<const DefineFunction2Act*>(act);
  if (function || function2) {
    // A function's body runs later, with registers and a stack of its own: what it pops was
    // never pushed by the code around it.
    Owned<Exp> fresh(NewExp(nullptr));
    Owned<Exp> ownStack(NewExp(nullptr));
    struct Restore {
      Decoder& d;
      Exp* registers;
      Exp* stack;
      const Act* scope;
      int32_t first, last;
      ~Restore() {
        d.Registers = registers;
        d.Stack = stack;
        d.scope_ = scope;
        d.scopeFirst_ = first;
        d.scopeLast_ = last;
      }
    } restore{*this, Registers, Stack, scope_, scopeFirst_, scopeLast_};
    Registers = fresh.get();
    Stack = ownStack.get();
    scope_ = act;
    scopeFirst_ = i + 1;
    scopeLast_ = m - 1;
    DecodeBlock(i + 1, m - 1, *body);
    if (Stack->Count() > 0) MarkNotPopped(*body);
  } else {
    DecodeChecked(i + 1, m - 1, *body, changed);
  }
  i = m - 1;
  if ((function && function->FunctionName.empty()) || (function2 && function2->FunctionName.empty())) Value(node, out);
  else Statement(node, out);
}

void Decoder::Try(int32_t& i, Exp& out) {
  const auto* act = static_cast<const TryAct*>(At(i));
  Owned<Exp> node(NewExp(nullptr, At(i)));
  int32_t from = i + 1;
  for (int32_t k = 0; k < 3; ++k) {
    const int32_t to = std::max(NumberOf(act->Links[k]), from);
    // The try block ends with the jump past the catch block.
    int32_t last = to - 1;
    if (k == 0 && last >= from && IsAt(last, ActID_Jump) && At(last)->GetLink() == act->Links[1]) --last;
    Exp* body = node->AddNew(NewExp(node.get()));
    DecodeChecked(from, last, *body, "Try block:Stack changed");
    from = to;
  }
  i = from - 1;
  Statement(node, out);
}

Exp* Decoder::Speculate(int32_t first, int32_t last, Exp& into, PtrList* targets) {
  Owned<Exp> stack(Copy(Stack));
  Owned<Exp> registers(Copy(Registers));
  // The copies stand in for the decoder's own while the range is decoded.
  struct Restore {
    Decoder& d;
    Exp* stack;
    Exp* registers;
    std::vector<Loop> loops;
    PtrList* targets;
    ~Restore() {
      d.Stack = stack;
      d.Registers = registers;
      d.Loops = std::move(loops);
      d.Targets = targets;
    }
  } restore{*this, Stack, Registers, Loops, Targets};
  Stack = stack.get();
  Registers = registers.get();
  Targets = targets;
  DecodeBlock(first, last, into);
  return stack.release();
}

// What an If turns out to be, by the actions around it and their effect on the stack.
struct Decoder::IfShape {
  int32_t kind = -1;
  int32_t t = 0;  // the action the If jumps to
  int32_t j = 0;  // where the Jump before that one goes, when there is one
  bool cleanUp = false, jumpBack = false;  // a for-in's extra actions at its end
  // The value lists of a conditional or logical expression, and the tell-targets decoded in
  // them, found by speculative decoding.
  Owned<Exp> r, r1, r2;
  Owned<PtrList> targets;
};

void Decoder::If(int32_t& i, int32_t last, Exp& out) {
  Act* act = At(i);
  Owned<Exp> p(NewExp(nullptr, act));
  PopN(*p, 1);
  IfShape shape = ShapeOfIf(i, last, p->Sub(1));
  ifKinds_[static_cast<size_t>(i)] = shape.kind;
  BuildIf(i, out, p, shape);
}

Decoder::IfShape Decoder::ShapeOfIf(int32_t i, int32_t last, const Exp* condition) {
  Act* act = At(i);
  IfShape shape;
  shape.t = NumberOf(act->GetLink());
  if (shape.t - 1 > i && IsAt(shape.t - 1, ActID_Jump)) shape.j = NumberOf(At(shape.t - 1)->GetLink());
  // A kind found before (a speculative pass) is kept; otherwise the tests run from `start` on.
  char start = 'a';
  const int32_t found = ifKinds_[static_cast<size_t>(i)];
  switch (found) {
    case Kind_DoEnd: case Kind_If: case Kind_IfElse: case Kind_While: shape.kind = found; break;
    case Kind_ForIn: case Kind_ForInVar: start = 'b'; break;
    case Kind_Conditional: start = 'd'; break;
    case Kind_LogicalAnd: case Kind_LogicalOr: start = 'c'; break;
    default: break;
  }
  auto runs = [&](char test) { return shape.kind == -1 && shape.t != 0 && start <= test; };
  if (runs('a') && shape.t < i) shape.kind = Kind_DoEnd;
  if (runs('b') && ISEnumerateEqualsNull(condition) && i + 2 <= last) ShapeOfForIn(shape, i, last);
  if (runs('c') && shape.j == 0) ShapeOfLogical(shape, i, condition);
  if (runs('d') && shape.j != 0 && shape.t <= shape.j) ShapeOfConditional(shape, i);
  if (runs('e') && shape.j != 0) {
    if (shape.t <= shape.j && last + 1 >= shape.j) shape.kind = Kind_IfElse;
    else if (i > shape.j) shape.kind = Kind_While;
  }
  if (runs('f')) shape.kind = Kind_If;
  return shape;
}

// A for-in loop: the enumeration ended by null, the name set from a register.
void Decoder::ShapeOfForIn(IfShape& shape, int32_t i, int32_t last) {
  const auto* push = dynamic_cast<const PushAct*>(At(i + 1));
  if (push && push->Count() == 2 && push->Item(2)->PushType == PushType_Register &&
      (push->Item(1)->PushType == PushType_String || push->Item(1)->IsConstant()) &&
      (IsAt(i + 2, ActID_SetVariable) || IsAt(i + 2, ActID_DefineLocal))) {
    // The loop that pops the names left over after a break.
    if (shape.t - 1 <= last && shape.t - 4 > i + 2 && IsAt(shape.t - 1, ActID_If) && IsAt(shape.t - 2, ActID_Not) &&
        IsAt(shape.t - 3, ActID_Equals2)) {
      const auto* nullPush = dynamic_cast<const PushAct*>(At(shape.t - 4));
      if (nullPush && nullPush->Count() == 1 && nullPush->Item(1)->PushType == PushType_Null &&
          At(shape.t - 1)->GetLink() == At(shape.t - 4)) {
        shape.t -= 4;
        shape.cleanUp = true;
      }
    }
    if (shape.t - 1 <= last && shape.t - 1 > i + 2 && IsAt(shape.t - 1, ActID_Jump) && NumberOf(At(shape.t - 1)->GetLink()) < i) {
      shape.t -= 1;
      shape.jumpBack = true;
    }
    shape.kind = IsAt(i + 2, ActID_SetVariable) ? Kind_ForIn : Kind_ForInVar;
  }
}

// a || b and a && b: the branch leaves one value more on the stack, the condition's.
void Decoder::ShapeOfLogical(IfShape& shape, int32_t i, const Exp* condition) {
  Owned<Exp> list(NewExp(nullptr));
  shape.targets = MakeOwned<PtrList>();
  Owned<Exp> s(Speculate(i + 1, shape.t - 1, *list, shape.targets.get()));
  if (Stack->Count() > 0 && !EqualExp(s.get(), Stack)) {
    int k = 0;
    if (EqualExp(condition, Top(*Stack))) {
      k = 1;
    } else if (condition->Act && condition->Act->ActionID == ActID_Not && condition->Count() >= 1 &&
               EqualExp(condition->Sub(1), Top(*Stack))) {
      k = 2;
    }
    if (k != 0) {
      shape.kind = k == 1 ? Kind_LogicalOr : Kind_LogicalAnd;
      const Owned<Exp> left(Pop(*Stack));  // the condition stands for it
      if (list->Count() > 0 && list->Sub(1)->Act && list->Sub(1)->Act->ActionID == ActID_Pop)
        list->Sub(1)->Mark = kMarkCopy;
      list->AddNew(Pop(*s.get()));
      shape.r.reset(list.release());
    }
  }
  if (shape.kind == -1) shape.targets.reset();
}

// a ? b : c: each branch leaves one value more on the stack.
void Decoder::ShapeOfConditional(IfShape& shape, int32_t i) {
  shape.targets = MakeOwned<PtrList>();
  Owned<Exp> list1(NewExp(nullptr)), list2(NewExp(nullptr));
  // Each branch's values above the current stack are what it contributes.
  auto branch = [&](int32_t first, int32_t lastInRange, Exp& into) {
    Owned<Exp> s(Speculate(first, lastInRange, into, shape.targets.get()));
    const int32_t size = s->Count();
    for (int32_t n = s->Count() - Stack->Count(); n > 0; --n) into.AddNew(Pop(*s.get()));
    return size;
  };
  const int32_t size1 = branch(i + 1, shape.t - 2, *list1);
  const int32_t size2 = branch(shape.t, shape.j - 1, *list2);
  if (Stack->Count() < size1 && Stack->Count() < size2) {
    shape.kind = Kind_Conditional;
    shape.r1.reset(list1.release());
    shape.r2.reset(list2.release());
  } else {
    shape.targets.reset();
  }
}

// The If's statement or value, with its blocks decoded, in the shape found.
void Decoder::BuildIf(int32_t& i, Exp& out, Owned<Exp>& p, IfShape& shape) {
  const int32_t kind = shape.kind, t = shape.t, j = shape.j;
  // The speculative tell-targets become real ones when their lists enter the tree.
  auto adoptTargets = [&] {
    if (!shape.targets) return;
    for (int32_t k = 1; k <= shape.targets->Count(); ++k) Targets->AddItem(shape.targets->GetItem(k));
  };
  const int32_t from = i;
  auto moveTo = [&](int32_t next) { i = std::max(from, next); };

  switch (kind) {
    case Kind_DoEnd:
      EndNest();
      p->Kind = kind;
      Statement(p, out);
      break;
    case Kind_If: {
      p->Kind = kind;
      Exp* body = p->AddNew(NewExp(p.get()));
      DecodeChecked(i + 1, t - 1, *body, "IF block:Stack changed");
      moveTo(t - 1);
      Statement(p, out);
      break;
    }
    case Kind_IfElse: {
      p->Kind = kind;
      Exp* then = p->AddNew(NewExp(p.get()));
      DecodeBlock(i + 1, t - 2, *then);
      Exp* otherwise = p->AddNew(NewExp(p.get()));
      DecodeChecked(t, j - 1, *otherwise, "IFELSE block:Stack changed");
      moveTo(j - 1);
      Statement(p, out);
      break;
    }
    case Kind_While: {
      p->Kind = kind;
      Exp* body = p->AddNew(NewExp(p.get()));
      Loops.push_back({i + 1, t - 2});
      Owned<Exp> before(Copy(Stack));
      DecodeBlock(i + 1, t - 2, *body);
      EndNest();
      if (!EqualExp(before.get(), Stack)) Warning("WHILE block:Stack changed");
      moveTo(t - 1);
      Statement(p, out);
      break;
    }
    case Kind_ForIn:
    case Kind_ForInVar: {
      p->Kind = kind;
      Exp* variable = p->AddNew(NewExp(p.get()));
      DecodeBlock(i + 1, i + 2, *variable);
      if (variable->Count() > 0) variable->Sub(1)->Kind = Kind_ForInVariable;
      Exp* body = p->AddNew(NewExp(p.get()));
      Loops.push_back({i + 3, t - 1});
      Owned<Exp> before(Copy(Stack));
      DecodeBlock(i + 3, t - 1, *body);
      EndNest();
      if (!EqualExp(before.get(), Stack)) Warning("FORIN block:Stack changed");
      moveTo(t - 1 + (shape.jumpBack ? 1 : 0) + (shape.cleanUp ? 4 : 0));
      Statement(p, out);
      break;
    }
    case Kind_Conditional:
      p->Kind = kind;
      p->AddNew(std::move(shape.r1));
      p->AddNew(std::move(shape.r2));
      adoptTargets();
      moveTo(j - 1);
      Value(p, out);
      break;
    case Kind_LogicalAnd:
    case Kind_LogicalOr:
      p->Kind = kind;
      p->AddNew(std::move(shape.r));
      adoptTargets();
      moveTo(t - 1);
      Value(p, out);
      break;
    default:
      Statement(p, out);
      break;
  }
}

void Decoder::Dispatch(int32_t& i, int32_t last, Exp& out) {
  Act* act = At(i);
  // Most actions pop their operands and stand as a statement or push a value: the table says.
  const ActStackEffect effect = StackEffectOf(act->ActionID);
  if (effect.result == ActResult::Special) return DecodeStackAction(i, last, out);
  Owned<Exp> node(NewExp(nullptr, act));
  PopN(*node, effect.pops);
  if (effect.result == ActResult::Value) return Value(node, out);
  Statement(node, out);
}

// A register stored: a local variable's assignment, an assignment used as a value, or a value
// kept for the assignment that follows.
void Decoder::DecodeStoreRegister(int32_t& i, int32_t last, Exp& out) {
  Act* act = At(i);
  const int r = static_cast<const StoreRegisterAct*>(act)->RegisterNo;
  // A local variable: stored, then popped. It prints as an assignment; its reads print the
  // register's name, or the value itself when that is a constant stored nowhere else (so a
  // URL held in a register is listed, and edited, where it was pushed).
  if (i + 1 <= last && IsAt(i + 1, ActID_Pop)) {
    Owned<Exp> node(NewExp(nullptr, act));
    node->Scope = scope_;
    node->AddNew(Pop(*Stack));
    const Exp* value = node->Sub(1);
    const bool fold = value->IsValueNode() && ExpPushType(value) != PushType_Register && StoresOf(r) == 1;
    MakeSub(*Registers, r + 1, fold ? Copy(value) : NewExp(nullptr));
    ++i;
    Statement(node, out);
    return;
  }
  Exp* top = Top(*Stack);
  // An assignment used as a value: store, assign, push the register. Only within the range
  // being decoded, so that a block never consumes actions of the one around it.
  if (i + 2 <= last && (IsAt(i + 1, ActID_SetVariable) || IsAt(i + 1, ActID_SetMember)) &&
      ISRestoreRegNo(At(i + 2), r)) {
    MakeSub(*Registers, r + 1, top ? Copy(top) : NewExp(nullptr));
    const bool member = IsAt(i + 1, ActID_SetMember);
    DecodeBlock(i + 1, i + 1, *Stack);
    i += 2;
    if (Exp* assigned = Top(*Stack)) {
      assigned->Kind = member ? Kind_MemberAssignValue : Kind_AssignValue;
      ShowCopy(assigned, out);
    }
    return;
  }
  // Stored and kept for an assignment (`_global.C = r:1 = function …`, as classes are
  // compiled): only a constant stored once is folded into the register's reads; a function
  // or a call would be printed, and listed, once per read. The value stays where it is
  // assigned, as the assignment that also fills the register.
  const bool assigned = i + 1 <= last && (IsAt(i + 1, ActID_SetVariable) || IsAt(i + 1, ActID_SetMember) ||
                                          IsAt(i + 1, ActID_DefineLocal));
  const bool fold = top && top->IsValueNode() && ExpPushType(top) != PushType_Register && StoresOf(r) == 1;
  MakeSub(*Registers, r + 1, top && (fold || !assigned) ? Copy(top) : NewExp(nullptr));
  if (top && assigned && !fold) {
    Owned<Exp> assignment(NewExp(nullptr, act, Kind_AssignValue));
    assignment->Scope = scope_;
    assignment->AddNew(Pop(*Stack));
    Stack->AddNew(std::move(assignment));
  }
  return;
}

// What moves values on the stack, in registers and into variables; the actions that leave no node.
void Decoder::DecodeStackAction(int32_t& i, int32_t last, Exp& out) {
  Act* act = At(i);
  const uint16_t id = act->ActionID;
  switch (act->ActionID) {
    case ActID_End:
    case ActID_ConstantPool:
      return;
    case ActID_Push: {
      const auto* push = static_cast<const PushAct*>(act);
      for (int32_t k = 1; k <= push->Count(); ++k) {
        const PushData* v = push->Item(k);
        const Exp* stored = v->PushType == PushType_Register && v->Byte < Registers->Count() ? Registers->Sub(v->Byte + 1) : nullptr;
        if (stored && (stored->Act || stored->Count() > 0)) {
          Push(*Stack, Copy(stored));  // a value the script stored there: folded into its use
        } else {
          // A value, or a register whose value is not known here: it prints the register's name.
          Owned<Exp> value = NewExp(nullptr, act, k);
          if (v->PushType == PushType_Register) value->Scope = scope_;
          Stack->AddNew(std::move(value));
        }
      }
      return;
    }
    case ActID_PushDuplicate:
      Push(*Stack, Copy(Top(*Stack)));
      return;
    case ActID_StackSwap:
      if (Stack->Count() >= 2) {
        Child<Exp> a(Pop(*Stack)), b(Pop(*Stack));
        Stack->AddNew(std::move(a));
        Stack->AddNew(std::move(b));
      }
      return;
    case ActID_StoreRegister:
      return DecodeStoreRegister(i, last, out);
    case ActID_SetVariable:
    case ActID_SetMember: {
      const bool member = id == ActID_SetMember;
      Owned<Exp> node(NewExp(nullptr, act));
      PopN(*node, member ? 3 : 2);
      Exp* top = Top(*Stack);
      const uint16_t readID = member ? ActID_GetMember : ActID_GetVariable;
      if (top && top->Act && top->Act->ActionID == readID && top->Count() >= 1 && SameExp(top->Sub(1), node->Sub(2))) {
        node->Kind = member ? Kind_MemberAssignOldValue : Kind_AssignOldValue;
        Exp* value = node.get();
        MakeSub(*Stack, Stack->Count(), std::move(node));
        ShowCopy(value, out);
      } else {
        Statement(node, out);
      }
      return;
    }
    default:
      return DecodeCountedAction(i, last, out);
  }
}

// The actions that pop a count of operands after their fixed ones.
void Decoder::DecodeCountedAction(int32_t& i, int32_t last, Exp& out) {
  Act* act = At(i);
  switch (act->ActionID) {
    case ActID_StartDrag: {
      Owned<Exp> node(NewExp(nullptr, act));
      PopN(*node, 2);
      node->Kind = PopCount();
      if (node->Kind == 1) PopN(*node, 4);
      Statement(node, out);
      return;
    }
    case ActID_CallMethod:
    case ActID_NewMethod: {
      Owned<Exp> node(NewExp(nullptr, act));
      PopN(*node, 2);
      const int32_t n = PopCount();
      node->Kind = n;
      if (n > 0) PopN(*node, n);
      Value(node, out);
      return;
    }
    case ActID_CallFunc:
    case ActID_NewObject: {
      Owned<Exp> node(NewExp(nullptr, act));
      PopN(*node, 1);
      bool nameIsNumber = false, topIsNumber = false;
      int32_t n = GetExpInt(node->Sub(1), nameIsNumber);
      GetExpValD(Top(*Stack), topIsNumber);
      if (!(nameIsNumber && !topIsNumber && Stack->Count() >= n)) n = PopCount();
      node->Kind = n;
      if (n > 0) PopN(*node, n);
      Value(node, out);
      return;
    }
    case ActID_InitObject: {
      const int32_t n = PopCount();
      Owned<Exp> node(NewExp(nullptr, act, n));
      for (int32_t k = 0; k < std::min(n, Stack->Count() + kMaxMissingOperands); ++k) PopN(*node, 2);
      Value(node, out);
      return;
    }
    case ActID_InitArray: {
      const int32_t n = PopCount();
      Owned<Exp> node(NewExp(nullptr, act, n));
      if (n > 0) PopN(*node, n);
      Value(node, out);
      return;
    }
    case ActID_ImplementsOp: {
      Owned<Exp> node(NewExp(nullptr, act));
      PopN(*node, 1);
      const int32_t n = PopCount();
      node->Kind = n;
      if (n > 0) PopN(*node, n);
      Statement(node, out);
      return;
    }
    default:
      return DecodeControlAction(i, last, out);
  }
}

// Frames, targets, jumps and the actions that hold blocks; a statement for any other action.
void Decoder::DecodeControlAction(int32_t& i, int32_t last, Exp& out) {
  Act* act = At(i);
  const uint16_t id = act->ActionID;
  switch (act->ActionID) {
    case ActID_GotoFrame:
    case ActID_GotoLabel: {
      Owned<Exp> node(NewExp(nullptr, act));
      if (i < last && IsAt(i + 1, ActID_Play)) {
        node->Kind = Kind_GotoAndPlay;
        ++i;
      }
      Statement(node, out);
      return;
    }
    case ActID_SetTarget: {
      Owned<Exp> node(NewExp(nullptr, act));
      node->Kind = static_cast<const SetTargetAct*>(act)->Target.empty() ? Kind_TellTargetEnd : Kind_TellTargetBegin;
      Targets->AddItem(out.AddNew(std::move(node)));
      return;
    }
    case ActID_SetTarget2: {
      Owned<Exp> node(NewExp(nullptr, act));
      PopN(*node, 1);
      const Exp* q = node->Sub(1);
      bool isTargetProperty = false;
      if (q->Act && q->Act->ActionID == ActID_GetProperty && q->Count() >= 2) {
        bool valid;
        isTargetProperty = GetExpStr(q->Sub(2)).empty() && GetExpInt(q->Sub(1), valid) == 11 && valid;
      }
      node->Kind = GetExpStr(q).empty() || isTargetProperty ? Kind_TellTargetEnd : Kind_TellTargetBegin;
      Targets->AddItem(out.AddNew(std::move(node)));
      return;
    }
    case ActID_Jump: {
      Owned<Exp> node(NewExp(nullptr, act));
      if (!Loops.empty()) {
        node->Kind = Loops.back().last < NumberOf(act->GetLink()) ? Kind_Break : Kind_Continue;
      }
      Statement(node, out);
      return;
    }
    case ActID_If:
      If(i, last, out);
      return;
    case ActID_DefineFunction:
      Block(i, out, "DefineFunction block:Stack changed");
      return;
    case ActID_DefineFunction2:
      Block(i, out, "DefineFunction2 block:Stack changed");
      return;
    case ActID_Try:
      Try(i, out);
      return;
    case ActID_With:
      Block(i, out, "With block:Stack changed");
      return;
    case ActID_WaitForFrame:
      Block(i, out, "WaitForFrame block:Stack changed");
      return;
    case ActID_WaitForFrame2:
      Block(i, out, "WaitForFrame2 block:Stack changed");
      return;
    default: {
      Owned<Exp> node(NewExp(nullptr, act));
      Statement(node, out);
      if (!IsNamedActID(id)) Warning("DecodeBlock:unhandled action " + ActToStr(act));
      return;
    }
  }
}

}  // namespace

void DecodeScript(ActScript* script, Exp* out) {
  if (!script || !out) {
    Warning("DecodeScript:invalid parameters");
    return;
  }
  Decoder decoder(*script);
  decoder.Run(*out);
}

}  // namespace lf
