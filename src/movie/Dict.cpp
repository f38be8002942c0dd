// The character dictionary.
#include "movie/Dict.h"

#include <cstdio>

#include "foundation/ErrorManager.h"
#include "foundation/StatusManager.h"
#include "foundation/WordList.h"
#include "movie/ControlTags.h"
#include "movie/SwfHeader.h"
#include "movie/TagIDs.h"
#include "movie/TagList.h"
#include "swfstream/SwfColor.h"
#include "swfstream/SwfMatrix.h"
#include "swfstream/SwfRect.h"

namespace lf {

// Counts the nesting of export calls; deep nesting asks whether to go on.
class Dict::Guard {
 public:
  explicit Guard(Dict& dict) : dict_(dict) {
    if (++dict_.Recursion > dict_.MaxRecursion) {
      try {
        ErrorContinue("Dict.ExportVirTagTo:Recursion>MaxRecursion");
      } catch (...) {
        // The destructor does not run for an object whose constructor throws, so the count is
        // taken back by hand.
        --dict_.Recursion;
        throw;
      }
      // Going on raises the limit, so the question is not repeated at every level: from 50 it
      // comes at depth 51, then at 76.
      dict_.MaxRecursion += 25;
    }
  }
  ~Guard() { --dict_.Recursion; }
  Guard(const Guard&) = delete;
  Guard& operator=(const Guard&) = delete;

 private:
  Dict& dict_;
};

Dict::Dict() {
  ChrTags = MakeChild<TagList>(this);
  ChrTags->SetGrowBy(512);
  SpecialTags = MakeChild<TagList>(this);
  SpecialTags->SetGrowBy(64);
}

void Dict::Clear() {
  pendingKeys_.clear();
  Header.Clear();
  SpecialTags->Clear();
  ChrTags->Clear();
  Recursion = 0;
  MaxRecursion = 50;
}

// A reference may be read before the character it names. KeyOfReference then reserves a key for
// that ID, and the first tag to arrive with the ID takes it over, so the earlier reference
// resolves. A later tag with the same ID gets a key of its own.
void Dict::AdoptChrTag(Tag* tag) {
  if (!tag) CriticalError("Dict.AddChrTag:invalid pointer");
  if (tag->ChrID() == -1) CriticalError("Dict.AddChrTag:invalid ChrID");
  ChrKey key = 0;
  if (auto pending = pendingKeys_.find(tag->ChrID()); pending != pendingKeys_.end()) {
    if (!ChrTags->FirstWithID(tag->ChrID())) key = pending->second;
    pendingKeys_.erase(pending);
  }
  tag->SetChrKey(key ? key : NewChrKey());
  ChrTags->AddObj(tag);
}

void Dict::AdoptSpecialTag(Tag* tag) {
  if (!tag) CriticalError("Dict.AddSpecialTag:invalid pointer");
  SpecialTags->AddObj(tag);
}

Tag* Dict::ChrTag(int32_t no) const { return ChrTags->TagAt(no); }
Tag* Dict::SpecialTag(int32_t no) const { return SpecialTags->TagAt(no); }
int32_t Dict::ChrTagCount() const { return ChrTags->Count(); }
int32_t Dict::SpecialTagCount() const { return SpecialTags->Count(); }

// Key 0 means no character and is answered without a search.
Tag* Dict::TagOfKey(ChrKey key) const { return key ? ChrTags->FirstWithKey(key) : nullptr; }

int32_t Dict::ChrIDOfKey(ChrKey key) const {
  const Tag* tag = TagOfKey(key);
  return tag ? tag->ChrID() : -1;
}

ChrKey Dict::KeyOfChrID(int32_t id) const {
  if (id == -1) return 0;
  const Tag* tag = ChrTags->FirstWithID(static_cast<int16_t>(id));
  return tag ? tag->GetChrKey() : 0;
}

// Unlike KeyOfChrID, this never gives up on an unknown ID: it reserves a key, and further
// references to the same ID share it until AdoptChrTag uses it up. The ID is narrowed to signed 16
// bits, so 40000 is filed under -25536.
ChrKey Dict::KeyOfReference(int32_t id) const {
  ++consultations_;
  if (id == -1) return 0;
  if (ChrKey key = KeyOfChrID(id)) return key;
  auto [pending, added] = pendingKeys_.try_emplace(static_cast<int16_t>(id), 0);
  if (added) pending->second = NewChrKey();
  return pending->second;
}

// Counts as a consultation, as KeyOfReference does; reading Header.Version directly does not.
uint8_t Dict::Version() const {
  ++consultations_;
  return Header.Version;
}

Tag* Dict::FindSpecialTag(uint16_t code) const { return SpecialTags->FirstWithCode(code); }

Tag* Dict::FindRelatedTag(uint16_t code, ChrKey key) const { return SpecialTags->FirstWithCodeAndKey(code, key); }

bool Dict::RemoveTag(Tag* tag) {
  if (!tag) return false;
  // Positions start at 1, so 0 means the tag is not in the list.
  if (int32_t no = SpecialTags->IndexOf(tag)) {
    SpecialTags->DeleteObj(no);
    return true;
  }
  if (int32_t no = ChrTags->IndexOf(tag)) {
    ChrTags->DeleteObj(no);
    return true;
  }
  return false;
}

void Dict::ReKey(Tag* tag, ChrKey newKey) {
  if (!tag || ChrTags->IndexOf(tag) == 0) return;
  // Read before it is overwritten, because the special tags about this character are found by the
  // old key.
  const ChrKey old = tag->GetChrKey();
  tag->SetChrKey(newKey);
  for (int32_t i = 1; i <= SpecialTags->Count(); ++i)
    if (Tag* s = SpecialTag(i); s->RelKey() == old) s->SetRelKey(newKey);
}

std::string Dict::BackgroundColorText() const {
  const auto* tag = dynamic_cast<const SetBkgColorTag*>(FindSpecialTag(TagID_SetBkgColor));
  if (!tag) return "FFFFFF";
  char text[8];
  std::snprintf(text, sizeof text, "%02X%02X%02X", tag->Color.R, tag->Color.G, tag->Color.B);
  return text;
}

// Must run before a fresh export, since WriteOnce skips whatever is still marked. It must not run
// inside one: open Guards would still count down from the zeroed Recursion.
void Dict::ResetExported() {
  for (int32_t i = 1; i <= ChrTags->Count(); ++i) ChrTag(i)->Exported = false;
  for (int32_t i = 1; i <= SpecialTags->Count(); ++i) SpecialTag(i)->Exported = false;
  Recursion = 0;
  MaxRecursion = 50;
}

void Dict::WriteOnce(Tag* tag, SwfStream& stream) {
  if (tag->Exported) return;
  // Marked first, so that a tag asked for again by its own dependencies is not written twice.
  tag->Exported = true;
  tag->ExportFullTo(stream);
}

// With KeepHomes set, a character that has a HomeFrame is not written here. Key 0 is passed over
// silently; a key without a tag gives a warning.
void Dict::ExportVirtualTagTo(ChrKey key, SwfStream& stream) {
  if (Tag* tag = TagOfKey(key)) {
    if (!(KeepHomes && tag->HomeFrame)) ExportChrTagTo(tag, stream);
  } else if (key) {
    WarningOnce("Dict.ExportVirtualTagTo: tag not in dictionary");
  }
}

// The character goes out before the tags about it, and for each code only the first related tag is
// taken. A repeated call is harmless to the output, as WriteOnce drops what has already gone out.
void Dict::ExportChrTagTo(Tag* tag, SwfStream& stream) {
  Guard guard(*this);
  WriteOnce(tag, stream);
  // The tags about the character that were read from the file are written where they were read.
  for (uint16_t code : {TagID_DefineFontInfo2, TagID_DefineFontAlignZones, TagID_DefineFontName,
                        TagID_CSMTextSettings, TagID_DefineScalingGrid, TagID_ExportAssets})
    if (Tag* related = FindRelatedTag(code, tag->GetChrKey()); related && !(KeepHomes && related->HomeFrame))
      WriteOnce(related, stream);
}

void Dict::ExportSpecialTagTo(uint16_t code, SwfStream& stream, bool warn) {
  Guard guard(*this);
  if (Tag* tag = FindSpecialTag(code)) WriteOnce(tag, stream);
  else if (warn) Warning("Dict.ExportSpecialTagTo:tag not found in dict");
}

// Writes every tag of the code, where ExportSpecialTagTo writes only the first. The choice by
// HomeFrame rests on homelessOnly alone, not on KeepHomes.
void Dict::ExportSpecialTagsTo(uint16_t code, SwfStream& stream, bool homelessOnly) {
  Guard guard(*this);
  for (int32_t i = 1; i <= SpecialTags->Count(); ++i)
    if (Tag* tag = SpecialTag(i); tag->TagID == code && !(homelessOnly && tag->HomeFrame)) WriteOnce(tag, stream);
}

void Dict::ExportRelatedTagTo(uint16_t code, ChrKey key, bool warn, SwfStream& stream) {
  Guard guard(*this);
  if (Tag* tag = FindRelatedTag(code, key)) WriteOnce(tag, stream);
  else if (warn) Warning("Dict.ExportRelatedTagTo:tag not found in dict");
}

// Writes only what the related tag needs ahead of it. The tag itself is not marked as exported
// here, so it can still be written later.
void Dict::ExportRelatedPreTagTo(uint16_t code, ChrKey key, bool warn, SwfStream& stream) {
  Guard guard(*this);
  if (Tag* tag = FindRelatedTag(code, key)) tag->ExportPreTagsTo(stream);
  else if (warn) Warning("Dict.ExportRelatedPreTagTo:tag not found in dict");
}

void Dict::ExportAllTo(SwfStream& stream) {
  // Comes before the Guard: resetting afterwards would wipe out its increment and leave Recursion
  // at -1 when it ends.
  ResetExported();
  Guard guard(*this);
  for (int32_t i = 1; i <= ChrTags->Count(); ++i) WriteOnce(ChrTag(i), stream);
  for (int32_t i = 1; i <= SpecialTags->Count(); ++i) WriteOnce(SpecialTag(i), stream);
}

// Counts tags, not distinct IDs: two tags sharing an ID count as two, matching the one list item
// RenumberIDs spends on each.
int32_t Dict::CountIDs() const {
  int32_t n = 0;
  for (int32_t i = 1; i <= SpecialTags->Count(); ++i) n += SpecialTag(i)->ChrID() != -1;
  for (int32_t i = 1; i <= ChrTags->Count(); ++i) n += ChrTag(i)->ChrID() != -1;
  return n;
}

bool Dict::IsIDFree(int32_t id) const {
  const auto chrID = static_cast<int16_t>(id);  // IDs are 16-bit, 0xFFFF being "none"
  return !SpecialTags->FirstWithID(chrID) && !ChrTags->FirstWithID(chrID);
}

// Collects the lowest free IDs in ascending order: with 1 and 3 in use, a count of 3 gives 2, 4
// and 5. A count of 0 leaves the list as it was.
void Dict::SearchUniqueIDs(WordList& list, int32_t count) const {
  if (count == 0) return;
  list.Clear();
  list.SetGrowBy(count);
  BusySession busy("Searching Unique IDs");
  int32_t found = 0;
  for (int32_t candidate = 1; found < count; ++candidate) {
    if (IsIDFree(candidate)) {
      list.AddItem(static_cast<uint16_t>(candidate));
      ++found;
    }
    // The last usable ID, as 65535 means none. The list may therefore end up shorter than count.
    if (candidate == 65534) break;
  }
}

// Hands out the list in order, special tags first, then characters. Keys stay unchanged, so a
// reference held by key finds the new ID through ChrIDOfKey.
void Dict::RenumberIDs(const WordList& list) {
  BusySession busy("Renumbering IDs");
  // With a list that is too short, the remaining tags keep their IDs.
  const int32_t n = std::min(CountIDs(), list.Count());
  int32_t i = 0;
  for (TagList* tags : {SpecialTags.get(), ChrTags.get()}) {
    for (int32_t t = 1; t <= tags->Count() && i < n; ++t) {
      Tag* tag = tags->TagAt(t);
      // A tag without an ID uses up no list item.
      if (tag->ChrID() == -1) continue;
      tag->SetChrID(static_cast<int16_t>(list.GetItem(++i)));
    }
  }
}

// Without a dictionary or a matching character, rect is set by SetMinimal. Without a matrix the
// character's own bounds are returned untransformed.
void PlacedBounds(const lf::Dict* dict, ChrKey key, const SwfMatrix* matrix, SwfRect& rect) {
  Tag* chr = dict ? dict->TagOfKey(key) : nullptr;
  if (!chr) return rect.SetMinimal();
  chr->GetBounds(rect);
  if (matrix) matrix->FindMinTransformedRect(rect);
}

}  // namespace lf
