// The character dictionary: character and special tags, the file header, keys and IDs, and the
// writing of each character on demand, after what it needs.
#pragma once

#include <string>
#include <unordered_map>

#include "foundation/BaseObj.h"
#include "movie/SwfHeader.h"
#include "movie/Tag.h"
#include "movie/TagList.h"
#include "platform/TextCodec.h"

namespace lf {

class SwfStream;
class WordList;

class Dict final : public BaseObj {
 public:
  Dict();
  void Clear() override;

  // Adds the tag its owner hands over, and returns it; when the add fails the owner keeps it.
  template <class T>
  T* AddChrTag(Owned<T>&& tag) {
    AdoptChrTag(tag.get());
    return tag.release();
  }
  template <class T>
  T* AddSpecialTag(Owned<T>&& tag) {
    AdoptSpecialTag(tag.get());
    return tag.release();
  }
  Tag* ChrTag(int32_t no) const;
  Tag* SpecialTag(int32_t no) const;
  int32_t ChrTagCount() const;
  int32_t SpecialTagCount() const;

  Tag* TagOfKey(ChrKey key) const;
  int32_t ChrIDOfKey(ChrKey key) const;
  ChrKey KeyOfChrID(int32_t id) const;
  // The key a reference read from the file resolves to. A reference to an ID that no character
  // has yet is kept: the next character added with that ID takes the key (such files define a
  // font after the text that uses it).
  ChrKey KeyOfReference(int32_t id) const;
  // How often a reader has asked what depends on the movie around it (a reference resolved, the
  // version): a part read while it stays unchanged reads the same from its bytes anywhere.
  uint64_t Consultations() const { return consultations_; }
  // Unresolved references of a load stay unresolved; later characters do not take them.
  void ForgetPendingReferences() { pendingKeys_.clear(); }
  // The movie's version; 0 for a dictionary without a header.
  uint8_t Version() const;
  Tag* FindSpecialTag(uint16_t code) const;
  Tag* FindRelatedTag(uint16_t code, ChrKey key) const;
  bool RemoveTag(Tag* tag);
  void ReKey(Tag* tag, ChrKey newKey);
  // How the movie's strings are written, for a person to read and type them.
  StringEncoding Strings() const { return StringEncoding::OfMovie(Header.Version, CodePage); }
  // The background colour as RRGGBB, "FFFFFF" without a SetBkgColor.
  std::string BackgroundColorText() const;

  void ResetExported();
  // The character with that key, once, with the special tags that belong to it; while a whole
  // movie keeps its file's order, nothing for a character read from the file (it is written
  // where it was read).
  void ExportVirtualTagTo(ChrKey key, SwfStream& stream);
  // The character tag, once, with the special tags that belong to it.
  void ExportChrTagTo(Tag* tag, SwfStream& stream);
  void ExportSpecialTagTo(uint16_t code, SwfStream& stream, bool warn);
  // Every special tag with that code; only those without a HomeFrame when asked.
  void ExportSpecialTagsTo(uint16_t code, SwfStream& stream, bool homelessOnly = false);
  void ExportRelatedTagTo(uint16_t code, ChrKey key, bool warn, SwfStream& stream);
  void ExportRelatedPreTagTo(uint16_t code, ChrKey key, bool warn, SwfStream& stream);
  void ExportAllTo(SwfStream& stream);

  int32_t CountIDs() const;
  bool IsIDFree(int32_t id) const;
  // Fills list with up to count IDs from 1 to 65534 that no tag of this dictionary uses.
  void SearchUniqueIDs(WordList& list, int32_t count) const;
  // Gives the tags with IDs, special tags first, the IDs of the list in order.
  void RenumberIDs(const WordList& list);

  Child<TagList> ChrTags;
  Child<TagList> SpecialTags;
  SwfHeader Header;
  int32_t Recursion = 0;
  int32_t MaxRecursion = 50;
  // The code page of the strings of versions 1 to 5, which the file does not say: chosen by whoever
  // opened the movie, and kept when the movie is read again.
  std::string CodePage = kDefaultCodePage;
  // Set while a whole movie is written: tags read from the file go where they were read.
  bool KeepHomes = false;

  // Writes the tag with what it needs, unless this save wrote it already.
  void WriteOnce(Tag* tag, SwfStream& stream);

 private:
  void AdoptChrTag(Tag* tag);
  void AdoptSpecialTag(Tag* tag);
  class Guard;
  // Keys handed out by KeyOfReference for IDs without a character yet.
  mutable std::unordered_map<int16_t, ChrKey> pendingKeys_;
  mutable uint64_t consultations_ = 0;
};

class SwfMatrix;
class SwfRect;

// The bounds of the character with that key, transformed by matrix (none: untransformed); the
// 1-pixel rectangle when the character is not in the dictionary. What a placement covers, for
// the display list and for button records alike.
void PlacedBounds(const lf::Dict* dict, ChrKey key, const SwfMatrix* matrix, SwfRect& rect);

}  // namespace lf
