// Expression tree nodes.
#include "decompiler/Exp.h"

#include "actions/Act.h"
#include "actions/ActIDs.h"
#include "decompiler/DecompUtil.h"
#include "foundation/ErrorManager.h"

namespace lf {

// Builds and compares the trees of expression nodes that decoding produces. A node's children
// serve both as a 1-based list of operands and as a stack whose top is the last child. Missing
// children are filled with dummy nodes that have no action, so taking from a short stack still
// gives a node.
Exp::Exp() {
  SetGrowBy(16);
}

bool Exp::IsValueNode() const { return Act && Act->ActionID == ActID_Push; }

Owned<Exp> NewExp(BaseObj* parent, lf::Act* act, int32_t kind) {
  Owned<Exp> node = MakeChild<Exp>(parent);
  node->Act = act;
  node->Kind = kind;
  return node;
}

void Push(Exp& node, Owned<Exp> sub) {
  if (!sub) {
    Warning("Exp.Push:creating dummy expression");
    sub = NewExp(&node);
  }
  node.AddNew(std::move(sub));
}

// Never returns null: an empty stack first receives a dummy, with a warning, which is then taken
// off.
Owned<Exp> Pop(Exp& node) {
  if (node.Count() == 0) Push(node, nullptr);
  return node.Take<Exp>(node.Count());
}

Exp* Top(const Exp& node) { return node.Count() ? node.Sub(node.Count()) : nullptr; }

Exp* GetSub(const Exp& node, int32_t n) { return node.Sub(n); }

namespace {
void PadTo(Exp& node, int32_t n, const char* tooMany) {
  if (n > node.Count() && n >= 256) ErrorContinue(tooMany);
  while (node.Count() < n) Push(node, nullptr);
}
}  // namespace

// The child stays in the node, unlike with Pop; the caller gets a borrowed pointer.
Exp* TakeSub(Exp& node, int32_t n) {
  PadTo(node, n, "Exp.TakeSub:invalid no, >255");
  return node.Sub(n);
}

void MakeSub(Exp& node, int32_t n, Owned<Exp> sub) {
  PadTo(node, n, "Exp.MakeSub:invalid no, >255");
  node.SetNew(n, std::move(sub));
}

// Copies the nodes deeply, but the copies point to the same actions and scope.
Owned<Exp> CopyExp(const Exp* node) {
  if (!node) return nullptr;
  Owned<Exp> copy(NewExp(nullptr, node->Act, node->Kind));
  copy->Mark = node->Mark;
  copy->Scope = node->Scope;
  copy->SetCapacity(node->Count());
  for (int32_t i = 1; i <= node->Count(); ++i) copy->AddNew(CopyExp(node->Sub(i)));
  return copy;
}

bool EqualExp(const Exp* a, const Exp* b) {
  if (!a || !b) return a == b;
  if (a->Act != b->Act || a->Kind != b->Kind || a->Count() != b->Count()) return false;
  for (int32_t i = 1; i <= a->Count(); ++i)
    if (!EqualExp(a->Sub(i), b->Sub(i))) return false;
  return true;
}

// Looser than EqualExp, which needs the identical action object: two separate pushes with the same
// value text match here.
bool SameExp(const Exp* a, const Exp* b) {
  if (!a || !b) return a == b;
  const std::string t = GetExpStr(a);
  if (t != "?") {
    if (GetExpStr(b) != t) return false;
  } else if (a->Act && b->Act) {
    if (a->Act->ActionID != b->Act->ActionID || a->Kind != b->Kind) return false;
  } else if (a->Act || b->Act || a->Kind != b->Kind) {
    return false;
  }
  if (a->Count() != b->Count()) return false;
  for (int32_t i = 1; i <= a->Count(); ++i)
    if (!SameExp(a->Sub(i), b->Sub(i))) return false;
  return true;
}

}  // namespace lf
