// The expression printer: writes a decoded tree as script text in the syntax of the Flash 5
// authoring tool (Flash 4 forms on request), coloured by token.
#pragma once

#include <cstdint>

namespace lf {

class Exp;
class ScriptWriter;

// Prints node into writer and flushes its line. Movie strings are converted from the
// encoding of a movie of swfVersion.
void PrintExpression(const Exp* node, ScriptWriter* writer, bool flash4, uint8_t swfVersion = 5);

}  // namespace lf
