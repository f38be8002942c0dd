// Conversion between a movie's strings (its bytes) and the program's UTF-8 texts, done where a
// movie string enters a text a person reads, and back where a typed text enters the movie.
#pragma once

#include <cstdint>
#include <string>

namespace lf {

// The code page of movies of versions 1 to 5 (any name iconv knows); GBK by default.
void SetMovieCodePage(const std::string& name);
const std::string& MovieCodePage();
// The encoding of a movie of that version: UTF-8 from version 6 on.
std::string MovieEncoding(uint8_t swfVersion);
// True when iconv knows the encoding.
bool IsKnownEncoding(const std::string& name);

// The bytes as UTF-8; bytes that do not decode appear as \xNN.
std::string ToUtf8(const std::string& bytes, const std::string& encoding);
std::string MovieTextToUtf8(const std::string& bytes, uint8_t swfVersion);
// The UTF-8 text in the encoding; false when the encoding cannot hold it.
bool FromUtf8(const std::string& text, const std::string& encoding, std::string& bytes);
// A typed text as a string of a movie of that version; false when its encoding cannot hold the
// text or the text holds a NUL, which would end the string in the file.
bool Utf8ToMovieText(const std::string& text, uint8_t swfVersion, std::string& bytes);

}  // namespace lf
