// The error log in plain English: the words, the place and the answer of each kind of line.
#include "editing/LogText.h"

#include <gtest/gtest.h>

#include "foundation/ErrorManager.h"
#include "movie/TagIDs.h"
#include "support/TestSupport.h"

namespace lf {
namespace {

using test::Prompts;

// Each row pairs a line as logged with its reading. The code before the first colon picks the
// words, while details such as the file name, the system's reason or the number 255 are carried
// over.
TEST(LogText, ALineSaysWhatHappenedAndWhereInPlainWords) {
  struct Case {
    const char* logged;
    const char* plain;
  };
  const Case cases[] = {
      {"BitStream.SaveFile:Error creating x.swf: Permission denied", "cannot create x.swf: Permission denied"},
      {"File not found: a/b.swf", "file not found: a/b.swf"},
      {"Exp.Push:creating dummy expression", "a script uses a value that was never pushed; it shows as an empty value"},
      {"NewTag:Unknown TagID 255", "a tag of unknown code is kept as it is: code 255"},
      {"PlaceObject2Tag.ExportBodyTo:recovering ChrID",
       "a reference to a character that the movie does not hold is written with the ID it was read with"},
      {"Dict.AddChrTag:invalid ChrID", "invalid ChrID"},  // no words of its own: the code goes
      {"FindUrlActs:Frame 2 cannot be decoded (DecodeActSrc:script too complex to decode)",
       "the script of Frame 2 cannot be decompiled (the script is too complex to decompile); its calls are not listed"},
      {"plain text: with a colon", "plain text: with a colon"},
  };
  for (const Case& c : cases) EXPECT_EQ(PlainLogText(c.logged), c.plain) << c.logged;
  EXPECT_EQ(LogLineCode("Tag.ImportFrom:Possible parse error"), "Tag.ImportFrom");
  // A colon alone does not make a code: the words before this one are part of the message, so the
  // code is empty.
  EXPECT_EQ(LogLineCode("File not found: x"), "");
  // A file name in front of the code stays in front, and only the rest is reworded.
  EXPECT_EQ(PlainMessage("out.swf: BitStream.SaveFile:Error saving out.swf: No space left on device"),
            "out.swf: cannot write out.swf: No space left on device");
}

TEST(LogText, ThePlaceAndTheAnswerFollowTheLine) {
  // Entries are numbered from 1 after a reset, which the indexes below rely on.
  ResetErrors();
  {
    const LogFrameScope frame(3);
    const LogTagScope sprite(TagID_DefineSprite, 5312);
    // Both tags are named in the expected place, but the byte is the sprite's 5,312, not this 40.
    const LogTagScope inner(TagID_DoAction, 40);  // its own offset is in the sprite's body
    Warning("BitStream:End of data");
    // Answers are used up in order: Yes lets the first ErrorContinue return, No makes the second
    // throw.
    Prompts().script = {Answer::Yes, Answer::No};
    ErrorContinue("Tag.ImportFrom:Error importing tag body");
    EXPECT_THROW(ErrorContinue("Frame.ImportFrom:Error importing tag"), MyException);
  }
  Warning("Movie.ImportFrom:End tag missing");
  EXPECT_EQ(PlainLogLine(1), "frame 3, tag DoAction in DefineSprite at byte 5,312: the data ends early");
  EXPECT_EQ(PlainLogLine(2),
            "frame 3, tag DoAction in DefineSprite at byte 5,312: the tag's data cannot be read whole (answered "
            "yes: the tag is kept as it was read)");
  EXPECT_EQ(PlainLogLine(3), "frame 3, tag DoAction in DefineSprite at byte 5,312: the tag cannot be read (answered no: stopped)");
  EXPECT_EQ(PlainLogLine(4), "the timeline ends without its End tag; the save adds it");
  // Damage is what a command that writes must own up to: not a warning, nor a choice.
  EXPECT_FALSE(ErrorEntry(1).damage);
  // Answering yes does not clear the damage; entries 2 and 3 both count.
  EXPECT_TRUE(ErrorEntry(2).damage);
  EXPECT_TRUE(ErrorEntry(3).damage);
  ResetErrors();
  Prompts().script = {Answer::Yes};
  // The answer is Yes as for entry 2 above, so it is Concern::Choice that keeps this entry from
  // counting as damage.
  ErrorContinue("More than 5 MB memory will be allocated", Concern::Choice);
  EXPECT_FALSE(ErrorEntry(1).damage);
}

}  // namespace
}  // namespace lf
