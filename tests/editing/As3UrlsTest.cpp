// The ActionScript 3 calls that fetch or send: found by their qualified names, with their data and
// roles; a literal changed alone or in the pool; a call disabled; and every listed call of the
// real movies edited and disabled, each saved movie checked and written back to itself.
#include "editing/As3Urls.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "movie/AbcCode.h"
#include "support/AbcBuilder.h"
#include "support/As3EditCheck.h"
#include "support/Movies.h"
#include "support/TestSupport.h"
#include "timeline/SwfMovie.h"

namespace lf {
namespace {

namespace fs = std::filesystem;
using namespace test;

// navigateToURL(new URLRequest(URL)) in the script's initialiser, the function's name in the
// package given, the literal's code replaced by `literal` when given.
Bytes NavigateMovie(const std::string& package, const std::string& url, const Bytes& literal = {}) {
  AbcBuilder b;
  const uint32_t u = b.String(url);
  const uint32_t request = b.QName("flash.net", "URLRequest");
  const uint32_t navigate = b.QName(package, "navigateToURL");
  const Bytes push = literal.empty() ? Bytes{0x2C, AbcBuilder::U30(u)} : literal;
  const Bytes code = Cat({{0xD0, 0x30, 0x5D, AbcBuilder::U30(navigate), 0x5D, AbcBuilder::U30(request)}, push,
                          {0x4A, AbcBuilder::U30(request), 0x01, 0x4F, AbcBuilder::U30(navigate), 0x01, 0x47}});
  return MovieWithAbc(10, {b.File({AbcBuilder::Body(4, code, 2)})});
}

std::vector<std::string> Rows(SwfMovie& f) {
  std::vector<std::string> rows;
  const auto listing = as3::ListMovieUrlCalls(f, {});
  for (const as3::UrlCall& c : listing.calls) {
    std::string row = c.location + " | " + c.text;
    for (const as3::UrlDatum& d : c.data)
      row += " | " + std::to_string(d.role) + ":" + d.text + (d.Editable() ? "" : " (fixed)") + (d.name.empty() ? "" : " via " + d.name);
    rows.push_back(row);
  }
  return rows;
}

TEST(As3Urls, CallsAreFoundByTheirQualifiedNames) {
  struct Case {
    const char* what;
    Bytes movie;
    std::vector<std::string> rows;
  };
  const Case cases[] = {
      {"the Flash Player's navigateToURL", NavigateMovie("flash.net", "http://a.example/"),
       {"script 0 init | navigateToURL(new URLRequest(\"http://a.example/\")) | 0:http://a.example/"}},
      {"a function of that name in another package", NavigateMovie("com.example", "http://a.example/"),
       {"script 0 init | new URLRequest(\"http://a.example/\") | 0:http://a.example/"}},
      {"a computed address", NavigateMovie("flash.net", "http://a.example/", {0x2C, 1, 0xD0, 0xA0}),
       {"script 0 init | navigateToURL(new URLRequest(\"http://a.example/\" + this)) | 0:http://a.example/"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Scoped<SwfMovie> f;
    ImportBytes(*f, c.movie);
    EXPECT_EQ(Rows(*f), c.rows);
  }
}

// A literal nothing else uses is rewritten in the pool; one that is also a name gets a string of
// its own, and its body is laid out anew around the longer operand.
TEST(As3Urls, ALiteralChangesAloneAndTheMovieWritesBackToItself) {
  for (const char* url : {"http://a.example/", "navigateToURL"}) {
    SCOPED_TRACE(url);
    Scoped<SwfMovie> f;
    ImportBytes(*f, NavigateMovie("flash.net", url));
    auto listing = as3::ListMovieUrlCalls(*f, {});
    ASSERT_EQ(listing.calls.size(), 1u);
    const as3::UrlDatum datum = listing.calls[0].data.at(0);
    ASSERT_TRUE(datum.Editable());
    const size_t strings = listing.scripts[0].file.pool.strings.size();
    EXPECT_EQ(as3::SetLiteral(listing.scripts[0], datum.place, "https://b.example/"), "");
    EXPECT_EQ(listing.scripts[0].file.pool.strings.size(), std::string(url) == "navigateToURL" ? strings + 1 : strings);
    EXPECT_EQ(as3::WriteScripts(listing.scripts), "");
    const Bytes saved = ExportBytes(*f);
    Scoped<SwfMovie> back;
    ImportBytes(*back, saved);
    const auto rows = Rows(*back);
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_NE(rows[0].find("0:https://b.example/"), std::string::npos) << rows[0];
    EXPECT_EQ(ExportBytes(*back), saved);
  }
}

TEST(As3Urls, ADisabledCallLeavesTheStackAsTheCallWould) {
  Scoped<SwfMovie> f;
  ImportBytes(*f, NavigateMovie("flash.net", "http://a.example/"));
  auto listing = as3::ListMovieUrlCalls(*f, {});
  ASSERT_EQ(listing.calls.size(), 1u);
  EXPECT_EQ(as3::DisableCall(listing.scripts[0], listing.calls[0]), "");
  EXPECT_EQ(as3::DisableCall(listing.scripts[0], listing.calls[0]), "the call is disabled already");
  EXPECT_EQ(as3::WriteScripts(listing.scripts), "");
  Scoped<SwfMovie> back;
  ImportBytes(*back, ExportBytes(*f));
  EXPECT_EQ(Rows(*back), (std::vector<std::string>{"script 0 init | new URLRequest(\"http://a.example/\") | 0:http://a.example/"}));
  const auto again = as3::ListMovieUrlCalls(*back, {});
  EXPECT_FALSE(abc::CheckBody(again.scripts[0].file, again.scripts[0].file.bodies[0]));
}

TEST(As3Urls, AnUnreadableFileIsSaidOnceAndKept) {
  const Bytes movie = MovieWithAbc(10, {Bytes{0x10, 0, 0x2E, 0, 0, 0, 0, 9, 200}});
  Scoped<SwfMovie> f;
  ImportBytes(*f, movie);
  std::vector<Diagnostic> said;
  const auto listing = as3::ListMovieUrlCalls(*f, [&](const Diagnostic& d) { said.push_back(d); });
  EXPECT_TRUE(listing.calls.empty());
  ASSERT_EQ(said.size(), 1u);
  EXPECT_EQ(said[0].text, "DoABC in frame 1 cannot be read (the string count 9 is more than the data can hold, at byte 7 of its "
                          "ActionScript 3); it is kept as it is");
  EXPECT_EQ(ExportBytes(*f), movie);
}

// Every call listed in the real movies, edited and disabled.
TEST(As3Urls, EveryListedCallOfTheRealMoviesIsEditedAndDisabled) {
  std::error_code ec;
  int calls = 0, edits = 0, disables = 0;
  for (const auto& e : fs::directory_iterator(LINKFORGE_CORPUS_DIR, ec)) {
    if (e.path().extension() != ".swf") continue;
    const Bytes head = ReadFile(e.path().string());
    if (head.size() < 8 || head[3] < 9) continue;
    SCOPED_TRACE(e.path().filename().string());
    const As3EditReport r = CheckAs3Edits(e.path().string());
    for (const std::string& problem : r.problems) ADD_FAILURE() << problem;
    calls += r.calls;
    edits += r.edits;
    disables += r.disables;
  }
  if (calls == 0) GTEST_SKIP() << "needs the real movies in " << LINKFORGE_CORPUS_DIR;
  EXPECT_GT(edits, 0);
  EXPECT_EQ(disables, calls);
}

}  // namespace
}  // namespace lf
