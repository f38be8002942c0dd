// Small helpers shared by every layer.
#include "foundation/MyUtils.h"

#include <sys/stat.h>

#include <cerrno>
#include <charconv>
#include <cmath>
#include <filesystem>
#include <system_error>

#include "foundation/ErrorManager.h"

namespace lf {

// Wraps file and text helpers around system calls and turns their failures into CriticalError,
// which does not return. Saving is the longest path: FileReplacement resolves the target with
// SaveTarget, writes to a temporary file beside it, and Commit renames that file over the target.
// While fd_ is 0 or more the temporary file is open and the destructor removes it; once fd_ is -1
// whoever cleared it must see to the file. The text helpers depend on their arguments alone, apart
// from the rounding mode in RoundEven.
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
  // lstat looks at the link itself, where stat would report the file behind it.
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

std::string CopyToFreeName(const std::string& file, const std::string& backup) {
  for (int n = 0;; ++n) {
    const std::string name = n == 0 ? backup : backup + "." + std::to_string(n);
    struct stat st {};
    if (::lstat(name.c_str(), &st) == 0) continue;  // taken, even by a dangling link
    std::error_code ec;
    std::filesystem::copy_file(file, name, std::filesystem::copy_options::none, ec);
    // Another process took the name after the lstat; the next number is tried.
    if (ec == std::errc::file_exists) continue;
    if (ec) CriticalError("Error copying " + file + " to " + name + ": " + ec.message());
    return name;
  }
}

std::string LowerAscii(std::string text) {
  for (char& c : text)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c + ('a' - 'A'));
  return text;
}

std::string Quoted(const std::string& text) {
  // Appended rather than concatenated: GCC 12 at -O3 warns wrongly (-Wrestrict) on
  // "literal" + string.
  std::string quoted;
  quoted.reserve(text.size() + 2);
  quoted.append(1, '"').append(text).append(1, '"');
  return quoted;
}

// Widened before the multiplication, so a large n does not overflow int.
std::string Indent(int n) { return n <= 0 ? std::string() : std::string(static_cast<size_t>(n) * 4, ' '); }

std::string ExtractDir(const std::string& path) {
  const auto slash = path.rfind('/');
  return slash == std::string::npos ? "." : path.substr(0, slash);
}

std::string FloatText(double value) {
  if (value == 0) return "0";  // also folds -0
  char buf[64];
  // 15 digits hide binary rounding: 0.1 + 0.2 gives "0.3". Sign, digits, point and exponent fit
  // easily in 64 bytes.
  auto res = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::general, 15);
  return std::string(buf, res.ptr);
}

// In the default rounding mode 2.5 gives 2 and 3.5 gives 4.
double RoundEven(double value) { return std::nearbyint(value); }

bool IsDecimalText(std::string_view text) {
  size_t i = 0;
  auto digits = [&] {
    const size_t from = i;
    while (i < text.size() && text[i] >= '0' && text[i] <= '9') ++i;
    return i - from;
  };
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
  const size_t whole = digits();
  size_t fraction = 0;
  if (i < text.size() && text[i] == '.') {
    ++i;
    fraction = digits();
  }
  // One side of the point is enough: ".5" and "5." pass, "." does not.
  if (whole == 0 && fraction == 0) return false;
  if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
    ++i;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
    if (digits() == 0) return false;
  }
  // Text left over fails: "12.5e-3" is used up, "12x" stops at 2 of 3.
  return i == text.size();
}

}  // namespace lf
