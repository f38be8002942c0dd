// Names of kinds, conditions, states and events.
#include "editing/TagNames.h"

#include <array>

#include "movie/TagIDs.h"

namespace lf {

namespace {

// The table is included with TAG reduced to its last column. The array is indexed by tag code, so
// the rows must run from code 0 without gaps or reordering.
constexpr uint16_t kKinds[] = {
#define TAG(code, ident, name, kind, chrKind) chrKind,
#include "movie/TagTable.def"
#undef TAG
};

// The order follows ChrKinds, whose values index this array; a new kind needs an entry in both.
constexpr std::array<const char*, 13> kKindNames = {
    "Other", "Graphic", "Button", "MovieClip", "Text", "Action", "Sound",
    "Font", "Bitmap", "Tween", "Quicktime", "Imported", "Editable Text"};

std::string KeyName(unsigned key) {
  switch (key) {
    case 1: return "<Left>";
    case 2: return "<Right>";
    case 3: return "<Home>";
    case 4: return "<End>";
    case 5: return "<Insert>";
    case 6: return "<Delete>";
    case 7: return "<Clear>";
    case 8: return "<Backspace>";
    case 13: return "<Enter>";
    case 14: return "<Up>";
    case 15: return "<Down>";
    case 16: return "<PgUp>";
    case 17: return "<PgDn>";
    case 18: return "<Tab>";
    case 32: return "<Space>";
    default: break;
  }
  // Control codes without a name show their number, so 9 gives "<?#9>"; printable ones stand for
  // themselves.
  if (key < 32) return "<?#" + std::to_string(key) + ">";
  return std::string(1, static_cast<char>(key));
}

}  // namespace

// The range test keeps a code beyond the table from reading past the array.
uint16_t TagKind(uint16_t tagID) { return tagID <= MaxTableTagID ? kKinds[tagID] : uint16_t{ChrKind_Other}; }

int TagKindImage(uint16_t tagID) { return 6 + TagKind(tagID); }

std::string TagKindName(uint16_t tagID) {
  if (tagID > MaxTableTagID) return "Unknown" + std::to_string(tagID);
  return kKindNames[TagKind(tagID)];
}

std::string ButtonCondText(uint16_t condition) {
  std::string text;
  auto add = [&text](const char* event) {
    if (!text.empty()) text += ", ";
    text += event;
  };
  if (condition & 0x0001) add("rollOver");
  if (condition & 0x0002) add("rollOut");
  if (condition & 0x0004) add("press");
  if (condition & 0x0008) add("release");
  // Two bits share one name here and on the next line, and testing them together keeps the name
  // from appearing twice.
  if (condition & (0x0010 | 0x0100)) add("dragOut");
  if (condition & (0x0020 | 0x0080)) add("dragOver");
  if (condition & 0x0040) add("releaseOutside");
  // The key code is the top seven bits, 0 meaning no key. 0x1A04 gives 13 here and the press bit
  // above, so the text is: press, keyPress "<Enter>".
  if (const unsigned key = condition >> 9) add(("keyPress \"" + KeyName(key) + "\"").c_str());
  return text;
}

std::string ButtonStateText(uint8_t states) {
  std::string text;
  // Each name brings its own trailing space, so 0x09 gives "Hit Up " and 0 gives an empty text.
  if (states & 0x08) text += "Hit ";
  if (states & 0x04) text += "Down ";
  if (states & 0x02) text += "Over ";
  if (states & 0x01) text += "Up ";
  return text;
}

std::string ClipEventText(uint32_t flags) {
  // Bits 9 and up are the events of version 6 and later.
  static constexpr const char* kEvents[] = {
      "load",       "enterFrame", "unload",         "mouseMove", "mouseDown", "mouseUp", "keyDown",
      "keyUp",      "data",       "initialize",     "press",     "release",   "releaseOutside",
      "rollOver",   "rollOut",    "dragOver",       "dragOut",   "keyPress",  "construct"};
  std::string text;
  // An event's place in the array is its bit number, so the order must not change. 0x202 sets bits
  // 1 and 9 and gives "enterFrameinitialize"; bits from 19 up are ignored.
  for (unsigned bit = 0; bit < std::size(kEvents); ++bit)
    if (flags & (1u << bit)) text += kEvents[bit];
  return text;
}

}  // namespace lf
