// The action factory, built from the action table.
#include "actions/NewAct.h"

#include "actions/ActIDs.h"
#include "actions/FieldActions.h"
#include "actions/GenericAct.h"
#include "actions/ListActions.h"
#include "foundation/ErrorManager.h"

namespace lf {

Act* NewAct(uint16_t code, BaseObj* parent) {
  switch (code) {
#define ACT(code, name, kind, pops, result) \
  case code: {                \
    Act* act = NewObj<kind>(parent); \
    act->ActionID = code;     \
    return act;               \
  }
#include "actions/ActTable.def"
#undef ACT
    default:
      Warning("NewAct:Unknown ActionID");
      return NewObj<GenericAct>(parent);
  }
}

}  // namespace lf
