// Button condition-action records.
#include "chartags/ButtonConditions.h"

#include "actions/ActScript.h"
#include "foundation/ErrorManager.h"
#include "swfstream/SwfStream.h"

namespace lf {

void ButtonCondition::ImportFrom(SwfStream& s) {
  Condition = s.ReadWord();
  actions_.ImportFrom(s);
}

void ButtonCondition::ExportTo(SwfStream& s) {
  s.WriteWord(Condition);
  actions_.ExportTo(s);
}

void ButtonConditionList::ImportFrom(SwfStream& s) {
  Records.clear();
  // The sizes only say whether another record follows; the scripts end themselves.
  uint16_t size;
  do {
    size = s.ReadWord();
    ButtonCondition record;
    try {
      record.ImportFrom(s);
    } catch (const std::exception&) {
      ErrorContinue("ASWCList.ImportFrom:error importing ASWC");
      return;  // what follows a record that failed would be read out of step
    }
    Records.push_back(std::move(record));
  } while (size != 0);
}

void ButtonConditionList::ExportTo(SwfStream& s) {
  for (int32_t i = 1; i <= Count(); ++i) {
    const int32_t p = s.Pos();
    s.WriteWord(0);
    Record(i)->ExportTo(s);
    if (i == Count()) break;
    const int32_t end = s.Pos();
    if (end - p > 65535) CriticalError("ASWCList.ExportTo:CondActionSize>65535");
    s.SetPos(p);
    s.WriteWord(static_cast<uint16_t>(end - p));
    s.SetPos(end);
  }
}

}  // namespace lf
