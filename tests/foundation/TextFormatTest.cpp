/*
 * Checks that IsDecimalText accepts a text only when all of it is one decimal number, so stray
 * blanks, hexadecimal, commas and named values are refused.
 */
#include "foundation/TextFormat.h"

#include <gtest/gtest.h>

namespace lf {
namespace {

TEST(TextFormat, IsDecimalTextTakesWholeDecimalNumbersOnly) {
  for (const char* yes : {"1", "-1.5", ".5", "5.", "+2", "1e5", "1E+5", "2.5e-3", "007"})
    EXPECT_TRUE(IsDecimalText(yes)) << yes;
  for (const char* no : {"", "+", ".", "-.", "e5", "1e", "1e+", "1.2.3", " 1", "1 ", "0x10", "1,5", "Infinity", "NaN"})
    EXPECT_FALSE(IsDecimalText(no)) << no;
}

}  // namespace
}  // namespace lf
