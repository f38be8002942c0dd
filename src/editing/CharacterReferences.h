// Whether a written movie holds every character its tags refer to, read from its bytes alone.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace lf {

// How a tag refers to a character.
enum class CharacterUse : uint8_t {
  Placed,        // a PlaceObject, PlaceObject2 or PlaceObject3 of a timeline
  ShownByButton, // a button record
  TextFont,      // a text record's font, an edit text's font
  FillBitmap,    // a bitmap fill of a shape or morph shape (its fill or line styles)
  ButtonSound,   // a sound of a DefineButtonSound
  Started,       // a StartSound
  Named,         // a tag about the character: export name, font info, init script, …
};

// A reference the movie does not satisfy. The referrer is a definition (its code and ID), the
// main timeline (code 0) for its placements and sounds, or for Named the tag about the character
// (its code only).
struct MissingCharacter {
  uint16_t id = 0;
  CharacterUse use = CharacterUse::Placed;
  uint16_t byCode = 0;
  uint16_t byID = 0;
  // The character is in the movie, but only after the frame tag that needs it (directly or
  // through what it places) has come.
  bool late = false;
  bool operator==(const MissingCharacter&) const = default;
};

// A tag whose body could not be read: what it refers to is not known.
struct UnreadableTag {
  uint16_t code = 0;
  uint32_t offset = 0;  // of its header, in the uncompressed file
  bool operator==(const UnreadableTag&) const = default;
};

struct CharacterCheck {
  // Why the bytes are not a movie that can be walked ("" when they are).
  std::string notAMovie;
  // In the order of the referring tags, each character once.
  std::vector<MissingCharacter> missing;
  std::vector<UnreadableTag> unreadable;
};

// Reads the movie's tags, the sprites' frames among them, with a reader of its own: it shares
// nothing with the writer's idea of what a character needs, so that it checks it. A character
// counts as in the movie where it is defined or imported. Every reference must name a character
// of the movie; what the main timeline places or starts must be in it, with everything that
// reaches, before the tag that places or starts it; and a character that a tag of the main
// timeline is about, before that tag.
CharacterCheck CheckCharacterReferences(std::span<const uint8_t> file);

// "character 5, placed by sprite 12, is not in the movie",
// "character 3, the font of text 4, comes after its first use".
std::string MissingCharacterText(const MissingCharacter& missing);

}  // namespace lf
