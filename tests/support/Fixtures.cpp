// Tag fixtures.
#include "support/Fixtures.h"

#include "chartags/ShapeTags.h"
#include "foundation/BaseObj.h"
#include "support/Streams.h"
#include "swfstream/SwfMatrix.h"
#include "swfstream/SwfRect.h"

namespace lf::test {

// Makes single tag records as byte vectors, for callers to join into a movie or a sprite body. The
// matrix and the empty shape come from the model's own export into a scratch stream; the other
// records are laid out by hand, field after field, and framed by TagBytes.
Bytes Translate(int32_t x, int32_t y) {
  SwfMatrix m;
  m.TranslateX = x;
  m.TranslateY = y;
  StreamPtr s;
  m.ExportTo(*s);
  return s->Bytes();
}

Bytes Shape(uint16_t id) {
  Scoped<DefineShapeTag> shape;
  shape->SetChrID(static_cast<int16_t>(id));
  shape->ShapeBounds.SetMinimal();
  StreamPtr s;
  shape->ExportTo(*s);
  return s->Bytes();
}

Bytes PlaceObject(uint16_t id, uint16_t depth, const Bytes& matrix, const Bytes& cxform) {
  return TagBytes(4, Cat({U16(id), U16(depth), matrix, cxform}));
}

Bytes PlaceObject2(uint8_t flags, uint16_t depth, const Bytes& rest) {
  return TagBytes(26, Cat({{flags}, U16(depth), rest}));
}

Bytes RemoveObject2(uint16_t depth) { return TagBytes(28, U16(depth)); }

Bytes ExportAssets(uint16_t id, const std::string& name) { return TagBytes(56, Cat({U16(1), U16(id), Str(name)})); }

Bytes Sprite(uint16_t id, uint16_t frameCount, const Bytes& frames) {
  // The two zero bytes are the sprite's own End tag, so frames must come without one.
  return TagBytes(39, Cat({U16(id), U16(frameCount), frames, {0, 0}}));
}

Bytes DoAction(const Bytes& script) { return TagBytes(12, script); }

}  // namespace lf::test
