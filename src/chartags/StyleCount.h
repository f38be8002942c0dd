// The count of a style array: one byte, or 0xFF and a UI16 from 255 on.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <utility>

#include "foundation/ErrorManager.h"
#include "swfstream/SwfStream.h"

namespace lf {

class Dict;

inline int32_t ReadStyleCount(SwfStream& s) {
  const uint8_t n = s.ReadByte();
  return n == 0xFF ? s.ReadWord() : n;
}

inline void WriteStyleCount(SwfStream& s, int32_t n) {
  if (n >= 255) {
    s.WriteByte(0xFF);
    s.WriteWord(static_cast<uint16_t>(n));
  } else {
    s.WriteByte(static_cast<uint8_t>(n));
  }
}

// Cuts a list of values to its limit after asking (the text names the limit).
template <class Vector>
void CutToLimit(Vector& values, size_t limit, const char* question) {
  if (values.size() <= limit) return;
  ErrorContinue(question);
  values.resize(limit);
}

// Reads count values from s into a list, each starting as `first` and kept once read whole: once
// the data has run out the rest are dropped with a warning; once a value fails, with one
// question, not one each.
template <class Vector, class Read>
void ReadItems(SwfStream& s, Vector& values, int32_t count, const char* failure,
                const typename Vector::value_type& first, Read read) {
  for (int32_t i = 0; i < count; ++i) {
    if (CountPastTheData(s, failure)) return;
    typename Vector::value_type value = first;
    try {
      read(value);
    } catch (const std::exception&) {
      ErrorContinue(failure);
      return;  // what follows a record that failed would be read out of step
    }
    values.push_back(std::move(value));
  }
}

// Reads a style array of fills, each of the kind its type byte names (`ofType`: nothing for a
// type of no kind): a type of no kind is read as its family's (its upper four bits) after a
// question, and one of no family stops the tag. Otherwise as ReadItems; `list` names the array.
template <class Vector, class OfType>
void ReadFills(SwfStream& s, Vector& fills, lf::Dict* dict, const std::string& list, OfType ofType) {
  const int32_t count = ReadStyleCount(s);
  for (int32_t i = 0; i < count; ++i) {
    if (CountPastTheData(s, list + ":")) return;
    const uint8_t type = s.ExamineByte();
    auto fill = ofType(type);
    if (!fill) {
      ErrorContinue(list + ":unknown type");
      fill = ofType(static_cast<uint8_t>(type & 0xF0));
      if (!fill) CriticalError(list + ":totally unknown type");
    }
    try {
      fill->ImportFrom(s, dict);
    } catch (const std::exception&) {
      ErrorContinue(list + ":error importing style");
      return;  // what follows a record that failed would be read out of step
    }
    fills.push_back(std::move(*fill));
  }
}

}  // namespace lf
