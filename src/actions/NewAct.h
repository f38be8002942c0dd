// The only action factory: the object that handles an action code.
#pragma once

#include <cstdint>

namespace lf {

class Act;
class BaseObj;

// Unknown codes give a raw action after the warning "NewAct:Unknown ActionID".
Act* NewAct(uint16_t code, BaseObj* parent);

}  // namespace lf
