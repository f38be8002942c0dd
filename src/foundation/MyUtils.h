// Small helpers: file size, indentation, directory of a path, number texts.
#pragma once

#include <cstdint>
#include <string>

namespace lf {

// Size of an existing file; CriticalError "File not found: " + name otherwise.
int64_t GetFileSize(const std::string& name);
// n × 4 blanks (nothing for n ≤ 0).
std::string Indent(int n);
// The part of a path before its last "/", or "." when it has none.
std::string ExtractDir(const std::string& path);
// A number in the general format: at most 15 significant digits, integers without a point,
// "." as the decimal separator whatever the locale.
std::string FloatText(double value);
// Rounds to the nearest integer, halves to even.
double RoundEven(double value);

}  // namespace lf
