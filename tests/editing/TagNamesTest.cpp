// The names of kinds, button conditions and states, and clip events.
#include "editing/TagNames.h"

#include <gtest/gtest.h>

namespace lf {
namespace {

// Several tag IDs share one kind name, so 2, 22, 32 and 83 all read Graphic. An ID with no kind
// gets Unknown with its number appended, as 94 does, which differs from the plain Other.
TEST(TagNames, KindsNamesAndIcons) {
  const std::pair<uint16_t, const char*> kinds[] = {
      {2, "Graphic"},  {22, "Graphic"},  {32, "Graphic"}, {7, "Button"},     {34, "Button"},  {39, "MovieClip"},
      {11, "Text"},    {33, "Text"},     {12, "Action"},  {14, "Sound"},     {18, "Sound"},   {45, "Other"},
      {10, "Font"},    {48, "Font"},     {6, "Bitmap"},   {36, "Bitmap"},    {46, "Tween"},   {38, "Quicktime"},
      {57, "Imported"}, {37, "Editable Text"}, {58, "Other"}, {59, "Other"}, {60, "Quicktime"},
      {71, "Imported"}, {75, "Font"}, {83, "Graphic"}, {84, "Tween"}, {87, "Other"}, {90, "Bitmap"}, {91, "Font"}, {93, "Other"}, {94, "Unknown94"}};
  for (auto [id, name] : kinds) EXPECT_EQ(TagKindName(id), name) << id;
  EXPECT_EQ(TagKindImage(2), 7);
  EXPECT_EQ(TagKindImage(59), 6);
}

TEST(TagNames, ButtonConditions) {
  // The key code sits above bit 8 and the mouse events in the low nine bits: 0x1C08 is 14 << 9
  // plus 0x08, so it gives release and then the key. Bits 4 and 8 both mean dragOut, and bits 5
  // and 7 both mean dragOver, yet the word appears once.
  const std::pair<uint16_t, const char*> cases[] = {
      {0x1C08, "release, keyPress \"<Up>\""},
      {14 << 9, "keyPress \"<Up>\""},
      {65 << 9, "keyPress \"A\""},
      {9 << 9, "keyPress \"<?#9>\""},
      {0x0110, "dragOut"},
      {0x00A0, "dragOver"},
      {0x0047, "rollOver, rollOut, press, releaseOutside"},
      {32 << 9, "keyPress \"<Space>\""},
      {0, ""},
  };
  for (auto [condition, text] : cases) EXPECT_EQ(ButtonCondText(condition), text) << condition;
}

TEST(TagNames, StatesAndClipEvents) {
  // States run from the highest bit down, each with a trailing space. The upper four bits add no
  // text.
  EXPECT_EQ(ButtonStateText(0x0F), "Hit Down Over Up ");
  EXPECT_EQ(ButtonStateText(0x02), "Over ");
  EXPECT_EQ(ButtonStateText(0xF0), "");
  EXPECT_EQ(ClipEventText(0x0003), "loadenterFrame");
  EXPECT_EQ(ClipEventText(0x0100), "data");
  EXPECT_EQ(ClipEventText(0), "");
}

}  // namespace
}  // namespace lf
