// Sound tags.
#include "chartags/SoundTags.h"

#include "chartags/SoundInfo.h"
#include "movie/Dict.h"
#include "movie/TagIDs.h"
#include "swfstream/SwfStream.h"

namespace lf {

// Gives the sound tags their IDs and moves a StartSoundTag's body: the sound's reference first,
// then its playback record, in the same order both ways.
DefineSoundTag::DefineSoundTag() {
  TagID = TagID_DefineSound;
}

StartSoundTag::StartSoundTag() {
  TagID = TagID_StartSound;
}

void StartSoundTag::Clear() {
  Tag::Clear();
  Sound.Clear();
  Info = SoundInfo();
}

void StartSoundTag::ImportBodyFrom(SwfStream& s, int32_t) {
  Sound.ReadFrom(s, Dict);
  Info.ImportFrom(s);
}

void StartSoundTag::ExportBodyTo(SwfStream& s) {
  Sound.WriteTo(s, Dict, "StartSoundTag.ExportBodyTo:recovering sound ID");
  Info.ExportTo(s);
}

void StartSoundTag::ExportPreTagsTo(SwfStream& s) {
  // The sound is found by its key in the dictionary, so without one nothing goes ahead.
  if (Dict) Dict->ExportVirtualTagTo(Sound.Key, s);
}

}  // namespace lf
