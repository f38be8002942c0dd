// Whole movies: reading into frames, dictionary and special tags; writing back; damaged files;
// compressed files; saving over an existing file.
#include "timeline/SwfMovie.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>

#include "chartags/AssetTags.h"
#include "chartags/FontTags.h"
#include "foundation/StatusManager.h"
#include "movie/Dict.h"
#include "movie/GenericChrTag.h"
#include "movie/SwfHeader.h"
#include "movie/Tag.h"
#include "movie/TagIDs.h"
#include "support/Fixtures.h"
#include "support/Movies.h"
#include "support/TestSupport.h"
#include "timeline/Frame.h"
#include "timeline/FrameList.h"

namespace lf {
namespace {

using test::Bytes;
using test::Cat;
using test::ExportBytes;
using test::ImportBytes;
using test::LastLogLine;
using test::Prompts;
using test::RoundTrip;
using test::Scoped;
using test::Str;
using test::SwfBuilder;
using test::TagBytes;
using test::ThrownText;
using test::U16;
using test::U32;

// Searches the whole log, not just its last line, for an exact match, so a caller must spell out
// the severity or answer suffix. Lines stay in the log until ResetErrors, which is why the looping
// tests clear it at the top of each pass.
bool Logged(const std::string& line) {
  const auto& log = ErrorLog();
  return std::find(log.begin(), log.end(), line) != log.end();
}

// The tags after the 21-byte header of a movie written with the default stage.
Bytes Body(const Bytes& movie) { return Bytes(movie.begin() + 21, movie.end()); }

TEST(SwfMovie, FrameTagsStayInOrderAndSpecialTagsMoveToTheFront) {
  const Bytes in = SwfBuilder()
                       .Tag(43, Str("one"))
                       .Tag(25, {1, 2})
                       .Tag(9, {0x10, 0x20, 0x30})
                       .ShowFrame()
                       .Tag(24, {})
                       .ShowFrame()
                       .End()
                       .Build();
  Scoped<SwfMovie> f;
  ImportBytes(*f, in);
  EXPECT_EQ(f->Frames->Count(), 2);
  EXPECT_EQ(f->Frames->FrameAt(1)->Count(), 2);
  EXPECT_EQ(f->Frames->FrameAt(2)->Count(), 0);
  EXPECT_EQ(f->Frames->FrameAt(2)->FrameNo(), 2);
  EXPECT_EQ(f->Dict->SpecialTagCount(), 2);
  EXPECT_EQ(f->Dict->BackgroundColorText(), "102030");
  EXPECT_EQ(ErrorCount(), 0);
  const Bytes out = ExportBytes(*f);
  EXPECT_EQ(Body(out), Cat({TagBytes(9, {0x10, 0x20, 0x30}), TagBytes(24, {}), TagBytes(43, Str("one")),
                            TagBytes(25, {1, 2}), {0x40, 0, 0x40, 0, 0, 0}}));
  EXPECT_EQ(out[4], out.size());
  EXPECT_EQ(RoundTrip(out), out);
}

TEST(SwfMovie, UnusedCharactersAndUnknownFrameTagsAreKeptWhereTheyWere) {
  const Bytes unknown = TagBytes(67, {9, 8, 7, 6, 5});
  const Bytes in = SwfBuilder().Raw(test::Shape(1)).Raw(unknown).Raw(unknown).ShowFrame().End().Build();
  Scoped<SwfMovie> f;
  ImportBytes(*f, in);
  EXPECT_EQ(f->Dict->ChrTagCount(), 1);
  EXPECT_EQ(Body(ExportBytes(*f)), Cat({test::Shape(1), unknown, unknown, {0x40, 0, 0, 0}}));
  // Warned once per code, not once per tag.
  const auto log = ErrorLog();
  EXPECT_EQ(std::count(log.begin(), log.end(), "NewTag:Unknown TagID 67. [Warning]"), 1);
}

TEST(SwfMovie, DamageThatPlayersPlayOpensWithoutAQuestionAndKeepsItsBytes) {
  struct Case {
    const char* damage;
    uint8_t version;
    Bytes tag;
    const char* warning;
    Bytes saved;  // the tag as saved; empty: as read
  };
  const Bytes keyPress = U32(0x20000);
  const Case cases[] = {
      {"a keyPress clip action that ends before its key code", 6,
       test::PlaceObject2(0x82, 1, Cat({U16(1), U16(0), keyPress, keyPress, U32(3)})),
       "ClipAction.ImportFrom:record ends before its key code. [Warning]", {}},
      {"clip actions without their end flags", 5,
       test::PlaceObject2(0x82, 1, Cat({U16(1), U16(0), U16(4), U16(4), U32(1), {0}})),
       "ClipActionList.ImportFrom:clip actions cut short. [Warning]", {}},
      {"a sound envelope count larger than the data", 5,
       TagBytes(15, Cat({U16(1), {0x08, 3}, U32(0), U16(1), U16(1)})),
       "SoundEnvLst.ImportFrom:count larger than the data. [Warning]", {}},
      {"an export count larger than the data", 5, TagBytes(56, Cat({U16(3), U16(1), Str("a")})),
       "Frame.SeperateExportAssets:count larger than the data. [Warning]",
       TagBytes(56, Cat({U16(1), U16(1), Str("a")}), true)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.damage);
    ResetErrors();
    Prompts().script = {Answer::YesToAll};  // for the version question alone
    const size_t asked = Prompts().questions.size();
    const Bytes in = SwfBuilder(c.version).Raw(test::Shape(1)).Raw(c.tag).ShowFrame().End().Build();
    Scoped<SwfMovie> f;
    ImportBytes(*f, in);
    EXPECT_EQ(Prompts().questions.size(), asked);
    EXPECT_TRUE(Logged(c.warning)) << LastLogLine();
    const Bytes out = ExportBytes(*f);
    EXPECT_EQ(Body(out), Cat({test::Shape(1), c.saved.empty() ? c.tag : c.saved, {0x40, 0, 0, 0}}));
    EXPECT_EQ(RoundTrip(out), out);
  }
}

TEST(SwfMovie, TimelinesThatRunOutOfDataEndThere) {
  struct Case {
    const char* what;
    Bytes in;
    Bytes saved;  // the tags after the header
  };
  const Bytes label = TagBytes(43, Str("a")), other = TagBytes(43, Str("b"));
  const Case cases[] = {
      {"after the last ShowFrame", SwfBuilder().Raw(label).ShowFrame().Build(), Cat({label, {0x40, 0, 0, 0}})},
      {"after tags of a frame not shown", SwfBuilder().Raw(label).ShowFrame().Raw(other).Build(),
       Cat({label, {0x40, 0}, other, {0, 0}})},
      {"inside a sprite",
       SwfBuilder().Raw(TagBytes(39, Cat({U16(7), U16(1), label, {0x40, 0}}))).ShowFrame().End().Build(),
       Cat({test::Sprite(7, 1, Cat({label, {0x40, 0}})), {0x40, 0, 0, 0}})},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ResetErrors();
    Scoped<SwfMovie> f;
    ImportBytes(*f, c.in);
    EXPECT_TRUE(Logged("Movie.ImportFrom:End tag missing. [Warning]"));
    EXPECT_EQ(f->Dict->Header.FrameCount, 1);
    const Bytes out = ExportBytes(*f);
    EXPECT_EQ(Body(out), c.saved);
    EXPECT_EQ(RoundTrip(out), out);
  }
}

TEST(SwfMovie, AFrameCountThatLiesIsCorrectedWhenTooSmallAndKeptWhenLarger) {
  for (auto [declared, written] : {std::pair{1, 2}, std::pair{10, 10}}) {
    const Bytes in = SwfBuilder().ShowFrame().ShowFrame().FrameCount(declared).End().Build();
    ResetErrors();
    Scoped<SwfMovie> f;
    ImportBytes(*f, in);
    EXPECT_EQ(LastLogLine(), "Movie.ImportFrom:Frame count changed. [Warning]");
    EXPECT_EQ(f->Dict->Header.FrameCount, written);
    const Bytes out = ExportBytes(*f);
    EXPECT_EQ(out[19], written);
    EXPECT_EQ(out[4], out.size());
    EXPECT_EQ(Body(out), Body(in));  // no ShowFrame is added
  }
}

TEST(SwfMovie, EndTagsInsideAndAfterFrames) {
  // An End tag inside a frame does not end it; an End tag with a body is read and dropped.
  const Bytes in = SwfBuilder().Tag(43, Str("a")).End().Tag(43, Str("b")).ShowFrame().Tag(0, {7, 7}).Build();
  Scoped<SwfMovie> f;
  ImportBytes(*f, in);
  EXPECT_TRUE(Logged("Frame.ImportFrom:Unexpected EndTag found. [Warning]"));
  EXPECT_EQ(f->Frames->Count(), 1);
  EXPECT_EQ(f->Frames->FrameAt(1)->Count(), 2);
  EXPECT_EQ(Body(ExportBytes(*f)), Cat({TagBytes(43, Str("a")), TagBytes(43, Str("b")), {0x40, 0, 0, 0}}));
}

TEST(SwfMovie, DamagedFilesFailCleanly) {
  struct Case {
    const char* damage;
    Bytes bytes;
    const char* error;
  };
  const Bytes good = SwfBuilder().Tag(43, Str("label")).ShowFrame().End().Build();
  const Case cases[] = {
      {"truncated in a tag", Bytes(good.begin(), good.end() - 7), "Frame.ImportFrom:Error importing tag"},
      {"truncated in the header", Bytes(good.begin(), good.begin() + 12), "file truncated or damaged at byte 12"},
      {"a declared length past the end", SwfBuilder().Raw(Cat({U16(25 << 6 | 10), {1, 2}})).Build(),
       "Frame.ImportFrom:Error importing tag"},
      {"wrong signature", Cat({{'X', 'W', 'S'}, Bytes(good.begin() + 3, good.end())}), "SWF signature not found"},
      {"another kind of file", Cat({{'G', 'I', 'F', '8', '9', 'a'}, Bytes(40, 0)}), "not a SWF file"},
      {"empty", {}, "file truncated or damaged at byte 0"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.damage);
    ResetErrors();
    Scoped<SwfMovie> f;
    EXPECT_EQ(ThrownText([&] { ImportBytes(*f, c.bytes); }), c.error);
    EXPECT_EQ(SessionNo(), 0);
    EXPECT_EQ(f->Dict->Header.FrameCount, f->Frames->ShownFrameCount());
  }
  // Answered Yes, a signature problem reads on.
  Prompts().script = {Answer::Yes};
  Scoped<SwfMovie> f;
  ImportBytes(*f, Cat({{'X', 'W', 'S'}, Bytes(good.begin() + 3, good.end())}));
  EXPECT_EQ(f->Frames->Count(), 1);
}

TEST(SwfMovie, MoviesOfVersion6KeepForwardReferencesUnusedCharactersAndTrailingTags) {
  Prompts().script = {Answer::YesToAll};  // the version question
  // Placed by a PlaceObject3 with a blur filter and a blend mode, before it is defined.
  const Bytes place3 = TagBytes(70, Cat({{0x02, 0x03}, U16(1), U16(5), {1, 1}, Bytes(9, 7), {3}}));
  const Bytes sprite = test::Sprite(7, 1, Cat({place3, {0x40, 0}}));
  const Bytes label = TagBytes(43, Str("after"));
  const Bytes colour = TagBytes(9, {1, 2, 3}), metadata = TagBytes(77, Str("<rdf/>")), attributes = TagBytes(69, U32(0));
  const Bytes in = SwfBuilder(6)
                       .Raw(colour)
                       .Raw(metadata)
                       .Raw(attributes)
                       .Raw(sprite)
                       .Raw(test::Shape(5))
                       .Raw(test::PlaceObject2(0x02, 1, U16(7)))
                       .ShowFrame()
                       .Raw(test::Shape(9))  // used by nothing
                       .ShowFrame()
                       .Raw(label)  // after the last ShowFrame
                       .End()
                       .Build();
  Scoped<SwfMovie> f;
  ImportBytes(*f, in);
  EXPECT_EQ(f->Dict->Header.FrameCount, 2);
  EXPECT_EQ(f->Frames->Count(), 3);
  EXPECT_FALSE(f->Frames->FrameAt(3)->Shown);
  // File attributes and metadata first; the rest where it was, the shape after the sprite that
  // uses it and the unused shape too.
  const Bytes expected = Cat({attributes, metadata, colour, sprite, test::Shape(5), test::PlaceObject2(0x02, 1, U16(7)),
                              {0x40, 0}, test::Shape(9), {0x40, 0}, label, {0, 0}});
  const Bytes out = ExportBytes(*f);
  EXPECT_EQ(Body(out), expected);
  EXPECT_EQ(out[19], 2);  // the header's frame count
  EXPECT_EQ(RoundTrip(out), out);
}

// Later versions open alike: their ActionScript 3 is read and listed, the rest kept as it was.
TEST(SwfMovie, EveryVersionOpensWithoutAQuestion) {
  for (uint8_t v : {6, 7, 8, 9, 10, 32}) {
    Scoped<SwfMovie> f;
    ImportBytes(*f, SwfBuilder(v).ShowFrame().End().Build());
    EXPECT_EQ(ExportBytes(*f)[3], v);
  }
  EXPECT_EQ(Prompts().questions.size(), 0u);
}

TEST(SwfMovie, MultiAssetTagsAreSplitIntoOneAssetEach) {
  const Bytes chr = [] {
    Bytes b;
    for (uint16_t id : {1, 2, 3}) b = Cat({b, test::Shape(id)});
    return b;
  }();
  const Bytes exports = TagBytes(56, Cat({U16(3), U16(1), Str("a"), U16(2), Str("b"), U16(3), Str("c")}));
  const Bytes imports = TagBytes(57, Cat({Str("lib.swf"), U16(2), U16(7), Str("x"), U16(8), Str("y")}));
  const Bytes in = SwfBuilder().Raw(chr).Raw(exports).Raw(imports).ShowFrame().End().Build();
  Scoped<SwfMovie> f;
  ImportBytes(*f, in);
  EXPECT_EQ(ErrorCount(), 0);
  EXPECT_EQ(f->Dict->SpecialTagCount(), 3);
  EXPECT_EQ(f->Dict->ChrTagCount(), 5);
  auto* second = dynamic_cast<ImportAssetsTag*>(f->Dict->ChrTag(5));
  ASSERT_NE(second, nullptr);
  EXPECT_EQ(second->URL, "lib.swf");
  EXPECT_EQ(second->ChrID(), 8);
  EXPECT_EQ(second->Name, "y");
  // Each asset is written where its tag was, in a long header with one asset.
  Bytes expected = chr;
  const char* names[] = {"a", "b", "c"};
  for (uint16_t id = 1; id <= 3; ++id)
    expected = Cat({expected, TagBytes(56, Cat({U16(1), U16(id), Str(names[id - 1])}), true)});
  for (auto [id, name] : {std::pair{7, "x"}, std::pair{8, "y"}})
    expected = Cat({expected, TagBytes(57, Cat({Str("lib.swf"), U16(1), U16(id), Str(name)}), true)});
  EXPECT_EQ(Body(ExportBytes(*f)), Cat({expected, {0x40, 0, 0, 0}}));
}

TEST(SwfMovie, AssetTagsOfOneAssetKeepTheirHeaderAndAnEmptyImportStaysInItsFrame) {
  const Bytes chr = test::Shape(4);
  const Bytes exportOne = TagBytes(56, Cat({U16(1), U16(4), Str("solo")}));
  const Bytes importNone = TagBytes(57, Cat({Str("lib.swf"), U16(0)}));
  const Bytes in = SwfBuilder().Raw(chr).Raw(exportOne).Raw(importNone).ShowFrame().End().Build();
  Scoped<SwfMovie> f;
  ImportBytes(*f, in);
  EXPECT_EQ(LastLogLine(), "ImportAssetsTag.ImportBodyFrom:AssetCount<>1. [Warning]");
  EXPECT_EQ(f->Frames->FrameAt(1)->Count(), 1);
  {
    ImportWrites imports;
    EXPECT_EQ(Body(ExportBytes(*f)), Cat({chr, exportOne, importNone, {0x40, 0, 0, 0}}));
    EXPECT_TRUE(imports.Seen());
  }
  ImportWrites none;
  test::Scoped<SwfMovie> plain;
  ImportBytes(*plain, SwfBuilder().Raw(chr).ShowFrame().End().Build());
  ExportBytes(*plain);
  EXPECT_FALSE(none.Seen());
}

class FlashFiles : public test::TempDir {
 protected:
  // The colour tag stands first, where saving puts it anyway, so an export of this movie can be
  // compared with these bytes directly.
  Bytes Movie(uint8_t version = 6) const {
    return SwfBuilder(version).Tag(9, {1, 2, 3}).Tag(43, Str("compressed")).ShowFrame().ShowFrame().End().Build();
  }
};

TEST_F(FlashFiles, CompressedMoviesLoadAndSaveWithTheirCompression) {
  Prompts().script = {Answer::YesToAll};
  for (Compression c : {Compression::None, Compression::Zlib, Compression::Lzma}) {
    SCOPED_TRACE(CompressionName(c));
    const std::string in = Path(std::string("in-") + CompressionName(c) + ".swf");
    const std::string out = Path(std::string("out-") + CompressionName(c) + ".swf");
    test::StreamPtr s(Movie());
    CompressMovie(*s, c);
    test::WriteFile(in, s->Bytes());
    Scoped<SwfMovie> f;
    f->LoadFromFile(in);
    EXPECT_EQ(f->Compression, c);
    EXPECT_EQ(ExportBytes(*f), Movie());
    f->SaveToFile(out, true);
    EXPECT_EQ(test::ReadFile(out), test::ReadFile(in));
  }
  // An LZMA header that declares a dictionary of 3 GB still reads: the decoder keeps to what the
  // body can use.
  test::StreamPtr s(Movie());
  CompressMovie(*s, Compression::Lzma);
  Bytes huge = s->Bytes();
  huge[13] = huge[14] = huge[15] = 0x00;
  huge[16] = 0xC0;
  Scoped<SwfMovie> f;
  f->LoadFromBytes(huge.data(), huge.size(), "huge");
  EXPECT_EQ(ExportBytes(*f), Movie());
}

TEST_F(FlashFiles, ATruncatedCompressedBodyAsksAndReadsWhatItCould) {
  test::StreamPtr s(Movie(5));
  CompressMovie(*s, Compression::Zlib);
  Bytes cut = s->Bytes();
  cut.resize(cut.size() - 6);
  const std::string path = Path("cut.swf");
  test::WriteFile(path, cut);
  Scoped<SwfMovie> f;
  Prompts().script = {Answer::YesToAll};
  // Whatever decompressed is parsed as a truncated file is.
  ThrownText([&] { f->LoadFromFile(path); });
  EXPECT_EQ(ErrorLine(1), "Flash.LoadFromFile:Error decompressing " + path + ", continue? [YesToAll]");
  EXPECT_EQ(SessionNo(), 0);

  ResetErrors();
  Prompts().script = {Answer::No};
  EXPECT_EQ(ThrownText([&] { f->LoadFromFile(path); }), "Flash.LoadFromFile:Error decompressing " + path);
}

TEST_F(FlashFiles, NeverInflatesMoreThanTheHeaderSays) {
  // A header that claims 30 bytes over a body that inflates to far more.
  test::StreamPtr s(Cat({Movie(), Bytes(100000, 0)}));
  CompressMovie(*s, Compression::Zlib);
  Bytes bytes = s->Bytes();
  bytes[4] = 30;
  bytes[5] = bytes[6] = bytes[7] = 0;
  test::WriteFile(Path("liar.swf"), bytes);
  Scoped<SwfMovie> f;
  Prompts().script = {Answer::YesToAll};
  f->LoadFromFile(Path("liar.swf"));
  EXPECT_EQ(f->Frames->Count(), 1);  // the 30 bytes end inside the first frame
  EXPECT_FALSE(Logged("More than 5 MB memory will be allocated, continue? [Yes]"));
}

TEST_F(FlashFiles, AMovieLargerThanFiveMegabytesOpensAndSavesWithoutAQuestion) {
  // 5.75 MB of binary data over two frames, stored plain and compressed: its own bytes back every
  // allocation, so nothing is asked (a question here would be answered No and fail the load). The
  // save goes out in pieces, the last smaller than one, which must make the same file as a write
  // made whole.
  const Bytes data(5 << 19, 0x5A);
  const Bytes big = SwfBuilder(8)
                        .Tag(87, Cat({U16(1), U32(0), data}), true)
                        .ShowFrame()
                        .Tag(87, Cat({U16(2), U32(0), data}), true)
                        .Tag(87, Cat({U16(3), U32(0), Bytes(3 << 18, 0x33)}), true)
                        .ShowFrame()
                        .End()
                        .Build();
  for (Compression c : {Compression::None, Compression::Zlib, Compression::Lzma}) {
    SCOPED_TRACE(CompressionName(c));
    const std::string in = Path(std::string("big-") + CompressionName(c) + ".swf");
    Bytes file;
    {
      AllocationBacking fixture(SIZE_MAX);  // the test's own streams
      test::StreamPtr s(big);
      CompressMovie(*s, c);
      file = s->Bytes();
    }
    test::WriteFile(in, file);
    ResetErrors();
    Prompts().script = {};
    Scoped<SwfMovie> f;
    f->LoadFromFile(in);
    f->SaveToFile(Path("big-out.swf"), true);
    test::StreamPtr saved;
    f->SaveToStream(*saved.s);
    EXPECT_TRUE(Prompts().questions.empty()) << Prompts().questions.front();
    EXPECT_EQ(test::ReadFile(Path("big-out.swf")), file);
    EXPECT_EQ(saved.s->Bytes(), file);
    Scoped<SwfMovie> back;
    back->LoadFromFile(Path("big-out.swf"));
    EXPECT_EQ(back->Compression, c);
    EXPECT_EQ(ExportBytes(*back), big);
  }
}

TEST_F(FlashFiles, BytesKeptAsReadAreViewsOfTheFileUntilTheyChange) {
  const Bytes data = {1, 2, 3, 4, 5, 6};
  // A font's body too (one glyph: no styles, an end record).
  const Bytes font = Cat({U16(2), U16(2), {0x00, 0x00}});
  const Bytes movie = SwfBuilder(8).Tag(10, font).Tag(87, Cat({U16(1), U32(0), data})).ShowFrame().End().Build();
  const std::string path = Path("binary.swf");
  test::WriteFile(path, movie);
  Scoped<SwfMovie> f;
  auto binary = [&] { return dynamic_cast<GenericChrTag*>(f->Dict->ChrTag(2)); };
  f->LoadFromFile(path);
  ASSERT_NE(binary(), nullptr);
  EXPECT_TRUE(binary()->Body()->Kept());
  const auto* fontTag = dynamic_cast<const FontTag*>(f->Dict->ChrTag(1));
  ASSERT_NE(fontTag, nullptr);
  EXPECT_TRUE(fontTag->Body->Kept());
  EXPECT_EQ(fontTag->GlyphCount(), 1);
  // A change copies the bytes first: the file's stay as they were, the tag holds its own.
  binary()->Body()->SetPos(5);
  binary()->Body()->WriteByte(0xEE);
  EXPECT_FALSE(binary()->Body()->Kept());
  Bytes changed = movie;
  changed[changed.size() - 2 - 2 - data.size()] = 0xEE;  // the first data byte, before ShowFrame and End
  EXPECT_EQ(test::ExportBytes(*f), changed);
  // Reading another file (or the same again) drops the first one's bytes after its tags.
  f->LoadFromBytes(movie.data(), movie.size(), "again");
  EXPECT_EQ(test::ExportBytes(*f), movie);
  f->LoadFromFile(path);
  EXPECT_EQ(test::ExportBytes(*f), movie);
}

TEST_F(FlashFiles, SavingReplacesAFileOnlyWhenTheWriteSucceeds) {
  Scoped<SwfMovie> f;
  Prompts().script = {Answer::YesToAll};
  const std::string old = Path("old.swf");
  test::WriteFile(old, {1, 2, 3});
  chmod(old.c_str(), 0640);
  ImportBytes(*f, Movie());
  f->SaveToFile(old, true);
  struct stat st {};
  stat(old.c_str(), &st);
  EXPECT_EQ(st.st_mode & 0777, 0640u);
  EXPECT_EQ(test::ReadFile(old), Movie());

  // Through a link: the link stays, its target is replaced.
  const std::string link = Path("link.swf");
  std::filesystem::create_symlink(old, link);
  test::WriteFile(old, {4});
  f->SaveToFile(link, true);
  EXPECT_TRUE(std::filesystem::is_symlink(link));
  EXPECT_EQ(test::ReadFile(old), Movie());

  // A target that cannot be replaced (a folder) stays, and no temporary file is left.
  const std::string folder = Path("folder.swf");
  std::filesystem::create_directory(folder);
  test::WriteFile(folder + "/inside", {9});
  EXPECT_EQ(ThrownText([&] { f->SaveToFile(folder, true); }),
            "BitStream.SaveFile:Error saving " + folder + ": Is a directory");
  EXPECT_TRUE(std::filesystem::is_directory(folder));
  for (const auto& e : std::filesystem::directory_iterator(dir_))
    EXPECT_EQ(e.path().filename().string().find(".linkforge"), std::string::npos) << e.path();
  EXPECT_EQ(SessionNo(), 0);

  // The overwrite question comes before anything is written; refused, the file stays as it was.
  ResetErrors();
  Prompts().script = {};
  test::WriteFile(old, {5});
  EXPECT_EQ(ThrownText([&] { f->SaveToFile(old, false); }), "Overwrite existing file " + old);
  EXPECT_EQ(test::ReadFile(old), Bytes{5});
}

TEST_F(FlashFiles, LoadingAMissingFile) {
  Scoped<SwfMovie> f;
  EXPECT_EQ(ThrownText([&] { f->LoadFromFile(Path("none.swf")); }), "File not found: " + Path("none.swf"));
}

TEST(SwfMovie, LoadingShowsNestedBusyTexts) {
  test::RecordingStatusSink sink;
  SetStatusSink(&sink);
  Scoped<SwfMovie> f;
  ImportBytes(*f, SwfBuilder().ShowFrame().End().Build());
  SetStatusSink(nullptr);
  EXPECT_NE(std::find(sink.shown.begin(), sink.shown.end(), "输入帧..."), sink.shown.end());
  EXPECT_EQ(sink.shown.back(), "就绪.");
}

}  // namespace
}  // namespace lf
