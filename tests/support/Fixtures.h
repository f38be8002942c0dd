// Tag fixtures for movie tests: characters, placements, buttons, sprites as bytes.
#pragma once

#include <string>

#include "support/SwfBuilder.h"

namespace lf::test {

// A MATRIX that only translates, in twips.
Bytes Translate(int32_t x, int32_t y);
// An empty DefineShape with ID id and the 1-pixel bounds.
Bytes Shape(uint16_t id);
Bytes PlaceObject(uint16_t id, uint16_t depth, const Bytes& matrix = Translate(0, 0), const Bytes& cxform = {});
Bytes PlaceObject2(uint8_t flags, uint16_t depth, const Bytes& rest);
Bytes RemoveObject2(uint16_t depth);
Bytes ExportAssets(uint16_t id, const std::string& name);
// A DefineSprite holding the tags of its frames (each frame's tags followed by ShowFrame).
Bytes Sprite(uint16_t id, uint16_t frameCount, const Bytes& frames);
// A DoAction with the script bytes.
Bytes DoAction(const Bytes& script);

}  // namespace lf::test
