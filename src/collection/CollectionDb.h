// A collection's scans kept in an SQLite database that any tool reads: a table of files, one of
// the calls each file makes and one of the data each call takes (with the scheme and host of
// each address), and the changes that replacing made. Each file is committed with its rows, so an
// interrupted scan keeps what it did. A database of another layout is refused, never misread.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "collection/FileJobs.h"
#include "collection/Hosts.h"

struct sqlite3;

namespace lf::collection {

// The layout this program writes and reads; a change of tables or columns is a new number.
inline constexpr int kDatabaseLayout = 1;

class CollectionDb {
 public:
  enum class Mode { ReadOnly, ReadWrite };
  // Opens (or, to write, makes) the database; none, with the problem naming the file, when it is
  // not one, or is of another layout.
  static std::optional<CollectionDb> Open(const std::string& path, Mode mode, std::string& problem);
  CollectionDb(CollectionDb&&) noexcept;
  CollectionDb& operator=(CollectionDb&&) noexcept;
  ~CollectionDb();

  // The facts of the file's last scan that read it or found it unreadable; none when there is
  // none (or it crashed, timed out, or was gone), so that it is read again.
  struct KnownFile {
    FileFacts facts;
    std::string failure;  // why it could not be read, when it could not
  };
  std::optional<KnownFile> Known(const std::string& path);
  // The file's scan in place of what was known of it, in one transaction (of an unchanged file:
  // its time). "" or the problem.
  std::string Record(const FileScan& scan);
  // Marks the files of the database under these folders or files, which are not in `present`,
  // as gone (their calls dropped); how many were.
  int MarkGone(const std::vector<std::string>& roots, const std::vector<std::string>& present, std::string& problem);
  // What replacing changed in a file. "" or the problem.
  std::string RecordChanges(const FileReplace& replace);

  std::vector<HostCount> Hosts(std::string& problem);
  // The calls of each file, for a front end that shows the collection: path, outcome, calls.
  struct FileCalls {
    std::string path, outcome, message;
    std::vector<ListedCall> calls;
  };
  std::vector<FileCalls> Files(std::string& problem);

  const std::string& Path() const { return path_; }

 private:
  struct Recording;  // the statements of Record, made once
  CollectionDb(sqlite3* db, std::string path);
  std::string Exec(const char* sql);
  std::string Problem() const;
  sqlite3* db_ = nullptr;
  std::string path_;
  std::unique_ptr<Recording> recording_;
};

// An absolute path without "." and "..": how the database names files, whatever the scan was given.
std::string DatabasePath(const std::string& path);

}  // namespace lf::collection
