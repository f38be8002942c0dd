// Texts: lower case, decimal numbers, script string literals, quotes, indentation, numbers in
// the general format.
#pragma once

#include <string>
#include <string_view>

namespace lf {

// The text with A to Z made lower case; other bytes (UTF-8 included) stay.
std::string LowerAscii(std::string text);
// A decimal number as a whole: [+-]?(digits[.digits] | .digits)([eE][+-]?digits)?
bool IsDecimalText(std::string_view text);
// The text as the inside of a script's string literal: quotes, backslashes and control
// characters escaped (\n, \t, \x01, …); other bytes as they are.
std::string ScriptEscape(std::string_view text);
// The text between double quotes.
std::string Quoted(const std::string& text);
// n × 4 blanks (nothing for n ≤ 0).
std::string Indent(int n);
// A number in the general format: at most 15 significant digits, integers without a point,
// "." as the decimal separator whatever the locale.
std::string FloatText(double value);
// Rounds to the nearest integer, halves to even.
double RoundEven(double value);

}  // namespace lf
