// The reading of a written movie that finds the characters its tags refer to but it lacks.
#include "editing/CharacterReferences.h"

#include <gtest/gtest.h>

#include "movie/Compression.h"
#include "support/Fixtures.h"
#include "support/SwfBuilder.h"

namespace lf {
namespace {

using namespace test;

CharacterCheck Check(const Bytes& movie) { return CheckCharacterReferences(movie); }

// The texts of the missing characters, joined by " | ".
std::string Missing(const Bytes& movie) {
  const CharacterCheck check = Check(movie);
  // A movie that could not be read in full would also show nothing missing, so a helper that
  // returned just the text could pass by mistake.
  EXPECT_EQ(check.notAMovie, "");
  EXPECT_TRUE(check.unreadable.empty());
  std::string text;
  for (const MissingCharacter& m : check.missing) text += (text.empty() ? "" : " | ") + MissingCharacterText(m);
  return text;
}

// The flag 0x02 says that a character ID follows, so this places a new character rather than
// moving one.
Bytes Place(uint16_t id, uint16_t depth = 1) { return PlaceObject2(0x02, depth, U16(id)); }
// The two bytes are a ShowFrame tag: code 1 shifted left by 6, with length 0, is 0x40.
Bytes Frame(const Bytes& tags) { return Cat({tags, {0x40, 0}}); }
// A shape whose one fill shows the bitmap.
Bytes BitmapShape(uint16_t id, uint16_t bitmap) {
  // After the ID come empty bounds, one fill of type 0x41 (a clipped bitmap) with its bitmap and
  // an empty matrix, no line styles, 0x10 for one fill bit and no line bits, and the end record.
  return TagBytes(2, Cat({U16(id), {0x00}, {1, 0x41}, U16(bitmap), {0x00}, {0}, {0x10}, {0x00}}));
}
Bytes Lossless(uint16_t id) { return TagBytes(20, Cat({U16(id), {3}, U16(2), U16(3), {1, 2, 3}})); }
// A font of one glyph, and a text of one glyph in it.
Bytes Font(uint16_t id) { return TagBytes(10, Cat({U16(id), U16(2), {0x10, 0x00}})); }
Bytes Text(uint16_t id, uint16_t font) {
  // The byte 0x88 starts a text record that carries a font; the font's ID and a height of 240
  // twips, 12 points, follow it. Without that bit the text would refer to no font.
  return TagBytes(11, Cat({U16(id), {0x00}, {0x00}, {1, 1}, {0x88}, U16(font), U16(240), {1}, {0x00}, {0x00}}));
}
Bytes EditText(uint16_t id, uint16_t font) {
  // The 0x01 in the first flag byte says that a font ID and height follow; Str("v") is the
  // variable name.
  return TagBytes(37, Cat({U16(id), {0x00}, {0x01, 0x00}, U16(font), U16(240), Str("v")}));
}
// A DefineButton2 showing the character in its up state.
Bytes Button(uint16_t id, uint16_t shows) {
  // The zero after the flags means no actions follow the records, 0x01 is the up state, and the
  // last zero ends the list of records.
  return TagBytes(34, Cat({U16(id), {0}, U16(0), {0x01}, U16(shows), U16(1), {0x00}, {0x00}, {0x00}}));
}
// A morph shape whose one fill shows the bitmap.
Bytes BitmapMorph(uint16_t id, uint16_t bitmap) {
  const Bytes styles = Cat({{1, 0x41}, U16(bitmap), {0x00}, {0x00}, {0}, {0x10}, {0x00}});
  // The length written before the styles leads to the second set of edges. The styles and first
  // edges take 9 bytes here, so the value is 9; it is computed so that it stays right if they
  // change.
  return TagBytes(46, Cat({U16(id), {0x00}, {0x00}, U32(static_cast<uint32_t>(styles.size())), styles, {0x10, 0x00}}));
}
Bytes Movie(const Bytes& tags) { return SwfBuilder(5).Raw(tags).ShowFrame().End().Build(); }

TEST(CharacterReferences, EachKindOfReferenceIsFoundAndNamed) {
  // An empty text means that nothing is missing. What a sprite or text refers to is needed when it
  // is placed, so a definition after that is late even if it is in the movie: sprite 12 places 5,
  // is placed itself, and only then does shape 5 come. In the last row 5 is reported for sprite 12
  // although the main timeline places it too, because the sprite's tag stands first in the file.
  // Sprites that place each other must not send the search round for ever.
  const struct {
    const char* name;
    Bytes tags;
    std::string missing;
  } cases[] = {
      {"a whole movie", Cat({Lossless(1), BitmapShape(2, 1), Font(3), Text(4, 3), EditText(5, 3),
                            Sprite(6, 1, Frame(Cat({Place(2), Place(4, 2), Place(5, 3)}))), Place(6)}),
       ""},
      {"placed by the main timeline", Place(5), "character 5, placed by the main timeline, is not in the movie"},
      {"placed by a sprite", Cat({Sprite(12, 1, Frame(Place(5))), Place(12)}),
       "character 5, placed by sprite 12, is not in the movie"},
      {"in a sprite nobody places", Sprite(12, 1, Frame(Place(5))), "character 5, placed by sprite 12, is not in the movie"},
      {"a sprite's sprite", Cat({Sprite(11, 1, Frame(Place(5))), Sprite(12, 1, Frame(Place(11))), Place(12)}),
       "character 5, placed by sprite 11, is not in the movie"},
      {"a fill's bitmap", Cat({BitmapShape(2, 1), Place(2)}), "character 1, the bitmap of a fill of shape 2, is not in the movie"},
      {"a fill without a bitmap", Cat({BitmapShape(2, 0xFFFF), Place(2)}), ""},
      {"a morph fill's bitmap", Cat({BitmapMorph(2, 1), Place(2)}),
       "character 1, the bitmap of a fill of morph shape 2, is not in the movie"},
      {"a text's font", Cat({Text(4, 3), Place(4)}), "character 3, the font of text 4, is not in the movie"},
      {"an edit text's font", Cat({EditText(5, 3), Place(5)}), "character 3, the font of edit text 5, is not in the movie"},
      {"a button record", Cat({Button(8, 9), Place(8)}), "character 9, shown by button 8, is not in the movie"},
      {"a button's sound", Cat({Shape(2), Button(8, 2), TagBytes(17, Cat({U16(8), U16(0), U16(10), {0}, U16(0), U16(0)})), Place(8)}),
       "character 10, a sound of button 8, is not in the movie"},
      {"an export name", ExportAssets(5, "x"), "character 5, named by ExportAssets, is not in the movie"},
      {"an init script before its sprite", Cat({TagBytes(59, Cat({U16(5), {0}})), Sprite(5, 1, Frame(Bytes()))}),
       "character 5, named by DoInitAction, comes after its first use"},
      {"an import defines", Cat({TagBytes(57, Cat({Str("lib.swf"), U16(1), U16(5), Str("x")})), Place(5)}), ""},
      {"defined after its placement", Cat({Place(5), Shape(5)}),
       "character 5, placed by the main timeline, comes after its first use"},
      {"reached after the placement", Cat({Sprite(12, 1, Frame(Place(5))), Place(12), Shape(5)}),
       "character 5, placed by sprite 12, comes after its first use"},
      // Players make a text when it is placed: a font after the text but before that is in time.
      {"a font after its text, before the placement", Cat({Text(4, 3), Font(3), Place(4)}), ""},
      {"sprites that place each other", Cat({Sprite(11, 1, Frame(Place(12))), Sprite(12, 1, Frame(Place(11))), Place(12)}),
       ""},
      {"each character once, first use first", Cat({Sprite(12, 1, Frame(Cat({Place(7), Place(5, 2)}))), Place(5), Place(12)}),
       "character 7, placed by sprite 12, is not in the movie | character 5, placed by sprite 12, is not in the movie"},
  };
  for (const auto& c : cases) EXPECT_EQ(Missing(Movie(c.tags)), c.missing) << c.name;
}

TEST(CharacterReferences, ACompressedMovieIsReadToo) {
  const Bytes plain = Movie(Cat({Sprite(12, 1, Frame(Place(5))), Place(12)}));
  // The first 8 bytes, signature, version and length, are never compressed, and the length remains
  // that of the unpacked movie.
  Bytes packed(plain.begin(), plain.begin() + 8);
  packed[0] = 'C';
  // Compressed movies begin with version 6, so the 5 from the builder has to be raised along with
  // the signature.
  packed[3] = 6;
  Deflater deflater(Compression::Zlib, [&](const uint8_t* data, size_t size) { packed.insert(packed.end(), data, data + size); });
  ASSERT_TRUE(deflater.Add(plain.data() + 8, plain.size() - 8));
  // Finish writes out what the deflater still holds; packed is complete only after it.
  ASSERT_TRUE(deflater.Finish());
  const CharacterCheck check = Check(packed);
  ASSERT_EQ(check.missing.size(), 1u);
  // 39 is the tag code of a sprite and 12 its ID, so the user is told as sprite 12 and not as the
  // main timeline.
  EXPECT_EQ(check.missing[0], (MissingCharacter{5, CharacterUse::Placed, 39, 12, false}));
}

TEST(CharacterReferences, DamageIsToldNotGuessed) {
  // A shape cut short after its fill's bitmap: the tag is told, and what it named still counts.
  const Bytes cut = TagBytes(2, Cat({U16(2), {0x00}, {1, 0x41}, U16(1)}));
  // Shape 3 stands before the damaged tag so that its offset is not simply the end of the header.
  const CharacterCheck check = Check(Movie(Cat({Shape(3), cut, Place(2)})));
  ASSERT_EQ(check.missing.size(), 1u);
  EXPECT_EQ(MissingCharacterText(check.missing[0]), "character 1, the bitmap of a fill of shape 2, is not in the movie");
  // A builder without tags gives just the header, so header plus shape 3 is where the damaged tag
  // begins.
  const auto offset = static_cast<uint32_t>(SwfBuilder(5).Build().size() + Shape(3).size());
  EXPECT_EQ(check.unreadable, (std::vector<UnreadableTag>{{2, offset}}));
  EXPECT_EQ(Check(Bytes{'G', 'I', 'F', '8', '9', 'a', 0, 0}).notAMovie, "no movie signature");
  // The fixed 8 bytes are there, but the frame rectangle starts with FF: its top five bits
  // announce 31 bits for each of four values, 129 bits or 17 bytes in all, and only one byte is
  // present.
  EXPECT_EQ(Check(Bytes{'F', 'W', 'S', 5, 9, 0, 0, 0, 0xFF}).notAMovie, "the header is cut short");
}

}  // namespace
}  // namespace lf
