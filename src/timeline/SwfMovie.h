// A whole movie: the dictionary (with the header) and the main timeline; file load and save.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "foundation/BaseObj.h"
#include "movie/Compression.h"
#include "movie/Dict.h"
#include "swfstream/SwfStream.h"
#include "timeline/FrameList.h"

namespace lf {


class SwfMovie final : public BaseObj {
 public:
  SwfMovie();
  void Clear() override;
  // Clears, and gives back the memory the movie's records took.
  void Empty();

  void ImportFrom(SwfStream& stream);
  // With a drain, the stream need not hold the whole movie at any time (see WriteDrain); the
  // file length in the header is then right only in what was drained first, and the header's
  // FileLength says what it must be.
  void ExportTo(SwfStream& stream, const WriteDrain& drain = {});
  // Reads a file, FWS or compressed (CWS, ZWS); remembers the compression for the save.
  void LoadFromFile(const std::string& name);
  // The same for a file's bytes already in memory; `name` only names them in messages.
  void LoadFromBytes(const uint8_t* data, size_t size, const std::string& name);
  // Writes the movie with its compression, replacing the file only once the write succeeded.
  void SaveToFile(const std::string& name, bool overwrite);
  // The bytes SaveToFile writes.
  void SaveToStream(SwfStream& stream);

  Child<lf::Dict> Dict;
  Child<lf::FrameList> Frames;
  lf::Compression Compression = lf::Compression::None;

 private:
  // Reads the loaded (decompressed) file and keeps it: tags kept as bytes are views of it.
  void ImportLoaded(Owned<SwfStream> stream);
  Owned<SwfStream> loaded_;
  // The records read from the file live here and go with the movie.
  ArenaOwner arena_;
};

// The uncompressed movie in `stream` (from its signature on) as the file bytes of the given
// compression; CriticalError when the compression library fails.
void CompressMovie(SwfStream& stream, lf::Compression compression);

// What whoever opens a movie chooses about reading it.
struct ReadOptions {
  // The code page of the strings of versions 1 to 5, which the file does not say.
  std::string codePage = kDefaultCodePage;
};

// Loads a movie for a front end: the reason it failed, or "" when it was read whole. A movie read
// in part keeps what was read, for a front end that shows it.
std::string TryLoad(SwfMovie& movie, const std::string& file, const ReadOptions& options = {});

}  // namespace lf
