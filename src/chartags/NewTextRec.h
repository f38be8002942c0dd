// The text record of a kind.
#pragma once

namespace lf {

class BaseObj;
class TextRec;

TextRec* NewTextRec(bool styleRecord, BaseObj* parent, bool hasAlpha);

}  // namespace lf
