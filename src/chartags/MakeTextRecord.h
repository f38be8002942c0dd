// The text record of a kind.
#pragma once

#include "foundation/BaseObj.h"
#include "chartags/TextRecs.h"

namespace lf {


Owned<TextRecord> MakeTextRecord(bool styleRecord, BaseObj* parent, bool hasAlpha);

}  // namespace lf
