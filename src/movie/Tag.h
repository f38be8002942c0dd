// The base of every tag: record header, identity in the dictionary and the export hooks.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "foundation/BaseObj.h"

namespace lf {

class Dict;
class SwfRect;
class SwfStream;

// Writes a tag record: the header (long for a body of 63 bytes or more, or when asked) and the
// whole body.
void WriteTagRecord(SwfStream& stream, uint16_t tagID, SwfStream& body, bool longForm = false);

// A character's identity, independent of its ID; 0 is no key.
using ChrKey = uint64_t;
// A key never handed out before.
ChrKey NewChrKey();

class Tag : public BaseObj {
 public:
  Tag();

  // The tag's hooks, in this order.
  virtual void ImportBodyFrom(SwfStream& stream, int32_t length);
  virtual void ExportBodyTo(SwfStream& stream);
  virtual void ExportPreTagsTo(SwfStream& stream);
  virtual void ExportPostTagsTo(SwfStream& stream);
  // The character's bounding box in twips; the base gives (0, 20, 0, 20).
  virtual void GetBounds(SwfRect& rect);
  // Whether a body that met damage is written back as read while unchanged; not for a tag whose
  // reading files other tags elsewhere (a sprite's characters go to the dictionary, which writes
  // them itself).
  virtual bool KeepsDamagedBody() const { return true; }

  // Reads header and body; a body that did not use its declared length is corrected to it.
  void ImportFrom(SwfStream& stream, lf::Dict* dict);
  // Writes header and body: the long header for bodies of 63 bytes or more, or when read so.
  void ExportTo(SwfStream& stream);
  // Dependencies, the tag, its followers.
  void ExportFullTo(SwfStream& stream);

  int16_t ChrID() const { return chrID_; }
  void SetChrID(int16_t id);
  // A character's own key, 0 for a tag that is not one.
  ChrKey GetChrKey() const { return keyIsRelated_ ? 0 : key_; }
  void SetChrKey(ChrKey key);
  // The key of the character a tag is about (an export name, a button's sound), 0 for none.
  ChrKey RelKey() const { return keyIsRelated_ ? key_ : 0; }
  void SetRelKey(ChrKey key);

  // The small fields first, in the padding behind BaseObj's.
  bool LongForm = false;
  uint16_t TagID = 0;
  bool Exported = false;

 private:
  bool keyIsRelated_ = false;  // which of the two keys key_ is
  int16_t chrID_ = -1;

 public:
  lf::Dict* Dict = nullptr;
  // Where a tag was read: the frame of the main timeline (0: none) and its order among the frame's
  // tags (from 1; 0: not read from a file). Movies of version 6 and later write characters and
  // export names there again, so that a save keeps the file's order and characters that nothing
  // written refers to.
  int32_t HomeFrame = 0;
  int32_t HomeOrder = 0;

 private:
  // The dictionary lists index tags by these; a change must reach the index.
  void Reindex();
  // The body encoded by the model, with the diagnostics muted; false when that fails.
  bool EncodeQuietly(SwfStream& body);
  // A tag whose reading met damage keeps its body as read, and writes it back while the model
  // encodes it as it did right after reading (nothing was changed): players play such movies
  // as they are, and the model's reading of the damage may have lost part of them.
  struct KeptBody {
    std::vector<uint8_t> body;
    std::vector<uint8_t> encoding;
  };
  std::unique_ptr<KeptBody> kept_;  // null for a tag read whole: nearly every one
  // A tag is a character or is about one, never both (characters are in the dictionary's
  // character list; the tags about one are in its special list, or a frame for VideoFrame,
  // which has no ID): one field holds either key.
  void SetKey(ChrKey key, bool related, const char* op);
  ChrKey key_ = 0;
};

}  // namespace lf
