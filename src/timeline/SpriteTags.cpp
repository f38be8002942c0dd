// Sprites and external movies.
#include "timeline/SpriteTags.h"

#include "foundation/ErrorManager.h"
#include "movie/Dict.h"
#include "movie/TagIDs.h"
#include "swfstream/SwfRect.h"
#include "swfstream/SwfStream.h"
#include "timeline/FrameList.h"

namespace lf {

DefineSpriteTag::DefineSpriteTag() {
  TagID = TagID_DefineSprite;
  Frames = MakeChild<lf::FrameList>(this);
}

void DefineSpriteTag::Clear() {
  Tag::Clear();
  Frames->Clear();
}

void DefineSpriteTag::ImportBodyFrom(SwfStream& stream, int32_t) {
  if (!Dict) CriticalError("DefineSpriteTag.ImportBodyFrom:no dictionary");
  SetChrID(static_cast<int16_t>(stream.ReadWord()));
  const uint16_t count = stream.ReadWord();
  // The stream holds the sprite's body only (see Tag::ImportFrom): a sprite without its End tag
  // cannot swallow the tags that follow it in the file.
  Frames->ImportFrom(stream, *Dict, count);
}

void DefineSpriteTag::ExportBodyTo(SwfStream& stream) {
  if (!Dict) CriticalError("DefineSpriteTag.ExportBodyTo:no dictionary");
  stream.WriteWord(static_cast<uint16_t>(ChrID()));
  if (Frames->ShownFrameCount() > 65535) {
    ErrorContinue("Movie Clip Frame Count > 65535");
    Frames->SetCapacity(65535);
  }
  stream.WriteWord(static_cast<uint16_t>(Frames->FrameCountToWrite()));
  Frames->ExportPlainTo(stream, *Dict);
}

void DefineSpriteTag::ExportPreTagsTo(SwfStream& stream) {
  if (Dict) Frames->ExportPreTagsTo(stream, *Dict);
}

void DefineSpriteTag::GetBounds(SwfRect& rect) {
  if (Dict) Frames->GetBounds(rect, *Dict);
  else Tag::GetBounds(rect);
}

DefineMovieTag::DefineMovieTag() {
  TagID = TagID_DefineMovie;
}

void DefineMovieTag::ImportBodyFrom(SwfStream& stream, int32_t) {
  SetChrID(static_cast<int16_t>(stream.ReadWord()));
  Source = stream.ReadString();
}

void DefineMovieTag::ExportBodyTo(SwfStream& stream) {
  stream.WriteWord(static_cast<uint16_t>(ChrID()));
  stream.WriteString(Source);
}

// There is no timeline here to measure, so the result is a cleared rectangle.
void DefineMovieTag::GetBounds(SwfRect& rect) { rect.Clear(); }

}  // namespace lf
