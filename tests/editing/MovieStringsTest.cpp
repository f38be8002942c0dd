// The string constants of a movie: every place they are found, which are URL data, and their
// replacement in scripts and ActionScript 3 tables.
#include "editing/MovieStrings.h"

#include <gtest/gtest.h>

#include "foundation/ErrorManager.h"
#include "platform/TextCodec.h"
#include "movie/Dict.h"
#include "timeline/Flash.h"
#include "support/Asm.h"
#include "support/Fixtures.h"
#include "support/Movies.h"
#include "support/TestSupport.h"

namespace lf {
namespace {

using namespace test;

const std::string kOld = "http://fpdownload.example.com/get.swf";

// Version 6: a URL held in a variable and fetched through it, a URL action's own address, an
// export name and an ActionScript 3 tag with two strings.
Bytes Installer() {
  // The address is stored in the variable updateSWF, and a later call reads that variable. The
  // call's own url is thus the variable's name, and the address sits in a push that belongs to no
  // call. The last getURL carries its address itself.
  const Bytes script = Asm()
                           .Push({"updateSWF", kOld}).Op(0x3C)
                           .Push({"updateSWF"}).Op(0x1C).Push({""}).GetUrl2(0)
                           .GetUrl("http://fpdownload.example.com/help.html", "_blank")
                           .Build();
  // The string count is 3 for two strings, because an ActionScript 3 string table counts its
  // reserved entry 0. Each string follows its length, which fits one byte only below 128; kOld has
  // 37.
  const Bytes abc = Cat({{0x10, 0x00, 0x2E, 0x00, 0, 0, 0, 3}, {static_cast<uint8_t>(kOld.size())},
                         Bytes(kOld.begin(), kOld.end()), {1, 'x'}, {0, 0, 0, 0xAA, 0xBB}});
  return SwfBuilder(6)
      .Raw(Shape(1))
      .Raw(ExportAssets(1, "logo"))
      .Raw(DoAction(script))
      .Raw(TagBytes(82, Cat({U32(1), Str("frame1"), abc})))
      .ShowFrame()
      .End()
      .Build();
}

// Gives one line per string: place, kind and text, with "|url" added when the string is a URL
// action's datum. Rows count from 0, which the indexes in the tests below rely on.
std::vector<std::string> Rows(Flash& flash) {
  std::vector<std::string> rows;
  for (const MovieString& s : ListMovieStrings(flash))
    rows.push_back(s.Location + "|" + StringKindName(s.Kind) + "|" + MovieStringText(s, 6) + (s.UrlDatum ? "|url" : ""));
  return rows;
}

TEST(MovieStrings, EveryStringIsFoundWithItsPlaceAndRole) {
  Prompts().script = {Answer::YesToAll};
  Scoped<Flash> f;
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
                          "DoABC in frame 1|ActionScript 3|x",
                      }));
  // A dot alone does not make an address: "Click here." fails and "movie.swf" passes. A scheme is
  // not required either.
  for (auto [text, address] : {std::pair{"http://a", true}, std::pair{"rtmp://media/live", true},
                               std::pair{"data/vars.txt?x=1", true}, std::pair{"mailto:me@example.com", true},
                               std::pair{"Click here.", false}, std::pair{"_blank", false}, std::pair{"movie.swf", true}})
    EXPECT_EQ(LooksLikeAddress(text), address) << text;
}

TEST(MovieStrings, ReplacedInScriptsAndActionScript3AndSaved) {
  Prompts().script = {Answer::YesToAll};
  Scoped<Flash> f;
  ImportBytes(*f, Installer());
  auto strings = ListMovieStrings(*f);
  // Returns nothing for a text to be left alone. Otherwise it cuts out the host, 22 characters
  // long, and keeps what surrounds it, so "/get.swf" follows the new host and folder.
  const auto rewrite = [](const std::string& text) -> std::optional<std::string> {
    const size_t at = text.find("fpdownload.example.com");
    if (at == std::string::npos) return std::nullopt;
    return text.substr(0, at) + "archive.example.org/mirror" + text.substr(at + 22);
  };
  // Three strings hold the host: the pushed address, the getURL's address and the ActionScript 3
  // string. A dry run reports the same three as the real change.
  EXPECT_EQ(ReplaceMovieStrings(*f, strings, rewrite, true).size(), 3u);
  EXPECT_EQ(Rows(*f)[1], "Frame 1|push|" + kOld);  // a dry run changes nothing
  EXPECT_EQ(ReplaceMovieStrings(*f, strings, rewrite, false).size(), 3u);

  Scoped<Flash> back;
  ImportBytes(*back, ExportBytes(*f));
  const auto rows = Rows(*back);
  EXPECT_EQ(rows[1], "Frame 1|push|http://archive.example.org/mirror/get.swf");
  EXPECT_EQ(rows[4], "Frame 1|getURL|http://archive.example.org/mirror/help.html|url");
  EXPECT_EQ(rows[7], "DoABC in frame 1|ActionScript 3|http://archive.example.org/mirror/get.swf");
  // The string after the replaced one still reads as "x". The text before it grew from 37 to 41
  // characters, so its length byte had to be updated for this one to be found.
  EXPECT_EQ(rows[8], "DoABC in frame 1|ActionScript 3|x");
}

TEST(MovieStrings, ATextTheEncodingCannotHoldIsRefusedAndADamagedTableLeftAlone) {
  // The code page is a setting outside the movie, so it is set before the import and put back to
  // GBK below for the tests that follow.
  SetMovieCodePage("windows-1252");
  const Bytes movie = SwfBuilder(5).Raw(DoAction(Asm().GetUrl("http://a/", "").Build())).ShowFrame().End().Build();
  Scoped<Flash> f;
  ImportBytes(*f, movie);
  auto strings = ListMovieStrings(*f);
  const auto changes = ReplaceMovieStrings(*f, strings, [](const std::string& t) -> std::optional<std::string> {
    return t == "http://a/" ? std::optional<std::string>("http://例子/") : std::nullopt;
  }, false);
  // A refused replacement is still reported, with its reason in Skipped, so the caller can tell it
  // from a text that did not match.
  ASSERT_EQ(changes.size(), 1u);
  EXPECT_EQ(changes[0].Skipped, "the new text cannot be written in the movie's encoding windows-1252");
  EXPECT_EQ(ExportBytes(*f), movie);
  SetMovieCodePage("GBK");

  Prompts().script = {Answer::YesToAll};
  // The table announces strings, the first of them 200 bytes long, but the data ends right after
  // that length.
  const Bytes damaged = SwfBuilder(9).Raw(TagBytes(82, Cat({U32(1), Str("f"), {0x10, 0, 0x2E, 0, 0, 0, 0, 9, 200}}))).ShowFrame().End().Build();
  Scoped<Flash> g;
  ImportBytes(*g, damaged);
  EXPECT_TRUE(ListMovieStrings(*g).empty());
  EXPECT_EQ(LastLogLine(), "ListMovieStrings:DoABC in frame 1 is damaged; its strings are left alone. [Warning]");
  // The damaged tag is written back byte for byte: reading its strings failed, but the tag was
  // kept.
  EXPECT_EQ(ExportBytes(*g), damaged);
}

}  // namespace
}  // namespace lf
