// The indexed tag list.
#include "movie/TagList.h"

namespace lf {

bool TagList::KeyOf(const Tag& tag, int16_t& key) {
  key = tag.ChrID();
  return true;
}

bool TagList::KeyOf(const Tag& tag, ChrKey& key) {
  key = tag.GetChrKey();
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

template <class I>
void TagList::Note(I& index, Tag* tag) const {
  typename decltype(index.map)::key_type key{};
  // emplace keeps an existing entry: the first in list order wins.
  if (index.built && KeyOf(*tag, key)) index.map.emplace(key, tag);
}

template <class I, class Key>
Tag* TagList::Find(I& index, const Key& key) const {
  if (!index.built) {
    index.built = true;
    index.map.reserve(static_cast<size_t>(Count()));
    for (int32_t i = 1; i <= Count(); ++i)
      if (Tag* t = TagAt(i)) Note(index, t);
  }
  auto it = index.map.find(key);
  return it == index.map.end() ? nullptr : it->second;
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
  if (Count() == before) return;
  auto* tag = static_cast<Tag*>(obj);
  Note(byID_, tag);
  Note(byKey_, tag);
  Note(byCode_, tag);
  Note(byCodeKey_, tag);
}

void TagList::DeleteObj(int32_t no) {
  ObjList::DeleteObj(no);
  Forget();
}

void TagList::InsertObj(BaseObj* obj, int32_t no) {
  ObjList::InsertObj(obj, no);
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
