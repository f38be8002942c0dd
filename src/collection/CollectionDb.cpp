/*
 * Wraps one SQLite connection that is opened and checked by Open, then written to by Record,
 * MarkGone and RecordChanges and read back by Known, Hosts and Files. File paths go through
 * DatabasePath before they are stored or looked up, because rows are matched on the exact text.
 * Writers that touch several rows run between BEGIN and COMMIT and roll back when a step fails.
 * Deleting a row of calls is relied on to take its data rows along, which works only while foreign
 * keys are switched on for the connection. Errors travel as strings, or through a problem
 * argument, rather than as exceptions.
 */
#include "collection/CollectionDb.h"

#include <sqlite3.h>

#include <ctime>
#include <filesystem>
#include <map>
#include <set>
#include <utility>

#include "editing/UrlRoles.h"

namespace lf::collection {

namespace {

namespace fs = std::filesystem;

// "LKFG": what tells a Linkforge database from any other SQLite file.
constexpr int kApplicationId = 0x4C4B4647;

// Open runs this only on an empty database, so the tables are made without IF NOT EXISTS. Both
// cascades need foreign_keys on, and the indexes on the child columns let a delete find its rows
// without reading the whole table. The changes table refers to files by path text and not by id,
// so its rows do not depend on a row in files.
constexpr const char* kSchema = R"sql(
CREATE TABLE files (
  id INTEGER PRIMARY KEY,
  path TEXT NOT NULL UNIQUE,
  size INTEGER,
  modified INTEGER,
  sha256 TEXT,
  version INTEGER,
  outcome TEXT NOT NULL,
  message TEXT,
  scanned TEXT NOT NULL
);
CREATE TABLE calls (
  id INTEGER PRIMARY KEY,
  file INTEGER NOT NULL REFERENCES files(id) ON DELETE CASCADE,
  number INTEGER,
  location TEXT NOT NULL,
  language TEXT NOT NULL,
  line TEXT NOT NULL,
  error TEXT
);
CREATE INDEX calls_by_file ON calls(file);
CREATE TABLE data (
  id INTEGER PRIMARY KEY,
  call INTEGER NOT NULL REFERENCES calls(id) ON DELETE CASCADE,
  number INTEGER NOT NULL,
  role TEXT NOT NULL,
  text TEXT NOT NULL,
  editable INTEGER NOT NULL,
  scheme TEXT,
  host TEXT
);
CREATE INDEX data_by_call ON data(call);
CREATE INDEX data_by_host ON data(host);
CREATE TABLE changes (
  id INTEGER PRIMARY KEY,
  path TEXT NOT NULL,
  at TEXT NOT NULL,
  datum TEXT NOT NULL,
  location TEXT NOT NULL,
  old TEXT NOT NULL,
  new TEXT NOT NULL,
  backup TEXT
);
)sql";

// Owns one prepared statement and finalizes it on destruction, so a Statement must be destroyed
// before its connection is closed. Parameters are numbered from 1 in the Bind calls, but columns
// from 0 in Int, IsNull and Text. Bind returns the statement so that calls can be chained.
class Statement {
 public:
  Statement(sqlite3* db, const char* sql) { ok_ = sqlite3_prepare_v2(db, sql, -1, &s_, nullptr) == SQLITE_OK; }
  ~Statement() { sqlite3_finalize(s_); }
  Statement(const Statement&) = delete;
  Statement& operator=(const Statement&) = delete;
  bool Ok() const { return ok_; }
  Statement& Bind(int i, const std::string& v) {
    // SQLITE_TRANSIENT makes SQLite copy the bytes at once, so a temporary string can be bound. An
    // empty string is stored as empty text, not as NULL; use BindNull where a column should have
    // no value.
    sqlite3_bind_text(s_, i, v.data(), static_cast<int>(v.size()), SQLITE_TRANSIENT);
    return *this;
  }
  Statement& Bind(int i, int64_t v) {
    sqlite3_bind_int64(s_, i, v);
    return *this;
  }
  Statement& BindNull(int i) {
    sqlite3_bind_null(s_, i);
    return *this;
  }
  // SQLITE_ROW, SQLITE_DONE or an error.
  int Step() { return sqlite3_step(s_); }
  // Ready to be bound and run again.
  void Reset() {
    sqlite3_reset(s_);
    // A reset alone keeps the old bindings, and a value left unbound on the next run would then
    // silently repeat the last row's.
    sqlite3_clear_bindings(s_);
  }
  // Runs a statement that returns no rows.
  bool Run() {
    const int rc = Step();
    // Resetting after a failed step keeps that step's error on the connection, so the caller can
    // still ask Problem() for the reason.
    Reset();
    return rc == SQLITE_DONE;
  }
  int64_t Int(int col) { return sqlite3_column_int64(s_, col); }
  bool IsNull(int col) { return sqlite3_column_type(s_, col) == SQLITE_NULL; }
  std::string Text(int col) {
    const auto* p = reinterpret_cast<const char*>(sqlite3_column_text(s_, col));
    // The length comes from SQLite, so text with a zero byte inside is kept whole. NULL becomes an
    // empty string; where the difference matters, ask IsNull first.
    return p ? std::string(p, static_cast<size_t>(sqlite3_column_bytes(s_, col))) : std::string();
  }

 private:
  sqlite3_stmt* s_ = nullptr;
  bool ok_ = false;
};

// UTC to the second in a fixed-width form, so stored times sort as text in time order. The 20
// characters and the terminator fit the buffer.
std::string Now() {
  const std::time_t t = std::time(nullptr);
  std::tm tm{};
  gmtime_r(&t, &tm);
  char text[32];
  std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%SZ", &tm);
  return text;
}

}  // namespace

std::string DatabasePath(const std::string& path) {
  std::error_code ec;
  // This works on the text: with /m as the current folder, "a/../b" becomes "/m/b", and symbolic
  // links are not resolved. A trailing slash stays, so "/m/" and "/m" remain different strings.
  return fs::absolute(path, ec).lexically_normal().string();
}

std::optional<CollectionDb> CollectionDb::Open(const std::string& path, Mode mode, std::string& problem) {
  std::error_code ec;
  if (mode == Mode::ReadOnly && !fs::exists(path, ec)) {
    problem = path + ": no such database";
    return std::nullopt;
  }
  if (fs::exists(path, ec) && !fs::is_regular_file(path, ec)) {
    problem = path + ": not a regular file";
    return std::nullopt;
  }
  sqlite3* raw = nullptr;
  // One thread uses a connection: SQLite's own locks would only cost time.
  const int flags = (mode == Mode::ReadOnly ? SQLITE_OPEN_READONLY : SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE) | SQLITE_OPEN_NOMUTEX;
  // A failed open usually still yields a handle, which carries the message and has to be closed; a
  // null one means there was no memory for it.
  if (sqlite3_open_v2(path.c_str(), &raw, flags, nullptr) != SQLITE_OK) {
    problem = path + ": cannot open the database: " + (raw ? sqlite3_errmsg(raw) : "out of memory");
    sqlite3_close(raw);
    return std::nullopt;
  }
  // From here db owns the connection, and each early return closes it. The statements below are
  // declared after db, so they are finalized before that close.
  CollectionDb db(raw, path);
  // When another connection holds a lock, wait up to five seconds before reporting the database as
  // busy.
  sqlite3_busy_timeout(raw, 5000);
  // Opening does not read the file's content, so this first query is where a file that is not a
  // database shows itself.
  Statement id(raw, "PRAGMA application_id");
  if (!id.Ok() || id.Step() != SQLITE_ROW) {
    problem = path + ": not an SQLite database (" + db.Problem() + ")";
    return std::nullopt;
  }
  const int64_t application = id.Int(0);
  Statement layout(raw, "PRAGMA user_version");
  layout.Step();
  const int64_t version = layout.Int(0);
  Statement tables(raw, "SELECT count(*) FROM sqlite_master");
  tables.Step();
  // A new or zero-length file has no tables and an application id of 0. Both are required, so a
  // database with tables of its own is never given this schema. Opened read-only, an empty
  // database falls through to the refusal below.
  const bool empty = tables.Int(0) == 0 && application == 0;
  if (empty && mode == Mode::ReadWrite) {
    std::string sql = "BEGIN;" + std::string(kSchema) + "PRAGMA application_id = " + std::to_string(kApplicationId) +
                      "; PRAGMA user_version = " + std::to_string(kDatabaseLayout) + "; COMMIT;";
    if (std::string why = db.Exec(sql.c_str()); !why.empty()) {
      problem = path + ": cannot make the database: " + why;
      return std::nullopt;
    }
  } else if (application != kApplicationId) {
    problem = path + ": not a Linkforge collection database";
    return std::nullopt;
  } else if (version != kDatabaseLayout) {
    problem = path + ": written by another version of Linkforge (its layout is " + std::to_string(version) +
              ", this one reads " + std::to_string(kDatabaseLayout) + "); scan into a new database";
    return std::nullopt;
  }
  // Each file's commit need not wait for the disk: a crash loses at most the last files, which
  // the next scan reads again.
  if (mode == Mode::ReadWrite) db.Exec("PRAGMA journal_mode = WAL; PRAGMA synchronous = NORMAL;");
  // SQLite keeps this setting per connection, not in the file, so it has to be set at each open.
  // Without it, deleting calls would leave their data rows behind.
  db.Exec("PRAGMA foreign_keys = ON;");
  return db;
}

// Prepared on the first Record and reused for each later file, which saves parsing the SQL again.
// The numbered parameters of the file statement serve both its insert and its update, so each
// value is bound once. On a known path the update keeps the row's id, and RETURNING gives that id
// in either case, whereas the last insert rowid would not change on an update.
struct CollectionDb::Recording {
  explicit Recording(sqlite3* db)
      : file(db,
             "INSERT INTO files (path, size, modified, sha256, version, outcome, message, scanned) "
             "VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8) ON CONFLICT(path) DO UPDATE SET size = ?2, modified = ?3, "
             "sha256 = ?4, version = ?5, outcome = ?6, message = ?7, scanned = ?8 RETURNING id"),
        drop(db, "DELETE FROM calls WHERE file = ?"),
        call(db, "INSERT INTO calls (file, number, location, language, line, error) VALUES (?, ?, ?, ?, ?, ?)"),
        datum(db, "INSERT INTO data (call, number, role, text, editable, scheme, host) VALUES (?, ?, ?, ?, ?, ?, ?)"),
        touch(db, "UPDATE files SET modified = ? WHERE path = ?") {}
  bool Ok() const { return file.Ok() && drop.Ok() && call.Ok() && datum.Ok() && touch.Ok(); }
  Statement file, drop, call, datum, touch;
};

CollectionDb::CollectionDb(sqlite3* db, std::string path) : db_(db), path_(std::move(path)) {}
// The source is left with a null connection, which its destructor can close without effect. The
// recording statements belong to the connection and have to move with it.
CollectionDb::CollectionDb(CollectionDb&& o) noexcept
    : db_(std::exchange(o.db_, nullptr)), path_(std::move(o.path_)), recording_(std::move(o.recording_)) {}
// Swapping hands the old connection and its statements to the source, whose destructor releases
// them together.
CollectionDb& CollectionDb::operator=(CollectionDb&& o) noexcept {
  std::swap(db_, o.db_);
  std::swap(path_, o.path_);
  std::swap(recording_, o.recording_);
  return *this;
}
CollectionDb::~CollectionDb() {
  recording_.reset();  // its statements first: a connection with statements left does not close
  sqlite3_close(db_);
}

std::string CollectionDb::Problem() const { return db_ ? sqlite3_errmsg(db_) : "no database"; }

std::string CollectionDb::Exec(const char* sql) {
  char* error = nullptr;
  if (sqlite3_exec(db_, sql, nullptr, nullptr, &error) == SQLITE_OK) return "";
  std::string why = error ? error : Problem();
  sqlite3_free(error);
  return why;
}

std::optional<CollectionDb::KnownFile> CollectionDb::Known(const std::string& path) {
  // Other outcomes give no row, so a file marked gone counts as unknown even though its hash stays
  // in the table. A row without a hash is refused too, as there is nothing to compare the file's
  // bytes with.
  Statement s(db_,
              "SELECT size, modified, sha256, coalesce(message, '') FROM files WHERE path = ? AND outcome IN ('ok', 'error')");
  s.Bind(1, DatabasePath(path));
  if (s.Step() != SQLITE_ROW || s.IsNull(2)) return std::nullopt;
  return KnownFile{{static_cast<uint64_t>(s.Int(0)), s.Int(1), s.Text(2)}, s.Text(3)};
}

// Replaces the file's row, deletes its old calls and inserts the new ones in one transaction, so a
// reader sees either the old scan or the new one. An unchanged file takes a short way out that
// updates its modified time and leaves its calls alone.
std::string CollectionDb::Record(const FileScan& scan) {
  if (!recording_) recording_ = std::make_unique<Recording>(db_);
  Recording& r = *recording_;
  if (!r.Ok()) return path_ + ": " + Problem();
  const std::string path = DatabasePath(scan.path);
  if (scan.outcome == Outcome::Unchanged) {
    // The same bytes, perhaps under a new time: the next scan then need not hash it.
    if (!r.touch.Bind(1, scan.facts.modified).Bind(2, path).Run()) return path_ + ": " + Problem();
    return "";
  }
  if (std::string why = Exec("BEGIN"); !why.empty()) return why;
  auto fail = [&]() {
    // The reason is copied first, since the rollback would replace the connection's message. The
    // file statement may have stopped halfway and must be reset before the next scan uses it.
    const std::string why = Problem();
    r.file.Reset();
    r.call.Reset();
    Exec("ROLLBACK");
    return path_ + ": " + why;
  };
  Statement& file = r.file;
  file.Bind(1, path).Bind(2, static_cast<int64_t>(scan.facts.size)).Bind(3, scan.facts.modified);
  if (scan.facts.sha256.empty()) file.BindNull(4);
  else file.Bind(4, scan.facts.sha256);
  if (scan.outcome == Outcome::Read) file.Bind(5, int64_t{scan.version});
  else file.BindNull(5);
  file.Bind(6, std::string(OutcomeName(scan.outcome)));
  if (scan.message.empty()) file.BindNull(7);
  else file.Bind(7, scan.message);
  file.Bind(8, Now());
  if (file.Step() != SQLITE_ROW) return fail();
  const int64_t id = file.Int(0);
  // The id has to be read while the row is current. The second step then runs the statement to its
  // end; left unfinished, it would stand in the way of the COMMIT.
  if (file.Step() != SQLITE_DONE) return fail();
  file.Reset();
  // The ids of the old calls are not reused on purpose: all are deleted, with their data, before
  // the new ones go in.
  if (!r.drop.Bind(1, id).Run()) return fail();
  for (const ListedCall& c : scan.calls) {
    Statement& call = r.call;
    call.Bind(1, id);
    // A number of zero or less is stored as NULL, which Files reads back as 0.
    if (c.number > 0) call.Bind(2, int64_t{c.number});
    else call.BindNull(2);
    call.Bind(3, c.location).Bind(4, c.language).Bind(5, c.text);
    if (c.error.empty()) call.BindNull(6);
    else call.Bind(6, c.error);
    if (!call.Run()) return fail();
    // Read before the data inserts below, because each of those changes the last rowid.
    const int64_t callId = sqlite3_last_insert_rowid(db_);
    for (size_t k = 0; k < c.data.size(); ++k) {
      const ListedDatum& d = c.data[k];
      Statement& datum = r.datum;
      datum.Bind(1, callId).Bind(2, static_cast<int64_t>(k + 1)).Bind(3, std::string(RoleName(d.role))).Bind(4, d.text);
      datum.Bind(5, int64_t{d.editable});
      // NULL in both columns means the datum holds no address. An address with neither scheme nor
      // host is stored as two empty strings instead, and Hosts depends on that difference.
      if (const auto address = DatumAddress(d)) datum.Bind(6, address->scheme).Bind(7, address->host);
      else datum.BindNull(6).BindNull(7);
      if (!datum.Run()) return fail();
    }
  }
  if (Exec("COMMIT") != "") return fail();
  return "";
}

// Compares the stored paths with those present, then marks what is missing in one transaction.
// Files outside the roots are left as they are, so scanning one folder says nothing about another.
int CollectionDb::MarkGone(const std::vector<std::string>& roots, const std::vector<std::string>& present, std::string& problem) {
  std::set<std::string> here;
  for (const std::string& p : present) here.insert(DatabasePath(p));
  std::vector<std::pair<int64_t, std::string>> gone;
  {
    // The block ends this query before the updates to the same table begin.
    Statement s(db_, "SELECT id, path FROM files WHERE outcome != 'gone'");
    while (s.Step() == SQLITE_ROW) {
      const std::string path = s.Text(1);
      if (here.count(path)) continue;
      for (const std::string& root : roots) {
        const std::string r = DatabasePath(root);
        // The character after the prefix must start a new path part: root "/m/a" covers "/m/a" and
        // "/m/a/x" but not "/m/ab". A root that ends in a slash, such as "/", needs no further
        // one.
        if (path == r || (path.size() > r.size() && path.compare(0, r.size(), r) == 0 && (r.back() == '/' || path[r.size()] == '/'))) {
          gone.emplace_back(s.Int(0), path);
          // A file under two overlapping roots is listed, and so counted, once.
          break;
        }
      }
    }
  }
  if (gone.empty()) return 0;
  if (std::string why = Exec("BEGIN"); !why.empty()) {
    problem = path_ + ": " + why;
    return 0;
  }
  Statement mark(db_, "UPDATE files SET outcome = 'gone', message = NULL, scanned = ? WHERE id = ?");
  Statement drop(db_, "DELETE FROM calls WHERE file = ?");
  const std::string now = Now();
  for (const auto& [id, path] : gone) {
    // The row itself stays, with its path and id; only its calls and their data go. One failure
    // undoes the marks already made, hence the count of 0.
    if (!mark.Bind(1, now).Bind(2, id).Run() || !drop.Bind(1, id).Run()) {
      problem = path_ + ": " + Problem();
      Exec("ROLLBACK");
      return 0;
    }
  }
  if (std::string why = Exec("COMMIT"); !why.empty()) problem = path_ + ": " + why;
  return static_cast<int>(gone.size());
}

// Adds one row for each change that was made, all with the same time. A file that was not written
// adds nothing, and changes with a reason for being skipped are passed over.
std::string CollectionDb::RecordChanges(const FileReplace& r) {
  if (!r.written) return "";
  if (std::string why = Exec("BEGIN"); !why.empty()) return path_ + ": " + why;
  Statement s(db_, "INSERT INTO changes (path, at, datum, location, old, new, backup) VALUES (?, ?, ?, ?, ?, ?, ?)");
  const std::string now = Now(), path = DatabasePath(r.path);
  for (const TextChange& c : r.changes) {
    if (!c.Skipped.empty()) continue;
    s.Bind(1, path).Bind(2, now).Bind(3, c.Datum).Bind(4, c.Location).Bind(5, c.Old).Bind(6, c.New);
    // Run clears the bindings, so all seven values are bound again for each row.
    if (r.backup.empty()) s.BindNull(7);
    else s.Bind(7, DatabasePath(r.backup));
    if (!s.Run()) {
      const std::string why = Problem();
      Exec("ROLLBACK");
      return path_ + ": " + why;
    }
  }
  if (std::string why = Exec("COMMIT"); !why.empty()) return path_ + ": " + why;
  return "";
}

std::vector<HostCount> CollectionDb::Hosts(std::string& problem) {
  std::vector<HostCount> out;
  // The distinct counts keep repeats out: a file with two calls to one host, one of them naming it
  // twice, adds 1 to movies and 2 to calls. Data without an address have a NULL host and are left
  // out.
  Statement s(db_,
              "SELECT data.scheme, data.host, count(DISTINCT calls.file), count(DISTINCT calls.id) FROM data "
              "JOIN calls ON calls.id = data.call WHERE data.host IS NOT NULL GROUP BY data.scheme, data.host");
  if (!s.Ok()) {
    problem = path_ + ": " + Problem();
    return out;
  }
  while (s.Step() == SQLITE_ROW) {
    HostCount h;
    h.address.scheme = s.Text(0);
    h.address.host = s.Text(1);
    // Stored with neither: a path relative to the movie.
    h.address.relative = h.address.scheme.empty() && h.address.host.empty();
    h.movies = s.Int(2);
    h.calls = s.Int(3);
    out.push_back(std::move(h));
  }
  SortHostCounts(out);
  return out;
}

// Reads the three tables one after another and joins them in memory, so a file without calls still
// appears, with an empty list. The sort orders give back the calls and data in the order Record
// stored them.
std::vector<CollectionDb::FileCalls> CollectionDb::Files(std::string& problem) {
  std::vector<FileCalls> files;
  std::map<int64_t, size_t> fileAt;
  // Maps a call's id to its file's index and its own index within that file. Indexes are kept
  // rather than pointers, because the vectors may move their elements as they grow.
  std::map<int64_t, std::pair<size_t, size_t>> callAt;
  Statement f(db_, "SELECT id, path, outcome, coalesce(message, '') FROM files ORDER BY path");
  Statement c(db_, "SELECT id, file, coalesce(number, 0), location, language, line, coalesce(error, '') FROM calls ORDER BY file, id");
  Statement d(db_, "SELECT call, role, text, editable, host IS NOT NULL FROM data ORDER BY call, number");
  if (!f.Ok() || !c.Ok() || !d.Ok()) {
    problem = path_ + ": " + Problem();
    return files;
  }
  while (f.Step() == SQLITE_ROW) {
    fileAt[f.Int(0)] = files.size();
    files.push_back({f.Text(1), f.Text(2), f.Text(3), {}});
  }
  while (c.Step() == SQLITE_ROW) {
    const auto at = fileAt.find(c.Int(1));
    if (at == fileAt.end()) continue;
    ListedCall call;
    call.number = static_cast<int32_t>(c.Int(2));
    call.location = c.Text(3);
    call.language = c.Text(4);
    call.text = c.Text(5);
    call.error = c.Text(6);
    auto& calls = files[at->second].calls;
    // The position is noted before the push, when the size is still the index the call will get.
    callAt[c.Int(0)] = {at->second, calls.size()};
    calls.push_back(std::move(call));
  }
  while (d.Step() == SQLITE_ROW) {
    const auto at = callAt.find(d.Int(0));
    if (at == callAt.end()) continue;
    ListedDatum datum;
    const std::string role = d.Text(1);
    // Turns the stored name back into its number by trying each role; a name that matches none
    // leaves the role at its initial value.
    for (int32_t r = UrlArg_Url; r <= UrlArg_Port; ++r)
      if (role == RoleName(r)) datum.role = r;
    datum.text = d.Text(2);
    datum.editable = d.Int(3) != 0;
    // Only a written address has a host column: that is all a reader of these calls asks.
    datum.literal = d.Int(4) != 0;
    files[at->second.first].calls[at->second.second].data.push_back(std::move(datum));
  }
  return files;
}

}  // namespace lf::collection
