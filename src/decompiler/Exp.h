// A node of the decompiled expression tree: the action it stands for (not owned), its kind and
// mark, and its sub-nodes (owned).
#pragma once

#include "foundation/ObjList.h"

namespace lf {

class Act;

inline constexpr int16_t kMarkCopy = 910;       // a copy of a value placed in a statement list
inline constexpr int16_t kMarkNotPopped = 920;  // such a copy whose value was never popped

class Exp final : public ObjList {
 public:
  Exp();

  Exp* Sub(int32_t no) const { return Get<Exp>(no); }
  bool IsValueNode() const;

  lf::Act* Act = nullptr;
  int32_t Kind = -1;
  int16_t Mark = -1;
  // A register read or store: the function whose registers it names (null: the script's own).
  const lf::Act* Scope = nullptr;
};

// A node for an action (null: a list or a placeholder), owned by parent.
Owned<Exp> NewExp(BaseObj* parent, lf::Act* act = nullptr, int32_t kind = -1);

// Appends sub; a null sub becomes a placeholder after the warning "Exp.Push:creating dummy
// expression".
void Push(Exp& node, Owned<Exp> sub);
// Takes the last sub-node out (a placeholder when there is none).
Owned<Exp> Pop(Exp& node);
Exp* Top(const Exp& node);
Exp* GetSub(const Exp& node, int32_t n);
// The n-th sub-node, padding with placeholders up to it.
Exp* TakeSub(Exp& node, int32_t n);
// Puts sub at number n, freeing what was there, padding with placeholders up to it.
void MakeSub(Exp& node, int32_t n, Owned<Exp> sub);
// A deep copy without parent, or null.
Owned<Exp> CopyExp(const Exp* node);
bool EqualExp(const Exp* a, const Exp* b);
// Same value texts for pushed values; same actions and kinds otherwise; recursively.
bool SameExp(const Exp* a, const Exp* b);

}  // namespace lf
