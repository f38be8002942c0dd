// The expression printer: writes a decoded tree as script text in the syntax of the Flash 5
// authoring tool (Flash 4 forms on request), coloured by token.
#pragma once

#include "platform/TextCodec.h"

namespace lf {

class Exp;
class ScriptWriter;

// Prints node into writer and flushes its line. The movie's strings are decoded from its encoding.
void PrintExpression(const Exp* node, ScriptWriter* writer, bool flash4,
                     const StringEncoding& strings = StringEncoding(kDefaultCodePage));

}  // namespace lf
