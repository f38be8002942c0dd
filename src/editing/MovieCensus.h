// What a movie writes, tag by tag, to check that a saved file kept everything.
#pragma once

#include <compare>
#include <cstdint>
#include <string>
#include <vector>

namespace lf {

class SwfMovie;

// One tag a write marked, told by numbers: a census of a large movie has one for each of its
// hundreds of thousands of tags. CensusText gives its words.
struct CensusEntry {
  uint16_t code = 0;        // the tag's
  uint16_t spriteCode = 0;  // for a sprite's frame tag: the sprite's tag code
  int32_t sprite = -1;      // and its character ID; -1 for the movie's frames
  int32_t frame = 0;        // 1-based frame of a frame tag; 0 for the dictionary's tags
  int32_t id = -1;          // a character's ID; -1 for a special tag
  auto operator<=>(const CensusEntry&) const = default;
};
// "DefineShape 5", "frame 2: DoAction", "DefineSprite 3 frame 1: PlaceObject2", "FileAttributes".
std::string CensusText(const CensusEntry& entry);
using Census = std::vector<CensusEntry>;

// One entry per tag the movie writes: frame tags by timeline and frame, then the characters and
// special tags that the write pulls from the dictionary.
Census WrittenTagCensus(SwfMovie& flash);
// The same for the write the movie last made (its save), without writing it again.
Census CensusOfLastWrite(const SwfMovie& flash);

// Which entries of a census another write answers, told one entry at a time: the other write
// needs no census of its own. Each entry answers for one of the census.
class CensusCheck {
 public:
  explicit CensusCheck(Census before);
  void Answer(const CensusEntry& entry);
  // The texts of the entries nothing answered, in the census's order.
  std::vector<std::string> Missing() const;

 private:
  Census before_;
  std::vector<uint32_t> sorted_;  // positions in before_, by entry
  // At the first place in sorted_ of each run of equal entries: how many of the run are
  // answered (always its first ones), so that a run of thousands is not walked for each.
  std::vector<uint32_t> answered_;
};
// The texts of the entries of before that after lacks (each entry counted as often as it
// occurs), in the order of before.
std::vector<std::string> MissingFrom(const Census& before, const Census& after);
// Answers the check with each entry the movie writes.
void AnswerWithWrite(SwfMovie& flash, CensusCheck& check);

// What a checked save leaves of the movie: a caller that is done with it lets it be emptied once
// written, so that the read-back is not a second model beside it.
enum class AfterSave { KeepMovie, EmptyMovie };
// Saves the movie to out, then reads the file back and compares what it holds with what the
// movie writes. Returns "" when all is well, otherwise the message for a person. With
// keepOnLoss false a file that lost anything is removed again.
std::string SaveChecked(SwfMovie& flash, const std::string& out, bool keepOnLoss, AfterSave after = AfterSave::KeepMovie);
// What a replaced movie's backup is named by, after the file's own name: `replace --in-place`
// and the window's Save keep the file they replace as FILE.orig.
inline constexpr const char* kBackupSuffix = ".orig";
// Puts the movie in the place of file (of the file its link leads to), saved beside it and
// checked as SaveChecked checks (and leaving the movie as `after` says), keeping the
// permissions. Unless backupSuffix is empty the old file is first copied to file + backupSuffix,
// or to the first free name of .1, .2, … after it, so that an earlier backup is never
// overwritten; backup gets the name used. The file stays as it was on any failure. Returns ""
// when all is well, otherwise the message for a person.
std::string ReplaceChecked(SwfMovie& flash, const std::string& file, const std::string& backupSuffix, std::string& backup,
                           AfterSave after = AfterSave::KeepMovie);

}  // namespace lf
