// The indexed tag list.
#include "movie/TagList.h"

#include <cstdlib>
#include <new>

namespace lf {

// Answers lookups by ID, key, code, or code and related key from four indexes over the owning
// list. Find builds an index when it is first asked, and Note adds appended tags to those already
// built. Other changes to the list, or to a tag's ID or key, drop all four. The KeyOf overloads
// decide what a tag is filed under, and the index's key type selects the overload.
bool TagList::KeyOf(const Tag& tag, int16_t& key) {
  key = tag.ChrID();
  return true;
}

bool TagList::KeyOf(const Tag& tag, ChrKey& key) {
  key = tag.GetChrKey();
  // Tags without a key are left out, so a lookup of key 0 finds nothing.
  return key != 0;
}

bool TagList::KeyOf(const Tag& tag, uint16_t& key) {
  key = tag.TagID;
  return true;
}

bool TagList::KeyOf(const Tag& tag, CodeKey& key) {
  key = CodeKey{tag.TagID, tag.RelKey()};
  return true;
}

void TagList::IDIndex::Add(int16_t key, Tag* tag) {
  // Unsigned, so that IDs above 32767 become valid slots: -2 is 65534, the last one.
  const auto id = static_cast<uint16_t>(key);
  if (id == 0xFFFF) {
    if (!noID) noID = tag;
    return;
  }
  if (!slots) {
    slots.reset(static_cast<Tag**>(std::calloc(0xFFFF, sizeof(Tag*))));
    if (!slots) throw std::bad_alloc();
  }
  if (!slots[id]) slots[id] = tag;
}

Tag* TagList::IDIndex::Get(int16_t key) const {
  const auto id = static_cast<uint16_t>(key);
  if (id == 0xFFFF) return noID;
  return slots ? slots[id] : nullptr;
}

template <class I>
void TagList::Note(I& index, Tag* tag) const {
  typename I::KeyType key{};
  if (index.built && KeyOf(*tag, key)) index.Add(key, tag);
}

template <class I, class Key>
Tag* TagList::Find(I& index, const Key& key) const {
  if (!index.built) {
    // Set before the loop, because Note passes over an index that is not built.
    index.built = true;
    index.Reserve(static_cast<size_t>(Count()));
    for (int32_t i = 1; i <= Count(); ++i)
      if (Tag* t = TagAt(i)) Note(index, t);
  }
  return index.Get(key);
}

void TagList::Forget() {
  byID_ = {};
  byKey_ = {};
  byCode_ = {};
  byCodeKey_ = {};
}

void TagList::AddObj(BaseObj* obj) {
  const int32_t before = Count();
  ObjList::AddObj(obj);
  // An unchanged count means that the list took nothing, so there is nothing to index.
  if (Count() == before) return;
  auto* tag = static_cast<Tag*>(obj);
  try {
    Note(byID_, tag);
    Note(byKey_, tag);
    Note(byCode_, tag);
    Note(byCodeKey_, tag);
  } catch (...) {
    // The tag is the list's now: the indexes are rebuilt, so that the add stands.
    Forget();
  }
}

void TagList::DeleteObj(int32_t no) {
  ObjList::DeleteObj(no);
  Forget();
}

void TagList::InsertObj(BaseObj* obj, int32_t no) {
  ObjList::InsertObj(obj, no);
  // The new tag may now stand before the one an index gives as the first.
  Forget();
}

BaseObj* TagList::TakeObj(int32_t no) {
  BaseObj* obj = ObjList::TakeObj(no);
  Forget();
  return obj;
}

void TagList::SetObj(int32_t no, BaseObj* obj) {
  ObjList::SetObj(no, obj);
  Forget();
}

Tag* TagList::FirstWithID(int16_t id) const { return Find(byID_, id); }
Tag* TagList::FirstWithKey(ChrKey key) const { return Find(byKey_, key); }
Tag* TagList::FirstWithCode(uint16_t code) const { return Find(byCode_, code); }
Tag* TagList::FirstWithCodeAndKey(uint16_t code, ChrKey relKey) const { return Find(byCodeKey_, CodeKey{code, relKey}); }

}  // namespace lf
