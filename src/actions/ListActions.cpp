// Push, constant pool and function definition actions.
#include "actions/ListActions.h"

#include "actions/ActIDs.h"
#include "foundation/ErrorManager.h"
#include "swfstream/SwfStream.h"

namespace lf {

namespace {
// Writes a UI16 count and the strings; past 65535 asks, then writes the first 65535.
void WriteStrings(SwfStream& s, const std::vector<std::string>& strings, const char* tooMany) {
  size_t n = strings.size();
  if (n > 65535) {
    ErrorContinue(tooMany);
    n = 65535;
  }
  s.WriteWord(static_cast<uint16_t>(n));
  for (size_t i = 0; i < n; ++i) s.WriteString(strings[i]);
}

void ReadStrings(SwfStream& s, std::vector<std::string>& strings) {
  const uint16_t n = s.ReadWord();
  for (uint16_t i = 0; i < n; ++i) strings.push_back(s.ReadString());
}
}  // namespace

PushAct::PushAct() {
  ActionID = ActID_Push;
}

void PushAct::ImportBodyFrom(SwfStream& s, int32_t length) {
  const int32_t start = s.Pos();
  while (s.Pos() - start < length) {
    PushData item = PushData::OfType(s.ExamineByte());
    try {
      item.ImportFrom(s, length - (s.Pos() - start));
    } catch (const std::exception&) {
      ErrorContinue("PushAct.ImportBodyFrom:error importing push data");
      return;  // what follows a record that failed would be read out of step
    }
    Items.push_back(std::move(item));
  }
}

void PushAct::ExportBodyTo(SwfStream& s) {
  for (const PushData& item : Items) item.ExportTo(s);
}

ConstantPoolAct::ConstantPoolAct() {
  ActionID = ActID_ConstantPool;
}

void ConstantPoolAct::ImportBodyFrom(SwfStream& s, int32_t) { ReadStrings(s, Pool); }

void ConstantPoolAct::ExportBodyTo(SwfStream& s) {
  WriteStrings(s, Pool, "ConstantPoolAct.ExportBodyTo:Pool.Count out of range");
}

DefineFunctionAct::DefineFunctionAct() {
  ActionID = ActID_DefineFunction;
}

void DefineFunctionAct::Clear() {
  BranchAct::Clear();
  FunctionName.clear();
  Params.clear();
  CodeSize = 0;
}

void DefineFunctionAct::ImportBodyFrom(SwfStream& s, int32_t) {
  FunctionName = s.ReadString();
  ReadStrings(s, Params);
  CodeSize = s.ReadWord();
}

DefineFunction2Act::DefineFunction2Act() {
  ActionID = ActID_DefineFunction2;
}

void DefineFunction2Act::Clear() {
  BranchAct::Clear();
  FunctionName.clear();
  RegisterCount = 0;
  Flags = 0;
  Params.clear();
  CodeSize = 0;
}

void DefineFunction2Act::ImportBodyFrom(SwfStream& s, int32_t) {
  FunctionName = s.ReadString();
  const uint16_t n = s.ReadWord();
  RegisterCount = s.ReadByte();
  Flags = s.ReadWord();
  for (uint16_t i = 0; i < n && s.Remaining() > 0; ++i) {
    Param p;
    p.Register = s.ReadByte();
    p.Name = s.ReadString();
    Params.push_back(std::move(p));
  }
  CodeSize = s.ReadWord();
}

void DefineFunction2Act::ExportBodyTo(SwfStream& s) {
  if (Params.size() > 65535) CriticalError("DefineFunction2Act.ExportBodyTo:Params.Count out of range");
  s.WriteString(FunctionName);
  s.WriteWord(static_cast<uint16_t>(Params.size()));
  s.WriteByte(RegisterCount);
  s.WriteWord(Flags);
  for (const Param& p : Params) {
    s.WriteByte(p.Register);
    s.WriteString(p.Name);
  }
  s.WriteWord(static_cast<uint16_t>(CodeSize));
}

void DefineFunctionAct::ExportBodyTo(SwfStream& s) {
  s.WriteString(FunctionName);
  WriteStrings(s, Params, "DefineFunctionAct.ExportBodyTo:Params.Count out of range");
  s.WriteWord(static_cast<uint16_t>(CodeSize));
}

}  // namespace lf
