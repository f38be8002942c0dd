// The only action factory: the object that handles an action code.
#pragma once

#include <cstdint>

#include "actions/Act.h"
#include "foundation/BaseObj.h"

namespace lf {

// Unknown codes give a raw action after the warning "NewAct:Unknown ActionID".
Owned<Act> NewAct(uint16_t code, BaseObj* parent);

}  // namespace lf
