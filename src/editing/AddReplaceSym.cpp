// Symbol and layer operations.
#include "editing/AddReplaceSym.h"

#include <algorithm>

#include "chartags/AssetTags.h"
#include "chartags/ButtonRecords.h"
#include "chartags/ButtonTags.h"
#include "chartags/TextTags.h"
#include "editing/UrlCalls.h"
#include "foundation/ErrorManager.h"
#include "foundation/StatusManager.h"
#include "foundation/Texts.h"
#include "foundation/WordList.h"
#include "movie/Dict.h"
#include "movie/SwfHeader.h"
#include "movie/TagIDs.h"
#include "movie/TagList.h"
#include "platform/TextCodec.h"
#include "swfstream/SwfStream.h"
#include "timeline/DisplayList.h"
#include "timeline/DisplayTags.h"
#include "timeline/Frame.h"
#include "timeline/FrameList.h"
#include "timeline/SpriteTags.h"
#include "timeline/SwfMovie.h"

namespace lf {

namespace {

// The objects one operation works with.
struct Scratch {
  Owned<SwfStream> stream = MakeOwned<SwfStream>();
  Owned<Dict> dict = MakeOwned<Dict>();
  Owned<Frame> frame = MakeOwned<Frame>();
  Owned<WordList> ids = MakeOwned<WordList>();
  Scratch() { stream->SetCapacity(8192); }
  // Ends what was written with a ShowFrame and reads it as one frame into dict.
  void ReadInto(Dict& into) {
    // A tag header holds the code above six bits of length, so this is a ShowFrame of length 0.
    stream->WriteWord(TagID_ShowFrame << 6);
    stream->SetPos(1);
    frame->ImportFrom(*stream, into);
  }
};

}  // namespace

// The symbol travels twice through the stream: from the source into a scratch dictionary, where it
// gets its new IDs, and from there into the target. Renumbering in between keeps the target's own
// tags out of it.
Tag* AddSymbolFrom(SwfMovie& source, Tag& symbol, SwfMovie& target) {
  BusySession busy(Text(Txt::BusyCopyingTags));
  Scratch s;
  // Clears the marks left by an earlier export, so that this one starts with none set.
  source.Dict->ResetExported();
  source.Dict->ExportVirtualTagTo(symbol.GetChrKey(), *s.stream);
  // Some records are written as the movie's version has them (clip event flags, button
  // filters): read as the source wrote, then write as the target reads.
  s.dict->Header.Version = source.Dict->Version();
  s.ReadInto(*s.dict);
  s.dict->Header.Version = target.Dict->Version();
  const int32_t n = s.dict->CountIDs();
  // Character IDs are 16 bits wide in an SWF.
  if (n > 65535) CriticalError("AddSymbolFrom:too many IDs");
  target.Dict->SearchUniqueIDs(*s.ids, n);
  // The copy must be found before the renumbering, while it still has the symbol's old ID; the
  // pointer then yields the new one.
  const Tag* copy = s.dict->ChrTags->FirstWithID(symbol.ChrID());
  s.dict->RenumberIDs(*s.ids);
  // The fresh IDs are free in the target: the copy is the one tag there with its new ID.
  const int16_t id = copy ? copy->ChrID() : -1;
  s.stream->Clear();
  s.dict->ExportAllTo(*s.stream);
  s.ReadInto(*target.Dict);
  return id >= 0 ? target.Dict->ChrTags->FirstWithID(id) : nullptr;
}

// The old tag's ID and key pass to the copy, so placements that refer to them show the new symbol
// without being edited. Both are read before the old tag is removed, and given to the copy only
// after that, so two tags never hold them at once.
void ReplaceSymbolFrom(SwfMovie& source, Tag& symbol, SwfMovie& target, Tag& old) {
  TagList& tags = *target.Dict->ChrTags;
  // Positions count from 1; 0 means that the old tag is not in the target's list, and nothing is
  // changed.
  const int32_t p = tags.IndexOf(&old);
  if (p == 0) return;
  Tag* added = AddSymbolFrom(source, symbol, target);
  const int16_t oldID = old.ChrID();
  const ChrKey oldKey = old.GetChrKey();
  if (!oldKey) CriticalError(Text(Txt::UnexpectedId));
  if (!target.Dict->RemoveTag(&old)) Warning(Text(Txt::RemoveSymbolFailed));
  if (!added) CriticalError(Text(Txt::InputTagNotFound));
  target.Dict->ReKey(added, oldKey);
  added->SetChrID(oldID);
  tags.InsertNew(tags.Take<Tag>(tags.IndexOf(added)), p);
}

void SetEditText(DefineEditTextTag& tag, const std::string& text) { tag.InitialText = text; }
void SetImportUrl(ImportAssetsTag& tag, const std::string& text) { tag.URL = text; }

bool ModifiableText(const Tag* tag, std::string& bytes) {
  if (const auto* edit = dynamic_cast<const DefineEditTextTag*>(tag)) {
    bytes = edit->InitialText;
    return true;
  }
  if (const auto* import = dynamic_cast<const ImportAssetsTag*>(tag)) {
    bytes = import->URL;
    return true;
  }
  return false;
}

bool SetModifiableText(Tag& tag, const std::string& utf8, const StringEncoding& strings) {
  std::string old;
  if (!ModifiableText(&tag, old)) return false;
  std::string bytes;
  if (!strings.Encode(utf8, bytes)) return false;
  // ModifiableText accepted the tag, so one that is no edit text must be an import, and the static
  // cast holds.
  if (auto* edit = dynamic_cast<DefineEditTextTag*>(&tag)) SetEditText(*edit, bytes);
  else SetImportUrl(static_cast<ImportAssetsTag&>(tag), bytes);
  return true;
}

// Finds the keys by a trial export: the symbol's pre and post tags are written to a stream that is
// thrown away, and the tags marked as exported are collected. The marks of the whole dictionary
// are reset on the way. The symbol itself is not written here, so a caller that needs its key adds
// it.
std::vector<ChrKey> UsedKeys(Tag& symbol) {
  std::vector<ChrKey> keys;
  Dict* dict = symbol.Dict;
  if (!dict) return keys;
  dict->ResetExported();
  {
    Owned<SwfStream> scratch = MakeOwned<SwfStream>();
    symbol.ExportPreTagsTo(*scratch);
    symbol.ExportPostTagsTo(*scratch);
  }
  for (int32_t i = 1; i <= dict->SpecialTagCount(); ++i)
    if (dict->SpecialTag(i)->Exported) keys.push_back(dict->SpecialTag(i)->GetChrKey());
  for (int32_t i = 1; i <= dict->ChrTagCount(); ++i)
    if (dict->ChrTag(i)->Exported) keys.push_back(dict->ChrTag(i)->GetChrKey());
  return keys;
}

namespace {

// After a placement changed, the owner's timeline is replayed from the start.
void ResetTimeline(const TimelineOwner& owner, bool invalidateBounds) {
  FrameList* frames = FramesOf(owner);
  if (!frames) return;
  frames->ClearDisplay();
  // A sprite's bounds follow its placements; the movie's stage does not.
  if (invalidateBounds && std::holds_alternative<DefineSpriteTag*>(owner)) frames->BoundsValid = false;
}

// Does nothing for a null tag or one that is neither kind of placement, since both casts then give
// null.
void SetPlaced(Tag* placedBy, int32_t id, ChrKey key) {
  if (auto* po = dynamic_cast<PlaceObjectTag*>(placedBy)) {
    po->PlacedChrID = id;
    po->PlacedKey = key;
  } else if (auto* po2 = dynamic_cast<PlaceObject2Tag*>(placedBy)) {
    po2->PlacedChrID = id;
    po2->PlacedKey = key;
  }
}

}  // namespace

void ChangeLayerSymbol(LayerItem& item, Tag& symbol) {
  if (const Tag* owner = TimelineTag(item.Owner)) {
    std::vector<ChrKey> keys = UsedKeys(symbol);
    keys.push_back(symbol.GetChrKey());
    // If sprite A owns the layer and the symbol B contains A, A's key is among those B uses, and
    // placing B in A would nest them without end. Adding B's own key also catches A being placed
    // in itself.
    if (std::find(keys.begin(), keys.end(), owner->GetChrKey()) != keys.end())
      CriticalError(Text(Txt::SymbolWouldStandAlone));
  }
  // A button's layer is its record, so the change is made there and no timeline has to be
  // replayed.
  if (ButtonRecord* record = item.Record) {
    record->Character.ID = symbol.ChrID();
    record->Character.Key = symbol.GetChrKey();
    return;
  }
  if (item.Snapshot) {
    SetPlaced(item.Snapshot->PlacedBy, symbol.ChrID(), symbol.GetChrKey());
    ResetTimeline(item.Owner, true);
  }
}

void HideLayer(LayerItem& item) {
  if (ButtonRecord* record = item.Record) {
    // ID -1 with key 0 stands for no symbol; the record stays in the button.
    record->Character.ID = -1;
    record->Character.Key = 0;
    return;
  }
  if (item.Snapshot) {
    SetPlaced(item.Snapshot->PlacedBy, -1, 0);
    ResetTimeline(item.Owner, false);
  }
}

}  // namespace lf
