// The action factory, built from the action table.
#include "actions/NewAct.h"

#include "actions/ActIDs.h"
#include "actions/FieldActions.h"
#include "actions/GenericAct.h"
#include "actions/ListActions.h"
#include "foundation/ErrorManager.h"

namespace lf {

Owned<Act> NewAct(uint16_t code, BaseObj* parent) {
  switch (code) {
#define ACT(code, name, kind, pops, result) \
  case code: {                              \
    Owned<Act> act = MakeChild<kind>(parent); \
    act->ActionID = code;                   \
    return act;                             \
  }
#include "actions/ActTable.def"
#undef ACT
    default:
      Warning("NewAct:Unknown ActionID");
      return MakeChild<GenericAct>(parent);
  }
}

}  // namespace lf
