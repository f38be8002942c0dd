// Tag record headers and the declared-length recovery.
#include "movie/Tag.h"

#include <algorithm>
#include <atomic>

#include "foundation/ErrorManager.h"
#include "movie/TagList.h"
#include "swfstream/SwfRect.h"
#include "swfstream/SwfStream.h"

namespace lf {

// Reads and writes tag records around the body hooks that tag classes override, and hands out
// character keys. Import takes the header apart, lets ImportBodyFrom read the body and leaves the
// stream at the declared end. Export encodes the body into a stream of its own first, because the
// header needs its size. When reading raised diagnostics, the original bytes are kept beside the
// model's encoding of them, and ExportTo compares the two encodings to choose which body to write.
ChrKey NewChrKey() {
  // Unique whichever thread asks: a movie is not tied to the thread that reads it.
  static std::atomic<ChrKey> last{0};
  // fetch_add gives the value before the addition, so the first key is 1 and 0 stays free to mean
  // no key.
  return last.fetch_add(1, std::memory_order_relaxed) + 1;
}

Tag::Tag() {
  TagID = 0;
  LongForm = false;
  chrID_ = -1;
  key_ = 0;
  keyIsRelated_ = false;
  Exported = false;
  Dict = nullptr;
  HomeFrame = 0;
  HomeOrder = 0;
}

void Tag::ImportBodyFrom(SwfStream&, int32_t) {}
void Tag::ExportBodyTo(SwfStream&) {}
void Tag::ExportPreTagsTo(SwfStream&) {}
void Tag::ExportPostTagsTo(SwfStream&) {}

void Tag::GetBounds(SwfRect& rect) { rect.SetMinimal(); }

void Tag::Reindex() {
  // Only a TagList has indexes to drop; a tag in a frame or without a parent needs nothing.
  if (auto* list = dynamic_cast<TagList*>(Parent)) list->IndexChanged();
}

void Tag::SetChrID(int16_t id) {
  chrID_ = id;
  Reindex();
}

void Tag::SetChrKey(ChrKey key) { SetKey(key, false, "Tag.SetChrKey"); }

void Tag::SetRelKey(ChrKey key) { SetKey(key, true, "Tag.SetRelKey"); }

void Tag::SetKey(ChrKey key, bool related, const char* op) {
  // A tag with related key 7 ignores SetChrKey(0) and keeps the 7, while SetChrKey(9) is a
  // critical error. A tag whose key is 0 may take either kind.
  if (related != keyIsRelated_ && key_ != 0) {
    if (key == 0) return;  // the other key is 0 already
    CriticalError(std::string(op) + ":the tag holds the other key");
  }
  key_ = key;
  keyIsRelated_ = related;
  Reindex();
}

void Tag::ImportFrom(SwfStream& stream, lf::Dict* dict) {
  Clear();
  kept_.reset();
  const ProblemWatch problems;
  const int64_t headerAt = stream.Pos() - 1;
  const uint16_t h = stream.ReadWord();
  TagID = h >> 6;
  const LogTagScope place(TagID, headerAt);
  int64_t length = h & 0x3F;
  LongForm = length == 0x3F;
  if (LongForm) length = stream.ReadLong();
  const int64_t start = stream.Pos();
  Dict = dict;
  // A body can hold no more than the data left; the declared end is checked below.
  const auto bodyLength = static_cast<int32_t>(std::min<int64_t>(length, INT32_MAX));
  // The body is read from its own bytes: a damaged one must not take its fields from the tags
  // after it (the model would then hold what the file does not say).
  ReadBounded(stream, bodyLength, [&](SwfStream& body) {
    try {
      ImportBodyFrom(body, bodyLength);
    } catch (const std::exception&) {
      ErrorContinue("Tag.ImportFrom:Error importing tag body");
    }
  });
  const int64_t end = start + length;
  if (stream.Pos() != end) {
    Warning("Tag.ImportFrom:Possible parse error, adjusting for tag length");
    if (end > stream.Size() + 1) CriticalError("BitStream:Invalid position");
    stream.SetPos(static_cast<int32_t>(end));
  }
  if (problems.Met() && KeepsDamagedBody()) {
    Owned<SwfStream> encoded = MakeOwned<SwfStream>();
    if (EncodeQuietly(*encoded)) {
      const uint8_t* data = stream.Data() + (start - 1);
      auto kept = std::make_unique<KeptBody>(KeptBody{{data, data + (end - start)}, encoded->Bytes()});
      if (!kept->body.empty() || !kept->encoding.empty()) kept_ = std::move(kept);
    }
  }
}

bool Tag::EncodeQuietly(SwfStream& body) {
  MutedDiagnostics muted;
  try {
    ExportBodyTo(body);
    return true;
  } catch (const std::exception&) {
    return false;
  }
}

void WriteTagRecord(SwfStream& stream, uint16_t tagID, SwfStream& body, bool longForm) {
  const int32_t n = body.Size();
  // 63 is the long form's mark and cannot be a short length. For code 9, 62 bytes give the header
  // 0x027E, and 63 bytes give 0x027F with the length after it.
  if (n >= 63 || longForm) {
    stream.WriteWord(static_cast<uint16_t>(tagID * 64 + 0x3F));
    stream.WriteLong(static_cast<uint32_t>(n));
  } else {
    stream.WriteWord(static_cast<uint16_t>(tagID * 64 + n));
  }
  body.SetPos(1);
  body.CopyTo(stream, n);
}

void Tag::ExportTo(SwfStream& stream) {
  if (kept_) {
    Owned<SwfStream> encoded = MakeOwned<SwfStream>();
    // The sizes must agree first, as std::equal reads as many bytes from the new encoding as the
    // kept one has.
    if (EncodeQuietly(*encoded) && encoded->Size() == static_cast<int32_t>(kept_->encoding.size()) &&
        std::equal(kept_->encoding.begin(), kept_->encoding.end(), encoded->Data())) {
      Owned<SwfStream> kept = MakeOwned<SwfStream>();
      kept->WriteBytes(kept_->body.data(), static_cast<int32_t>(kept_->body.size()));
      return WriteTagRecord(stream, TagID, *kept, LongForm);
    }
  }
  Owned<SwfStream> body = MakeOwned<SwfStream>();
  ExportBodyTo(*body);
  WriteTagRecord(stream, TagID, *body, LongForm);
}

void Tag::ExportFullTo(SwfStream& stream) {
  ExportPreTagsTo(stream);
  ExportTo(stream);
  ExportPostTagsTo(stream);
}

}  // namespace lf
