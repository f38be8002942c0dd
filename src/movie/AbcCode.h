// The code of an ActionScript 3 method body as instructions: decoded and encoded by the one table
// of AbcInstructions.def, with each instruction's effect on the stack, a check of a body's code,
// and its disassembly.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "foundation/Result.h"
#include "movie/AbcFile.h"

namespace lf::abc {

enum class OperandKind : uint8_t {
  Count,       // a plain u30
  String,      // an index into the strings
  Int,
  UInt,
  Double,
  Namespace,
  Multiname,
  Method,
  Class,
  Exception,   // an index into the body's exception table
  Register,
  Slot,
  ArgCount,
  DispId,
  Line,
  Byte,        // one byte
  SignedByte,  // one byte, sign-extended
  ScopeIndex,  // one byte
  Short,       // a u30 whose low 16 bits are a signed value
  Offset,      // a signed 24-bit branch offset, from the end of the instruction
  Cases,       // lookupswitch: a default offset, a case count and count + 1 offsets
};

enum class StackRule : uint8_t { None, Args, PairArgs, Name, NameArgs };
enum class Flow : uint8_t { Next, Jump, Branch, Switch, Return, Throw };

struct OpcodeInfo {
  uint8_t code = 0;
  const char* name = nullptr;  // null for a code that is no instruction
  uint8_t operandCount = 0;
  std::array<OperandKind, 4> operands{};
  uint8_t pops = 0, pushes = 0;
  StackRule rule = StackRule::None;
  Flow flow = Flow::Next;
};

// The table's line for a code; its name is null for a code that is no instruction.
const OpcodeInfo& Opcode(uint8_t code);

struct Instruction {
  uint32_t offset = 0;  // where it starts in the code it was read from
  uint8_t opcode = 0;
  std::array<uint32_t, 4> operands{};  // as the table lists them; a branch's is its target below
  // Branch targets as offsets from the start of the code: a branch's one, or a lookupswitch's
  // default followed by its cases. A target can lie outside the code in damaged input; Check says so.
  std::vector<int64_t> targets;

  const OpcodeInfo& Info() const { return Opcode(opcode); }
};

// Decodes every instruction of the code, in order; an error names the offset of the instruction
// that does not decode (an unknown code, operands cut off by the end).
Result<std::vector<Instruction>> DecodeCode(std::span<const uint8_t> code);

// The code of the instructions, laid out anew: every branch, switch and exception range that named
// an instruction's offset names that instruction's new offset. An instruction that keeps an
// offset of the old code keeps the targets that led there (a replacement's first one carries the
// offset of what it replaces; the others carry kNewInstruction). Fails when a target is no
// instruction's offset, since it then cannot be placed.
constexpr uint32_t kNewInstruction = UINT32_MAX;
struct EncodedCode {
  std::vector<uint8_t> code;
  std::vector<ExceptionHandler> exceptions;
};
Result<EncodedCode> EncodeCode(const std::vector<Instruction>& instructions, uint32_t oldLength,
                               const std::vector<ExceptionHandler>& exceptions);

// The bytes the instruction takes when encoded (its operands as short as they can be).
size_t EncodedLength(const Instruction& instruction);

// How many values the instruction pops and pushes, in the file it belongs to.
struct StackEffect {
  uint32_t pops = 0, pushes = 0;
};
StackEffect EffectOf(const AbcFile& file, const Instruction& instruction);

// Which instruction starts at each offset of a body's code, found in constant time.
class InstructionIndex {
 public:
  InstructionIndex(const std::vector<Instruction>& code, size_t codeLength);
  // The instruction's index, or -1 where none starts (outside the code too).
  int64_t At(int64_t offset) const {
    return offset >= 0 && static_cast<size_t>(offset) < index_.size() ? index_[static_cast<size_t>(offset)] : -1;
  }

 private:
  std::vector<int32_t> index_;
};

// The depth of the operand stack on entry to each instruction, following every path from the
// entry and from each handler (which starts with the exception on the stack); -1 where no path
// leads. Strict, the first fault a player's verifier would refuse (a stack too shallow or too deep,
// paths that disagree, code that runs off its end, a branch to no instruction); else the depths as
// far as they can be told, a too shallow stack counted as empty.
Result<std::vector<int64_t>> StackDepths(const AbcFile& file, const MethodBody& body, const std::vector<Instruction>& code,
                                         const InstructionIndex& index, bool strict);

// Checks a body as a player would before running it: each instruction decodes, every branch,
// switch case and exception handler lands on an instruction, every index names an entry of its
// table, and on every path the stack stays between 0 and max_stack. The first fault found.
std::optional<ReadError> CheckBody(const AbcFile& file, const MethodBody& body);

// One line of disassembly: "callpropvoid flash.net::navigateToURL 2", "pushstring \"http://a\"",
// "iffalse -> 27".
std::string InstructionText(const AbcFile& file, const Instruction& instruction);

}  // namespace lf::abc
