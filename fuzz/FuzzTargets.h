// The bodies of the fuzz targets. The libFuzzer entry points call them, and the unit tests
// replay every input that ever failed through them.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace lf::fuzz {

// Loads the bytes as a movie, saves it, loads the result again and saves that: the two saves
// must hold the same tags.
void LoadSaveLoad(const uint8_t* data, size_t size);
// Reads the bytes as an action script, writes it, reads that again: the two writes must agree.
void ScriptRoundTrip(const uint8_t* data, size_t size);
// Decodes the bytes as an action script, prints every statement and every URL call's line.
void DecodeAndPrint(const uint8_t* data, size_t size);
// Applies the URL edits, disables and symbol and layer operations the bytes choose to the
// sample movie, then saves and loads it: nothing the movie writes may be missing after.
void EditSequence(const uint8_t* data, size_t size);

// Reads the bytes as an ActionScript 3 file; lists its calls, changes each literal and disables
// each call: what reads must write back to bytes that read again alike, and a body the check
// passed before a change must pass it after.
void AbcListAndEdit(const uint8_t* data, size_t size);

// Writes the seed inputs of every target into folder/<target>/: the test fixture movies, the
// movie files given (written uncompressed, so that mutations reach their tags) and their scripts.
void WriteSeeds(const std::string& folder, const std::vector<std::string>& movieFiles = {});

}  // namespace lf::fuzz
