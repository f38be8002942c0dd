// Collections: rewrite rules, hosts of addresses, worker processes that fail one file at a time,
// and the database a re-scan reads only what changed from, with the README's queries run on it.
#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <zlib.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>

#include "collection/CollectionDb.h"
#include "collection/CollectionScan.h"
#include "collection/Hosts.h"
#include "collection/RewriteRules.h"
#include "editing/UrlRoles.h"
#include "foundation/Sanitizers.h"
#include "support/SampleMovies.h"
#include "support/SwfBuilder.h"
#include "support/TestSupport.h"

namespace lf::collection {
namespace {

namespace fs = std::filesystem;
using test::TempDir;

// Prefix rules are tried before patterns. Among prefixes the longest match decides, whatever its
// line, while patterns are tried from the top and the first that matches is the one used. The line
// ends are mixed on purpose: a carriage return must not end up in the new prefix.
TEST(RewriteRules, TheLongestPrefixWinsThenThePatternsInTheirOrder) {
  const std::string table =
      "# old prefix, new prefix\r\n"
      "http://old.com/\thttps://new.org/\r\n"
      "http://old.com/scores/\thttps://scores.org/\n"
      "\n"
      "re:^http://cdn[0-9]+\\.old\\.com/\thttps://cdn.org/\n"
      "re:^rtmp://([a-z]+)\\.old\\.com\trtmp://$1.new.org\n"
      "re:old\tnew\n";
  std::string problem;
  const auto rules = RewriteRules::Parse(table, "rules.tsv", problem);
  ASSERT_TRUE(rules) << problem;
  // Seven lines give five rules, since the comment and the blank line are skipped.
  EXPECT_EQ(rules->size(), 5u);
  const std::pair<std::string, std::optional<std::string>> cases[] = {
      {"http://old.com/a.php", "https://new.org/a.php"},
      {"http://old.com/scores/top.php", "https://scores.org/top.php"},
      {"http://cdn12.old.com/v.flv", "https://cdn.org/v.flv"},
      {"rtmp://live.old.com/app", "rtmp://live.new.org/app"},
      {"http://bold.net/old/x", "http://bnew.net/new/x"},  // the last pattern, every match
      {"http://other.com/", std::nullopt},
      {"HTTP://OLD.COM/", std::nullopt},  // prefixes are the bytes as written
  };
  for (const auto& [text, expected] : cases) EXPECT_EQ((*rules)(text), expected) << text;
}

TEST(RewriteRules, ALineThatIsNoRuleIsNamedByItsNumber) {
  const std::pair<std::string, std::string> cases[] = {
      {"just text\n", "rules.tsv:1: expected the old prefix, a tab and the new prefix"},
      {"a\tb\tc\n", "rules.tsv:1: expected the old prefix"},
      {"# one\na\tb\na\tc\n", "rules.tsv:3: the prefix a has a rule already, on line 2"},
      {"re:(\tx\n", "rules.tsv:1: not a regular expression"},
      {"\tx\n", "rules.tsv:1: the old prefix is empty"},
  };
  for (const auto& [table, message] : cases) {
    std::string problem;
    EXPECT_FALSE(RewriteRules::Parse(table, "rules.tsv", problem)) << table;
    // Only the start of the message is compared, so it may go on after the expected text, as with
    // the detail that follows a bad regular expression.
    EXPECT_EQ(problem.rfind(message, 0), 0u) << problem;
  }
  std::string problem;
  // A file that cannot be opened is reported with its path and the system's reason, without a line
  // number.
  EXPECT_FALSE(RewriteRules::Load("/nonexistent/rules.tsv", problem));
  EXPECT_EQ(problem, "/nonexistent/rules.tsv: No such file or directory");
}

TEST(Hosts, AnAddressIsSplitIntoSchemeAndHost) {
  struct Case {
    std::string address, scheme, host;
    bool relative;
  };
  const Case cases[] = {
      {"http://User@WWW.Example.com:8080/a?b#c", "http", "www.example.com", false},
      {"https://[::1]:8443/x", "https", "[::1]", false},
      {"//cdn.example.com/x", "", "cdn.example.com", false},
      {"  rtmp://media.example.com/app  ", "rtmp", "media.example.com", false},
      {"mailto:someone@example.com", "mailto", "", false},
      {"FSCommand:quit", "fscommand", "", false},
      {"images/a.jpg", "", "", true},
      {"/cgi-bin/score.pl", "", "", true},
      {"C:\\movies\\a.swf", "", "", true},
  };
  for (const Case& c : cases) {
    const AddressParts parts = SplitAddress(c.address);
    EXPECT_EQ(parts.scheme, c.scheme) << c.address;
    EXPECT_EQ(parts.host, c.host) << c.address;
    EXPECT_EQ(parts.relative, c.relative) << c.address;
  }
}

// With literal false the text is the source of an expression, not an address, so a tally must not
// look for a host in it.
ListedDatum Datum(int32_t role, const std::string& text, bool literal = true) {
  ListedDatum d;
  d.role = role;
  d.text = text;
  d.literal = literal;
  return d;
}

TEST(Hosts, EachMovieAndCallIsCountedOnceForAHost) {
  ListedCall twice;  // the url and a socket's host, both example.com: one call
  twice.data = {Datum(UrlArg_Url, "http://example.com/a"), Datum(UrlArg_Target, "_blank")};
  ListedCall again, relative, computed, socket;
  again.data = {Datum(UrlArg_Url, "http://EXAMPLE.com/b")};
  relative.data = {Datum(UrlArg_Url, "data.txt")};
  computed.data = {Datum(UrlArg_Url, "_root.base + \"x\"", false)};
  socket.data = {Datum(UrlArg_Host, "chat.example.com"), Datum(UrlArg_Port, "9000")};
  HostTally tally;
  // The first movie adds two calls to example.com and the second adds one, which gives 3 calls in
  // 2 movies; the upper-case EXAMPLE.com joins the same entry. The computed URL adds no entry, and
  // neither do the target and the port, so three remain: example.com, chat.example.com and the
  // relative addresses.
  tally.AddFile({twice, again, relative, computed});
  tally.AddFile({again, socket});
  const auto counts = tally.Counts();
  ASSERT_EQ(counts.size(), 3u);
  EXPECT_EQ(HostText(counts[0].address), "http://example.com");
  EXPECT_EQ(counts[0].movies, 2);
  EXPECT_EQ(counts[0].calls, 3);
  EXPECT_EQ(HostText(counts[1].address), "chat.example.com");
  EXPECT_EQ(HostText(counts[2].address), "(relative)");  // always last
  EXPECT_EQ(counts[2].movies, 1);
}

// Workers made of a shell: each greets as a worker does, then misbehaves as told.
WorkerSettings FakeWorkers(const std::string& then, double seconds = 60) {
  // The greeting is a length in eight bytes, lowest first, then the text: octal 022 is 18, the
  // number of characters in "linkforge worker 1". If the text changes, the length must change with
  // it. It is written to descriptor 0, so a worker answers on the same two-way channel it reads
  // requests from.
  const std::string greet = "printf '\\022\\0\\0\\0\\0\\0\\0\\0linkforge worker 1' >&0; ";
  return {{"/bin/bash", "-c", greet + then}, 2, seconds};
}

// Both vectors grow together, so answers[k] belongs to request order[k]. The function from Collect
// keeps a pointer to this object, which must therefore stay in place until the run is over.
struct Answers {
  std::vector<size_t> order;
  std::vector<WorkerAnswer> answers;
  std::function<void(size_t, WorkerAnswer&&)> Collect() {
    return [this](size_t i, WorkerAnswer&& a) {
      order.push_back(i);
      answers.push_back(std::move(a));
    };
  }
};

TEST(Workers, AWorkerThatFailsCostsOnlyTheRequestItHeld) {
  struct Case {
    std::string behaviour;
    double seconds;
    WorkerAnswer::Kind kind;
    std::string why;
  };
  // With exec the sleep takes the place of the shell, so stopping the worker ends the sleep itself
  // and leaves no child behind. $$ is the shell's own process number, which makes the worker die
  // by its own signal.
  const Case cases[] = {
      {"exec sleep 30", 0.2, WorkerAnswer::Kind::TimedOut, "it took longer than 0.2 s and was stopped"},
      {"exit 3", 60, WorkerAnswer::Kind::Crashed, "the worker reading it exited with code 3"},
      {"kill -SEGV $$", 60, WorkerAnswer::Kind::Crashed, "the worker reading it stopped with signal 11 (Segmentation fault)"},
  };
  for (const Case& c : cases) {
    Answers got;
    // Every worker here dies on its first request, so three requests on two workers can be
    // answered only if dead workers are replaced. The run itself still reports no problem, and the
    // answers arrive in the order of the requests.
    const std::string problem = RunRequests(FakeWorkers(c.behaviour, c.seconds), 3, [](size_t) { return "x"; }, got.Collect());
    EXPECT_EQ(problem, "") << c.behaviour;
    EXPECT_EQ(got.order, (std::vector<size_t>{0, 1, 2})) << c.behaviour;
    for (const WorkerAnswer& a : got.answers) {
      EXPECT_EQ(a.kind, c.kind) << c.behaviour;
      EXPECT_EQ(a.why, c.why) << c.behaviour;
    }
  }
}

// A worker that fails before its greeting is a wrong program, not a bad request. Starting it again
// would not help, so the run ends with a message and the callback is never called.
TEST(Workers, AProgramThatIsNoWorkerStopsTheRunWithWhy) {
  Answers got;
  EXPECT_EQ(RunRequests({{"/bin/true"}, 1, 60}, 2, [](size_t) { return "x"; }, got.Collect()),
            "the worker program /bin/true did not start: it exited with code 0");
  EXPECT_EQ(RunRequests({{"/nonexistent/linkforge"}, 1, 60}, 2, [](size_t) { return "x"; }, got.Collect()),
            "cannot start the worker program /nonexistent/linkforge: No such file or directory");
  EXPECT_TRUE(got.order.empty());
}

// These are real workers: LINKFORGE_PROGRAM must be defined by the build as the path of the
// program under test.
WorkerSettings ScanWorkers(unsigned count = 2) {
  return {WorkerCommand(LINKFORGE_PROGRAM, "en", "scan", {"--answer", "yes-to-all"}), count, 60};
}

class CollectionScanTest : public TempDir {
 protected:
  std::vector<FileScan> Scan(const std::vector<std::string>& files, CollectionDb* db = nullptr,
                             const std::function<void(size_t, int)>& started = {}) {
    std::vector<FileScan> scans;
    const std::string problem = ScanCollection(files, ScanWorkers(), db, [&](size_t i, FileScan&& s) {
      // Checks order and completeness at once: file i must arrive when exactly i scans are in, so
      // a swapped, repeated or skipped file fails here.
      EXPECT_EQ(i, scans.size());
      scans.push_back(std::move(s));
    }, {}, started);
    EXPECT_EQ(problem, "");
    return scans;
  }
  // Makes the folders on the way, so that names such as sub/c.swf work. Every movie made here has
  // the same bytes, so the tests can tell them apart only by path.
  std::string Movie(const std::string& name) {
    fs::create_directories(fs::path(Path(name)).parent_path());
    test::WriteFile(Path(name), test::SampleMovie());
    return Path(name);
  }
};

TEST_F(CollectionScanTest, EveryFileGivesItsRowInOrderAlsoWhenAWorkerIsKilled) {
  std::ofstream(Path("b.swf")) << "not a movie";
  const std::vector<std::string> files{Movie("a.swf"), Path("b.swf"), Movie("c.swf"), Movie("d.swf"), Path("gone.swf")};
  // The callback gets the process that holds file i. SIGKILL cannot be caught, so c.swf is lost
  // with its worker, while d.swf must still be read. The file gone.swf is never written and fails
  // as missing.
  const auto scans = Scan(files, nullptr, [](size_t i, int pid) {
    if (i == 2) kill(pid, SIGKILL);
  });
  ASSERT_EQ(scans.size(), files.size());
  const Outcome outcomes[] = {Outcome::Read, Outcome::Failed, Outcome::Crashed, Outcome::Read, Outcome::Failed};
  for (size_t i = 0; i < files.size(); ++i) {
    EXPECT_EQ(scans[i].path, files[i]);
    EXPECT_EQ(scans[i].outcome, outcomes[i]) << files[i] << ": " << scans[i].message;
  }
  EXPECT_EQ(scans[2].message, "the worker reading it stopped with signal 9 (Killed)");
  EXPECT_EQ(scans[4].message, "No such file or directory");
  EXPECT_EQ(scans[0].calls.size(), 9u);
  EXPECT_EQ(scans[3].calls[0].text, "getURL (\"http://example.com/\", \"_blank\");");
  EXPECT_EQ(scans[3].facts.size, test::SampleMovie().size());
  EXPECT_EQ(scans[3].facts.sha256, "") << "hashed only for a database";
}

TEST_F(CollectionScanTest, AMovieThatTakesMoreMemoryThanTheLimitIsAnErrorRow) {
  if (kAddressSanitizer) GTEST_SKIP() << "the address sanitizer's build sets no memory limit";
  // 128 MB of zeros, compressed to a fraction of a megabyte: a worker of 64 MB cannot unpack it.
  const std::vector<uint8_t> zeros(128u << 20);
  // compressBound gives room for the worst case; compress2 then replaces packedSize with the size
  // really used, and only that many bytes go into the file.
  uLongf packedSize = compressBound(zeros.size());
  std::vector<uint8_t> packed(packedSize);
  ASSERT_EQ(compress2(packed.data(), &packedSize, zeros.data(), zeros.size(), 9), Z_OK);
  test::Bytes file{'C', 'W', 'S', 10};
  // The header holds the unpacked length including its own 8 bytes: 134217728 + 8 is 0x08000008,
  // written lowest byte first as 08 00 00 08.
  const uint32_t length = static_cast<uint32_t>(zeros.size() + 8);
  for (int i = 0; i < 4; ++i) file.push_back(static_cast<uint8_t>(length >> (8 * i)));
  file.insert(file.end(), packed.begin(), packed.begin() + static_cast<std::ptrdiff_t>(packedSize));
  test::WriteFile(Path("huge.swf"), file);
  const std::vector<std::string> files{Path("huge.swf"), Movie("a.swf")};
  // A single worker slot makes the small movie wait for the huge one, so the test also shows that
  // the failed allocation does not spoil the next file.
  WorkerSettings workers{WorkerCommand(LINKFORGE_PROGRAM, "en", "scan", {"--answer", "yes-to-all", "--memory-limit", "64"}), 1, 60};
  std::vector<FileScan> scans;
  ASSERT_EQ(ScanCollection(files, workers, nullptr, [&](size_t, FileScan&& s) { scans.push_back(std::move(s)); }), "");
  ASSERT_EQ(scans.size(), 2u);
  EXPECT_EQ(scans[0].path, files[0]);
  EXPECT_EQ(scans[0].outcome, Outcome::Failed) << scans[0].message;
  EXPECT_EQ(scans[0].message, "the movie needs more memory than a worker's limit of 64 MB");
  EXPECT_EQ(scans[1].outcome, Outcome::Read) << "the next movie is read by a worker with its memory";
  EXPECT_EQ(scans[1].calls.size(), 9u);
}

class CollectionDbTest : public CollectionScanTest {
 protected:
  // Each call opens the same c.db in the test's folder, so a second call finds what the first one
  // stored.
  CollectionDb Open() {
    std::string problem;
    auto db = CollectionDb::Open(Path("c.db"), CollectionDb::Mode::ReadWrite, problem);
    EXPECT_TRUE(db) << problem;
    return std::move(*db);
  }
  static std::vector<Outcome> Outcomes(const std::vector<FileScan>& scans) {
    std::vector<Outcome> out;
    for (const FileScan& s : scans) out.push_back(s.outcome);
    return out;
  }
};

TEST_F(CollectionDbTest, ARescanReadsOnlyWhatChangedAndMarksWhatIsGone) {
  const std::vector<std::string> files{Movie("a.swf"), Movie("b.swf"), Movie("sub/c.swf")};
  {
    // The inner block closes the database, so the next scan can rely only on what reached the
    // disk.
    CollectionDb db = Open();
    EXPECT_EQ(Outcomes(Scan(files, &db)), std::vector<Outcome>(3, Outcome::Read));
  }
  CollectionDb db = Open();
  EXPECT_EQ(Outcomes(Scan(files, &db)), std::vector<Outcome>(3, Outcome::Unchanged));
  // A new time alone: the hash tells it is the same movie.
  fs::last_write_time(files[0], fs::last_write_time(files[0]) - std::chrono::hours(1));
  std::ofstream(files[1], std::ios::trunc) << "damaged";
  // The first file has a new time but the same hash, the second has new content, and the third was
  // not touched.
  EXPECT_EQ(Outcomes(Scan(files, &db)), (std::vector<Outcome>{Outcome::Unchanged, Outcome::Failed, Outcome::Unchanged}));
  fs::remove(files[2]);
  std::string problem;
  // MarkGone takes the folders that were scanned and the files still found there; it returns how
  // many stored files it marked, here only sub/c.swf. A gone file keeps its row but loses its
  // calls, so it no longer counts for a host.
  EXPECT_EQ(db.MarkGone({dir_}, {files[0], files[1]}, problem), 1);
  EXPECT_EQ(problem, "");
  const auto listed = db.Files(problem);
  ASSERT_EQ(listed.size(), 3u);
  EXPECT_EQ(listed[0].outcome, "ok");
  EXPECT_EQ(listed[0].calls.size(), 9u);
  EXPECT_EQ(listed[1].outcome, "error");
  EXPECT_EQ(listed[1].message.rfind("not a SWF movie", 0), 0u) << listed[1].message;
  EXPECT_EQ(listed[2].outcome, "gone");
  EXPECT_TRUE(listed[2].calls.empty());
  const auto hosts = db.Hosts(problem);
  const auto example = std::find_if(hosts.begin(), hosts.end(), [](const HostCount& h) { return HostText(h.address) == "http://example.com"; });
  ASSERT_NE(example, hosts.end());
  EXPECT_EQ(example->movies, 1);  // the others are damaged or gone
  EXPECT_EQ(HostText(hosts.back().address), "(relative)");
}

TEST_F(CollectionDbTest, AnInterruptedScanPicksUpWhereItStopped) {
  const std::vector<std::string> files{Movie("a.swf"), Movie("b.swf"), Movie("c.swf")};
  CollectionDb db = Open();
  size_t answered = 0;
  // Stopped once the first file is in: what was committed stays.
  EXPECT_EQ(ScanCollection(files, ScanWorkers(1), &db, [&](size_t, FileScan&&) { ++answered; }, [&] { return answered > 0; }), "");
  EXPECT_EQ(answered, 1u);
  EXPECT_EQ(Outcomes(Scan(files, &db)), (std::vector<Outcome>{Outcome::Unchanged, Outcome::Read, Outcome::Read}));
}

TEST_F(CollectionDbTest, ADatabaseOfAnotherLayoutOrProgramIsRefused) {
  // An ASSERT inside the lambda leaves only the lambda, not the test.
  auto raw = [&](const std::string& file, const char* sql) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
    EXPECT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(db);
  };
  // The database is created with its proper layout and closed at the end of this statement; the
  // next line then changes nothing but its layout number.
  Open();
  raw(Path("c.db"), "PRAGMA user_version = 2");
  raw(Path("other.db"), "CREATE TABLE t (x)");
  std::ofstream(Path("text.db")) << "these are not the tables you are looking for, nor any at all\n";
  const std::pair<std::string, std::string> cases[] = {
      {"c.db", "c.db: written by another version of Linkforge (its layout is 2, this one reads 1); scan into a new database"},
      {"other.db", "other.db: not a Linkforge collection database"},
      {"text.db", "text.db: not an SQLite database (file is not a database)"},
      {"missing.db", "missing.db: no such database"},
  };
  for (const auto& [name, message] : cases) {
    // Reading and writing must refuse alike, or a scan could write its tables into somebody else's
    // database.
    for (auto mode : {CollectionDb::Mode::ReadOnly, CollectionDb::Mode::ReadWrite}) {
      if (name == "missing.db" && mode == CollectionDb::Mode::ReadWrite) continue;  // made
      std::string problem;
      EXPECT_FALSE(CollectionDb::Open(Path(name), mode, problem)) << name;
      // The expected messages begin with the file's name, so Path puts the test's folder in front
      // of it as it does for a file.
      EXPECT_EQ(problem, Path(message)) << name;
    }
  }
}

// The README's queries, as a person would paste them.
std::vector<std::string> ReadmeQueries() {
  std::ifstream in(LINKFORGE_README);
  std::stringstream text;
  text << in.rdbuf();
  // The regex iterators point into this string and to the pattern, so both need names that outlive
  // the loop.
  const std::string readme = text.str();
  std::vector<std::string> queries;
  // The query is what stands between the fences; one containing a backtick would not be found.
  const std::regex block("```sql\n([^`]*)```");
  for (auto it = std::sregex_iterator(readme.begin(), readme.end(), block); it != std::sregex_iterator(); ++it)
    queries.push_back((*it)[1]);
  return queries;
}

std::vector<std::vector<std::string>> Query(const std::string& file, const std::string& sql) {
  sqlite3* db = nullptr;
  std::vector<std::vector<std::string>> rows;
  EXPECT_EQ(sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK);
  char* error = nullptr;
  // SQLite takes a plain function pointer, so the lambda captures nothing and gets the rows
  // through its first argument. It returns 0 to go on; another value would abort the query.
  sqlite3_exec(db, sql.c_str(), [](void* into, int n, char** values, char**) {
    auto& out = *static_cast<std::vector<std::vector<std::string>>*>(into);
    out.emplace_back();
    for (int i = 0; i < n; ++i) out.back().push_back(values[i] ? values[i] : "NULL");
    return 0;
  }, &rows, &error);
  EXPECT_EQ(error, nullptr) << error;
  sqlite3_free(error);
  sqlite3_close(db);
  return rows;
}

TEST_F(CollectionDbTest, TheReadmeQueriesAnswerWhichMoviesCallAHostAndWhichHostsAreCalled) {
  const std::vector<std::string> files{Movie("a.swf"), Movie("b/b.swf")};
  std::ofstream(Path("c.swf")) << "not a movie";
  {
    CollectionDb db = Open();
    Scan({files[0], files[1], Path("c.swf")}, &db);
  }
  const auto queries = ReadmeQueries();
  // The queries are told apart by their place in the README: first the movies that call a host,
  // then the hosts with their counts. Another sql block there, or a new order, means changing this
  // test.
  ASSERT_EQ(queries.size(), 2u);
  EXPECT_EQ(Query(Path("c.db"), queries[0]), (std::vector<std::vector<std::string>>{{files[0]}, {files[1]}}));
  const auto hosts = Query(Path("c.db"), queries[1]);
  const auto example = std::find_if(hosts.begin(), hosts.end(), [](const auto& row) { return row[0] == "http" && row[1] == "example.com"; });
  ASSERT_NE(example, hosts.end());
  EXPECT_EQ((*example)[2], "2");  // movies
  EXPECT_EQ((*example)[3], "2");  // calls
  for (const auto& row : hosts) EXPECT_NE(row[1], "") << "relative addresses are no host";
}

}  // namespace
}  // namespace lf::collection
