// Files.
#include "foundation/Files.h"

#include <cstdlib>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <system_error>

#include "foundation/ErrorManager.h"

namespace lf {

int64_t GetFileSize(const std::string& name) {
  struct stat st {};
  if (::stat(name.c_str(), &st) != 0) {
    if (errno == ENOENT) CriticalError("File not found: " + name);
    CriticalError("Error reading " + name + ": " + SystemReason(errno));
  }
  if (const std::string problem = FileKindProblem(st.st_mode); !problem.empty())
    CriticalError("Error reading " + name + ": " + problem);
  return static_cast<int64_t>(st.st_size);
}

std::string SystemReason(int err) { return std::generic_category().message(err); }

std::string FileKindProblem(unsigned mode) {
  if (S_ISREG(mode)) return "";
  if (S_ISDIR(mode)) return SystemReason(EISDIR);
  return "Not a regular file";
}

std::string SaveTarget(const std::string& name, const std::string& what) {
  std::string target = name;
  struct stat st {};
  if (::lstat(name.c_str(), &st) == 0 && S_ISLNK(st.st_mode)) {
    std::error_code ec;
    target = std::filesystem::weakly_canonical(name, ec).string();
    if (ec) CriticalError(what + " " + name + ": " + ec.message());
  }
  // A rename over a device, a pipe or a socket would put a plain file in its place.
  if (::stat(target.c_str(), &st) == 0)
    if (const std::string problem = FileKindProblem(st.st_mode); !problem.empty())
      CriticalError(what + " " + name + ": " + problem);
  return target;
}

std::string MakeTemporaryFile(const std::string& stem, std::string& problem) {
  const char* tmp = std::getenv("TMPDIR");
  std::string name = std::string(tmp && *tmp ? tmp : "/tmp") + "/" + stem + "-XXXXXX";
  const int fd = ::mkstemp(name.data());
  if (fd < 0) {
    problem = "cannot make a temporary file: " + SystemReason(errno);
    return "";
  }
  ::close(fd);
  return name;
}

FileReplacement::FileReplacement(const std::string& name, bool overwrite)
    : name_(name), target_(SaveTarget(name, "BitStream.SaveFile:Error saving")) {
  // A symbolic link is followed, so that its target is what gets replaced; anything but a regular
  // file is refused before the question.
  struct stat st {};
  existed_ = ::stat(name.c_str(), &st) == 0;
  if (!overwrite && existed_) ErrorContinue("Overwrite existing file " + name, Concern::Choice);
  mode_ = st.st_mode & 07777;
  const auto slash = target_.rfind('/');
  const std::string dir = slash == std::string::npos ? "." : target_.substr(0, slash);
  temp_ = dir + "/.linkforge-save-XXXXXX";
  fd_ = ::mkstemp(temp_.data());
  if (fd_ < 0) CriticalError("BitStream.SaveFile:Error creating " + name + ": " + SystemReason(errno));
}

FileReplacement::~FileReplacement() {
  if (fd_ < 0) return;
  ::close(fd_);
  ::unlink(temp_.c_str());
}

void FileReplacement::Fail(const std::string& reason) {
  if (fd_ >= 0) ::close(fd_);
  fd_ = -1;
  ::unlink(temp_.c_str());
  CriticalError("BitStream.SaveFile:Error saving " + name_ + ": " + reason);
}

void FileReplacement::Write(const uint8_t* data, size_t size) { WriteAt(-1, data, size); }

void FileReplacement::WriteAt(int64_t offset, const uint8_t* data, size_t size) {
  size_t done = 0;
  while (done < size) {
    const ssize_t put = offset < 0 ? ::write(fd_, data + done, size - done)
                                   : ::pwrite(fd_, data + done, size - done, static_cast<off_t>(offset + static_cast<int64_t>(done)));
    if (put < 0 && errno == EINTR) continue;
    if (put <= 0) Fail(SystemReason(put < 0 ? errno : EIO));
    done += static_cast<size_t>(put);
  }
}

void FileReplacement::Commit() {
  mode_t mode = static_cast<mode_t>(mode_);
  if (!existed_) {
    const mode_t mask = ::umask(0);
    ::umask(mask);
    mode = 0666 & ~mask;
  }
  if (::fchmod(fd_, mode) != 0) Fail(SystemReason(errno));
  if (::fsync(fd_) != 0) Fail(SystemReason(errno));
  const int fd = fd_;
  fd_ = -1;
  if (::close(fd) != 0) Fail(SystemReason(errno));
  // The write took a while: what stands at the target now must still be a file to replace.
  try {
    SaveTarget(name_, "BitStream.SaveFile:Error saving");
  } catch (...) {
    ::unlink(temp_.c_str());
    throw;
  }
  if (::rename(temp_.c_str(), target_.c_str()) != 0) Fail(SystemReason(errno));
}

std::string CopyToFreeName(const std::string& file, const std::string& backup) {
  for (int n = 0;; ++n) {
    const std::string name = n == 0 ? backup : backup + "." + std::to_string(n);
    struct stat st {};
    if (::lstat(name.c_str(), &st) == 0) continue;  // taken, even by a dangling link
    std::error_code ec;
    std::filesystem::copy_file(file, name, std::filesystem::copy_options::none, ec);
    if (ec == std::errc::file_exists) continue;
    if (ec) CriticalError("Error copying " + file + " to " + name + ": " + ec.message());
    return name;
  }
}

std::string ExtractDir(const std::string& path) {
  const auto slash = path.rfind('/');
  return slash == std::string::npos ? "." : path.substr(0, slash);
}

}  // namespace lf
