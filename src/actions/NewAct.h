// The only action factory: the object that handles an action code.
#pragma once

#include <cstdint>

#include "foundation/BaseObj.h"
#include "actions/Act.h"

namespace lf {

class Act;
class BaseObj;

// Unknown codes give a raw action after the warning "NewAct:Unknown ActionID".
Owned<Act> NewAct(uint16_t code, BaseObj* parent);

}  // namespace lf
