// The two ways script becomes text: a node printed with colours into a rich text (or a list),
// and a node as one plain line.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/TextCodec.h"

namespace lf {

class ActScript;
class Exp;
class RichText;

// The script's statements as lines of text, in the forms of the movie's version (those of Flash 4
// below version 5), its strings decoded from the movie's encoding.
std::vector<std::string> DecompileScript(ActScript& script, uint8_t swfVersion, const StringEncoding& strings);

// Appends the node's text; Flash 4 forms below version 5. Colours apply to a rich text only.
void DecompileTo(const Exp* node, RichText* rich, bool colouring, uint8_t swfVersion, const StringEncoding& strings);
void DecompileTo(const Exp* node, std::vector<std::string>* lines, uint8_t swfVersion, const StringEncoding& strings);
// The node's text in the Flash 4 forms, lines joined by CR LF.
std::string ActionLineText(const Exp* node, const StringEncoding& strings);

}  // namespace lf
