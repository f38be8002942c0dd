// Reading and writing action scripts and their branch links.
#include "actions/ActScript.h"

#include <algorithm>
#include <cstdint>
#include <vector>

#include "actions/ActIDs.h"
#include "actions/ListActions.h"
#include "actions/NewAct.h"
#include "foundation/ErrorManager.h"
#include "foundation/PtrList.h"
#include "swfstream/SwfStream.h"

namespace lf {

namespace {
thread_local bool stripping = false;
}  // namespace

StripActions::StripActions(bool strip) : saved_(stripping) { stripping = strip; }
StripActions::~StripActions() { stripping = saved_; }
bool StripActions::Active() { return stripping; }

ActScript::ActScript() {
  SetGrowBy(128);
}

void ActScript::ImportFrom(SwfStream& stream) {
  Clear();
  const int32_t start = stream.Pos();
  const ConstantPoolAct* lastPool = nullptr;
  for (;;) {
    const uint8_t code = stream.ExamineByte();
    Child<Act> read(NewAct(code, this));
    read->Offset = stream.Pos() - start + 1;
    try {
      read->ImportFrom(stream);
    } catch (const std::exception&) {
      ErrorContinue("Script.ImportFrom:Error importing action");
      if (code == ActID_End) break;
      continue;
    }
    Act* act = AddNew(std::move(read));
    // By code, not by a cast: this runs for every action of every script read.
    if (code == ActID_ConstantPool) lastPool = static_cast<const ConstantPoolAct*>(act);
    if (code == ActID_Push) {
      auto* push = static_cast<PushAct*>(act);
      for (int32_t i = 1; i <= push->Count(); ++i)
        if (PushData* item = push->Item(i); item->IsConstant()) item->Pool = lastPool;
    }
    if (code == ActID_End) break;
  }
  AddEndAct();
  FixLinksAfterImport();
}

void ActScript::ImportBoundedFrom(SwfStream& stream, int32_t length) {
  ReadBounded(stream, length, [this](SwfStream& body) { ImportFrom(body); });
}

namespace {

// The action at pos among actions whose offsets increase: exact, else the next one after.
Act* FindAtPos(const ActScript& script, const std::vector<int32_t>& offsets, int32_t pos) {
  // The iterator's index counts from 0 and ActAt from 1. With offsets 1, 4, 9, position 4 gives
  // action 2, position 5 gives action 3 with a warning, and position 10 gives null.
  const auto it = std::lower_bound(offsets.begin(), offsets.end(), pos);
  if (it != offsets.end() && *it == pos) return script.ActAt(static_cast<int32_t>(it - offsets.begin()) + 1);
  if (it != offsets.end()) {
    Warning("ActScript.ActAtPos:exact match not found");
    return script.ActAt(static_cast<int32_t>(it - offsets.begin()) + 1);
  }
  ErrorContinue("ActScript.ActAtPos:no match found");
  return nullptr;
}

}  // namespace

Act* ActScript::ActAtPos(int32_t pos) {
  // The exact match gets a pass of its own because offsets may be out of order here: a larger
  // offset early in the list must not win over an equal one further on.
  for (int32_t i = 1; i <= Count(); ++i)
    if (ActAt(i)->Offset == pos) return ActAt(i);
  for (int32_t i = 1; i <= Count(); ++i) {
    if (ActAt(i)->Offset > pos) {
      Warning("ActScript.ActAtPos:exact match not found");
      return ActAt(i);
    }
  }
  ErrorContinue("ActScript.ActAtPos:no match found");
  return nullptr;
}

void ActScript::AddEndAct() {
  if (Count() > 0 && ActAt(Count())->ActionID == ActID_End) return;
  Warning("ActScript:adding EndAct");
  AddNew(NewAct(ActID_End, this));
}

void ActScript::ComputeOffsets() {
  // A trial write into a scratch stream gives the positions, and through Act::ExportTo it also
  // refreshes each Length, which FixLinksBeforeExport needs. The distances written here may be
  // stale, which does no harm as long as a new distance takes as many bytes as the old one.
  Owned<SwfStream> scratch = MakeOwned<SwfStream>();
  for (int32_t i = 1; i <= Count(); ++i) {
    ActAt(i)->Offset = scratch->Pos();
    ActAt(i)->ExportTo(*scratch);
  }
}

void ActScript::FixLinksAfterImport() {
  // Offsets increase along the script right after reading, so a target is found by bisection;
  // the answer is the one the scan of ActAtPos gives.
  std::vector<int32_t> offsets;
  offsets.reserve(static_cast<size_t>(Count()));
  for (int32_t i = 1; i <= Count(); ++i) offsets.push_back(ActAt(i)->Offset);
  // Bisection needs strictly increasing offsets. AddEndAct sets no offset on an End it appends, so
  // the order can fail, and the slower scan takes over.
  const bool sorted = std::is_sorted(offsets.begin(), offsets.end()) &&
                      std::adjacent_find(offsets.begin(), offsets.end()) == offsets.end();
  auto at = [&](int32_t pos) { return sorted ? FindAtPos(*this, offsets, pos) : ActAtPos(pos); };

  for (int32_t i = 1; i <= Count(); ++i) {
    Act* act = ActAt(i);
    switch (act->ActionID) {
      case ActID_Jump:
      case ActID_If:
        // Distances count from the end of the branch record, which is 5 bytes long: code, length
        // word and distance word. A jump at offset 10 with distance 4 leads to 19; with distance
        // -5 it leads to itself.
        act->SetLink(at(act->Offset + 5 + static_cast<OffsetBranchAct*>(act)->BranchOffset));
        break;
      case ActID_WaitForFrame:
      case ActID_WaitForFrame2: {
        const bool two = act->ActionID == ActID_WaitForFrame2;
        const int32_t skip = two ? static_cast<WaitForFrame2Act*>(act)->SkipCount
                                 : static_cast<WaitForFrameAct*>(act)->SkipCount;
        // Skips count actions, not bytes: action 3 with SkipCount 2 links to action 6. A skip past
        // the end is reported and led to the last action.
        int32_t n = i + skip + 1;
        if (n > Count()) {
          ErrorContinue(two ? "ActScript.FixLinksAfterImport:WaitForFrame2 link error"
                            : "ActScript.FixLinksAfterImport:WaitForFrame link error");
          n = Count();
        }
        act->SetLink(ActAt(n));
        break;
      }
      case ActID_DefineFunction:
        // The 3 is the code byte and the length word, which Length leaves out. At offset 20 with
        // Length 8 and CodeSize 12, the record ends at 30, the code fills 31 to 42 and the link is
        // the action at 43.
        act->SetLink(at(act->Offset + act->Length + static_cast<DefineFunctionAct*>(act)->CodeSize + 3));
        break;
      case ActID_DefineFunction2:
        act->SetLink(at(act->Offset + act->Length + static_cast<DefineFunction2Act*>(act)->CodeSize + 3));
        break;
      case ActID_Try: {
        auto* t = static_cast<TryAct*>(act);
        int32_t end = act->Offset + act->Length + 3;
        // The three blocks lie one after another, so the sizes add up: sizes 10, 5 and 0 after a
        // record whose next byte is 30 give links at 40, 45 and 45.
        for (int32_t k = 0; k < 3; ++k) t->Links[k] = at(end += t->Sizes[k]);
        break;
      }
      case ActID_With:
        act->SetLink(at(act->Offset + act->Length + static_cast<WithAct*>(act)->CodeSize + 3));
        break;
      default:
        break;
    }
  }
}

namespace {

// Each action's number by its address, in one block of slots: a script of many actions fills and
// searches it faster than a map of nodes, and a link is only followed once it is found here.
class ActNumbers {
 public:
  explicit ActNumbers(const ActScript& script) {
    while ((size_t{1} << bits_) < 2 * static_cast<size_t>(script.Count())) ++bits_;
    slots_.assign(size_t{1} << bits_, Slot{});
    for (int32_t i = 1; i <= script.Count(); ++i) Insert(script.ActAt(i), i);
  }
  // Its number, from 1; 0 for an action that is not the script's.
  int32_t Of(const Act* act) const {
    if (!act) return 0;
    for (size_t at = Home(act);; at = (at + 1) & Mask()) {
      if (slots_[at].act == act) return slots_[at].number;
      if (!slots_[at].act) return 0;
    }
  }

 private:
  struct Slot {
    const Act* act = nullptr;
    int32_t number = 0;
  };
  size_t Mask() const { return slots_.size() - 1; }
  size_t Home(const Act* act) const {
    return static_cast<size_t>((reinterpret_cast<uintptr_t>(act) * 0x9E3779B97F4A7C15ull) >> (64 - bits_));
  }
  // The first number stays, should an action stand twice.
  void Insert(const Act* act, int32_t number) {
    if (!act) return;
    for (size_t at = Home(act);; at = (at + 1) & Mask()) {
      if (slots_[at].act == act) return;
      if (!slots_[at].act) {
        slots_[at] = {act, number};
        return;
      }
    }
  }

  int bits_ = 4;
  std::vector<Slot> slots_;
};

}  // namespace

void ActScript::FixLinksBeforeExport() {
  const ActNumbers numbers(*this);
  struct Rule {
    const char* linkError;
    const char* rangeError;
    int32_t min, max;
  };
  for (int32_t i = 1; i <= Count(); ++i) {
    Act* act = ActAt(i);
    if (act->ActionID == ActID_Try) {
      // Each block runs from the previous link (the record's end first) to its own.
      auto* t = static_cast<TryAct*>(act);
      int64_t from = int64_t(act->Offset) + act->Length + 3;
      for (int32_t k = 0; k < 3; ++k) {
        if (numbers.Of(t->Links[k]) == 0) {
          ErrorContinue("ActScript.FixLinksBeforeExport:Try link error");
          t->Links[k] = ActAt(Count());
        }
        const int64_t size = t->Links[k]->Offset - from;
        if (size < 0 || size > 65535) CriticalError("ActScript.FixLinksBeforeExport:Try block size error");
        t->Sizes[k] = static_cast<uint16_t>(size);
        from = t->Links[k]->Offset;
      }
      continue;
    }
    Rule rule;
    switch (act->ActionID) {
      case ActID_Jump:
        rule = {"ActScript.FixLinksBeforeExport:JumpAct link error",
                "ActScript.FixLinksBeforeExport:JumpAction relative jump error", -32768, 32767};
        break;
      case ActID_If:
        rule = {"ActScript.FixLinksBeforeExport:IfAct link error",
                "ActScript.FixLinksBeforeExport:IfAction relative jump error", -32768, 32767};
        break;
      case ActID_WaitForFrame:
        rule = {"ActScript.FixLinksBeforeExport:Waitforframe link error",
                "ActScript.FixLinksBeforeExport:Waitforframe relative jump error", 0, 255};
        break;
      case ActID_WaitForFrame2:
        rule = {"ActScript.FixLinksBeforeExport:Waitforframe2 link error",
                "ActScript.FixLinksBeforeExport:Waitforframe2 relative jump error", 0, 255};
        break;
      case ActID_DefineFunction:
        rule = {"ActScript.FixLinksBeforeExport:DefineFunction link error",
                "ActScript.FixLinksBeforeExport:DefineFunction relative jump error", 0, 65535};
        break;
      case ActID_DefineFunction2:
        rule = {"ActScript.FixLinksBeforeExport:DefineFunction2 link error",
                "ActScript.FixLinksBeforeExport:DefineFunction2 relative jump error", 0, 65535};
        break;
      case ActID_With:
        rule = {"ActScript.FixLinksBeforeExport:WithAction link error",
                "ActScript.FixLinksBeforeExport:WithAction relative jump error", 0, 65535};
        break;
      default:
        continue;
    }
    int32_t n = numbers.Of(act->GetLink());
    if (n == 0) {
      ErrorContinue(rule.linkError);
      n = Count();
      act->SetLink(ActAt(n));
    }
    const int32_t target = ActAt(n)->Offset;
    int64_t field = 0;
    switch (act->ActionID) {
      case ActID_Jump:
      case ActID_If: field = int64_t(target) - (act->Offset + 5); break;
      case ActID_WaitForFrame:
      case ActID_WaitForFrame2: field = int64_t(n) - (i + 1); break;
      default: field = int64_t(target) - (int64_t(act->Offset) + act->Length + 3); break;
    }
    if (field < rule.min || field > rule.max) CriticalError(rule.rangeError);
    switch (act->ActionID) {
      case ActID_Jump:
      case ActID_If: static_cast<OffsetBranchAct*>(act)->BranchOffset = static_cast<int16_t>(field); break;
      case ActID_WaitForFrame: static_cast<WaitForFrameAct*>(act)->SkipCount = static_cast<uint8_t>(field); break;
      case ActID_WaitForFrame2: static_cast<WaitForFrame2Act*>(act)->SkipCount = static_cast<uint8_t>(field); break;
      case ActID_DefineFunction: static_cast<DefineFunctionAct*>(act)->CodeSize = static_cast<int32_t>(field); break;
      case ActID_DefineFunction2: static_cast<DefineFunction2Act*>(act)->CodeSize = static_cast<int32_t>(field); break;
      case ActID_With: static_cast<WithAct*>(act)->CodeSize = static_cast<uint16_t>(field); break;
      default: break;
    }
  }
}

void ExportStopScript(SwfStream& stream) {
  stream.WriteByte(ActID_Stop);
  stream.WriteByte(ActID_End);
}

void ActScript::ExportTo(SwfStream& stream) {
  if (StripActions::Active()) return ExportStopScript(stream);
  AddEndAct();
  ComputeOffsets();
  FixLinksBeforeExport();
  for (int32_t i = 1; i <= Count(); ++i) ActAt(i)->ExportTo(stream);
}

void ActScript::FindReferrers(const Act* target, PtrList* list) const {
  if (!list) return;
  list->Clear();
  if (!target) return;
  for (int32_t i = 1; i <= Count(); ++i) {
    Act* act = ActAt(i);
    for (int32_t k = 0; k < act->LinkCount(); ++k) {
      if (act->LinkAt(k) == target) {
        list->AddItem(act);
        // An action is listed once even if several of its links lead to target; RelinkReferrers
        // goes through all of its links again.
        break;
      }
    }
  }
}

void ActScript::RelinkReferrers(const Act* oldTarget, Act* newTarget, const PtrList* list) const {
  if (!list) return;
  for (int32_t i = 1; i <= list->Count(); ++i) {
    Act* act = list->Get<Act>(i);
    for (int32_t k = 0; k < act->LinkCount(); ++k)
      if (act->LinkAt(k) == oldTarget) act->SetLinkAt(k, newTarget);
  }
}

}  // namespace lf
