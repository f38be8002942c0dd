// Reading and writing whole movies.
#include "timeline/SwfMovie.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <functional>
#include <optional>
#include <string_view>

#include "foundation/ErrorManager.h"
#include "foundation/Files.h"
#include "foundation/StatusManager.h"
#include "foundation/Texts.h"
#include "movie/Dict.h"
#include "movie/SwfHeader.h"
#include "movie/TagIDs.h"
#include "swfstream/SwfStream.h"
#include "timeline/FrameList.h"

namespace lf {

namespace {

constexpr int32_t kMaxFrames = 65535;
// How much of a save's write is gathered before it goes to the file.
constexpr int32_t kSavePiece = 1 << 20;

uint32_t FileLengthField(const SwfStream& s) {
  const uint8_t* d = s.Data();
  return d[4] | (d[5] << 8) | (d[6] << 16) | (uint32_t(d[7]) << 24);
}

// Replaces a compressed file image in `stream` by the movie it holds, with an FWS signature.
// Returns the compression found.
Compression Decompress(SwfStream& stream, const std::string& name) {
  if (stream.Size() < 8) return Compression::None;
  const uint8_t* d = stream.Data();
  Compression found;
  if (d[0] == 'C' && d[1] == 'W' && d[2] == 'S') found = Compression::Zlib;
  else if (d[0] == 'Z' && d[1] == 'W' && d[2] == 'S') found = Compression::Lzma;
  else return Compression::None;

  // The header's length counts the uncompressed file; never inflate more than it says.
  const uint32_t fileLength = FileLengthField(stream);
  const size_t maxBody = std::min<size_t>(fileLength > 8 ? fileLength - 8 : 0, INT32_MAX - 8);
  const uint8_t* body = d + 8;
  const size_t bodySize = static_cast<size_t>(stream.Size()) - 8;
  Inflated inflated = found == Compression::Zlib ? InflateZlib(body, bodySize, maxBody)
                                                 : InflateLzma(body, bodySize, maxBody);
  std::vector<uint8_t> header(d, d + 8);
  header[0] = 'F';
  stream.Clear();
  // What decoded is data of the movie's own; the decoders bound it by the header's length.
  AllocationBacking backing(8 + inflated.bytes.size());
  stream.SetCapacity(static_cast<int32_t>(8 + inflated.bytes.size()));
  stream.WriteBytes(header.data(), 8);
  stream.WriteBytes(inflated.bytes.data(), static_cast<int32_t>(inflated.bytes.size()));
  stream.SetPos(1);
  if (inflated.damaged) ErrorContinue("Flash.LoadFromFile:Error decompressing " + name);
  return found;
}

void PutLE32(uint8_t* at, uint32_t value) {
  for (int i = 0; i < 4; ++i) at[i] = static_cast<uint8_t>(value >> (8 * i));
}

// Writes a movie's bytes with its compression, piece by piece as an export makes them: the
// 8-byte header goes first as it stands and again at the end as it must be (with LZMA's size of
// its data after it), so that neither the movie nor its compressed form is ever whole in memory.
class MovieWriter {
 public:
  using Write = std::function<void(const uint8_t* data, size_t size)>;
  using WriteAt = std::function<void(uint64_t offset, const uint8_t* data, size_t size)>;
  MovieWriter(lf::Compression compression, Write write, WriteAt writeAt)
      : compression_(compression), write_(std::move(write)), writeAt_(std::move(writeAt)) {
    if (compression_ != lf::Compression::None) deflater_.emplace(compression_, write_);
  }

  void Take(const uint8_t* data, size_t size) {
    if (headerSeen_ < header_.size()) {
      const size_t part = std::min(size, header_.size() - headerSeen_);
      std::copy(data, data + part, header_.begin() + static_cast<ptrdiff_t>(headerSeen_));
      headerSeen_ += part;
      data += part;
      size -= part;
      if (headerSeen_ < header_.size()) return;
      write_(header_.data(), header_.size());
    }
    if (!deflater_)
      write_(data, size);
    else if (!deflater_->Add(data, size))
      CriticalError("Flash.SaveToFile:Error compressing");
  }
  // What the stream holds, which it then lets go of.
  void Take(SwfStream& stream) {
    Take(stream.Data(), static_cast<size_t>(stream.Size()));
    stream.Restart();
  }
  // `fileLength` is what the header says of the uncompressed movie.
  void Finish(uint32_t fileLength) {
    if (headerSeen_ < header_.size()) CriticalError("Flash.SaveToFile:Error writing the header");
    if (deflater_ && !deflater_->Finish()) CriticalError("Flash.SaveToFile:Error compressing");
    header_[0] = compression_ == lf::Compression::Zlib ? 'C' : compression_ == lf::Compression::Lzma ? 'Z' : 'F';
    PutLE32(header_.data() + 4, fileLength);
    writeAt_(0, header_.data(), header_.size());
    if (compression_ == lf::Compression::Lzma) {
      std::array<uint8_t, 4> size{};
      PutLE32(size.data(), deflater_->LzmaDataSize());
      writeAt_(header_.size(), size.data(), size.size());
    }
  }

 private:
  lf::Compression compression_;
  Write write_;
  WriteAt writeAt_;
  std::optional<Deflater> deflater_;
  std::array<uint8_t, 8> header_{};
  size_t headerSeen_ = 0;
};

// A writer whose bytes go to the end of `stream`.
MovieWriter WriterInto(lf::Compression compression, SwfStream& stream) {
  return MovieWriter(
      compression, [&stream](const uint8_t* data, size_t size) { stream.WriteBytes(data, static_cast<int32_t>(size)); },
      [&stream](uint64_t offset, const uint8_t* data, size_t size) {
        const int32_t back = stream.Pos();
        stream.SetPos(static_cast<int32_t>(offset) + 1);
        stream.WriteBytes(data, static_cast<int32_t>(size));
        stream.SetPos(back);
      });
}

}  // namespace

void CompressMovie(SwfStream& stream, lf::Compression compression) {
  if (compression == Compression::None || stream.Size() < 8) return;
  Owned<SwfStream> plain = MakeOwned<SwfStream>();
  plain->WriteBytes(stream.Data(), stream.Size());
  const uint32_t length = FileLengthField(*plain);
  AllocationBacking backing(SIZE_MAX);
  stream.Clear();
  MovieWriter writer = WriterInto(compression, stream);
  writer.Take(*plain);
  writer.Finish(length);
}

SwfMovie::SwfMovie() {
  Dict = MakeChild<lf::Dict>(this);
  Frames = MakeChild<lf::FrameList>(this);
  Frames->MainTimeline = true;
}

void SwfMovie::Clear() {
  Dict->Clear();
  Frames->Clear();
  loaded_.reset();
}

void SwfMovie::Empty() {
  Clear();
  // Records moved elsewhere keep the old arena alive, not the new one; the rest of it goes now.
  arena_.Renew();
}

void SwfMovie::ImportFrom(SwfStream& stream) {
  Empty();
  ArenaScope scope(&arena_.Get());
  AllocationBacking backing(static_cast<size_t>(stream.Size()));
  try {
    Dict->Header.ImportFrom(stream);
  } catch (const MyException& e) {
    // Said for a person: where the file stops being a movie.
    if (std::string_view(e.what()) == "BitStream:End of data")
      CriticalError("file truncated or damaged at byte " + std::to_string(stream.Pos() - 1));
    throw;
  }
  auto settleFrameCount = [this] {
    if (Frames->Count() > kMaxFrames) {
      ErrorContinue("Flash.ImportFrom:Frame count>65535");
      Frames->SetCapacity(kMaxFrames);
    }
    Dict->Header.FrameCount = static_cast<uint16_t>(Frames->FrameCountToWrite());
    Dict->ForgetPendingReferences();
  };
  try {
    Frames->ImportFrom(stream, *Dict, Dict->Header.FrameCount);
  } catch (...) {
    settleFrameCount();
    throw;
  }
  settleFrameCount();
}

void SwfMovie::ExportTo(SwfStream& stream, const WriteDrain& drain) {
  AllocationBacking backing(SIZE_MAX);
  // A movie writes about what it read: room for that at once spares the copies of growing. A
  // drained write needs room for a piece.
  if (loaded_ && stream.Size() == 0) {
    const int32_t room = drain ? std::min(loaded_->Size(), kSavePiece + kSavePiece / 4) : loaded_->Size();
    if (stream.Capacity < room) stream.SetCapacity(room);
  }
  if (Frames->Count() > kMaxFrames) {
    ErrorContinue("Flash.ExportTo:Frame count>65535");
    Frames->SetCapacity(kMaxFrames);
  }
  SwfHeader& header = Dict->Header;
  header.FrameCount = static_cast<uint16_t>(Frames->FrameCountToWrite());
  header.ExportTo(stream);
  Dict->ResetExported();
  // The format wants these before every other tag.
  Dict->ExportSpecialTagTo(TagID_FileAttributes, stream, false);
  Dict->ExportSpecialTagTo(TagID_Metadata, stream, false);
  Dict->ExportSpecialTagTo(TagID_SetBkgColor, stream, false);
  Dict->ExportSpecialTagTo(TagID_Protect, stream, false);
  Dict->ExportSpecialTagTo(TagID_EnableDebugger, stream, false);
  // Export names read from the file are written where they were read.
  Dict->ExportSpecialTagsTo(TagID_ExportAssets, stream, true);
  int64_t drained = 0;
  WriteDrain counted;
  if (drain)
    counted = [&drained, &drain](SwfStream& s) {
      if (s.Size() < kSavePiece) return;
      drained += s.Size();
      drain(s);
    };
  Frames->ExportTo(stream, *Dict, counted);
  if (drained + stream.Size() > UINT32_MAX) CriticalError("Flash.ExportTo:File length>4 GB");
  header.FileLength = static_cast<uint32_t>(drained + stream.Size());
  if (drained == 0) header.PatchLength(stream);
}

std::string TryLoad(SwfMovie& movie, const std::string& file, const ReadOptions& options) {
  movie.Dict->CodePage = options.codePage;
  try {
    movie.LoadFromFile(file);
    return "";
  } catch (const MyException& e) {
    return e.what();
  }
}

void SwfMovie::LoadFromFile(const std::string& name) {
  Owned<SwfStream> stream = MakeOwned<SwfStream>();
  const int64_t fileSize = std::min<int64_t>(GetFileSize(name), INT32_MAX);
  AllocationBacking backing(static_cast<size_t>(std::max<int64_t>(fileSize, 0)));
  stream->SetCapacity(static_cast<int32_t>(fileSize));
  BusySession busy(Text(Txt::BusyLoading));
  stream->LoadFile(name);
  Compression = Decompress(*stream, name);
  ImportLoaded(std::move(stream));
}

void SwfMovie::ImportLoaded(Owned<SwfStream> stream) {
  stream->SetKept(true);
  // Kept whatever the reading's outcome: a movie read in part holds views of it too. ImportFrom
  // clears the tags of any earlier file first, so that the earlier bytes go after them.
  struct Keep {
    SwfMovie& flash;
    Owned<SwfStream>& stream;
    ~Keep() { flash.loaded_ = std::move(stream); }
  } keep{*this, stream};
  ImportFrom(*stream);
}

void SwfMovie::LoadFromBytes(const uint8_t* data, size_t size, const std::string& name) {
  Owned<SwfStream> stream = MakeOwned<SwfStream>();
  const auto length = static_cast<int32_t>(std::min<size_t>(size, INT32_MAX));
  AllocationBacking backing(static_cast<size_t>(length));
  stream->SetCapacity(length);
  stream->WriteBytes(data, length);
  stream->SetPos(1);
  Compression = Decompress(*stream, name);
  ImportLoaded(std::move(stream));
}

namespace {
// Exports the movie through the writer in pieces.
void WriteMovie(SwfMovie& flash, MovieWriter& writer) {
  // What is written encodes what is in memory: the last piece, added after the export, too.
  AllocationBacking backing(SIZE_MAX);
  Owned<SwfStream> piece = MakeOwned<SwfStream>();
  piece->SetGrowBy(32768);
  flash.ExportTo(*piece, [&writer](SwfStream& s) { writer.Take(s); });
  writer.Take(*piece);
  writer.Finish(flash.Dict->Header.FileLength);
}
}  // namespace

void SwfMovie::SaveToStream(SwfStream& stream) {
  stream.SetGrowBy(32768);
  MovieWriter writer = WriterInto(Compression, stream);
  WriteMovie(*this, writer);
}

void SwfMovie::SaveToFile(const std::string& name, bool overwrite) {
  BusySession busy(Text(Txt::BusySaving));
  FileReplacement file(name, overwrite);
  MovieWriter writer(
      Compression, [&file](const uint8_t* data, size_t size) { file.Write(data, size); },
      [&file](uint64_t offset, const uint8_t* data, size_t size) { file.WriteAt(static_cast<int64_t>(offset), data, size); });
  WriteMovie(*this, writer);
  file.Commit();
}

}  // namespace lf
