// Decoding, encoding, checking and printing ActionScript 3 code through the instruction table.
#include "movie/AbcCode.h"

#include <algorithm>
#include <cstring>

namespace lf::abc {

namespace {

#define OPERANDS(...) {__VA_ARGS__}
#define OP(code, name, ops, pops, pushes, rule, flow) \
  {code, #name, OPERANDS ops, pops, pushes, StackRule::rule, Flow::flow},
struct TableLine {
  uint8_t code;
  const char* name;
  std::vector<OperandKind> operands;
  uint8_t pops, pushes;
  StackRule rule;
  Flow flow;
};

const std::array<OpcodeInfo, 256>& Table() {
  static const std::array<OpcodeInfo, 256> table = [] {
    // The operand kinds' names here hide the model's types of the same names.
    using enum OperandKind;
    const TableLine lines[] = {
#include "movie/AbcInstructions.def"
    };
    std::array<OpcodeInfo, 256> t{};
    for (size_t i = 0; i < t.size(); ++i) t[i].code = static_cast<uint8_t>(i);
    for (const TableLine& line : lines) {
      OpcodeInfo& info = t[line.code];
      info.name = line.name;
      info.operandCount = static_cast<uint8_t>(line.operands.size());
      std::copy(line.operands.begin(), line.operands.end(), info.operands.begin());
      info.pops = line.pops;
      info.pushes = line.pushes;
      info.rule = line.rule;
      info.flow = line.flow;
    }
    return t;
  }();
  return table;
}
#undef OP
#undef OPERANDS

int32_t S24(const uint8_t* p) {
  int32_t v = p[0] | p[1] << 8 | p[2] << 16;
  return (v & 0x800000) ? v - 0x1000000 : v;
}

size_t U30Size(uint32_t v) {
  size_t n = 1;
  while (v >>= 7) ++n;
  return n;
}

bool IsOneByte(OperandKind k) {
  return k == OperandKind::Byte || k == OperandKind::SignedByte || k == OperandKind::ScopeIndex;
}


void PutS24(std::vector<uint8_t>& out, int32_t v) {
  const auto u = static_cast<uint32_t>(v);
  out.push_back(static_cast<uint8_t>(u));
  out.push_back(static_cast<uint8_t>(u >> 8));
  out.push_back(static_cast<uint8_t>(u >> 16));
}

}  // namespace

const OpcodeInfo& Opcode(uint8_t code) { return Table()[code]; }

Result<std::vector<Instruction>> DecodeCode(std::span<const uint8_t> code) {
  std::vector<Instruction> out;
  out.reserve(code.size() / 2);
  size_t pos = 0;
  while (pos < code.size()) {
    Instruction in;
    in.offset = static_cast<uint32_t>(pos);
    in.opcode = code[pos++];
    const OpcodeInfo& info = in.Info();
    if (!info.name) return ReadError{in.offset, "the instruction code 0x" + [&] {
      char buf[4];
      std::snprintf(buf, sizeof buf, "%02X", in.opcode);
      return std::string(buf);
    }() + " is unknown"};
    auto cut = [&] { return ReadError{in.offset, std::string("the operands of ") + info.name + " run past the end of the code"}; };
    auto u30 = [&](uint32_t& v) {
      v = 0;
      for (int shift = 0; shift < 35; shift += 7) {
        if (pos >= code.size()) return false;
        const uint8_t b = code[pos++];
        v |= static_cast<uint32_t>(b & 0x7F) << shift;
        if (!(b & 0x80)) return true;
      }
      return true;
    };
    for (uint8_t i = 0; i < info.operandCount; ++i) {
      const OperandKind k = info.operands[i];
      if (IsOneByte(k)) {
        if (pos >= code.size()) return cut();
        in.operands[i] = code[pos++];
      } else if (k == OperandKind::Offset) {
        if (code.size() - pos < 3) return cut();
        const int32_t rel = S24(&code[pos]);
        pos += 3;
        in.targets.push_back(static_cast<int64_t>(pos) + rel);
      } else if (k == OperandKind::Cases) {
        if (code.size() - pos < 3) return cut();
        in.targets.push_back(static_cast<int64_t>(in.offset) + S24(&code[pos]));
        pos += 3;
        uint32_t count = 0;
        if (!u30(count)) return cut();
        if (count >= (code.size() - pos) / 3) return cut();
        in.operands[i] = count;
        for (uint32_t c = 0; c <= count; ++c) {
          in.targets.push_back(static_cast<int64_t>(in.offset) + S24(&code[pos]));
          pos += 3;
        }
      } else if (!u30(in.operands[i])) {
        return cut();
      }
    }
    out.push_back(std::move(in));
  }
  return out;
}

size_t EncodedLength(const Instruction& in) {
  const OpcodeInfo& info = in.Info();
  size_t n = 1;
  for (uint8_t i = 0; i < info.operandCount; ++i) {
    const OperandKind k = info.operands[i];
    if (IsOneByte(k)) n += 1;
    else if (k == OperandKind::Offset) n += 3;
    else if (k == OperandKind::Cases) n += 3 + U30Size(static_cast<uint32_t>(in.targets.size() - 2)) + 3 * (in.targets.size() - 1);
    else n += U30Size(in.operands[i]);
  }
  return n;
}

Result<EncodedCode> EncodeCode(const std::vector<Instruction>& instructions, uint32_t oldLength,
                               const std::vector<ExceptionHandler>& exceptions) {
  std::vector<uint32_t> at(instructions.size());
  constexpr uint32_t kNowhere = UINT32_MAX;
  std::vector<uint32_t> moved(static_cast<size_t>(oldLength) + 1, kNowhere);  // old offset -> new offset
  uint32_t pos = 0;
  for (size_t i = 0; i < instructions.size(); ++i) {
    at[i] = pos;
    const uint32_t old = instructions[i].offset;
    if (old != kNewInstruction && old < moved.size() && moved[old] == kNowhere) moved[old] = pos;
    pos += static_cast<uint32_t>(EncodedLength(instructions[i]));
  }
  moved[oldLength] = pos;
  auto place = [&](int64_t old, uint32_t& out) {
    if (old < 0 || static_cast<uint64_t>(old) >= moved.size() || moved[static_cast<size_t>(old)] == kNowhere) return false;
    out = moved[static_cast<size_t>(old)];
    return true;
  };

  EncodedCode result;
  result.code.reserve(pos);
  for (size_t i = 0; i < instructions.size(); ++i) {
    const Instruction& in = instructions[i];
    const OpcodeInfo& info = in.Info();
    result.code.push_back(in.opcode);
    size_t target = 0;
    for (uint8_t k = 0; k < info.operandCount; ++k) {
      const OperandKind kind = info.operands[k];
      if (IsOneByte(kind)) {
        result.code.push_back(static_cast<uint8_t>(in.operands[k]));
      } else if (kind == OperandKind::Offset || kind == OperandKind::Cases) {
        const bool isSwitch = kind == OperandKind::Cases;
        const int64_t base = isSwitch ? at[i] : at[i] + static_cast<int64_t>(EncodedLength(in));
        auto branch = [&](int64_t old) -> bool {
          uint32_t to = 0;
          if (!place(old, to)) return false;
          const int64_t rel = static_cast<int64_t>(to) - base;
          if (rel < -0x800000 || rel > 0x7FFFFF) return false;
          PutS24(result.code, static_cast<int32_t>(rel));
          return true;
        };
        const auto fail = ReadError{in.offset, std::string("a branch of ") + info.name + " at " +
                                                   std::to_string(in.offset) + " does not land on an instruction"};
        if (in.targets.size() <= target) return fail;
        if (!branch(in.targets[target++])) return fail;
        if (isSwitch) {
          AppendU30(result.code, static_cast<uint32_t>(in.targets.size() - 2));
          while (target < in.targets.size())
            if (!branch(in.targets[target++])) return fail;
        }
      } else {
        AppendU30(result.code, in.operands[k]);
      }
    }
  }
  for (ExceptionHandler e : exceptions) {
    if (!place(e.from, e.from) || !place(e.to, e.to) || !place(e.target, e.target))
      return ReadError{0, "an exception range does not start and end on instructions"};
    result.exceptions.push_back(e);
  }
  return result;
}

StackEffect EffectOf(const AbcFile& file, const Instruction& in) {
  const OpcodeInfo& info = in.Info();
  StackEffect e{info.pops, info.pushes};
  uint32_t argc = 0, name = 0;
  for (uint8_t i = 0; i < info.operandCount; ++i) {
    if (info.operands[i] == OperandKind::ArgCount) argc = in.operands[i];
    if (info.operands[i] == OperandKind::Multiname) name = in.operands[i];
  }
  switch (info.rule) {
    case StackRule::None: break;
    case StackRule::Args: e.pops += argc; break;
    case StackRule::PairArgs: e.pops += 2 * argc; break;
    case StackRule::Name: e.pops += static_cast<uint32_t>(RuntimeNameParts(file, name)); break;
    case StackRule::NameArgs: e.pops += argc + static_cast<uint32_t>(RuntimeNameParts(file, name)); break;
  }
  return e;
}

InstructionIndex::InstructionIndex(const std::vector<Instruction>& code, size_t codeLength) : index_(codeLength + 1, -1) {
  for (size_t i = 0; i < code.size(); ++i)
    if (code[i].offset < index_.size()) index_[code[i].offset] = static_cast<int32_t>(i);
}

Result<std::vector<int64_t>> StackDepths(const AbcFile& file, const MethodBody& body, const std::vector<Instruction>& code,
                                         const InstructionIndex& index, bool strict) {
  std::vector<int64_t> depth(code.size(), -1);
  std::vector<size_t> work;
  std::optional<ReadError> fault;
  auto reach = [&](int64_t i, int64_t d, const Instruction* from) {
    if (i < 0) {
      if (strict && !fault && from)
        fault = ReadError{from->offset, std::string(from->Info().name) + " at " + std::to_string(from->offset) +
                                            ": a branch does not land on an instruction"};
      return;
    }
    const auto at = static_cast<size_t>(i);
    if (depth[at] == -1) {
      depth[at] = d;
      work.push_back(at);
    } else if (strict && depth[at] != d && !fault) {
      fault = ReadError{code[at].offset, "the stack holds " + std::to_string(depth[at]) + " or " + std::to_string(d) +
                                             " values at " + std::to_string(code[at].offset) + ", depending on the path" +
                                             (from ? std::string(" (from ") + std::to_string(from->offset) + ")" : "")};
    }
  };
  if (!code.empty()) reach(0, 0, nullptr);
  for (const ExceptionHandler& e : body.exceptions) reach(index.At(e.target), 1, nullptr);
  while (!work.empty() && !fault) {
    const size_t i = work.back();
    work.pop_back();
    const Instruction& in = code[i];
    const StackEffect effect = EffectOf(file, in);
    const int64_t before = depth[i];
    if (strict && before < effect.pops)
      return ReadError{in.offset, std::string(in.Info().name) + " at " + std::to_string(in.offset) + " takes " +
                                      std::to_string(effect.pops) + " values from a stack of " + std::to_string(before)};
    // Tolerant, a stack too shallow is taken as emptied: the depth never grows past what the
    // code pushes, whatever counts damaged operands claim.
    const int64_t after = std::max<int64_t>(0, before - effect.pops) + effect.pushes;
    if (strict && after > body.maxStack)
      return ReadError{in.offset, "the stack grows to " + std::to_string(after) + " values at " + std::to_string(in.offset) +
                                      ", more than the body's " + std::to_string(body.maxStack)};
    for (int64_t t : in.targets) reach(index.At(t), after, &in);
    const Flow flow = in.Info().flow;
    if (flow == Flow::Next || flow == Flow::Branch) {
      if (i + 1 < code.size()) reach(static_cast<int64_t>(i + 1), after, &in);
      else if (strict)
        return ReadError{in.offset, std::string(in.Info().name) + " at " + std::to_string(in.offset) + " runs off the end of the code"};
    }
  }
  if (fault) return *fault;
  return depth;
}

std::optional<ReadError> CheckBody(const AbcFile& file, const MethodBody& body) {
  auto decoded = DecodeCode(body.code);
  if (!decoded) return decoded.error();
  const std::vector<Instruction>& code = *decoded;
  if (code.empty()) return ReadError{0, "the body has no code"};
  const InstructionIndex index(code, body.code.size());
  for (const ExceptionHandler& e : body.exceptions) {
    auto on = [&](uint32_t offset, bool endAllowed) { return index.At(offset) >= 0 || (endAllowed && offset == body.code.size()); };
    if (!on(e.from, false) || !on(e.to, true) || !on(e.target, false))
      return ReadError{e.from, "an exception range does not start and end on instructions"};
  }
  auto depths = StackDepths(file, body, code, index, true);
  if (!depths) return depths.error();
  // What a player's verifier checks of the instructions it reaches: code after a return that no
  // branch reaches is never run (compilers leave jumps to the end of the code there).
  const ConstantPool& p = file.pool;
  for (size_t k = 0; k < code.size(); ++k) {
    if ((*depths)[k] < 0) continue;
    const Instruction& in = code[k];
    const OpcodeInfo& info = in.Info();
    auto fault = [&](const std::string& what) {
      return ReadError{in.offset, std::string(info.name) + " at " + std::to_string(in.offset) + ": " + what};
    };
    for (int64_t t : in.targets)
      if (index.At(t) < 0) return fault("its branch to " + std::to_string(t) + " does not land on an instruction");
    for (uint8_t i = 0; i < info.operandCount; ++i) {
      const uint32_t v = in.operands[i];
      size_t limit = SIZE_MAX;
      switch (info.operands[i]) {
        case OperandKind::String: limit = p.strings.size(); break;
        case OperandKind::Int: limit = p.ints.size(); break;
        case OperandKind::UInt: limit = p.uints.size(); break;
        case OperandKind::Double: limit = p.doubles.size(); break;
        case OperandKind::Namespace: limit = p.namespaces.size(); break;
        case OperandKind::Multiname: limit = p.multinames.size(); break;
        case OperandKind::Method: limit = file.methods.size(); break;
        case OperandKind::Class: limit = file.classes.size(); break;
        case OperandKind::Exception: limit = body.exceptions.size(); break;
        case OperandKind::Register: limit = body.localCount; break;
        default: break;
      }
      if (v >= limit) return fault("its operand " + std::to_string(v) + " is not in its table of " + std::to_string(limit));
    }
  }
  return std::nullopt;
}

std::string InstructionText(const AbcFile& file, const Instruction& in) {
  const OpcodeInfo& info = in.Info();
  std::string s = info.name ? info.name : "?";
  size_t target = 0;
  const ConstantPool& p = file.pool;
  for (uint8_t i = 0; i < info.operandCount; ++i) {
    const uint32_t v = in.operands[i];
    s += ' ';
    switch (info.operands[i]) {
      case OperandKind::String: s += v < p.strings.size() ? QuotedText(p.strings[v]) : "?"; break;
      case OperandKind::Int: s += v < p.ints.size() ? std::to_string(p.ints[v]) : "?"; break;
      case OperandKind::UInt: s += v < p.uints.size() ? std::to_string(p.uints[v]) : "?"; break;
      case OperandKind::Double:
        if (v < p.doubles.size()) {
          double d = 0;
          std::memcpy(&d, &p.doubles[v], sizeof d);
          char buf[32];
          std::snprintf(buf, sizeof buf, "%.17g", d);
          s += buf;
        } else {
          s += "?";
        }
        break;
      case OperandKind::Namespace: s += QuotedText(NamespaceName(file, v)); break;
      case OperandKind::Multiname: s += QualifiedName(file, v); break;
      case OperandKind::Method: s += "method " + std::to_string(v); break;
      case OperandKind::Class:
        s += v < file.instances.size() ? QualifiedName(file, file.instances[v].name) : "class " + std::to_string(v);
        break;
      case OperandKind::SignedByte: s += std::to_string(static_cast<int8_t>(v)); break;
      case OperandKind::Short: s += std::to_string(static_cast<int16_t>(v)); break;
      case OperandKind::Offset: s += "-> " + std::to_string(target < in.targets.size() ? in.targets[target++] : -1); break;
      case OperandKind::Cases:
        s += "default -> " + std::to_string(in.targets.empty() ? -1 : in.targets[0]) + ", cases ->";
        for (size_t c = 1; c < in.targets.size(); ++c) s += (c > 1 ? ", " : " ") + std::to_string(in.targets[c]);
        break;
      default: s += std::to_string(v); break;
    }
  }
  return s;
}

}  // namespace lf::abc
