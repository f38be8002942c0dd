// Buttons: records, condition actions, their companion tags, dependencies, bounds and the
// PlaceObject2 form of a record.
#include <gtest/gtest.h>

#include "chartags/ButtonConditions.h"
#include "chartags/ButtonRecords.h"
#include "chartags/ButtonTags.h"
#include "foundation/WordList.h"
#include "movie/Dict.h"
#include "support/Fixtures.h"
#include "support/Movies.h"
#include "support/TestSupport.h"
#include "swfstream/SwfRect.h"

namespace lf {
namespace {

using namespace test;

// Drops the first 21 bytes, so that a comparison starts at the tags and ignores the header before
// them. The movie must be at least that long. Expected bodies end in 0x40, 0, 0, 0: the ShowFrame
// tag and then the End tag.
Bytes Body(const Bytes& movie) { return Bytes(movie.begin() + 21, movie.end()); }

// A DefineButton2 record: states, character, depth, identity matrix, empty colour transform.
Bytes Record2(uint8_t states, uint16_t id, uint16_t depth) {
  // The 0x04 is the bits 0, 0, 0001, 00: no add terms, no multiply terms, a field width of 1 and
  // padding.
  return Cat({{states}, U16(id), U16(depth), Translate(0, 0), {0x04}});
}

Bytes Button2(uint16_t id, uint8_t flags, const Bytes& records, const std::vector<Bytes>& conditions) {
  Bytes conds;
  for (size_t k = 0; k < conditions.size(); ++k) {
    const bool last = k + 1 == conditions.size();
    // Each size counts its own two bytes, and 0 marks the last condition. Conditions of 4, 4 and 3
    // bytes therefore get the sizes 6, 6 and 0.
    conds = Cat({conds, U16(last ? 0 : static_cast<uint16_t>(conditions[k].size() + 2)), conditions[k]});
  }
  const Bytes recs = Cat({records, {0}});
  // The offset is counted from its own field, hence the 2 added to the records and their closing 0
  // byte. Without conditions it is 0.
  const uint16_t offset = conditions.empty() ? 0 : static_cast<uint16_t>(recs.size() + 2);
  return TagBytes(34, Cat({U16(id), {flags}, U16(offset), recs, conds}));
}

Bytes SoundChar(uint16_t id) { return TagBytes(14, Cat({U16(id), {1, 2, 3}})); }

TEST(Button, BothKindsWriteBackWhatTheyRead) {
  // The state byte 0xF1 has its upper four bits set as well as the up state, so the round trip
  // also shows that those bits are kept.
  const Bytes button1 = TagBytes(7, Cat({U16(10), Cat({{0xF1}, U16(1), U16(1), Translate(20, 0)}), {0},
                                         {0x07, 0x00}}));
  // The three conditions differ in kind: a mouse transition, a key press with code 14 in the bits
  // from 9 up, and one whose action list is just the end byte.
  const Bytes conditions[] = {Cat({U16(0x0008), {0x06, 0x00}}), Cat({U16(14 << 9), {0x07, 0x00}}),
                              Cat({U16(0x0001), {0x00}})};
  const Bytes button2 = Button2(11, 0xFE, Cat({Record2(0x0F, 1, 1), Record2(0x01, 1, 2)}),
                                {conditions[0], conditions[1], conditions[2]});
  const Bytes empty2 = Button2(12, 0x00, Record2(0x01, 1, 1), {});
  const Bytes movie = SwfBuilder()
                          .Raw(Shape(1))
                          .Raw(button1)
                          .Raw(PlaceObject(10, 1))
                          .Raw(button2)
                          .Raw(PlaceObject(11, 2))
                          .Raw(empty2)
                          .Raw(PlaceObject(12, 3))
                          .ShowFrame()
                          .End()
                          .Build();
  EXPECT_EQ(RoundTrip(movie), movie);
  EXPECT_EQ(ErrorCount(), 0);
}

TEST(Button, AWrongActionOffsetIsReadAndWrittenRight) {
  const Bytes right = Button2(11, 0, Record2(1, 1, 1), {Cat({U16(8), {0x00}})});
  Bytes wrong = right;
  // Index 5 is the low byte of the offset, given a two-byte tag header, which holds while the body
  // is shorter than 63 bytes. The 0x55 (85) then points past the end of the tag, so the condition
  // can be found only without trusting it.
  wrong[2 + 3] = 0x55;  // the ActionOffset, after the tag header, ID and flags
  const Bytes movie = SwfBuilder().Raw(Shape(1)).Raw(wrong).Raw(PlaceObject(11, 1)).ShowFrame().End().Build();
  EXPECT_EQ(Body(RoundTrip(movie)), Cat({Shape(1), right, PlaceObject(11, 1), {0x40, 0, 0, 0}}));
}

TEST(Button, AButtonAndItsCompanionsKeepTheirPlacesAndFollowRenumbering) {
  const Bytes button = Button2(20, 0, Cat({Record2(1, 2, 1), Record2(2, 1, 2), Record2(4, 2, 3)}), {});
  const Bytes cxform = TagBytes(23, Cat({U16(20), {0x04}}));
  // Sounds 30 and 31 on two of the four transitions; the others have none.
  const Bytes sound = TagBytes(17, Cat({U16(20), U16(30), {0x00}, U16(0), U16(31), {0x04}, U16(7), U16(0)}));
  const Bytes movie = SwfBuilder()
                          .Raw(Shape(1))
                          .Raw(Shape(2))
                          .Raw(SoundChar(30))
                          .Raw(SoundChar(31))
                          .Raw(button)
                          .Raw(sound)
                          .Raw(cxform)
                          .Raw(PlaceObject(20, 1))
                          .ShowFrame()
                          .End()
                          .Build();
  // The colour transform tag is expected ahead of the sound tag although it was read after it;
  // both stay directly behind their button.
  const Bytes expected = Cat({Shape(1), Shape(2), SoundChar(30), SoundChar(31), button, cxform, sound,
                              PlaceObject(20, 1), {0x40, 0, 0, 0}});
  Scoped<SwfMovie> f;
  ImportBytes(*f, movie);
  EXPECT_EQ(Body(ExportBytes(*f)), expected);

  // Renumbering is followed by records and companions without a warning.
  Scoped<WordList> ids;
  // New IDs go by place in the dictionary: shapes 1 and 2, sounds 30 and 31, then button 20. The
  // two companion tags take no entry of their own and follow the button to 120.
  for (uint16_t id : {101, 102, 130, 131, 120}) ids->AddItem(id);
  f->Dict->RenumberIDs(*ids);
  // Clears the log so that the count below covers just the second export.
  ResetErrors();
  const Bytes renumbered = Body(ExportBytes(*f));
  EXPECT_EQ(ErrorCount(), 0);
  const Bytes button120 = Button2(120, 0, Cat({Record2(1, 102, 1), Record2(2, 101, 2), Record2(4, 102, 3)}), {});
  EXPECT_EQ(renumbered, Cat({Shape(101), Shape(102), SoundChar(130), SoundChar(131), button120,
                             TagBytes(23, Cat({U16(120), {0x04}})),
                             TagBytes(17, Cat({U16(120), U16(130), {0x00}, U16(0), U16(131), {0x04}, U16(7), U16(0)})),
                             PlaceObject(120, 1), {0x40, 0, 0, 0}}));
}

TEST(Button, ARecordOfAMissingCharacterKeepsItsIDWithAWarning) {
  // No character 9 exists in this movie, so the record can only fall back to the ID it read, and
  // the button is still written unchanged.
  const Bytes button = Button2(20, 0, Record2(1, 9, 1), {});
  const Bytes movie = SwfBuilder().Raw(button).Raw(PlaceObject(20, 1)).ShowFrame().End().Build();
  EXPECT_EQ(Body(RoundTrip(movie)), Cat({button, PlaceObject(20, 1), {0x40, 0, 0, 0}}));
  EXPECT_EQ(LastLogLine(), "ButRec.ExportTo:recovering ButtonID. [Warning]");
}

TEST(Button, BoundsAndThePlaceObject2FormOfARecord) {
  const Bytes movie = SwfBuilder()
                          .Raw(Shape(1))
                          .Raw(TagBytes(34, Cat({U16(5), {0}, U16(0), {0x01}, U16(1), U16(3), Translate(200, 0), {0x04},
                                                 {0x02}, U16(1), U16(4), Translate(0, 100), {0x04}, {0}})))
                          .Raw(TagBytes(34, Cat({U16(6), {0}, U16(0), {0}})))
                          .ShowFrame()
                          .End()
                          .Build();
  Scoped<SwfMovie> f;
  ImportBytes(*f, movie);
  SwfRect r;
  f->Dict->ChrTag(2)->GetBounds(r);
  // The bounds join the records of both states: a shape spanning 0 to 20 moved by 200 across gives
  // 200 to 220, and moved by 100 down gives 100 to 120.
  EXPECT_EQ((std::array{r.Xmin, r.Xmax, r.Ymin, r.Ymax}), (std::array{0, 220, 0, 120}));
  // ChrTag takes a place counted from 1, not an ID, so 3 is button 6. It has no records and
  // reports 0 to 20 both ways; reusing r shows that the old bounds are replaced, not extended.
  f->Dict->ChrTag(3)->GetBounds(r);
  EXPECT_EQ((std::array{r.Xmin, r.Xmax, r.Ymin, r.Ymax}), (std::array{0, 20, 0, 20}));

  auto* button = static_cast<DefineButton2Tag*>(f->Dict->ChrTag(2));
  StreamPtr s;
  // The record's export writes its character first, so Shape(1) is expected in front of the place
  // tag.
  f->Dict->ResetExported();
  button->Records()->Record(1)->ExportAsPo2Tag(*s);
  // Flags 14 are 2 + 4 + 8: character, matrix and colour transform present. The depth 3 is the
  // record's own, and its button states have no counterpart in the result.
  EXPECT_EQ(s->Bytes(), Cat({Shape(1), PlaceObject2(14, 3, Cat({U16(1), Translate(200, 0), {0x04}}))}));
}

}  // namespace
}  // namespace lf
