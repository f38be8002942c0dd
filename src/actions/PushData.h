// One value of a push action: its type byte and value, with its four text forms.
#pragma once

#include <cstdint>
#include <string>
#include <vector>


namespace lf {

class Act;
class SwfStream;

enum PushTypes : uint8_t {
  PushType_String = 0,
  PushType_Float = 1,
  PushType_Null = 2,
  PushType_Undefined = 3,
  PushType_Register = 4,
  PushType_Boolean = 5,
  PushType_Double = 6,
  PushType_Integer = 7,
  PushType_Constant8 = 8,
  PushType_Constant16 = 9,
};

// A value, of the kind its type byte says.
class PushData {
 public:
  // Of a type, empty; an unknown type warns "Unknown push data type".
  static PushData OfType(uint8_t type);

  // Reads the type byte and the value; `maximum` is what is left of the push record (only an
  // unknown type uses it: it keeps all of it).
  void ImportFrom(SwfStream& stream, int32_t maximum);
  void ExportTo(SwfStream& stream) const;

  double GetNumber() const;
  std::string TypedText() const;
  std::string ValueText() const;
  std::string CodeText() const;
  // The constant's string, "?" without a pool, "!ERROR!" for an index outside it.
  std::string ConstantText() const;
  bool IsConstant() const { return PushType == PushType_Constant8 || PushType == PushType_Constant16; }
  bool IsKnownType() const { return PushType <= PushType_Constant16; }

  // Small fields first: a push datum is the most numerous object of a movie.
  uint8_t PushType = 0;
  uint8_t Byte = 0;           // register number, boolean
  uint16_t Index = 0;         // constant index
  float Float = 0;            // float
  int32_t Integer = 0;        // integer
  double Double = 0;          // double
  const Act* Pool = nullptr;  // constant pool of the script, set while the script is read
  std::string Str;            // string
  std::vector<uint8_t> Raw;   // the body of an unknown type
};

// The whole text as an optionally signed decimal number with fraction and exponent; 0 when it
// is not one.
double TextAsNumber(const std::string& text);
// The same, telling whether the text is such a number.
bool TextToNumber(const std::string& text, double& value);

}  // namespace lf
