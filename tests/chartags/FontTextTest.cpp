// Fonts, texts, bitmaps and sounds: raw bodies kept, references followed, records recomputed.
#include <gtest/gtest.h>

#include "chartags/BitmapTags.h"
#include "chartags/FontTags.h"
#include "chartags/TextRecs.h"
#include "chartags/TextTags.h"
#include "foundation/WordList.h"
#include "movie/Dict.h"
#include "support/Fixtures.h"
#include "support/Movies.h"
#include "support/TestSupport.h"
#include "swfstream/SwfRect.h"

namespace lf {
namespace {

using namespace test;

Bytes Body(const Bytes& movie) { return Bytes(movie.begin() + 21, movie.end()); }

bool Logged(const std::string& line) {
  const auto log = ErrorLog();
  return std::find(log.begin(), log.end(), line) != log.end();
}

// A DefineFont of two glyphs (one style change using fill 1 each, then the end record).
Bytes Font(uint16_t id) { return TagBytes(10, Cat({U16(id), U16(4), U16(7), {0x10, 0x0A, 0x00}, {0x10, 0x0A, 0x00}})); }
Bytes FontInfo(uint16_t font, const std::string& name) {
  return TagBytes(13, Cat({U16(font), {static_cast<uint8_t>(name.size())}, Bytes(name.begin(), name.end()), {0x00}, {0x41, 0x42}}));
}

// A DefineText: style record with font, colour, height; glyph records of the given counts.
Bytes Text(uint16_t code, uint16_t id, uint16_t font, std::vector<int> counts) {
  const Bytes colour = code == 33 ? Bytes{1, 2, 3, 4} : Bytes{1, 2, 3};
  Bytes records = Cat({{0x8C}, U16(font), colour, U16(240)});
  // Glyph index bits 2, advance bits 5 (advances up to 10).
  for (int n : counts) {
    GlyphRecord glyphs;
    for (int k = 0; k < n; ++k) glyphs.Entries.push_back({2 + k % 2, 10});  // 2 bits, 5 bits
    StreamPtr s;
    glyphs.ExportTo(*s, 2, 5);
    records = Cat({records, s->Bytes()});
  }
  return TagBytes(code, Cat({U16(id), Bytes{0x08, 0x00}, Translate(0, 0), {2, 5}, records, {0}}));
}

TEST(Font, FontsAndTheirInfosKeepTheirBodiesAndPlaces) {
  const Bytes movie = SwfBuilder()
                          .Raw(FontInfo(3, "Arial"))  // before its font: resolves when the font comes
                          .Raw(Font(3))
                          .Raw(FontInfo(3, "Times"))
                          .Raw(Text(11, 4, 3, {2}))
                          .Raw(PlaceObject(4, 1))
                          .ShowFrame()
                          .End()
                          .Build();
  Scoped<SwfMovie> f;
  ImportBytes(*f, movie);
  auto* font = static_cast<DefineFontTag*>(f->Dict->ChrTag(1));
  EXPECT_EQ(font->GlyphCount(), 2);
  auto* info = static_cast<DefineFontInfoTag*>(f->Dict->FindRelatedTag(13, font->GetChrKey()));
  ASSERT_NE(info, nullptr);
  EXPECT_EQ(info->GetFontName(), "Arial");
  EXPECT_EQ(Body(ExportBytes(*f)), Body(movie));
  EXPECT_EQ(ErrorCount(), 0);

  // Renumbered: every reference follows without a warning.
  Scoped<WordList> ids;
  for (uint16_t id : {30, 40}) ids->AddItem(id);
  f->Dict->RenumberIDs(*ids);
  EXPECT_EQ(Body(ExportBytes(*f)), Cat({FontInfo(30, "Arial"), Font(30), FontInfo(30, "Times"), Text(11, 40, 30, {2}),
                                        PlaceObject(40, 1), {0x40, 0, 0, 0}}));
  EXPECT_EQ(ErrorCount(), 0);
  // The font gone: the text and the infos fall back to the ID they read and warn.
  f->Dict->RemoveTag(font);
  const Bytes written = Body(ExportBytes(*f));
  EXPECT_TRUE(Logged("TextRec1X.ExportTo:recovering fontID. [Warning]"));
  EXPECT_EQ(written, Cat({FontInfo(3, "Arial"), FontInfo(3, "Times"), Text(11, 40, 3, {2}), PlaceObject(40, 1),
                          {0x40, 0, 0, 0}}));
}

TEST(Font, DamagedFontsLoseOnlyTheirGlyphs) {
  // A DefineFont with no glyphs; one whose offset table lies; a DefineFont2 with garbage glyphs.
  const Bytes none = TagBytes(10, Cat({U16(1), U16(0)}));
  const Bytes liar = TagBytes(10, Cat({U16(2), U16(400), {1, 2, 3}}));
  const Bytes font2 = TagBytes(48, Cat({U16(3), U16(0x0000), {2, 'A', 'b'}, U16(2), U16(6), U16(9), U16(12),
                                        {0xFF, 0xFF, 0xFF}, {0x41, 0x42}}));
  const Bytes movie = SwfBuilder()
                          .Raw(none)
                          .Raw(liar)
                          .Raw(font2)
                          .Raw(ExportAssets(1, "a"))
                          .Raw(ExportAssets(2, "b"))
                          .Raw(ExportAssets(3, "c"))
                          .ShowFrame()
                          .End()
                          .Build();
  Prompts().script = {Answer::YesToAll};
  Scoped<SwfMovie> f;
  ImportBytes(*f, movie);
  EXPECT_EQ(static_cast<FontTag*>(f->Dict->ChrTag(1))->GlyphCount(), 0);
  EXPECT_EQ(static_cast<FontTag*>(f->Dict->ChrTag(2))->GlyphCount(), 0);
  auto* two = static_cast<DefineFont2Tag*>(f->Dict->ChrTag(3));
  EXPECT_EQ(two->FontName, "Ab");
  const Bytes written = Body(ExportBytes(*f));
  EXPECT_EQ(written, Body(movie));
  SwfRect r;
  two->GetBounds(r);
  EXPECT_EQ((std::array{r.Xmin, r.Xmax, r.Ymin, r.Ymax}), (std::array{-1600, 1600, -1600, 1600}));
}

TEST(Text, RecordsCountsAndColours) {
  // A style record then 200 glyphs (the count byte read whole); then two glyph records in a row;
  // DefineText2 with RGBA.
  for (uint16_t code : {11, 33}) {
    SCOPED_TRACE(code);
    const Bytes text = Text(code, 4, 3, {200, 3, 5});
    const Bytes movie = SwfBuilder().Raw(Font(3)).Raw(text).Raw(PlaceObject(4, 1)).ShowFrame().End().Build();
    Scoped<SwfMovie> f;
    ImportBytes(*f, movie);
    auto* tag = static_cast<DefineTextTag*>(f->Dict->ChrTag(2));
    ASSERT_EQ(tag->TextRecords.Records.size(), 4u);
    EXPECT_EQ(std::get<GlyphRecord>(tag->TextRecords.Records[1]).Entries.size(), 200u);
    EXPECT_EQ(std::get<GlyphRecord>(tag->TextRecords.Records[2]).Entries.size(), 3u);
    EXPECT_EQ(ExportBytes(*f), movie);
  }
}

TEST(Text, RecordsThatCannotBeReadStopTheListWithOneQuestion) {
  // Glyph indices of 40 bits cannot be read: every glyph record after the style record fails.
  Bytes records = Cat({{0x8C}, U16(3), {1, 2, 3}, U16(240)});
  for (int k = 0; k < 200; ++k) records = Cat({records, {0x01, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}});
  const Bytes text = TagBytes(11, Cat({U16(4), Bytes{0x08, 0x00}, Translate(0, 0), {40, 5}, records, {0}}));
  const Bytes movie = SwfBuilder().Raw(Font(3)).Raw(text).ShowFrame().End().Build();
  Prompts().script = {Answer::Yes};
  Scoped<SwfMovie> f;
  ImportBytes(*f, movie);
  EXPECT_EQ(Prompts().questions, std::vector<std::string>{"TextRecXList.ImportFrom:error importing text record, continue?"});
  EXPECT_EQ(static_cast<DefineTextTag*>(f->Dict->ChrTag(2))->TextRecords.Records.size(), 1u);
  EXPECT_EQ(Body(ExportBytes(*f)), Body(movie));  // unchanged, the damaged text keeps its bytes
}

TEST(Text, EditTexts) {
  // With a font, colour, layout and text; without a font; HasText clear with a string in memory.
  const Bytes withFont = TagBytes(37, Cat({U16(5), Bytes{0x08, 0x00}, U16(0x2085), U16(3), U16(240),
                                           {1, 2, 3, 4}, {0}, U16(1), U16(2), U16(3), U16(4), Str("v"), Str("hello")}));
  const Bytes noFont = TagBytes(37, Cat({U16(6), Bytes{0x08, 0x00}, U16(0x0002), U16(9), Str("w")}));
  const Bytes movie = SwfBuilder()
                          .Raw(Font(3))
                          .Raw(withFont)
                          .Raw(PlaceObject(5, 1))
                          .Raw(noFont)
                          .Raw(PlaceObject(6, 2))
                          .ShowFrame()
                          .End()
                          .Build();
  Scoped<SwfMovie> f;
  ImportBytes(*f, movie);
  EXPECT_EQ(static_cast<DefineEditTextTag*>(f->Dict->ChrTag(2))->InitialText, "hello");
  EXPECT_EQ(ExportBytes(*f), movie);
  static_cast<DefineEditTextTag*>(f->Dict->ChrTag(3))->InitialText = "ignored";
  EXPECT_EQ(ExportBytes(*f), movie);
}

TEST(Bitmap, BoundsAndJpegTables) {
  const Bytes tables = TagBytes(8, {0xFF, 0xD8, 0xFF, 0xD9});
  const Bytes bits = TagBytes(6, Cat({U16(1), {0xFF, 0xD8}}));
  const Bytes bits2 = TagBytes(6, Cat({U16(2), {0xFF, 0xD9}}));
  const Bytes lossless = TagBytes(20, Cat({U16(3), {3}, U16(32), U16(16), {9}}));
  const Bytes jpeg2 = TagBytes(21, Cat({U16(4), {1, 2}}));
  const Bytes sound = TagBytes(14, Cat({U16(5), {1, 2, 3}}));
  const Bytes start = TagBytes(15, Cat({U16(5), {0x00}}));
  const Bytes movie = SwfBuilder()
                          .Raw(tables)
                          .Raw(bits)
                          .Raw(bits2)
                          .Raw(lossless)
                          .Raw(jpeg2)
                          .Raw(sound)
                          .Raw(ExportAssets(1, "a"))
                          .Raw(ExportAssets(2, "b"))
                          .Raw(ExportAssets(3, "c"))
                          .Raw(ExportAssets(4, "d"))
                          .Raw(start)
                          .ShowFrame()
                          .End()
                          .Build();
  Scoped<SwfMovie> f;
  ImportBytes(*f, movie);
  SwfRect r;
  f->Dict->ChrTag(3)->GetBounds(r);
  EXPECT_EQ((std::array{r.Xmin, r.Xmax, r.Ymin, r.Ymax}), (std::array{0, 640, 0, 320}));
  f->Dict->ChrTag(4)->GetBounds(r);
  EXPECT_EQ((std::array{r.Xmin, r.Xmax, r.Ymin, r.Ymax}), (std::array{0, 11000, 0, 8000}));
  // Everything where it was read.
  EXPECT_EQ(Body(ExportBytes(*f)), Body(movie));
  EXPECT_EQ(ErrorCount(), 0);
  // Without JPEGTables a DefineBits warns.
  f->Dict->RemoveTag(f->Dict->FindSpecialTag(8));
  ExportBytes(*f);
  EXPECT_TRUE(Logged("Dict.ExportSpecialTagTo:tag not found in dict. [Warning]"));
}

}  // namespace
}  // namespace lf
