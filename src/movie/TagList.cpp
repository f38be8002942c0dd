// The indexed tag list.
#include "movie/TagList.h"

namespace lf {

void TagList::Note(Tag* tag) const {
  // emplace keeps an existing entry: the first in list order wins.
  byID_.emplace(tag->ChrID(), tag);
  if (tag->GetChrKey()) byKey_.emplace(tag->GetChrKey(), tag);
  byCode_.emplace(tag->TagID, tag);
  byCodeKey_.emplace(CodeKey{tag->TagID, tag->RelKey()}, tag);
}

void TagList::Refresh() const {
  if (!stale_) return;
  byID_.clear();
  byKey_.clear();
  byCode_.clear();
  byCodeKey_.clear();
  for (int32_t i = 1; i <= Count(); ++i)
    if (Tag* t = TagAt(i)) Note(t);
  stale_ = false;
}

void TagList::AddObj(BaseObj* obj) {
  const int32_t before = Count();
  ObjList::AddObj(obj);
  if (Count() == before) return;
  if (!stale_) Note(static_cast<Tag*>(obj));
}

void TagList::DeleteObj(int32_t no) {
  ObjList::DeleteObj(no);
  stale_ = true;
}

void TagList::InsertObj(BaseObj* obj, int32_t no) {
  ObjList::InsertObj(obj, no);
  stale_ = true;
}

BaseObj* TagList::TakeObj(int32_t no) {
  BaseObj* obj = ObjList::TakeObj(no);
  stale_ = true;
  return obj;
}

void TagList::SetObj(int32_t no, BaseObj* obj) {
  ObjList::SetObj(no, obj);
  stale_ = true;
}

template <class Map, class K>
static Tag* Find(const Map& map, const K& key) {
  auto it = map.find(key);
  return it == map.end() ? nullptr : it->second;
}

Tag* TagList::FirstWithID(int16_t id) const {
  Refresh();
  return Find(byID_, id);
}

Tag* TagList::FirstWithKey(ChrKey key) const {
  Refresh();
  return Find(byKey_, key);
}

Tag* TagList::FirstWithCode(uint16_t code) const {
  Refresh();
  return Find(byCode_, code);
}

Tag* TagList::FirstWithCodeAndKey(uint16_t code, ChrKey relKey) const {
  Refresh();
  return Find(byCodeKey_, CodeKey{code, relKey});
}

}  // namespace lf
