// Tag record headers, the declared-length recovery, the factory and the control tags.
#include "movie/Tag.h"

#include <gtest/gtest.h>

#include "chartags/AssetTags.h"
#include "movie/ControlTags.h"
#include "movie/Dict.h"
#include "movie/GenericChrTag.h"
#include "timeline/NewTag.h"
#include "movie/TagIDs.h"
#include "support/Streams.h"
#include "support/TestSupport.h"
#include "swfstream/SwfRect.h"

namespace lf {
namespace {

using test::Bytes;
using test::Cat;
using test::LastLogLine;
using test::Scoped;
using test::StreamPtr;
using test::Str;
using test::TagBytes;
using test::ThrownText;
using test::U16;

// Reads one tag with the factory and writes it back.
struct ReadBack {
  Bytes written;
  int32_t endPos = 0;
};

ReadBack ReadAndWrite(const Bytes& bytes) {
  StreamPtr in(bytes);
  Scoped<Dict> dict;
  const uint16_t code = in->ExamineWord() >> 6;
  Owned<Tag> tag(NewTag(code, nullptr));
  ReadBack r;
  tag->ImportFrom(*in, dict.p);
  r.endPos = in->Pos();
  StreamPtr out;
  tag->ExportTo(*out);
  r.written = out->Bytes();
  return r;
}

TEST(Tag, HeadersKeepTheirFormAndBodiesOf63BytesGetTheLongOne) {
  struct Case {
    const char* name;
    Bytes in;
    Bytes out;
  };
  const Bytes b62(62, 7), b63(63, 7), b80(80, 7);
  const Case cases[] = {
      {"ShowFrame", TagBytes(1, {}), {0x40, 0x00}},
      {"End", TagBytes(0, {}), {0x00, 0x00}},
      {"62 bytes, short", TagBytes(40, b62), TagBytes(40, b62)},
      {"62 bytes read long stays long", TagBytes(40, b62, true), TagBytes(40, b62, true)},
      {"63 bytes", TagBytes(40, b63), Cat({U16(40 << 6 | 0x3F), {63, 0, 0, 0}, b63})},
      {"80 bytes", TagBytes(40, b80), Cat({U16(40 << 6 | 0x3F), {80, 0, 0, 0}, b80})},
      {"label with a long header", TagBytes(43, Str("intro"), true), TagBytes(43, Str("intro"), true)},
      {"empty generic body", TagBytes(25, {}), {0x40, 0x06}},
      {"background colour", TagBytes(9, {1, 2, 3}), TagBytes(9, {1, 2, 3})},
      {"unknown code, short", TagBytes(67, {1, 2, 3, 4, 5}), TagBytes(67, {1, 2, 3, 4, 5})},
      {"unknown code, long", TagBytes(67, {1, 2, 3, 4, 5}, true), TagBytes(67, {1, 2, 3, 4, 5}, true)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const ReadBack r = ReadAndWrite(c.in);
    EXPECT_EQ(r.written, c.out);
    EXPECT_EQ(r.endPos, static_cast<int32_t>(c.in.size()) + 1);
  }
  EXPECT_EQ(LastLogLine(), "NewTag:Unknown TagID 67. [Warning]");
}

TEST(Tag, ABodyThatStopsEarlyIsCorrectedToTheDeclaredLength) {
  // A label whose body goes on for 3 bytes after its NUL: the next tag is read from the right
  // place, and the bytes are written back as they were until the label changes.
  const Bytes in = Cat({TagBytes(43, Cat({Str("go"), {9, 9, 9}})), TagBytes(1, {})});
  StreamPtr s(in);
  Scoped<FrameLabelTag> label;
  label->ImportFrom(*s, nullptr);
  EXPECT_EQ(LastLogLine(), "Tag.ImportFrom:Possible parse error, adjusting for tag length. [Warning]");
  EXPECT_EQ(s->ExamineWord(), 0x0040);
  StreamPtr out;
  label->ExportTo(*out);
  EXPECT_EQ(out->Bytes(), TagBytes(43, Cat({Str("go"), {9, 9, 9}})));
  label->Label = "stop";
  StreamPtr changed;
  label->ExportTo(*changed);
  EXPECT_EQ(changed->Bytes(), TagBytes(43, Str("stop")));
}

TEST(Tag, ABodyThatFailsAsksAndADeclaredEndPastTheDataIsCritical) {
  // The colour's body is cut short by the end of the data.
  const Bytes cut = Cat({U16(9 << 6 | 3), {1, 2}});
  test::Prompts().script = {Answer::Yes};
  StreamPtr s(cut);
  Scoped<SetBkgColorTag> colour;
  EXPECT_EQ(ThrownText([&] { colour->ImportFrom(*s, nullptr); }), "BitStream:Invalid position");
  const auto& log = ErrorLog();
  ASSERT_GE(log.size(), 4u);
  EXPECT_EQ(log[0], "BitStream:End of data. [Critical Error]");
  EXPECT_EQ(log[1], "Tag.ImportFrom:Error importing tag body, continue? [Yes]");
  EXPECT_EQ(log[2], "Tag.ImportFrom:Possible parse error, adjusting for tag length. [Warning]");
  EXPECT_EQ(log[3], "BitStream:Invalid position. [Critical Error]");

  // Refusing the question aborts the import.
  ResetErrors();
  StreamPtr again(cut);
  EXPECT_EQ(ThrownText([&] { colour->ImportFrom(*again, nullptr); }), "Tag.ImportFrom:Error importing tag body");

  // A huge declared length does not size anything by itself.
  StreamPtr huge(Cat({U16(25 << 6 | 0x3F), {0xFF, 0xFF, 0xFF, 0x7F}, {1, 2}}));
  Scoped<GenericTag> raw;
  test::Prompts().script = {Answer::Yes};
  EXPECT_EQ(ThrownText([&] { raw->ImportFrom(*huge, nullptr); }), "BitStream:Invalid position");
}

TEST(NewTag, EveryCodeGetsItsKind) {
  // Every code of the table makes a tag that carries it; the raw ones are generic.
  for (uint16_t code = 0; code <= MaxTableTagID; ++code) {
    const bool unknown = code == 16 || code == 27 || code == 30 || code == 44 || (code >= 53 && code <= 55) ||
                         code == 67 || code == 68 || (code >= 79 && code <= 81) || code == 85 || code == 92;
    if (unknown) continue;
    Owned<Tag> tag = NewTag(code, nullptr);
    EXPECT_EQ(tag->TagID, code) << code;
  }
  const std::pair<uint16_t, bool> raw[] = {{0, true},   {1, true},    {45, true},  {2, false},
                                           {39, false}, {14, false}, {69, true},  {77, true},
                                           {70, false}, {59, false}, {83, false}, {88, false},
                                           {90, false}, {91, false}, {93, true}};
  for (auto [code, isRaw] : raw) {
    Owned<Tag> tag = NewTag(code, nullptr);
    const Tag& made = *tag;
    EXPECT_EQ(typeid(made) == typeid(GenericTag), isRaw) << code;
  }
  EXPECT_EQ(ErrorCount(), 0);
  for (uint16_t unknown : {16, 27, 30, 44, 53, 54, 55, 67, 85, 92, 1023}) {
    Owned<Tag> tag = NewTag(unknown, nullptr);
    EXPECT_EQ(LastLogLine(), "NewTag:Unknown TagID " + std::to_string(unknown) + ". [Warning]");
  }
  Owned<Tag> colour = NewTag(9, nullptr);
  EXPECT_NE(dynamic_cast<SetBkgColorTag*>(colour.get()), nullptr);
  Owned<Tag> assets = NewTag(56, nullptr);
  EXPECT_TRUE(assets->LongForm);
}

TEST(TagNames, NamesByCode) {
  EXPECT_EQ(TagName(0), "End");
  EXPECT_EQ(TagName(16), "Unkown16");
  EXPECT_EQ(TagName(46), "DefineMorph");
  EXPECT_EQ(TagName(58), "EnableDebugger");
  EXPECT_EQ(TagName(59), "DoInitAction");
  EXPECT_EQ(TagName(67), "Unknown67");
  EXPECT_EQ(TagName(91), "DefineFont4");
  EXPECT_EQ(TagName(92), "Unknown92");
  EXPECT_EQ(TagName(93), "EnableTelemetry");
  EXPECT_EQ(TagName(94), "Unknown94");
}

// The two keys share a field: each reads 0 while the tag holds the other, and a tag refuses to
// hold both.
TEST(Tag, ACharacterKeyAndARelatedKeyExcludeEachOther) {
  Scoped<GenericTag> character;
  character->SetChrKey(7);
  EXPECT_EQ(character->GetChrKey(), 7u);
  EXPECT_EQ(character->RelKey(), 0u);
  character->SetRelKey(0);  // no related key to clear
  EXPECT_EQ(character->GetChrKey(), 7u);
  EXPECT_EQ(ThrownText([&] { character->SetRelKey(8); }), "Tag.SetRelKey:the tag holds the other key");
  EXPECT_EQ(character->GetChrKey(), 7u);

  Scoped<GenericTag> about;
  about->SetRelKey(9);
  EXPECT_EQ(about->RelKey(), 9u);
  EXPECT_EQ(about->GetChrKey(), 0u);
  EXPECT_EQ(ThrownText([&] { about->SetChrKey(10); }), "Tag.SetChrKey:the tag holds the other key");
  about->SetRelKey(0);
  about->SetChrKey(10);  // once the related key is gone, the tag may become a character
  EXPECT_EQ(about->GetChrKey(), 10u);
}

TEST(Tag, BaseBoundsAreMinimal) {
  Scoped<GenericTag> tag;
  SwfRect rect;
  tag->GetBounds(rect);
  EXPECT_EQ(rect.Xmax, 20);
}

}  // namespace
}  // namespace lf
