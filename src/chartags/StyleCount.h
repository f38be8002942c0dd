// The count of a style array: one byte, or 0xFF and a UI16 from 255 on.
#pragma once

#include <cstddef>
#include <cstdint>

#include "foundation/BaseObj.h"
#include "foundation/ErrorManager.h"
#include "swfstream/SwfStream.h"

namespace lf {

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

// Cuts a list to its limit after asking (the text names the limit).
template <class List>
void CutToLimit(List& list, int32_t limit, const char* question) {
  if (list.Count() <= limit) return;
  ErrorContinue(question);
  list.SetCapacity(limit);
}

// Reads count items from s into a list: once the data has run out the rest are dropped with a
// warning; once an item fails, with one question, not one each.
template <class List, class Make, class Read>
void ReadItems(SwfStream& s, List& list, int32_t count, const char* failure, Make make, Read read) {
  for (int32_t i = 0; i < count; ++i) {
    if (CountPastTheData(s, failure)) return;
    auto item = make();
    try {
      read(*item);
    } catch (const std::exception&) {
      ErrorContinue(failure);
      return;  // what follows a record that failed would be read out of step
    }
    list.AddNew(std::move(item));
  }
}

// The same for a list of values.
template <class Vector>
void CutValuesToLimit(Vector& values, size_t limit, const char* question) {
  if (values.size() <= limit) return;
  ErrorContinue(question);
  values.resize(limit);
}

// ReadItems for values: each starts as `first` and is kept once read whole.
template <class Vector, class Read>
void ReadValues(SwfStream& s, Vector& values, int32_t count, const char* failure,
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
    values.push_back(value);
  }
}

}  // namespace lf
