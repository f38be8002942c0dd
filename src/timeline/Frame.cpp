// Reading and writing one frame.
#include "timeline/Frame.h"

#include <climits>

#include "chartags/AssetTags.h"
#include "foundation/ErrorManager.h"
#include "movie/Dict.h"
#include "timeline/FrameList.h"
#include "movie/TagIDs.h"
#include "swfstream/SwfStream.h"
#include "timeline/NewTag.h"

namespace lf {

Frame::Frame() {
  SetGrowBy(64);
}

Tag* Frame::TagAt(int32_t no) const { return Get<Tag>(no); }

void Frame::ImportFrom(SwfStream& stream, Dict& dict, int32_t homeFrame) {
  Clear();
  Homes homes{homeFrame};
  const LogFrameScope place(homeFrame);
  Shown = true;
  for (;;) {
    // Data that ends inside a frame ends the timeline: the tags read make a frame not shown.
    if (stream.Remaining() < 2) {
      Shown = false;
      return;
    }
    const int32_t start = stream.Pos();
    const uint16_t code = stream.ExamineWord() >> 6;
    if (code == TagID_ExportAssets && SeparateExportAssets(stream, dict, homes)) continue;
    if ((code == TagID_ImportAssets || code == TagID_ImportAssets2) && SeparateImportAssets(stream, dict, code, homes))
      continue;
    Child<Tag> tag(NewTag(code, this));
    try {
      tag->ImportFrom(stream, &dict);
    } catch (const std::exception&) {
      const LogTagScope at(code, start - 1);
      ErrorContinue("Frame.ImportFrom:Error importing tag");
      continue;
    }
    if (code == TagID_End && stream.Remaining() == 0) {
      stream.SetPos(start);
      Shown = false;
      return;
    }
    if (code == TagID_End) {
      tag.reset();
      Warning("Frame.ImportFrom:Unexpected EndTag found");
    } else if (code == TagID_ShowFrame) {
      return;
    } else {
      homes.Give(*tag);
      // The owner keeps it until the list or the dictionary has taken it: the add may refuse it.
      if (IsSpecialTagID(code)) dict.AddSpecialTag(std::move(tag));
      else if (tag->ChrID() == -1) AddNew(std::move(tag));
      else dict.AddChrTag(std::move(tag));
    }
  }
}

void Frame::Homes::Give(Tag& tag) {
  tag.HomeFrame = frame;
  tag.HomeOrder = ++order;
}

void Frame::ExportTo(SwfStream& stream, std::span<Tag* const> homeTags, const WriteDrain& drain) {
  size_t next = 0;
  // The dictionary's tags read before the one in order `before`, where they were not written yet.
  auto writeHome = [&](int32_t before) {
    for (; next < homeTags.size() && homeTags[next]->HomeOrder < before; ++next) {
      Tag* tag = homeTags[next];
      if (tag->Exported || !tag->Dict) continue;
      if (tag->GetChrKey()) tag->Dict->ExportChrTagTo(tag, stream);
      else tag->Dict->WriteOnce(tag, stream);
      if (drain) drain(stream);
    }
  };
  try {
    for (int32_t i = 1; i <= Count(); ++i) {
      if (TagAt(i)->HomeOrder) writeHome(TagAt(i)->HomeOrder);  // not for tags added since
      TagAt(i)->ExportFullTo(stream);
      if (drain) drain(stream);
    }
    writeHome(INT32_MAX);
  } catch (...) {
    if (Shown) stream.WriteWord(TagID_ShowFrame << 6);
    throw;
  }
  if (Shown) stream.WriteWord(TagID_ShowFrame << 6);
}

void Frame::ExportPreTagsTo(SwfStream& stream) {
  for (int32_t i = 1; i <= Count(); ++i) TagAt(i)->ExportPreTagsTo(stream);
}

void Frame::ExportPlainTo(SwfStream& stream) {
  for (int32_t i = 1; i <= Count(); ++i) TagAt(i)->ExportTo(stream);
  if (Shown) stream.WriteWord(TagID_ShowFrame << 6);
}

int32_t Frame::FrameNo() const {
  const auto* frames = dynamic_cast<const FrameList*>(Parent);
  return frames ? frames->IndexOf(this) : 0;
}

namespace {

// Splits an asset tag: `readAsset` reads and files one asset. Returns false, with the position
// back at the tag, when the tag holds at most one asset or its start cannot be read. The assets
// are read from the tag's body only, and the position ends after the body whatever they held.
template <class ReadHead, class ReadAsset>
bool Separate(SwfStream& stream, const char* failure, ReadHead readHead, ReadAsset readAsset) {
  const int32_t start = stream.Pos();
  int32_t length = 0;
  uint16_t count = 0;
  try {
    length = stream.ReadWord() & 0x3F;
    if (length == 0x3F) length = static_cast<int32_t>(std::min<uint32_t>(stream.ReadLong(), INT32_MAX));
    length = std::min(length, stream.Remaining());
    const int32_t body = stream.Pos();
    count = readHead(stream);
    stream.SetPos(body);
  } catch (const std::exception&) {
    count = 0;
  }
  if (count <= 1) {
    stream.SetPos(start);
    return false;
  }
  const int32_t body = stream.Pos();
  ReadBounded(stream, length, [&](SwfStream& in) {
    readHead(in);
    for (uint16_t i = 0; i < count; ++i) {
      // A count larger than the body holds ends the tag with a warning, an asset cut short with
      // a question.
      if (CountPastTheData(in, failure)) return;
      try {
        readAsset(in);
      } catch (const std::exception&) {
        return ErrorContinue(failure);
      }
    }
  });
  stream.SetPos(body + length);
  return true;
}

}  // namespace

bool Frame::SeparateImportAssets(SwfStream& stream, Dict& dict, uint16_t code, Homes& homes) {
  std::string url;
  uint8_t reserved1 = 1, reserved2 = 0;
  return Separate(
      stream, "Frame.SeperateImportAssets:Error importing tag",
      [&](SwfStream& in) {
        url = in.ReadString();
        if (code == TagID_ImportAssets2) {
          reserved1 = in.ReadByte();
          reserved2 = in.ReadByte();
        }
        return in.ReadWord();
      },
      [&](SwfStream& in) {
        Owned<ImportAssetsTag> tag = MakeOwned<ImportAssetsTag>();
        tag->TagID = code;
        tag->Dict = &dict;
        tag->AssetCount = 1;
        tag->URL = url;
        tag->Reserved1 = reserved1;
        tag->Reserved2 = reserved2;
        tag->SetChrID(static_cast<int16_t>(in.ReadWord()));
        tag->Name = in.ReadString();
        homes.Give(*tag);
        // An id of -1 is refused: the owner keeps it then.
        dict.AddChrTag(std::move(tag));
      });
}

bool Frame::SeparateExportAssets(SwfStream& stream, Dict& dict, Homes& homes) {
  return Separate(
      stream, "Frame.SeperateExportAssets:Error importing tag", [](SwfStream& in) { return in.ReadWord(); },
      [&](SwfStream& in) {
        Owned<ExportAssetsTag> tag = MakeOwned<ExportAssetsTag>();
        tag->Dict = &dict;
        tag->AssetCount = 1;
        tag->Tag1 = static_cast<int16_t>(in.ReadWord());
        tag->SetRelKey(dict.KeyOfReference(tag->Tag1));
        tag->Name = in.ReadString();
        homes.Give(*tag);
        dict.AddSpecialTag(std::move(tag));
      });
}

}  // namespace lf
