// Whether a written movie holds every character its tags refer to.
//
// The reading here is its own on purpose: it must not ask the model's tags what they need, since
// that is what it checks.
#include "editing/CharacterReferences.h"

#include <algorithm>
#include <unordered_map>
#include <unordered_set>

#include "movie/Compression.h"
#include "movie/TagIDs.h"

namespace lf {

namespace {

// A body ended before what it declares.
struct PastTheEnd {};
// A field holds a value the format does not have (a fill type).
struct NoSuchValue {};

// Bytes and bits of one tag body; never reads past it.
class Cursor {
 public:
  Cursor(std::span<const uint8_t> bytes, size_t pos) : bytes_(bytes), pos_(pos) {}

  size_t Pos() const { return pos_; }
  void Align() {
    if (bit_) {
      bit_ = 0;
      ++pos_;
    }
  }
  uint32_t Bits(int n) {
    uint32_t v = 0;
    for (int i = 0; i < n; ++i) {
      if (pos_ >= bytes_.size()) throw PastTheEnd{};
      v = (v << 1) | ((bytes_[pos_] >> (7 - bit_)) & 1u);
      if (++bit_ == 8) {
        bit_ = 0;
        ++pos_;
      }
    }
    return v;
  }
  void SkipBits(uint64_t n) {
    const uint64_t total = static_cast<uint64_t>(bit_) + n;
    if (pos_ + total / 8 > bytes_.size() || (pos_ + total / 8 == bytes_.size() && total % 8)) throw PastTheEnd{};
    pos_ += static_cast<size_t>(total / 8);
    bit_ = static_cast<int>(total % 8);
  }
  uint8_t U8() {
    Align();
    if (pos_ >= bytes_.size()) throw PastTheEnd{};
    return bytes_[pos_++];
  }
  uint16_t U16() {
    const uint8_t low = U8();
    return static_cast<uint16_t>(low | (U8() << 8));
  }
  uint32_t U32() {
    const uint32_t low = U16();
    return low | (uint32_t{U16()} << 16);
  }
  void Skip(size_t n) {
    Align();
    if (n > bytes_.size() - pos_) throw PastTheEnd{};
    pos_ += n;
  }
  void String() {
    Align();
    while (U8() != 0) {
    }
  }
  void Rect() {
    Align();
    SkipBits(4u * Bits(5));
    Align();
  }
  void Matrix() {
    Align();
    if (Bits(1)) SkipBits(2u * Bits(5));
    if (Bits(1)) SkipBits(2u * Bits(5));
    SkipBits(2u * Bits(5));
    Align();
  }
  void ColourTransform(bool alpha) {
    Align();
    const bool add = Bits(1), multiply = Bits(1);
    const uint32_t n = Bits(4) * (alpha ? 4u : 3u);
    if (multiply) SkipBits(n);
    if (add) SkipBits(n);
    Align();
  }

 private:
  std::span<const uint8_t> bytes_;
  size_t pos_;
  int bit_ = 0;
};

constexpr uint16_t kNone = 0xFFFF;  // a bitmap fill without a bitmap

bool Defines(uint16_t code) {
  switch (code) {
    case TagID_DefineShape: case TagID_DefineShape2: case TagID_DefineShape3: case TagID_DefineShape4:
    case TagID_DefineBits: case TagID_DefineBitsJpeg2: case TagID_DefineBitsJpeg3: case TagID_DefineBitsJpeg4:
    case TagID_DefineBitsLossless: case TagID_DefineBitsLossless2: case TagID_DefineButton:
    case TagID_DefineButton2: case TagID_DefineFont: case TagID_DefineFont2: case TagID_DefineFont3:
    case TagID_DefineFont4: case TagID_DefineText: case TagID_DefineText2: case TagID_DefineEditText:
    case TagID_DefineSound: case TagID_DefineSprite: case TagID_DefineMorph: case TagID_DefineMorphShape2:
    case TagID_DefineVideoStream: case TagID_DefineMovie: case TagID_DefineBinaryData:
      return true;
    default:
      return false;
  }
}

struct Reference {
  MissingCharacter what;  // late unset
  size_t at = 0;          // the referring tag's offset
};

// What the walk has found so far.
struct Walk {
  std::span<const uint8_t> file;
  std::vector<Reference> references;
  struct Definition {
    size_t at = 0;
    std::vector<size_t> needs;  // into references: what it shows or uses when it plays
  };
  std::unordered_map<uint16_t, Definition> defined;
  std::vector<size_t> mainUses;  // into references: placements and sounds of the main timeline
  std::vector<size_t> mainNames;  // into references: tags about a character in the main timeline
  std::vector<UnreadableTag> unreadable;

  Definition* Define(uint16_t id, size_t at) {
    auto [it, added] = defined.try_emplace(id);
    if (!added) return nullptr;  // the first definition of an ID is the one players keep
    it->second.at = at;
    return &it->second;
  }
  // A reference of `owner` (null: no definition needs it to play).
  void Refer(Definition* owner, uint16_t id, CharacterUse use, uint16_t byCode, uint16_t byID, size_t at) {
    references.push_back({{id, use, byCode, byID, false}, at});
    if (owner) owner->needs.push_back(references.size() - 1);
  }
};

// The referring tag, for the references read from one body.
struct Referrer {
  Walk& walk;
  Walk::Definition* definition;  // what needs the references to play; null for nothing
  uint16_t code;
  uint16_t id;
  size_t at;
  void Refer(uint16_t ref, CharacterUse use) { walk.Refer(definition, ref, use, code, id, at); }
};

void FillStyle(Cursor& c, int shape, Referrer& by) {
  const uint8_t type = c.U8();
  if (type == 0x00) {
    c.Skip(shape >= 3 ? 4 : 3);
  } else if (type == 0x10 || type == 0x12 || type == 0x13) {
    c.Matrix();
    c.Skip((c.U8() & 0x0F) * size_t{shape >= 3 ? 5u : 4u});
    if (type == 0x13) c.Skip(2);
  } else if (type >= 0x40 && type <= 0x43) {
    if (const uint16_t bitmap = c.U16(); bitmap != kNone) by.Refer(bitmap, CharacterUse::FillBitmap);
    c.Matrix();
  } else {
    throw NoSuchValue{};
  }
}

uint16_t StyleCount(Cursor& c) {
  const uint8_t n = c.U8();
  return n == 0xFF ? c.U16() : n;
}

// The line style's flags of DefineShape4 and DefineMorphShape2: whether it has a fill.
bool LineStyle2HasFill(Cursor& c) {
  c.Align();
  c.Bits(2);
  const uint32_t join = c.Bits(2);
  const bool fill = c.Bits(1);
  c.Bits(11);
  if (join == 2) c.U16();
  return fill;
}

// Fill and line styles; returns the bit counts of the records that follow.
std::pair<int, int> Styles(Cursor& c, int shape, Referrer& by) {
  for (uint16_t n = StyleCount(c); n > 0; --n) FillStyle(c, shape, by);
  for (uint16_t n = StyleCount(c); n > 0; --n) {
    c.U16();
    if (shape == 4) {
      if (LineStyle2HasFill(c)) FillStyle(c, shape, by);
      else c.Skip(4);
    } else {
      c.Skip(shape >= 3 ? 4 : 3);
    }
  }
  c.Align();
  const int fillBits = static_cast<int>(c.Bits(4));
  return {fillBits, static_cast<int>(c.Bits(4))};
}

void Shape(Cursor& c, uint16_t code, Referrer& by) {
  const int shape = code == TagID_DefineShape ? 1 : code == TagID_DefineShape2 ? 2 : code == TagID_DefineShape3 ? 3 : 4;
  c.Rect();
  if (shape == 4) {
    c.Rect();
    c.U8();
  }
  auto [fillBits, lineBits] = Styles(c, shape, by);
  for (;;) {
    if (c.Bits(1)) {  // an edge
      if (c.Bits(1)) {
        const uint32_t n = c.Bits(4) + 2;
        if (c.Bits(1)) c.SkipBits(2u * n);
        else c.SkipBits(1u + n);
      } else {
        c.SkipBits(4u * (c.Bits(4) + 2));
      }
      continue;
    }
    const uint32_t flags = c.Bits(5);
    if (flags == 0) return;
    if (flags & 0x01) c.SkipBits(2u * c.Bits(5));
    if (flags & 0x02) c.SkipBits(static_cast<uint32_t>(fillBits));
    if (flags & 0x04) c.SkipBits(static_cast<uint32_t>(fillBits));
    if (flags & 0x08) c.SkipBits(static_cast<uint32_t>(lineBits));
    if (flags & 0x10) std::tie(fillBits, lineBits) = Styles(c, shape, by);
  }
}

void MorphFillStyle(Cursor& c, Referrer& by) {
  const uint8_t type = c.U8();
  if (type == 0x00) {
    c.Skip(8);
  } else if (type == 0x10 || type == 0x12 || type == 0x13) {
    c.Matrix();
    c.Matrix();
    c.Skip(c.U8() * size_t{10});
  } else if (type >= 0x40 && type <= 0x43) {
    if (const uint16_t bitmap = c.U16(); bitmap != kNone) by.Refer(bitmap, CharacterUse::FillBitmap);
    c.Matrix();
    c.Matrix();
  } else {
    throw NoSuchValue{};
  }
}

// The styles only: the edges of a morph refer to no character.
void MorphShape(Cursor& c, uint16_t code, Referrer& by) {
  const bool two = code == TagID_DefineMorphShape2;
  c.Rect();
  c.Rect();
  if (two) {
    c.Rect();
    c.Rect();
    c.U8();
  }
  c.U32();
  for (uint16_t n = StyleCount(c); n > 0; --n) MorphFillStyle(c, by);
  for (uint16_t n = StyleCount(c); n > 0; --n) {
    c.U16();
    c.U16();
    if (two && LineStyle2HasFill(c)) MorphFillStyle(c, by);
    else c.Skip(8);
  }
}

void Text(Cursor& c, uint16_t code, Referrer& by) {
  c.Rect();
  c.Matrix();
  const uint8_t glyphBits = c.U8(), advanceBits = c.U8();
  for (;;) {
    const uint8_t flags = c.U8();
    if (flags == 0) return;
    if (flags & 0x08) by.Refer(c.U16(), CharacterUse::TextFont);
    if (flags & 0x04) c.Skip(code == TagID_DefineText2 ? 4 : 3);
    if (flags & 0x01) c.U16();
    if (flags & 0x02) c.U16();
    if (flags & 0x08) c.U16();
    c.SkipBits(uint64_t{c.U8()} * (glyphBits + advanceBits));
    c.Align();
  }
}

void FilterList(Cursor& c) {
  for (uint8_t n = c.U8(); n > 0; --n) {
    switch (c.U8()) {
      case 0: c.Skip(23); break;  // drop shadow
      case 1: c.Skip(9); break;   // blur
      case 2: c.Skip(15); break;  // glow
      case 3: c.Skip(27); break;  // bevel
      case 4:                     // gradient glow, gradient bevel
      case 7: c.Skip(c.U8() * size_t{5} + 19); break;
      case 5: {                   // convolution
        const size_t x = c.U8(), y = c.U8();
        c.Skip(8 + 4 * x * y + 5);
        break;
      }
      case 6: c.Skip(80); break;  // colour matrix
      default: throw NoSuchValue{};
    }
  }
}

void Button(Cursor& c, uint16_t code, Referrer& by) {
  const bool two = code == TagID_DefineButton2;
  if (two) {
    c.U8();
    c.U16();
  }
  for (;;) {
    const uint8_t flags = c.U8();
    if (flags == 0) return;
    by.Refer(c.U16(), CharacterUse::ShownByButton);
    c.U16();
    c.Matrix();
    if (!two) continue;
    c.ColourTransform(true);
    if (flags & 0x10) FilterList(c);
    if (flags & 0x20) c.U8();
  }
}

void SoundInfo(Cursor& c) {
  const uint8_t flags = c.U8();
  if (flags & 0x01) c.U32();
  if (flags & 0x02) c.U32();
  if (flags & 0x04) c.U16();
  if (flags & 0x08) c.Skip(c.U8() * size_t{8});
}

// The timeline that owns the frame tags being read: the main one (code 0) or a sprite's.
struct Timeline {
  uint16_t code = 0;
  uint16_t id = 0;
  Walk::Definition* definition = nullptr;
};

void Tags(Walk& walk, size_t start, size_t end, const Timeline& timeline, int depth);

// One tag's body: what it defines and what it refers to.
void Body(Walk& walk, uint16_t code, size_t at, size_t body, size_t end, const Timeline& timeline, int depth) {
  Cursor c(walk.file.first(end), body);
  auto placedBy = [&](uint16_t id, CharacterUse use) {
    walk.Refer(timeline.definition, id, use, timeline.code, timeline.id, at);
    if (!timeline.definition && timeline.code == 0) walk.mainUses.push_back(walk.references.size() - 1);
  };
  // A tag about a character: the character must be in the movie, wherever it is.
  // One in the main timeline comes after it: an init script, say, runs when its frame comes.
  auto about = [&](uint16_t id) {
    walk.Refer(nullptr, id, CharacterUse::Named, code, 0, at);
    if (!timeline.definition && timeline.code == 0) walk.mainNames.push_back(walk.references.size() - 1);
  };
  if (code == TagID_DefineSprite) {
    const uint16_t id = c.U16();
    c.U16();
    Walk::Definition* sprite = walk.Define(id, at);
    // A sprite inside a sprite is no valid movie; a deep nest of them is only walked so far.
    if (depth < 64) Tags(walk, c.Pos(), end, {TagID_DefineSprite, id, sprite}, depth + 1);
    return;
  }
  if (Defines(code)) {
    const uint16_t id = c.U16();
    Referrer by{walk, walk.Define(id, at), code, id, at};
    switch (code) {
      case TagID_DefineShape: case TagID_DefineShape2: case TagID_DefineShape3: case TagID_DefineShape4:
        return Shape(c, code, by);
      case TagID_DefineMorph: case TagID_DefineMorphShape2: return MorphShape(c, code, by);
      case TagID_DefineText: case TagID_DefineText2: return Text(c, code, by);
      case TagID_DefineEditText: {
        c.Rect();
        const uint8_t flags = c.U8();
        c.U8();
        if (flags & 0x01) by.Refer(c.U16(), CharacterUse::TextFont);
        return;
      }
      case TagID_DefineButton: case TagID_DefineButton2: return Button(c, code, by);
      default: return;
    }
  }
  switch (code) {
    case TagID_PlaceObject: return placedBy(c.U16(), CharacterUse::Placed);
    case TagID_PlaceObject2:
    case TagID_PlaceObject3: {
      const uint8_t flags = c.U8();
      const uint8_t flags3 = code == TagID_PlaceObject3 ? c.U8() : 0;
      c.U16();
      if ((flags3 & 0x08) || ((flags3 & 0x10) && (flags & 0x02))) c.String();  // a class name
      if (flags & 0x02) placedBy(c.U16(), CharacterUse::Placed);
      return;
    }
    case TagID_StartSound: return placedBy(c.U16(), CharacterUse::Started);
    case TagID_DefineButtonSound: {
      const uint16_t button = c.U16();
      about(button);
      auto found = walk.defined.find(button);
      // The sounds play with the button: they are what it needs, when it came before.
      Referrer by{walk, found == walk.defined.end() ? nullptr : &found->second, code, button, at};
      for (int state = 0; state < 4; ++state) {
        if (const uint16_t sound = c.U16()) {
          by.Refer(sound, CharacterUse::ButtonSound);
          SoundInfo(c);
        }
      }
      return;
    }
    case TagID_ImportAssets:
    case TagID_ImportAssets2: {
      c.String();
      if (code == TagID_ImportAssets2) c.U16();
      for (uint16_t n = c.U16(); n > 0; --n) {
        walk.Define(c.U16(), at);
        c.String();
      }
      return;
    }
    case TagID_ExportAssets:
      for (uint16_t n = c.U16(); n > 0; --n) {
        about(c.U16());
        c.String();
      }
      return;
    case TagID_DoInitAction: case TagID_DefineFontInfo: case TagID_DefineFontInfo2: case TagID_DefineFontAlignZones:
    case TagID_DefineFontName: case TagID_CSMTextSettings: case TagID_DefineScalingGrid: case TagID_DefineButtonCXForm:
    case TagID_VideoFrame:
      return about(c.U16());
    default: return;
  }
}

void Tags(Walk& walk, size_t start, size_t end, const Timeline& timeline, int depth) {
  size_t pos = start;
  while (end - pos >= 2) {
    const size_t at = pos;
    const uint16_t head = static_cast<uint16_t>(walk.file[pos] | (walk.file[pos + 1] << 8));
    const uint16_t code = head >> 6;
    size_t length = head & 0x3F;
    pos += 2;
    if (length == 0x3F) {
      if (end - pos < 4) return;
      length = walk.file[pos] | (walk.file[pos + 1] << 8) | (walk.file[pos + 2] << 16) | (size_t{walk.file[pos + 3]} << 24);
      pos += 4;
    }
    const size_t bodyEnd = length > end - pos ? end : pos + length;
    try {
      Body(walk, code, at, pos, bodyEnd, timeline, depth);
    } catch (const PastTheEnd&) {
      walk.unreadable.push_back({code, static_cast<uint32_t>(at)});
    } catch (const NoSuchValue&) {
      walk.unreadable.push_back({code, static_cast<uint32_t>(at)});
    }
    if (code == TagID_End) return;
    pos = bodyEnd;
  }
}

// What the main timeline places or starts must be defined before the tag, and so must everything
// that reaches: a player makes the character when it meets the tag. A tag about a character
// comes after the character too.
void CheckOrder(const Walk& walk, std::vector<Reference>& found) {
  std::unordered_set<uint16_t> seen;  // checked for an earlier use, which is as strict
  std::vector<size_t> pending;
  for (size_t use : walk.mainUses) {
    const size_t when = walk.references[use].at;
    pending.assign(1, use);
    while (!pending.empty()) {
      const Reference& ref = walk.references[pending.back()];
      pending.pop_back();
      const uint16_t id = ref.what.id;
      auto definition = walk.defined.find(id);
      if (definition == walk.defined.end() || !seen.insert(id).second) continue;
      if (definition->second.at > when) {
        Reference late = ref;
        late.what.late = true;
        found.push_back(late);
        continue;
      }
      for (auto it = definition->second.needs.rbegin(); it != definition->second.needs.rend(); ++it) pending.push_back(*it);
    }
  }
  for (size_t name : walk.mainNames) {
    const Reference& ref = walk.references[name];
    auto definition = walk.defined.find(ref.what.id);
    if (definition == walk.defined.end() || definition->second.at < ref.at) continue;
    Reference late = ref;
    late.what.late = true;
    found.push_back(late);
  }
}

}  // namespace

CharacterCheck CheckCharacterReferences(std::span<const uint8_t> file) {
  CharacterCheck check;
  if (file.size() < 8 || file[1] != 'W' || file[2] != 'S' || (file[0] != 'F' && file[0] != 'C' && file[0] != 'Z')) {
    check.notAMovie = "no movie signature";
    return check;
  }
  // Allow for a damaged length field: what the data holds decides the size.
  ByteBuffer inflated;
  std::span<const uint8_t> bytes = file;
  if (file[0] != 'F') {
    constexpr size_t kLimit = size_t{1} << 30;
    Inflated body = file[0] == 'C' ? InflateZlib(file.data() + 8, file.size() - 8, kLimit)
                                   : InflateLzma(file.data() + 8, file.size() - 8, kLimit);
    if (body.damaged) {
      check.notAMovie = "the compressed data is damaged";
      return check;
    }
    inflated.assign(file.begin(), file.begin() + 8);
    inflated.insert(inflated.end(), body.bytes.begin(), body.bytes.end());
    bytes = std::span<const uint8_t>(inflated.data(), inflated.size());
  }
  Walk walk;
  walk.file = bytes;
  size_t start = 0;
  try {
    Cursor header(bytes, 8);
    header.Rect();
    header.Skip(4);
    start = header.Pos();
  } catch (const PastTheEnd&) {
    check.notAMovie = "the header is cut short";
    return check;
  }
  Tags(walk, start, bytes.size(), {}, 0);

  std::vector<Reference> found;
  for (const Reference& ref : walk.references)
    if (!walk.defined.contains(ref.what.id)) found.push_back(ref);
  CheckOrder(walk, found);
  std::stable_sort(found.begin(), found.end(), [](const Reference& a, const Reference& b) { return a.at < b.at; });
  std::unordered_set<uint16_t> told;
  for (const Reference& ref : found)
    if (told.insert(ref.what.id).second) check.missing.push_back(ref.what);
  check.unreadable = std::move(walk.unreadable);
  return check;
}

namespace {

std::string ReferrerText(uint16_t code, uint16_t id) {
  const std::string n = std::to_string(id);
  switch (code) {
    case 0: return "the main timeline";
    case TagID_DefineSprite: return "sprite " + n;
    case TagID_DefineButton: case TagID_DefineButton2: case TagID_DefineButtonSound: return "button " + n;
    case TagID_DefineText: case TagID_DefineText2: return "text " + n;
    case TagID_DefineEditText: return "edit text " + n;
    case TagID_DefineMorph: case TagID_DefineMorphShape2: return "morph shape " + n;
    case TagID_DefineShape: case TagID_DefineShape2: case TagID_DefineShape3: case TagID_DefineShape4:
      return "shape " + n;
    default: return TagName(code) + " " + n;
  }
}

}  // namespace

std::string MissingCharacterText(const MissingCharacter& m) {
  const std::string by = ReferrerText(m.byCode, m.byID);
  std::string how;
  switch (m.use) {
    case CharacterUse::Placed: how = "placed by " + by; break;
    case CharacterUse::ShownByButton: how = "shown by " + by; break;
    case CharacterUse::TextFont: how = "the font of " + by; break;
    case CharacterUse::FillBitmap: how = "the bitmap of a fill of " + by; break;
    case CharacterUse::ButtonSound: how = "a sound of " + by; break;
    case CharacterUse::Started: how = "a sound started by " + by; break;
    case CharacterUse::Named: how = "named by " + TagName(m.byCode); break;
  }
  return "character " + std::to_string(m.id) + ", " + how + (m.late ? ", comes after its first use" : ", is not in the movie");
}

}  // namespace lf
