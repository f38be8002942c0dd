// The string table of an ActionScript 3 (ABC) file, read and rewritten; nothing else of
// ActionScript 3 is modelled, and every byte outside the table is kept.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace lf {

struct AbcStrings {
  size_t TableStart = 0;  // the string count
  size_t TableEnd = 0;    // the first byte after the last string
  std::vector<std::string> Strings;  // from index 1 of the file's table
};

// The strings of an ABC file; nothing when its constant pool (all of it: numbers, strings,
// namespaces, namespace sets, multinames) does not read to its end inside the data.
std::optional<AbcStrings> ReadAbcStrings(const uint8_t* data, size_t size);
// The file with its string table replaced by `strings` (as many as were read).
std::vector<uint8_t> WriteAbcStrings(const uint8_t* data, size_t size, const AbcStrings& read,
                                     const std::vector<std::string>& strings);
// Where the ABC file starts in the body of a DoABC (82: flags and a name first) or DoABCDefine
// (72) tag; nothing when the body is too short.
std::optional<size_t> AbcStart(uint16_t tagID, const uint8_t* body, size_t size);

}  // namespace lf
