// Tags about one character.
#include "movie/RelatedTag.h"

#include "movie/ChrRef.h"
#include "movie/Dict.h"
#include "movie/TagIDs.h"
#include "swfstream/SwfStream.h"

namespace lf {

// Holds the reference in front of the body as a key and the rest as raw bytes: reading resolves
// the ID through the dictionary, writing looks the character's current ID up again.
void RelatedTag::Clear() {
  GenericTag::Clear();
  RelatedID = -1;
}

void RelatedTag::ImportBodyFrom(SwfStream& s, int32_t length) {
  ChrRef related;
  related.ReadFrom(s, Dict);
  RelatedID = related.ID;
  SetRelKey(related.Key);
  // The ID has taken two bytes of the body's length.
  GenericTag::ImportBodyFrom(s, length - 2);
}

void RelatedTag::ExportBodyTo(SwfStream& s) {
  s.WriteWord(ChrIDForWrite(Dict, RelKey(), RelatedID, RecoveringText()));
  GenericTag::ExportBodyTo(s);
}

std::string RelatedTag::RecoveringText() const { return TagName(TagID) + ".ExportBodyTo:recovering ChrID"; }

void RelatedTag::ExportPreTagsTo(SwfStream& s) {
  if (Dict) Dict->ExportVirtualTagTo(RelKey(), s);
}

}  // namespace lf
