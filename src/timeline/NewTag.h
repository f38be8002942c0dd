// The only tag factory: the object that handles a tag code.
#pragma once

#include <cstdint>

namespace lf {

class BaseObj;
class Tag;

// Unknown codes give a raw tag and the warning "NewTag:Unknown TagID " and the code.
Tag* NewTag(uint16_t code, BaseObj* parent);

}  // namespace lf
