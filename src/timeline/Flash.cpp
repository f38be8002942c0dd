// Reading and writing whole movies.
#include "timeline/Flash.h"

#include <algorithm>
#include <array>
#include <optional>
#include <string_view>

#include "foundation/ErrorManager.h"
#include "foundation/MyUtils.h"
#include "foundation/StatusManager.h"
#include "movie/Dict.h"
#include "timeline/FrameList.h"
#include "movie/SwfHeader.h"
#include "movie/TagIDs.h"
#include "swfstream/SwfStream.h"
#include "foundation/Texts.h"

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

}  // namespace

void CompressMovie(SwfStream& stream, lf::Compression compression) {
  if (compression == Compression::None || stream.Size() < 8) return;
  const uint8_t* d = stream.Data();
  const std::vector<uint8_t> body = compression == Compression::Zlib
                                        ? DeflateZlib(d + 8, static_cast<size_t>(stream.Size()) - 8)
                                        : DeflateLzma(d + 8, static_cast<size_t>(stream.Size()) - 8);
  if (body.empty()) CriticalError("Flash.SaveToFile:Error compressing");
  std::vector<uint8_t> header(d, d + 8);
  header[0] = compression == Compression::Zlib ? 'C' : 'Z';
  stream.Clear();
  stream.SetCapacity(static_cast<int32_t>(8 + body.size()));
  stream.WriteBytes(header.data(), 8);
  stream.WriteBytes(body.data(), static_cast<int32_t>(body.size()));
}

void Flash::Init() {
  BaseObj::Init();
  ObjID = ObjID_Flash;
  Dict = MakeChild<lf::Dict>(this);
  Movie = MakeChild<lf::Movie>(this);
}

void Flash::Clear() {
  Dict->Clear();
  Movie->Clear();
  loaded_.reset();
}

void Flash::Empty() {
  Clear();
  // Records moved elsewhere keep the old arena alive, not the new one; the rest of it goes now.
  arena_.Renew();
}

void Flash::ImportFrom(SwfStream& stream) {
  Empty();
  ArenaScope scope(&arena_.Get());
  AllocationBacking backing(static_cast<size_t>(stream.Size()));
  try {
    Dict->Header->ImportFrom(stream);
  } catch (const MyException& e) {
    // Said for a person: where the file stops being a movie.
    if (std::string_view(e.what()) == "BitStream:End of data")
      CriticalError("file truncated or damaged at byte " + std::to_string(stream.Pos() - 1));
    throw;
  }
  auto settleFrameCount = [this] {
    if (Movie->Count() > kMaxFrames) {
      ErrorContinue("Flash.ImportFrom:Frame count>65535");
      Movie->SetCapacity(kMaxFrames);
    }
    Dict->Header->FrameCount = static_cast<uint16_t>(Movie->FrameCountToWrite());
    Dict->ForgetPendingReferences();
  };
  try {
    Movie->ImportFrom(stream, *Dict, Dict->Header->FrameCount);
  } catch (...) {
    settleFrameCount();
    throw;
  }
  settleFrameCount();
}

void Flash::ExportTo(SwfStream& stream, const WriteDrain& drain) {
  AllocationBacking backing(SIZE_MAX);
  // A movie writes about what it read: room for that at once spares the copies of growing. A
  // drained write needs room for a piece.
  if (loaded_ && stream.Size() == 0) {
    const int32_t room = drain ? std::min(loaded_->Size(), kSavePiece + kSavePiece / 4) : loaded_->Size();
    if (stream.Capacity < room) stream.SetCapacity(room);
  }
  if (Movie->Count() > kMaxFrames) {
    ErrorContinue("Flash.ExportTo:Frame count>65535");
    Movie->SetCapacity(kMaxFrames);
  }
  SwfHeader& header = *Dict->Header;
  header.FrameCount = static_cast<uint16_t>(Movie->FrameCountToWrite());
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
  Movie->ExportTo(stream, *Dict, counted);
  header.FileLength = static_cast<uint32_t>(drained + stream.Size());
  if (drained == 0) header.PatchLength(stream);
}

void Flash::LoadFromFile(const std::string& name) {
  Owned<SwfStream> stream = MakeOwned<SwfStream>();
  const int64_t fileSize = std::min<int64_t>(GetFileSize(name), INT32_MAX);
  AllocationBacking backing(static_cast<size_t>(std::max<int64_t>(fileSize, 0)));
  stream->SetCapacity(static_cast<int32_t>(fileSize));
  BusySession busy(Text(Txt::BusyLoading));
  stream->LoadFile(name);
  Compression = Decompress(*stream, name);
  ImportLoaded(std::move(stream));
}

void Flash::ImportLoaded(Owned<SwfStream> stream) {
  stream->SetKept(true);
  // Kept whatever the reading's outcome: a movie read in part holds views of it too. ImportFrom
  // clears the tags of any earlier file first, so that the earlier bytes go after them.
  struct Keep {
    Flash& flash;
    Owned<SwfStream>& stream;
    ~Keep() { flash.loaded_ = std::move(stream); }
  } keep{*this, stream};
  ImportFrom(*stream);
}

void Flash::LoadFromBytes(const uint8_t* data, size_t size, const std::string& name) {
  Owned<SwfStream> stream = MakeOwned<SwfStream>();
  const auto length = static_cast<int32_t>(std::min<size_t>(size, INT32_MAX));
  AllocationBacking backing(static_cast<size_t>(length));
  stream->SetCapacity(length);
  stream->WriteBytes(data, length);
  stream->SetPos(1);
  Compression = Decompress(*stream, name);
  ImportLoaded(std::move(stream));
}

void Flash::SaveToStream(SwfStream& stream) {
  stream.SetGrowBy(32768);
  ExportTo(stream);
  CompressMovie(stream, Compression);
}

void Flash::SaveToFile(const std::string& name, bool overwrite) {
  BusySession busy(Text(Txt::BusySaving));
  FileReplacement file(name, overwrite);
  // The write goes to the file in pieces, compressed as it goes: the movie and its bytes are
  // never both whole in memory. The header goes last, when its length is known.
  std::optional<Deflater> deflater;
  if (Compression != lf::Compression::None)
    deflater.emplace(Compression, [&file](const uint8_t* data, size_t size) { file.Write(data, size); });
  std::array<uint8_t, 8> header{};
  bool headerSeen = false;
  auto take = [&](SwfStream& s) {
    const uint8_t* data = s.Data();
    auto size = static_cast<size_t>(s.Size());
    if (!headerSeen) {
      if (size < header.size()) CriticalError("Flash.SaveToFile:Error writing the header");
      std::copy(data, data + header.size(), header.begin());
      file.Write(header.data(), header.size());
      data += header.size();
      size -= header.size();
      headerSeen = true;
    }
    if (!deflater)
      file.Write(data, size);
    else if (!deflater->Add(data, size))
      CriticalError("Flash.SaveToFile:Error compressing");
    s.Restart();
  };
  Owned<SwfStream> stream = MakeOwned<SwfStream>();
  stream->SetGrowBy(32768);
  ExportTo(*stream, take);
  take(*stream);
  if (deflater && !deflater->Finish()) CriticalError("Flash.SaveToFile:Error compressing");
  header[0] = Compression == lf::Compression::Zlib ? 'C' : Compression == lf::Compression::Lzma ? 'Z' : 'F';
  const uint32_t length = Dict->Header->FileLength;
  for (size_t i = 0; i < 4; ++i) header[4 + i] = static_cast<uint8_t>(length >> (8 * i));
  file.WriteAt(0, header.data(), header.size());
  if (deflater && Compression == lf::Compression::Lzma) {
    std::array<uint8_t, 4> size{};
    for (size_t i = 0; i < 4; ++i) size[i] = static_cast<uint8_t>(deflater->LzmaDataSize() >> (8 * i));
    file.WriteAt(header.size(), size.data(), size.size());
  }
  file.Commit();
}

}  // namespace lf
