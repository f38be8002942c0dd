// One action record: code, position in its script, body length, and the kind's fields.
#pragma once

#include <cstdint>
#include <string>

#include "foundation/BaseObj.h"

namespace lf {

class SwfStream;

class Act : public BaseObj {
 public:
  Act();

  virtual void ImportBodyFrom(SwfStream& stream, int32_t length);
  virtual void ExportBodyTo(SwfStream& stream);
  // The action a branching kind points at; null for the others.
  virtual Act* GetLink() const { return nullptr; }
  virtual void SetLink(Act*) {}
  // Every action the kind points at (a try has three); GetLink is one of them.
  virtual int32_t LinkCount() const { return 0; }
  virtual Act* LinkAt(int32_t) const { return GetLink(); }
  virtual void SetLinkAt(int32_t, Act* act) { SetLink(act); }

  // Reads one record; the declared length wins over what the kind read.
  void ImportFrom(SwfStream& stream);
  // Writes one record; Length becomes the number of body bytes written.
  void ExportTo(SwfStream& stream);

  uint16_t ActionID = 0;
  int32_t Offset = 0;
  int32_t Length = 0;
};

// A one-line description for diagnostics: the name, a push's values, a branch's target.
std::string ActToStr(const Act* act);

}  // namespace lf
