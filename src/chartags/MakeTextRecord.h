// The text record of a kind.
#pragma once

namespace lf {

class BaseObj;
class TextRecord;

TextRecord* MakeTextRecord(bool styleRecord, BaseObj* parent, bool hasAlpha);

}  // namespace lf
