// Small helpers shared by every layer.
#include "foundation/MyUtils.h"

#include <sys/stat.h>

#include <charconv>
#include <cmath>

#include "foundation/ErrorManager.h"

namespace lf {

int64_t GetFileSize(const std::string& name) {
  struct stat st {};
  if (::stat(name.c_str(), &st) != 0 || S_ISDIR(st.st_mode)) CriticalError("File not found: " + name);
  return static_cast<int64_t>(st.st_size);
}

std::string Indent(int n) { return n <= 0 ? std::string() : std::string(static_cast<size_t>(n) * 4, ' '); }

std::string ExtractDir(const std::string& path) {
  const auto slash = path.rfind('/');
  return slash == std::string::npos ? "." : path.substr(0, slash);
}

std::string FloatText(double value) {
  if (value == 0) return "0";  // also folds -0
  char buf[64];
  auto res = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::general, 15);
  return std::string(buf, res.ptr);
}

double RoundEven(double value) { return std::nearbyint(value); }

}  // namespace lf
