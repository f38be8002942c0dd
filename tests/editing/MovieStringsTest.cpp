// The string constants of a movie: every place they are found, which are URL data, and their
// replacement in scripts and ActionScript 3 tables.
#include "editing/MovieStrings.h"

#include <gtest/gtest.h>

#include "foundation/ErrorManager.h"
#include "movie/Dict.h"
#include "platform/TextCodec.h"
#include "support/AbcBuilder.h"
#include "support/Asm.h"
#include "support/Fixtures.h"
#include "support/Movies.h"
#include "support/TestSupport.h"
#include "timeline/SwfMovie.h"

namespace lf {
namespace {

using namespace test;

const std::string kOld = "http://fpdownload.example.com/get.swf";

// Version 6: a URL held in a variable and fetched through it, a URL action's own address, an
// export name and an ActionScript 3 tag with two strings.
Bytes Installer() {
  const Bytes script = Asm()
                           .Push({"updateSWF", kOld}).Op(0x3C)
                           .Push({"updateSWF"}).Op(0x1C).Push({""}).GetUrl2(0)
                           .GetUrl("http://fpdownload.example.com/help.html", "_blank")
                           .Build();
  AbcBuilder b;
  const uint32_t url = b.String(kOld);
  b.QName("flash.net", "x");
  const Bytes abc = b.File({AbcBuilder::Body(1, {0x2C, AbcBuilder::U30(url), 0x29, 0x47})});
  return SwfBuilder(6)
      .Raw(Shape(1))
      .Raw(ExportAssets(1, "logo"))
      .Raw(DoAction(script))
      .Raw(TagBytes(82, Cat({U32(1), Str("frame1"), abc})))
      .ShowFrame()
      .End()
      .Build();
}

std::vector<std::string> Rows(SwfMovie& flash) {
  std::vector<std::string> rows;
  for (const MovieString& s : ListMovieStrings(flash))
    rows.push_back(s.Location + "|" + StringKindName(s.Kind) + "|" + MovieStringText(s, StringEncoding::Utf8()) + (s.UrlDatum ? "|url" : ""));
  return rows;
}

TEST(MovieStrings, EveryStringIsFoundWithItsPlaceAndRole) {
  Prompts().script = {Answer::YesToAll};
  Scoped<SwfMovie> f;
  ImportBytes(*f, Installer());
  EXPECT_EQ(Rows(*f), (std::vector<std::string>{
                          "Frame 1|push|updateSWF",
                          "Frame 1|push|" + kOld,  // held in a variable: no URL action's datum
                          "Frame 1|push|updateSWF|url",  // the variable the call reads
                          "Frame 1|push||url",
                          "Frame 1|getURL|http://fpdownload.example.com/help.html|url",
                          "Frame 1|getURL|_blank|url",
                          "Export of symbol 1|export name|logo",
                          "DoABC in frame 1|ActionScript 3|" + kOld,
                          "DoABC in frame 1|ActionScript 3|flash.net",
                          "DoABC in frame 1|ActionScript 3|x",
                      }));
  for (auto [text, address] : {std::pair{"http://a", true}, std::pair{"rtmp://media/live", true},
                               std::pair{"data/vars.txt?x=1", true}, std::pair{"mailto:me@example.com", true},
                               std::pair{"Click here.", false}, std::pair{"_blank", false}, std::pair{"movie.swf", true}})
    EXPECT_EQ(LooksLikeAddress(text), address) << text;
}

TEST(MovieStrings, ReplacedInScriptsAndActionScript3AndSaved) {
  Prompts().script = {Answer::YesToAll};
  Scoped<SwfMovie> f;
  ImportBytes(*f, Installer());
  auto strings = ListMovieStrings(*f);
  const auto rewrite = [](const std::string& text) -> std::optional<std::string> {
    const size_t at = text.find("fpdownload.example.com");
    if (at == std::string::npos) return std::nullopt;
    return text.substr(0, at) + "archive.example.org/mirror" + text.substr(at + 22);
  };
  EXPECT_EQ(ReplaceMovieStrings(*f, strings, rewrite, true).size(), 3u);
  EXPECT_EQ(Rows(*f)[1], "Frame 1|push|" + kOld);  // a dry run changes nothing
  EXPECT_EQ(ReplaceMovieStrings(*f, strings, rewrite, false).size(), 3u);

  Scoped<SwfMovie> back;
  ImportBytes(*back, ExportBytes(*f));
  const auto rows = Rows(*back);
  EXPECT_EQ(rows[1], "Frame 1|push|http://archive.example.org/mirror/get.swf");
  EXPECT_EQ(rows[4], "Frame 1|getURL|http://archive.example.org/mirror/help.html|url");
  EXPECT_EQ(rows[7], "DoABC in frame 1|ActionScript 3|http://archive.example.org/mirror/get.swf");
  EXPECT_EQ(rows[9], "DoABC in frame 1|ActionScript 3|x");
}

// An ActionScript 3 string changes where it is a literal; where the player finds a class or a
// method by it (a name, a namespace) it keeps its text unless that is asked for.
TEST(MovieStrings, ActionScript3NamesAndNamespacesKeepTheirTextUnlessAsked) {
  AbcBuilder b;
  const uint32_t both = b.String("config");
  b.QName("com.example", "config");  // also a name, and a package namespace
  const Bytes abc = b.File({AbcBuilder::Body(1, {0x2C, AbcBuilder::U30(both), 0x29, 0x47})});
  const Bytes movie = SwfBuilder(10).Raw(TagBytes(82, Cat({U32(1), Str("frame1"), abc}))).ShowFrame().End().Build();
  struct Case {
    const char* from;
    bool names;
    const char* skipped;  // a part of the reason, or "" when made
    const char* note;
    std::vector<std::string> after;  // the strings of the saved file's pool
  };
  const Case cases[] = {
      {"config", false, "", "its uses as a name keep the old text", {"config", "com.example", "settings"}},
      {"com.example", false, "as a namespace only", "", {"config", "com.example"}},
      {"com.example", true, "", "", {"config", "org.example"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.from) + (c.names ? " with names" : ""));
    Scoped<SwfMovie> f;
    ImportBytes(*f, movie);
    auto strings = ListMovieStrings(*f);
    const std::string from = c.from;
    const auto changes = ReplaceMovieStrings(*f, strings, [&](const std::string& t) -> std::optional<std::string> {
      if (t != from) return std::nullopt;
      return from == "config" ? "settings" : "org.example";
    }, false, c.names);
    ASSERT_EQ(changes.size(), 1u);
    EXPECT_NE(changes[0].Skipped.find(c.skipped), std::string::npos) << changes[0].Skipped;
    EXPECT_EQ(changes[0].Note, c.note);
    Scoped<SwfMovie> back;
    ImportBytes(*back, ExportBytes(*f));
    std::vector<std::string> pool;
    for (const MovieString& s : ListMovieStrings(*back)) pool.push_back(s.Bytes);
    EXPECT_EQ(pool, c.after);
  }
}

TEST(MovieStrings, EachOpenMovieReadsItsStringsInItsOwnCodePageAndKeepsItWhenReadAgain) {
  // "中" in GBK; the same bytes are "ÖÐ" in windows-1252.
  const Bytes movie = SwfBuilder(5).Raw(DoAction(Asm().GetUrl("\xD6\xD0", "").Build())).ShowFrame().End().Build();
  Scoped<SwfMovie> chinese, western;
  western->Dict->CodePage = "windows-1252";
  ImportBytes(*chinese, movie);
  ImportBytes(*western, movie);
  auto text = [](SwfMovie& f) { return MovieStringText(ListMovieStrings(f).at(0), f.Dict->Strings()); };
  EXPECT_EQ(text(*chinese), "\xE4\xB8\xAD");
  EXPECT_EQ(text(*western), "\xC3\x96\xC3\x90");
  // The code page is not in the file, so a movie of version 6 or later is UTF-8 whatever it is.
  Scoped<SwfMovie> later;
  later->Dict->CodePage = "windows-1252";
  ImportBytes(*later, SwfBuilder(6).Raw(DoAction(Asm().GetUrl("\xE4\xB8\xAD", "").Build())).ShowFrame().End().Build());
  EXPECT_EQ(text(*later), "\xE4\xB8\xAD");
}

TEST(MovieStrings, ATextTheEncodingCannotHoldIsRefusedAndADamagedTableLeftAlone) {
  const Bytes movie = SwfBuilder(5).Raw(DoAction(Asm().GetUrl("http://a/", "").Build())).ShowFrame().End().Build();
  Scoped<SwfMovie> f;
  ImportBytes(*f, movie);
  f->Dict->CodePage = "windows-1252";
  auto strings = ListMovieStrings(*f);
  const auto changes = ReplaceMovieStrings(*f, strings, [](const std::string& t) -> std::optional<std::string> {
    return t == "http://a/" ? std::optional<std::string>("http://例子/") : std::nullopt;
  }, false);
  ASSERT_EQ(changes.size(), 1u);
  EXPECT_EQ(changes[0].Skipped, "the new text cannot be written in the movie's encoding windows-1252");
  EXPECT_EQ(ExportBytes(*f), movie);

  Prompts().script = {Answer::YesToAll};
  const Bytes damaged = SwfBuilder(9).Raw(TagBytes(82, Cat({U32(1), Str("f"), {0x10, 0, 0x2E, 0, 0, 0, 0, 9, 200}}))).ShowFrame().End().Build();
  Scoped<SwfMovie> g;
  ImportBytes(*g, damaged);
  EXPECT_TRUE(ListMovieStrings(*g).empty());
  EXPECT_EQ(LastLogLine(),
            "ListMovieStrings:DoABC in frame 1 cannot be read (the string count 9 is more than the data can hold, at byte 7 "
            "of its ActionScript 3); it is kept as it is. [Warning]");
  EXPECT_EQ(ExportBytes(*g), damaged);
}

}  // namespace
}  // namespace lf
