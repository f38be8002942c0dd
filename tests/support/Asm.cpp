// The test assembler.
#include "support/Asm.h"

#include <bit>
#include <cstring>
#include <stdexcept>

namespace lf::test {

namespace {
// Assembles action scripts in two stages: each call appends one item holding a finished action
// record, with zeros where a distance or size belongs, and Build fills these in once it knows
// where every item lies. A label can therefore be used before it is placed. Calls return the
// assembler itself, so a script reads as a chain in execution order. A block's contents are
// ordinary items after its opening record, ended by a label.
Bytes Record(uint8_t code, const Bytes& body) { return Cat({{code}, U16(static_cast<uint16_t>(body.size())), body}); }
}  // namespace

// Codes from 0x80 up carry a length field, so they go through Rec with an empty body; lower codes
// are a single byte.
Asm& Asm::Op(uint8_t code) {
  if (code >= 0x80) return Rec(code, {});
  items_.push_back({{code}, Fix::None, {}});
  return *this;
}

Asm& Asm::Rec(uint8_t code, const Bytes& body) {
  items_.push_back({Record(code, body), Fix::None, {}});
  return *this;
}

// All values go into one push action, each after its type byte, so the last value listed ends on
// top of the stack.
Asm& Asm::Push(std::initializer_list<PushValue> values) {
  Bytes body;
  for (const PushValue& v : values) {
    if (auto* s = std::get_if<std::string>(&v)) body = Cat({body, {0}, Str(*s)});
    else if (auto* c = std::get_if<const char*>(&v)) body = Cat({body, {0}, Str(*c)});
    else if (auto* i = std::get_if<int32_t>(&v)) body = Cat({body, {7}, U32(static_cast<uint32_t>(*i))});
    else if (auto* d = std::get_if<double>(&v)) {
      // The format stores a double's high word first, each word little-endian: 1.0 becomes 00 00
      // F0 3F 00 00 00 00.
      const uint64_t bits = std::bit_cast<uint64_t>(*d);
      body = Cat({body, {6}, U32(static_cast<uint32_t>(bits >> 32)), U32(static_cast<uint32_t>(bits))});
    } else if (auto* b = std::get_if<bool>(&v)) body = Cat({body, {5, static_cast<uint8_t>(*b)}});
    else if (auto* r = std::get_if<Reg>(&v)) body = Cat({body, {4, r->no}});
    else if (std::holds_alternative<Null>(v)) body = Cat({body, {2}});
    else body = Cat({body, {3}});
  }
  return Rec(0x96, body);
}

Asm& Asm::Label(const std::string& name) {
  // Keeps an item index, not a byte offset, because Build needs both byte distances and action
  // counts. Placing a name again moves the label.
  labels_[name] = items_.size();
  return *this;
}

Asm& Asm::Jump(const std::string& label) {
  items_.push_back({Record(0x99, {0, 0}), Fix::Offset, label});
  return *this;
}

Asm& Asm::If(const std::string& label) {
  items_.push_back({Record(0x9D, {0, 0}), Fix::Offset, label});
  return *this;
}

Asm& Asm::With(const std::string& end) {
  items_.push_back({Record(0x94, {0, 0}), Fix::CodeSize, end});
  return *this;
}

Asm& Asm::Function(const std::string& name, std::vector<std::string> params, const std::string& end) {
  Bytes body = Str(name);
  body = Cat({body, U16(static_cast<uint16_t>(params.size()))});
  for (const auto& p : params) body = Cat({body, Str(p)});
  body = Cat({body, U16(0)});
  // The code size must stay last in the body: Build patches the record's final two bytes.
  items_.push_back({Record(0x9B, body), Fix::CodeSize, end});
  return *this;
}

Asm& Asm::Function2(const std::string& name, std::vector<std::pair<uint8_t, std::string>> params,
                    const std::string& end, uint16_t flags) {
  // The fixed 4 is the register count, which leaves registers 1 to 3 for parameters.
  Bytes body = Cat({Str(name), U16(static_cast<uint16_t>(params.size())), {4}, U16(flags)});
  for (const auto& [reg, param] : params) body = Cat({body, {reg}, Str(param)});
  body = Cat({body, U16(0)});
  items_.push_back({Record(0x8E, body), Fix::CodeSize, end});
  return *this;
}

Asm& Asm::Try(uint8_t flags, const std::string& catchName, const std::string& tryEnd, const std::string& catchEnd,
              const std::string& finallyEnd) {
  // The three sizes precede the catch name, so Build finds them at bytes 4, 6 and 8, after the
  // code, the length and the flags. For an absent block, repeat the previous label to get size 0.
  items_.push_back({Record(0x8F, Cat({{flags}, U16(0), U16(0), U16(0), Str(catchName)})), Fix::TrySizes, {},
                    {tryEnd, catchEnd, finallyEnd}});
  return *this;
}

Asm& Asm::WaitForFrame(uint16_t frame, const std::string& end) {
  items_.push_back({Record(0x8A, Cat({U16(frame), {0}})), Fix::SkipCount, end});
  return *this;
}

Asm& Asm::WaitForFrame2(const std::string& end) {
  items_.push_back({Record(0x8D, {0}), Fix::SkipCount, end});
  return *this;
}

Asm& Asm::GetUrl(const std::string& url, const std::string& target) { return Rec(0x83, Cat({Str(url), Str(target)})); }
Asm& Asm::SetTarget(const std::string& target) { return Rec(0x8B, Str(target)); }
Asm& Asm::GotoFrame(uint16_t frame) { return Rec(0x81, U16(frame)); }
Asm& Asm::GotoLabel(const std::string& label) { return Rec(0x8C, Str(label)); }

Bytes Asm::Build() const {
  std::vector<size_t> offsets;  // byte offset of each item, and of the End after them
  size_t pos = 0;
  for (const Item& item : items_) {
    offsets.push_back(pos);
    pos += item.bytes.size();
  }
  // Lets a label placed after the last item resolve to the End byte.
  offsets.push_back(pos);
  Bytes out;
  for (size_t k = 0; k < items_.size(); ++k) {
    Bytes bytes = items_[k].bytes;
    if (items_[k].fix == Fix::TrySizes) {
      // Each block is measured from the end of the one before: a record ending at 20 with labels
      // at 26, 30 and 30 gives 6, 4 and 0. The labels must come in that order.
      size_t from = offsets[k] + bytes.size();
      for (size_t b = 0; b < 3; ++b) {
        auto it = labels_.find(items_[k].tryLabels[b]);
        if (it == labels_.end()) throw std::logic_error("no label " + items_[k].tryLabels[b]);
        const size_t size = offsets[it->second] - from;
        bytes[4 + 2 * b] = static_cast<uint8_t>(size);
        bytes[5 + 2 * b] = static_cast<uint8_t>(size >> 8);
        from = offsets[it->second];
      }
    } else if (items_[k].fix != Fix::None) {
      auto it = labels_.find(items_[k].label);
      if (it == labels_.end()) throw std::logic_error("no label " + items_[k].label);
      const size_t target = it->second;
      const size_t end = offsets[k] + bytes.size();
      if (items_[k].fix == Fix::SkipCount) {
        // Counts items, not bytes: a wait at index 2 with its label at 5 skips two actions. The
        // count must fit one byte.
        bytes[bytes.size() - 1] = static_cast<uint8_t>(target - k - 1);
      } else {
        // Signed, so a branch can go back: a jump ending at 15 with its label at 4 gives -11,
        // stored as F5 FF. For a code size the same difference is the block's length.
        const auto distance = static_cast<int32_t>(offsets[target]) - static_cast<int32_t>(end);
        bytes[bytes.size() - 2] = static_cast<uint8_t>(distance);
        bytes[bytes.size() - 1] = static_cast<uint8_t>(distance >> 8);
      }
    }
    out = Cat({out, bytes});
  }
  out.push_back(0);
  return out;
}

}  // namespace lf::test
