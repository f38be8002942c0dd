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
  void IndexChanged() { Forget(); }

 private:
  struct CodeKey {
    uint16_t code;
    ChrKey key;
    bool operator==(const CodeKey&) const = default;
  };
  struct CodeKeyHash {
    size_t operator()(const CodeKey& k) const { return std::hash<ChrKey>()(k.key) * 31 + k.code; }
  };
  // One way of looking tags up, built on its first lookup (most lists are asked in one or two
  // ways only) and kept up to date by appends.
  template <class Key, class Hash = std::hash<Key>>
  struct Index {
    std::unordered_map<Key, Tag*, Hash> map;
    bool built = false;
  };
  // The key of a tag in each index; false when the tag has none there.
  static bool KeyOf(const Tag& tag, int16_t& key);
  static bool KeyOf(const Tag& tag, ChrKey& key);
  static bool KeyOf(const Tag& tag, uint16_t& key);
  static bool KeyOf(const Tag& tag, CodeKey& key);
  template <class I>
  void Note(I& index, Tag* tag) const;
  template <class I, class Key>
  Tag* Find(I& index, const Key& key) const;
  void Forget();

  mutable Index<int16_t> byID_;
  mutable Index<ChrKey> byKey_;
  mutable Index<uint16_t> byCode_;
  mutable Index<CodeKey, CodeKeyHash> byCodeKey_;
};

}  // namespace lf
