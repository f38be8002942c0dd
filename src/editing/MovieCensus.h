// What a movie writes, tag by tag, to check that a saved file kept everything.
#pragma once

#include <string>
#include <vector>

namespace lf {

class Flash;

// One entry per tag the movie writes: frame tags by timeline and frame, then the characters and
// special tags that the write pulls from the dictionary ("DefineShape 5", "frame 2: DoAction").
std::vector<std::string> WrittenTagCensus(Flash& flash);
// The same for the write the movie last made (its save), without writing it again.
std::vector<std::string> CensusOfLastWrite(const Flash& flash);
// The entries of before that after lacks (each entry counted as often as it occurs).
std::vector<std::string> MissingFrom(const std::vector<std::string>& before, const std::vector<std::string>& after);

// Loads a movie; the reason it failed, or "" when it was read whole.
std::string TryLoad(Flash& flash, const std::string& file);
// Saves the movie to out, then reads the file back and compares what it holds with what the
// movie writes. Returns "" when all is well, otherwise the message for a person. With
// keepOnLoss false a file that lost anything is removed again.
std::string SaveChecked(Flash& flash, const std::string& out, bool keepOnLoss);
// Puts the movie in the place of file (of the file its link leads to), saved beside it and
// checked as SaveChecked checks, keeping the permissions. Unless backupSuffix is empty the old
// file is first copied to file + backupSuffix, or to the first free name of .1, .2, … after it,
// so that an earlier backup is never overwritten; backup gets the name used. The file stays as it
// was on any failure. Returns "" when all is well, otherwise the message for a person.
std::string ReplaceChecked(Flash& flash, const std::string& file, const std::string& backupSuffix, std::string& backup);

}  // namespace lf
