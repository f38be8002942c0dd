// The dictionary's tag lists: an owning list that answers "the first tag with this ID, key,
// code" without scanning, the answer being the one a scan in list order would give.
#pragma once

#include <unordered_map>

#include "foundation/ObjList.h"
#include "movie/Tag.h"

namespace lf {

class TagList final : public ObjList {
 public:
  Tag* TagAt(int32_t no) const { return Get<Tag>(no); }

  void DeleteObj(int32_t no) override;
  void AddObj(BaseObj* obj) override;
  void InsertObj(BaseObj* obj, int32_t no) override;
  BaseObj* TakeObj(int32_t no) override;
  void SetObj(int32_t no, BaseObj* obj) override;

  Tag* FirstWithID(int16_t id) const;
  Tag* FirstWithKey(ChrKey key) const;
  Tag* FirstWithCode(uint16_t code) const;
  Tag* FirstWithCodeAndKey(uint16_t code, ChrKey relKey) const;

  // A tag of the list changed its ID or a key: the index is rebuilt on the next lookup.
  void IndexChanged() { stale_ = true; }

 private:
  struct CodeKey {
    uint16_t code;
    ChrKey key;
    bool operator==(const CodeKey&) const = default;
  };
  struct CodeKeyHash {
    size_t operator()(const CodeKey& k) const { return std::hash<ChrKey>()(k.key) * 31 + k.code; }
  };
  void Note(Tag* tag) const;
  void Refresh() const;

  mutable bool stale_ = false;
  mutable std::unordered_map<int16_t, Tag*> byID_;
  mutable std::unordered_map<ChrKey, Tag*> byKey_;
  mutable std::unordered_map<uint16_t, Tag*> byCode_;
  mutable std::unordered_map<CodeKey, Tag*, CodeKeyHash> byCodeKey_;
};

}  // namespace lf
