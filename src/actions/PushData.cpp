// Push values.
#include "actions/PushData.h"

#include <charconv>

#include "actions/ActIDs.h"
#include "actions/ListActions.h"
#include "foundation/ErrorManager.h"
#include "foundation/TextFormat.h"
#include "swfstream/SwfStream.h"

namespace lf {

PushData PushData::OfType(uint8_t type) {
  PushData item;
  item.PushType = type;
  if (!item.IsKnownType()) Warning("Unknown push data type");
  return item;
}

void PushData::ImportFrom(SwfStream& stream, int32_t maximum) {
  *this = PushData();
  PushType = stream.ReadByte();
  switch (PushType) {
    case PushType_String: Str = stream.ReadString(); break;
    case PushType_Float: Float = stream.ReadFloat(); break;
    case PushType_Null:
    case PushType_Undefined: break;
    case PushType_Register:
    case PushType_Boolean: Byte = stream.ReadByte(); break;
    case PushType_Double: Double = stream.ReadDouble(); break;
    case PushType_Integer: Integer = static_cast<int32_t>(stream.ReadLong()); break;
    case PushType_Constant8: Index = stream.ReadByte(); break;
    case PushType_Constant16: Index = stream.ReadWord(); break;
    default: stream.ReadBytes(Raw, maximum - 1); break;
  }
}

void PushData::ExportTo(SwfStream& stream) const {
  stream.WriteByte(PushType);
  switch (PushType) {
    case PushType_String: stream.WriteString(Str); break;
    case PushType_Float: stream.WriteFloat(Float); break;
    case PushType_Null:
    case PushType_Undefined: break;
    case PushType_Register:
    case PushType_Boolean: stream.WriteByte(Byte); break;
    case PushType_Double: stream.WriteDouble(Double); break;
    case PushType_Integer: stream.WriteLong(static_cast<uint32_t>(Integer)); break;
    case PushType_Constant8:
      // This type has one byte for the index, and the cast would turn 256 into 0, a different
      // constant.
      if (Index > 255) CriticalError("PushData.ExportTo:constant index out of range");
      stream.WriteByte(static_cast<uint8_t>(Index));
      break;
    case PushType_Constant16: stream.WriteWord(Index); break;
    default: stream.WriteBytes(Raw.data(), static_cast<int32_t>(Raw.size())); break;
  }
}

// IsDecimalText judges the whole text first, because from_chars alone would accept a number
// followed by other characters. The value is 0 whenever false is returned.
bool TextToNumber(const std::string& text, double& value) {
  value = 0;
  if (!IsDecimalText(text)) return false;
  // from_chars does not accept a leading plus sign, so it is stepped over; a minus sign is left
  // for it to read.
  const char* begin = text.data() + (text[0] == '+' ? 1 : 0);
  std::from_chars(begin, text.data() + text.size(), value);
  return true;
}

double TextAsNumber(const std::string& text) {
  double value;
  // The result can be ignored, since TextToNumber sets value to 0 before anything else.
  TextToNumber(text, value);
  return value;
}

std::string PushData::ConstantText() const {
  // The cast gives null both for a null Pool and for an action of another class, so one test
  // covers both.
  const auto* pool = dynamic_cast<const ConstantPoolAct*>(Pool);
  if (!pool) return "?";
  // Indexes start at 0: in a pool of 3 strings, 2 is the last valid one and 3 gives the error
  // text.
  if (Index >= pool->Pool.size()) return "!ERROR!";
  return pool->Pool[Index];
}

double PushData::GetNumber() const {
  switch (PushType) {
    case PushType_String: return TextAsNumber(Str);
    case PushType_Float: return Float;
    case PushType_Boolean: return Byte;
    case PushType_Double: return Double;
    case PushType_Integer: return Integer;
    case PushType_Constant8:
    case PushType_Constant16: return TextAsNumber(ConstantText());
    // Null, undefined, registers and unknown types count as 0, as a register's content is not
    // known here.
    default: return 0;
  }
}

// The suffix keeps equal values of different types apart: the integer 5 gives "5(longint)" and the
// string 5 gives "5(string)".
std::string PushData::TypedText() const {
  switch (PushType) {
    case PushType_String: return Str + "(string)";
    case PushType_Float: return FloatText(Float) + "(single)";
    case PushType_Null: return "(null)";
    case PushType_Undefined: return "(void)";
    case PushType_Register: return "Reg#" + std::to_string(Byte);
    case PushType_Boolean: return Byte ? "True(boolean)" : "False(boolean)";
    case PushType_Double: return FloatText(Double) + "(double)";
    case PushType_Integer: return std::to_string(Integer) + "(longint)";
    case PushType_Constant8:
    case PushType_Constant16: return ConstantText() + "(constant)";
    default: return "?";
  }
}

std::string PushData::ValueText() const {
  switch (PushType) {
    case PushType_String: return Str;
    case PushType_Float: return FloatText(Float);
    case PushType_Null:
    // Undefined shares the text of null here; only TypedText tells them apart.
    case PushType_Undefined: return "null";
    case PushType_Register: return "Reg#" + std::to_string(Byte);
    case PushType_Boolean: return Byte ? "true" : "false";
    case PushType_Double: return FloatText(Double);
    case PushType_Integer: return std::to_string(Integer);
    case PushType_Constant8:
    case PushType_Constant16: return ConstantText();
    default: return "?";
  }
}

std::string PushData::CodeText() const {
  // Quotes mark text values, so the string 5 differs from the integer 5, which ValueText shows
  // alike. Constants are quoted too, because they stand for strings.
  if (PushType == PushType_String || IsConstant()) return Quoted(ValueText());
  return ValueText();
}

}  // namespace lf
