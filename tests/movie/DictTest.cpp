// The character dictionary: keys and lookups, export on demand with its guard, ID management.
#include "movie/Dict.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <vector>

#include "chartags/AssetTags.h"
#include "foundation/StatusManager.h"
#include "foundation/WordList.h"
#include "movie/ChrRef.h"
#include "movie/ControlTags.h"
#include "movie/GenericChrTag.h"
#include "movie/TagIDs.h"
#include "movie/TagList.h"
#include "support/Streams.h"
#include "support/TestSupport.h"
#include "swfstream/SwfColor.h"

namespace lf {
namespace {

// The dictionary takes a tag made here, which the test still points to.
template <class T>
T* Special(Dict& dict, T* tag) {
  return dict.AddSpecialTag(Owned<T>(tag));
}

using ::testing::ElementsAre;
using test::Bytes;
using test::LastLogLine;
using test::Prompts;
using test::Scoped;
using test::StreamPtr;
using test::ThrownText;

// A character that needs other characters before it, as shapes need bitmaps.
class NeedsTag final : public GenericChrTag {
 public:
  // The dictionary calls this before it writes the tag's own record. Each needed key goes back
  // through ExportVirtualTagTo, so needs of needs are written first, and the depth of that nesting
  // is what Recursion counts.
  void ExportPreTagsTo(SwfStream& stream) override {
    for (ChrKey key : needs) Dict->ExportVirtualTagTo(key, stream);
  }
  // Keys, not IDs, so the links still hold when a character gets another ID.
  std::vector<ChrKey> needs;
};

// The ID is set before the tag is handed over, because AddChrTag refuses a character without one.
// IDs above 32767 are passed as the negative 16-bit value with the same bits: 65000 goes in as
// -536. The returned pointer is only borrowed, as the dictionary owns the tag.
NeedsTag* AddChr(Dict& dict, int16_t id, uint16_t code = 2) {
  auto* tag = NewObj<NeedsTag>(nullptr);
  tag->TagID = code;
  tag->SetChrID(id);
  tag->Dict = &dict;
  dict.AddChrTag(Owned<NeedsTag>(tag));
  return tag;
}

// The (code, ID) of the tag records in bytes.
std::vector<std::pair<int, int>> Records(const Bytes& bytes) {
  // A record starts with a word holding the code in its upper ten bits and the length in its lower
  // six; a length of 0x3F means that the real one follows as a long. The second number is just the
  // first word of the body, which is an ID only for tags that begin with one, and -1 if the body
  // is shorter than two bytes.
  std::vector<std::pair<int, int>> out;
  StreamPtr s(bytes);
  while (s->Remaining() >= 2) {
    const uint16_t h = s->ReadWord();
    uint32_t len = h & 0x3F;
    if (len == 0x3F) len = s->ReadLong();
    const int32_t start = s->Pos();
    out.emplace_back(h >> 6, len >= 2 ? s->ExamineWord() : -1);
    // The next record is found from the start and length of this body, however much of it was
    // looked at.
    s->SetPos(start + static_cast<int32_t>(len));
  }
  return out;
}

TEST(Dict, LookupsGiveTheFirstMatchAfterEveryChange) {
  Scoped<Dict> d;
  NeedsTag* a = AddChr(*d, 5);
  NeedsTag* b = AddChr(*d, 5);  // a duplicate ID
  NeedsTag* c = AddChr(*d, 7);
  // Two characters have ID 5, and the one earlier in the list wins.
  EXPECT_EQ(d->KeyOfChrID(5), a->GetChrKey());
  EXPECT_EQ(d->TagOfKey(b->GetChrKey()), b);
  EXPECT_EQ(d->ChrIDOfKey(c->GetChrKey()), 7);
  // Key 0 stands for no character and ID -1 for no ID, so each lookup answers a miss with the
  // other's empty value.
  EXPECT_EQ(d->KeyOfChrID(-1), 0u);
  EXPECT_EQ(d->KeyOfChrID(6), 0u);
  EXPECT_EQ(d->ChrIDOfKey(0), -1);
  EXPECT_EQ(d->TagOfKey(0), nullptr);
  // An ID above 32767 and far above the others, then one below it.
  NeedsTag* high = AddChr(*d, static_cast<int16_t>(65000));
  NeedsTag* low = AddChr(*d, 3);
  EXPECT_EQ(d->KeyOfChrID(65000), high->GetChrKey());
  EXPECT_EQ(d->KeyOfChrID(3), low->GetChrKey());
  EXPECT_EQ(d->KeyOfChrID(65001), 0u);
  EXPECT_EQ(d->KeyOfChrID(65534), 0u);
  // The special list's tags have no ID: they are what ID 65535 (no ID) finds there.
  auto* special = NewObj<GenericTag>(nullptr);
  special->TagID = TagID_FileAttributes;
  Special(*d, special);
  EXPECT_FALSE(d->IsIDFree(65000));
  EXPECT_FALSE(d->IsIDFree(-1));
  EXPECT_TRUE(d->IsIDFree(65534));

  // A move within the list.
  BaseObj* taken = d->ChrTags->TakeObj(2);
  // The list is changed directly, without a call to the dictionary, and the lookup by ID must
  // still notice: b now stands before a and becomes the first match for 5.
  d->ChrTags->InsertObj(taken, 1);
  EXPECT_EQ(d->KeyOfChrID(5), b->GetChrKey());
  // An ID change.
  b->SetChrID(9);
  // The ID was changed on the tag itself, which leaves a as the only character with 5.
  EXPECT_EQ(d->KeyOfChrID(5), a->GetChrKey());
  EXPECT_EQ(d->KeyOfChrID(9), b->GetChrKey());
  // A removal: b is gone, a gets its key and the special tags of the old key follow.
  auto* name = NewObj<ExportAssetsTag>(nullptr);
  name->SetRelKey(b->GetChrKey());
  Special(*d, name);
  // The key is copied first, since b is not used again once it is removed.
  const ChrKey old = b->GetChrKey();
  EXPECT_TRUE(d->RemoveTag(b));
  EXPECT_FALSE(d->RemoveTag(nullptr));
  EXPECT_EQ(d->TagOfKey(old), nullptr);
  d->ReKey(a, old);
  EXPECT_EQ(d->TagOfKey(old), a);
  // The name tag still refers to the old key. As a has taken over that key, the name now belongs
  // to a without having been changed.
  EXPECT_EQ(d->FindRelatedTag(TagID_ExportAssets, old), name);
  EXPECT_EQ(d->KeyOfChrID(5), old);
  // A tag not in the dictionary is not re-keyed.
  Scoped<GenericChrTag> stranger;
  d->ReKey(stranger.p, 99);
  EXPECT_EQ(stranger->GetChrKey(), 0u);
}

// Enough tags that the lookups grow several times over, asked before and after the growth.
TEST(Dict, LookupsByKeyHoldForManyTags) {
  Scoped<Dict> d;
  std::vector<NeedsTag*> chars;
  std::vector<ExportAssetsTag*> names;
  for (int i = 0; i < 700; ++i) {
    chars.push_back(AddChr(*d, static_cast<int16_t>(i + 1)));
    auto* name = NewObj<ExportAssetsTag>(nullptr);
    name->SetRelKey(chars.back()->GetChrKey());
    Special(*d, name);
    names.push_back(name);
    // A lookup with only eleven characters present makes sure the lookups are in use while small,
    // so the later additions have to extend them and not merely fill them once at the end.
    if (i == 10) {
      EXPECT_EQ(d->TagOfKey(chars[3]->GetChrKey()), chars[3]);
    }
  }
  for (size_t i = 0; i < chars.size(); ++i) {
    EXPECT_EQ(d->TagOfKey(chars[i]->GetChrKey()), chars[i]);
    EXPECT_EQ(d->FindRelatedTag(TagID_ExportAssets, chars[i]->GetChrKey()), names[i]);
  }
  EXPECT_EQ(d->TagOfKey(chars.back()->GetChrKey() + 1), nullptr);
  EXPECT_EQ(d->FindRelatedTag(TagID_ExportAssets, chars.back()->GetChrKey() + 1), nullptr);
}

TEST(Dict, AddingNeedsATagAndACharacterNeedsAnID) {
  Scoped<Dict> d;
  // A refused tag stays its owner's.
  Owned<GenericChrTag> noID = MakeOwned<GenericChrTag>();
  EXPECT_EQ(ThrownText([&] { d->AddChrTag(Owned<Tag>()); }), "Dict.AddChrTag:invalid pointer");
  EXPECT_EQ(ThrownText([&] { d->AddChrTag(std::move(noID)); }), "Dict.AddChrTag:invalid ChrID");
  // std::move by itself empties nothing. The tag is still here because the refusal comes before
  // the dictionary takes it over.
  EXPECT_NE(noID, nullptr);
  EXPECT_EQ(ThrownText([&] { d->AddSpecialTag(Owned<Tag>()); }), "Dict.AddSpecialTag:invalid pointer");
}

TEST(Dict, ACharacterIsWrittenOnceAfterWhatItNeedsAndBeforeItsExportName) {
  Scoped<Dict> d;
  NeedsTag* bitmap = AddChr(*d, 1, 6);
  NeedsTag* shape1 = AddChr(*d, 2);
  NeedsTag* shape2 = AddChr(*d, 3);
  shape1->needs = {bitmap->GetChrKey()};
  shape2->needs = {bitmap->GetChrKey()};
  auto* name = NewObj<ExportAssetsTag>(nullptr);
  name->Dict = d.p;
  name->AssetCount = 1;
  name->Name = "logo";
  name->SetRelKey(shape1->GetChrKey());
  Special(*d, name);
  auto* tables = NewObj<GenericTag>(nullptr);
  tables->TagID = TagID_JpegTables;
  Special(*d, tables);

  StreamPtr s;
  // Clears the marks of what has been written. Without this call before a new write, tags written
  // earlier would be left out.
  d->ResetExported();
  d->ExportVirtualTagTo(shape1->GetChrKey(), *s);
  d->ExportVirtualTagTo(shape2->GetChrKey(), *s);
  d->ExportVirtualTagTo(shape1->GetChrKey(), *s);
  d->ExportSpecialTagTo(TagID_JpegTables, *s, true);
  d->ExportSpecialTagTo(TagID_JpegTables, *s, true);
  // The first call writes the bitmap, shape 2 and its export name; the second finds the bitmap
  // already written and adds only shape 3; the third adds nothing. The 1 beside code 56 is the
  // asset count, not an ID, and the tables have an empty body, hence -1.
  EXPECT_EQ(Records(s->Bytes()), (std::vector<std::pair<int, int>>{{6, 1}, {2, 2}, {56, 1}, {2, 3}, {8, -1}}));
  EXPECT_EQ(ErrorCount(), 0);

  d->ExportSpecialTagTo(TagID_Protect, *s, true);
  EXPECT_EQ(LastLogLine(), "Dict.ExportSpecialTagTo:tag not found in dict. [Warning]");
  d->ExportRelatedTagTo(TagID_DefineFontInfo, shape1->GetChrKey(), true, *s);
  EXPECT_EQ(LastLogLine(), "Dict.ExportRelatedTagTo:tag not found in dict. [Warning]");
  d->ExportRelatedPreTagTo(TagID_DefineButtonSound, shape1->GetChrKey(), true, *s);
  EXPECT_EQ(LastLogLine(), "Dict.ExportRelatedPreTagTo:tag not found in dict. [Warning]");
  d->ExportVirtualTagTo(12345, *s);
  EXPECT_EQ(LastLogLine(), "Dict.ExportVirtualTagTo: tag not in dictionary. [Warning]");
  const int32_t lines = ErrorCount();
  d->ExportVirtualTagTo(0, *s);
  // Key 0 means that no character is referred to, so it is passed over silently, unlike the
  // unknown key above.
  EXPECT_EQ(ErrorCount(), lines);
  EXPECT_EQ(d->Recursion, 0);
}

TEST(Dict, DeepNestingAsksAtDepth51AndAgainAt76) {
  Scoped<Dict> d;
  std::vector<NeedsTag*> chain;
  for (int16_t id = 1; id <= 80; ++id) {
    chain.push_back(AddChr(*d, id, 39));
    // The new tag is already at the back, so the one before it is at size - 2. Exporting the last
    // tag therefore nests through all 80.
    if (id > 1) chain.back()->needs = {chain[chain.size() - 2]->GetChrKey()};
  }
  Prompts().script = {Answer::Yes, Answer::Yes};
  StreamPtr s;
  d->ResetExported();
  d->ExportVirtualTagTo(chain.back()->GetChrKey(), *s);
  ASSERT_EQ(Prompts().questions.size(), 2u);
  EXPECT_EQ(Prompts().questions[0], "Dict.ExportVirTagTo:Recursion>MaxRecursion, continue?");
  // Each Yes raised the limit by 25, from 50 to 75 to 100. The chain ends at depth 80, so a third
  // question never comes.
  EXPECT_EQ(d->MaxRecursion, 100);
  EXPECT_EQ(d->Recursion, 0);
  EXPECT_EQ(Records(s->Bytes()).size(), 80u);

  // Refused: the write aborts and the counter is restored.
  d->ResetExported();
  // At a depth of 80 this question can come only if the limit of 100 from the last write no longer
  // holds. The scripted answers are used up, so nobody says Yes this time.
  EXPECT_EQ(ThrownText([&] { d->ExportVirtualTagTo(chain.back()->GetChrKey(), *s); }),
            "Dict.ExportVirTagTo:Recursion>MaxRecursion");
  // The counter must go back to 0 even when an exception leaves all the nested calls, or the next
  // write would start out too deep.
  EXPECT_EQ(d->Recursion, 0);
}

TEST(Dict, ExportAllWritesEveryTagOnce) {
  Scoped<Dict> d;
  NeedsTag* a = AddChr(*d, 1);
  NeedsTag* b = AddChr(*d, 2);
  a->needs = {b->GetChrKey()};
  auto* colour = NewObj<SetBkgColorTag>(nullptr);
  Special(*d, colour);
  StreamPtr s;
  d->ExportAllTo(*s);
  // Character 2 comes first because 1 needs it, and is not repeated when its own turn comes. The
  // 0xFFFF is no ID but the first two bytes of the default white.
  EXPECT_EQ(Records(s->Bytes()), (std::vector<std::pair<int, int>>{{2, 2}, {2, 1}, {9, 0xFFFF}}));
}

TEST(Dict, UniqueIDsAndRenumbering) {
  Scoped<Dict> d;
  for (int16_t id : {1, 2, 5}) AddChr(*d, id);
  Scoped<WordList> ids;
  ids->AddItem(77);
  d->SearchUniqueIDs(*ids, 0);
  // Asking for no IDs leaves the list as it was. Any other request replaces its contents, so 77 is
  // gone after the next call.
  EXPECT_THAT(ids->Items(), ElementsAre(77));
  d->SearchUniqueIDs(*ids, 3);
  EXPECT_THAT(ids->Items(), ElementsAre(3, 4, 6));
  // A search reserves nothing: 3 was just handed out but stays free until a tag carries it.
  EXPECT_TRUE(d->IsIDFree(3));
  EXPECT_FALSE(d->IsIDFree(5));
  EXPECT_EQ(d->CountIDs(), 3);
  EXPECT_EQ(SessionNo(), 0);

  // A special tag with an ID is renumbered first; a short list leaves the last ones alone.
  auto* special = NewObj<GenericChrTag>(nullptr);
  special->TagID = TagID_DefineButtonSound;
  special->SetChrID(40);
  Special(*d, special);
  const ChrKey key5 = d->KeyOfChrID(5);
  Scoped<WordList> fresh;
  fresh->AddItem(100);
  fresh->AddItem(101);
  // Four tags have IDs but only two new ones are given: the special tag takes 100, the first
  // character 101, and those with 2 and 5 keep theirs.
  d->RenumberIDs(*fresh);
  EXPECT_EQ(special->ChrID(), 100);
  EXPECT_EQ(d->ChrTag(1)->ChrID(), 101);
  EXPECT_EQ(d->ChrTag(2)->ChrID(), 2);
  // Only IDs change in a renumbering. Keys stay, so references held by key remain valid.
  EXPECT_EQ(d->KeyOfChrID(5), key5);
  EXPECT_EQ(d->KeyOfChrID(1), 0u);
  EXPECT_FALSE(d->IsIDFree(100));

  // Every ID is taken: the list is shorter than asked for, and 65535 is never handed out.
  Scoped<Dict> full;
  for (int32_t id = 1; id <= 65533; ++id) AddChr(*full, static_cast<int16_t>(id));
  full->SearchUniqueIDs(*ids, 5);
  EXPECT_THAT(ids->Items(), ElementsAre(65534));
}

TEST(Dict, BackgroundColorText) {
  Scoped<Dict> d;
  // Without a background colour tag the answer is white.
  EXPECT_EQ(d->BackgroundColorText(), "FFFFFF");
  auto* colour = NewObj<SetBkgColorTag>(nullptr);
  colour->Color.R = 255;
  colour->Color.G = 0;
  colour->Color.B = 128;
  Special(*d, colour);
  // Two capital hexadecimal digits for each of red, green and blue: 255, 0 and 128 give FF, 00 and
  // 80.
  EXPECT_EQ(d->BackgroundColorText(), "FF0080");
}

TEST(ChrRef, WritesTheCurrentIDOrFallsBackWithAWarning) {
  Scoped<Dict> d;
  NeedsTag* a = AddChr(*d, 3);
  StreamPtr in(Bytes{3, 0, 9, 0});
  ChrRef known, unknown;
  // Reading turns the stored ID into the key of the character that has it now. No character has 9,
  // so the second reference gets a key that leads to no tag.
  known.ReadFrom(*in, d.p);
  unknown.ReadFrom(*in, d.p);
  EXPECT_EQ(known.Key, a->GetChrKey());
  EXPECT_EQ(d->TagOfKey(unknown.Key), nullptr);
  a->SetChrID(30);
  StreamPtr out;
  known.WriteTo(*out, d.p, "X.ExportBodyTo:recovering ChrID");
  EXPECT_EQ(ErrorCount(), 0);
  unknown.WriteTo(*out, d.p, "X.ExportBodyTo:recovering ChrID");
  EXPECT_EQ(LastLogLine(), "X.ExportBodyTo:recovering ChrID. [Warning]");
  // The known reference follows its character to the new ID 30, while the unknown one writes back
  // the 9 it was read with and logs the text its caller passed.
  EXPECT_EQ(out->Bytes(), (Bytes{30, 0, 9, 0}));
}

}  // namespace
}  // namespace lf
