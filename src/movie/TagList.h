// The dictionary's tag lists: an owning list that answers "the first tag with this ID, key,
// code" without scanning, the answer being the one a scan in list order would give.
#pragma once

#include <bit>
#include <cstdlib>
#include <functional>
#include <memory>
#include <vector>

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
  // ways only) and kept up to date by appends. Adding keeps an existing entry: the first in list
  // order wins. Open addressing in one array: a large movie's dictionary has tens of thousands
  // of characters, and a node for each took twice the memory.
  template <class Key, class Hash = std::hash<Key>>
  struct Index {
    using KeyType = Key;
    struct Slot {
      Key key{};
      Tag* tag = nullptr;  // null: a free slot
    };
    std::vector<Slot> slots;  // a power of two of them, at most three quarters used
    size_t used = 0;
    bool built = false;
    void Reserve(size_t n) {
      if (n + n / 3 >= slots.size()) Rehash(std::bit_ceil(n + n / 3 + 1));
    }
    void Add(const Key& key, Tag* tag) {
      Reserve(used + 1);
      Slot& slot = slots[SlotOf(key)];
      if (slot.tag) return;
      slot = Slot{key, tag};
      ++used;
    }
    Tag* Get(const Key& key) const { return slots.empty() ? nullptr : slots[SlotOf(key)].tag; }

   private:
    // The slot holding key, or the free one where it goes.
    size_t SlotOf(const Key& key) const {
      const size_t mask = slots.size() - 1;
      const int bits = std::countr_zero(slots.size());
      // Keys are often consecutive: mixed, so that they do not run into one another's probes.
      const uint64_t mixed = static_cast<uint64_t>(Hash()(key)) * 0x9E3779B97F4A7C15ull;
      size_t at = bits == 0 ? 0 : static_cast<size_t>(mixed >> (64 - bits));
      while (slots[at].tag && !(slots[at].key == key)) at = (at + 1) & mask;
      return at;
    }
    void Rehash(size_t size) {
      std::vector<Slot> old(size);
      old.swap(slots);
      for (const Slot& s : old)
        if (s.tag) slots[SlotOf(s.key)] = s;
    }
  };
  // IDs are 16 bits: a table of every ID takes less than a map's nodes. Its memory comes from
  // calloc untouched, so only the pages of the IDs in use are ever made. 0xFFFF, which is also
  // "no ID", is kept beside it.
  struct IDIndex {
    using KeyType = int16_t;
    struct Free {
      void operator()(Tag** p) const { std::free(p); }
    };
    std::unique_ptr<Tag*[], Free> slots;
    Tag* noID = nullptr;
    bool built = false;
    void Reserve(size_t) {}
    void Add(int16_t key, Tag* tag);
    Tag* Get(int16_t key) const;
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

  mutable IDIndex byID_;
  mutable Index<ChrKey> byKey_;
  mutable Index<uint16_t> byCode_;
  mutable Index<CodeKey, CodeKeyHash> byCodeKey_;
};

}  // namespace lf
