// Files: their sizes and kinds, temporary ones, a save that replaces a file only once complete,
// backups under a free name, the folder of a path.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace lf {

// Size of an existing regular file; CriticalError "File not found: " + name when there is
// none, "Error reading <name>: <reason>" when it cannot be read as a file.
int64_t GetFileSize(const std::string& name);
// The operating system's text for an error number ("Permission denied").
std::string SystemReason(int err);
// Makes an empty file of its own under $TMPDIR (else /tmp), named after stem; its path, or "" with
// the reason in problem.
std::string MakeTemporaryFile(const std::string& stem, std::string& problem);
// Why a file of this mode cannot be read or replaced as a movie; "" for a regular file.
std::string FileKindProblem(unsigned mode);
// The file a save to name replaces: name itself, or the file its symbolic link leads to.
// CriticalError "<what> <name>: <reason>" when that exists and is not a regular file (a
// folder, a device, a pipe, a socket), or the link cannot be followed.
std::string SaveTarget(const std::string& name, const std::string& what);
// A file written beside the one a save to `name` replaces (see SaveTarget), and put in its place
// only once complete: a failed or unfinished save leaves the old file as it was. Failures are
// CriticalError "BitStream.SaveFile:Error creating <name>: <reason>" or "...Error saving ...".
class FileReplacement {
 public:
  // Unless overwrite, an existing file is first asked about (ErrorContinue).
  FileReplacement(const std::string& name, bool overwrite);
  // Removes the new file unless it took the old one's place.
  ~FileReplacement();
  FileReplacement(const FileReplacement&) = delete;
  FileReplacement& operator=(const FileReplacement&) = delete;

  void Write(const uint8_t* data, size_t size);
  // Overwrites bytes already written at `offset` from the start; a negative one writes after them.
  void WriteAt(int64_t offset, const uint8_t* data, size_t size);
  // The old file's permissions (or the default ones for a new file), then the new file in its place.
  void Commit();

 private:
  // Removes the new file and fails with the reason.
  [[noreturn]] void Fail(const std::string& reason);
  std::string name_;
  std::string target_;
  std::string temp_;
  int fd_ = -1;
  bool existed_ = false;
  unsigned mode_ = 0;
};
// Copies file to backup, or when that name is taken to backup.1, backup.2, …, so that an
// earlier copy is never overwritten; returns the name written. CriticalError with the reason
// when no copy could be made.
std::string CopyToFreeName(const std::string& file, const std::string& backup);
// The part of a path before its last "/", or "." when it has none.
std::string ExtractDir(const std::string& path);

}  // namespace lf
