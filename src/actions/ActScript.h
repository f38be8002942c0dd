// An action script: its actions in file order, ending with End; branches are links to actions
// and become distances again on every write.
#pragma once

#include "actions/Act.h"
#include "foundation/ObjList.h"

namespace lf {

class PtrList;
class SwfStream;

// What every script is written as inside a StripActions scope that strips.
void ExportStopScript(SwfStream& stream);

// While one that strips exists on a thread, every script that thread writes is Stop and End (the
// preview's stand-alone movies); nested ones restore the outer one. A write gathers its tags into
// streams of their own on the way, so the choice goes with the write rather than with a stream.
class StripActions {
 public:
  explicit StripActions(bool strip);
  ~StripActions();
  StripActions(const StripActions&) = delete;
  StripActions& operator=(const StripActions&) = delete;
  // Whether the scripts written now are stripped.
  static bool Active();

 private:
  bool saved_;
};

class ActScript final : public ObjList {
 public:
  ActScript();

  Act* ActAt(int32_t no) const { return Get<Act>(no); }
  void ImportFrom(SwfStream& stream);
  // Reads a script that must lie within the next `length` bytes (a tag body, a record): the
  // actions never run into what follows. The position ends after what the script used.
  void ImportBoundedFrom(SwfStream& stream, int32_t length);
  void ExportTo(SwfStream& stream);

  // The action whose Offset is pos, or the first one after it.
  Act* ActAtPos(int32_t pos);
  void AddEndAct();
  void ComputeOffsets();
  void FixLinksAfterImport();
  void FixLinksBeforeExport();
  // The actions that branch to target, in script order.
  void FindReferrers(const Act* target, PtrList* list) const;
  // Points the links of the listed actions that lead to oldTarget at newTarget.
  void RelinkReferrers(const Act* oldTarget, Act* newTarget, const PtrList* list) const;
};

}  // namespace lf
