// The error log's lines for a person: in English, what happened and where, in words a user knows
// ("frame 3, tag DefineShape at byte 5,312: the tag's data cannot be read; …"); the log's own
// form, with its code ("Tag.ImportFrom"), stays for the details and for Chinese, whose texts are
// the program's original ones.
#pragma once

#include <cstdint>
#include <string>

namespace lf {

// The code a log line starts with ("Tag.ImportFrom"), or "" when it has none.
std::string LogLineCode(const std::string& line);
// A log line without the kind or the answer the log ends it with: the text that was logged.
std::string LoggedText(const std::string& line);
// Log line `no` (from 1) in plain English, with its place.
std::string PlainLogLine(int32_t no);
// A log text (without its place, its kind or its answer) in plain English.
std::string PlainLogText(const std::string& text);
// A message that ends in a log text ("out.swf: BitStream.SaveFile:Error creating …") with that
// text in plain English.
std::string PlainMessage(const std::string& message);

}  // namespace lf
