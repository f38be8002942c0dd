// The only tag factory: the object that handles a tag code.
#pragma once

#include <cstdint>

#include "foundation/BaseObj.h"
#include "movie/Tag.h"

namespace lf {


// Unknown codes give a raw tag and the warning "NewTag:Unknown TagID " and the code.
Owned<Tag> NewTag(uint16_t code, BaseObj* parent);

}  // namespace lf
