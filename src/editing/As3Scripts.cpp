// Reading a movie's ActionScript 3 files into the model and writing the changed ones back, and
// the changes to their strings.
#include "editing/As3Scripts.h"

#include <algorithm>

#include "movie/AbcCode.h"
#include "movie/GenericTag.h"
#include "movie/TagIDs.h"
#include "swfstream/SwfStream.h"
#include "timeline/Frame.h"
#include "timeline/FrameList.h"
#include "timeline/SwfMovie.h"

namespace lf::as3 {

namespace {

using abc::AbcFile;

// Every string operand of a body's code.
template <class Use>
void ForEachCodeString(const abc::MethodBody& body, Use use) {
  // Code that does not decode yields no strings, so its uses are missing from every count built on
  // this.
  auto code = abc::DecodeCode(body.code);
  if (!code) return;
  for (const abc::Instruction& in : *code) {
    const abc::OpcodeInfo& info = in.Info();
    for (uint8_t k = 0; k < info.operandCount; ++k)
      if (info.operands[k] == abc::OperandKind::String) use(in, in.operands[k]);
  }
}

// Null when the owner's index is out of range. The pointer leads into the file's own vectors, so a
// change through it changes the file.
std::vector<abc::Trait>* TraitsOf(AbcFile& f, const LiteralPlace& p) {
  switch (p.owner) {
    case LiteralPlace::Owner::Instance: return p.ownerIndex < f.instances.size() ? &f.instances[p.ownerIndex].traits : nullptr;
    case LiteralPlace::Owner::Class: return p.ownerIndex < f.classes.size() ? &f.classes[p.ownerIndex].traits : nullptr;
    case LiteralPlace::Owner::Script: return p.ownerIndex < f.scripts.size() ? &f.scripts[p.ownerIndex].traits : nullptr;
    case LiteralPlace::Owner::Body: return p.ownerIndex < f.bodies.size() ? &f.bodies[p.ownerIndex].traits : nullptr;
  }
  return nullptr;
}

// Builds the use counts and the lookup by bytes once; later edits keep both up to date, and
// WriteScripts clears the flag so that they are built again.
void Index(Script& script) {
  if (script.indexed) return;
  script.uses = StringUses(script.file);
  script.stringOfBytes.clear();
  // String 0 is reserved in the format and is left out. When strings 3 and 7 hold the same bytes,
  // emplace keeps 3, so the lowest index is found.
  for (uint32_t s = 1; s < script.file.pool.strings.size(); ++s) script.stringOfBytes.emplace(script.file.pool.strings[s], s);
  script.indexed = true;
}

// A string with these bytes, added to the pool when it has none.
uint32_t StringWith(Script& script, const std::string& bytes) {
  Index(script);
  if (auto it = script.stringOfBytes.find(bytes); it != script.stringOfBytes.end()) return it->second;
  const uint32_t s = script.file.pool.AddString(bytes);
  // The uses run parallel to the pool, so the new string needs its entry before a use can be
  // counted for it.
  script.uses.emplace_back();
  script.stringOfBytes.emplace(script.file.pool.strings[s], s);
  return s;
}

// Gives string `s` new bytes where it is.
void Rewrite(Script& script, uint32_t s, const std::string& bytes) {
  Index(script);
  // The entry has to go while the string still has its old bytes, which are the key. With
  // duplicate strings it may belong to another index, and then it stays.
  if (auto it = script.stringOfBytes.find(script.file.pool.strings[s]); it != script.stringOfBytes.end() && it->second == s)
    script.stringOfBytes.erase(it);
  script.file.pool.SetString(s, bytes);
  script.stringOfBytes.emplace(script.file.pool.strings[s], s);
}

// A literal use moves from one string to another.
void MoveUse(Script& script, uint32_t from, uint32_t to) {
  // The old string keeps its literal bit, since other literal uses of it may remain.
  if (from == to) return;
  --script.uses[from].count;
  ++script.uses[to].count;
  script.uses[to].kinds |= UseLiteral;
}

}  // namespace

std::string EncodeBodyAnew(AbcFile& file, abc::MethodBody& body, const std::vector<abc::Instruction>& code) {
  // A new string index can change an instruction's length: 127 takes one byte and 128 takes two.
  // Later code then shifts, so the exception table is laid out together with the code. Both are
  // stored only after the encoding worked; on failure the body is as before.
  auto encoded = abc::EncodeCode(code, static_cast<uint32_t>(body.code.size()), body.exceptions);
  if (!encoded) return "the body cannot be laid out anew: " + encoded.error().what;
  file.SetCode(body, std::move(encoded->code));
  body.exceptions = std::move(encoded->exceptions);
  return "";
}

// Tags that hold no readable file are reported to the sink, if there is one, and left out of the
// result, so WriteScripts never touches them.
std::vector<Script> ReadScripts(const SwfMovie& movie, const DiagnosticSink& sink) {
  std::vector<Script> out;
  for (int32_t f = 1; f <= movie.Frames->Count(); ++f) {
    const Frame* frame = movie.Frames->FrameAt(f);
    for (int32_t t = 1; t <= frame->Count(); ++t) {
      Tag* tag = frame->TagAt(t);
      if (tag->TagID != TagID_DoABC && tag->TagID != TagID_DoABCDefine) continue;
      auto* raw = dynamic_cast<GenericTag*>(tag);
      if (!raw) continue;
      const std::span<const uint8_t> body(raw->Body()->Data(), static_cast<size_t>(raw->Body()->Size()));
      const std::string where = TagName(tag->TagID) + " in frame " + std::to_string(f);
      const auto start = abc::AbcStart(tag->TagID, body);
      if (!start) {
        if (sink) sink({Severity::Warning, "abc.unreadable", 0, where + " has no ActionScript 3 file after its name; it is kept as it is"});
        continue;
      }
      auto file = abc::ReadAbcFile(body.subspan(*start));
      if (!file) {
        if (sink)
          sink({Severity::Warning, "abc.unreadable", *start + file.error().offset,
                where + " cannot be read (" + file.error().what + ", at byte " + std::to_string(file.error().offset) +
                    " of its ActionScript 3); it is kept as it is"});
        continue;
      }
      Script s;
      s.tag = tag;
      s.frame = f;
      // The bytes ahead of the file are kept as they are, to be written back in front of it.
      s.prefix.assign(body.begin(), body.begin() + static_cast<long>(*start));
      s.file = std::move(*file);
      out.push_back(std::move(s));
    }
  }
  return out;
}

// All changed bodies are checked before the first tag is written, so a body that fails leaves
// every tag with its old bytes. The result is empty on success and otherwise tells what failed.
std::string WriteScripts(std::vector<Script>& scripts) {
  for (const Script& s : scripts) {
    if (!s.changed) continue;
    for (uint32_t b : s.changedBodies)
      if (auto fault = abc::CheckBody(s.file, s.file.bodies[b]))
          return TagName(s.tag->TagID) + " in frame " + std::to_string(s.frame) + ": a changed body fails the check: " + fault->what;
  }
  for (Script& s : scripts) {
    if (!s.changed) continue;
    std::vector<uint8_t> bytes = s.prefix;
    // The file must be written out before the stream is cleared, because it still views the bytes
    // held there.
    const std::vector<uint8_t> abc = abc::WriteAbcFile(s.file);
    bytes.insert(bytes.end(), abc.begin(), abc.end());
    SwfStream& stream = *dynamic_cast<GenericTag*>(s.tag)->Body();
    stream.Clear();
    stream.WriteBytes(bytes.data(), static_cast<int32_t>(bytes.size()));
    s.changed = false;
    s.changedBodies.clear();
    // The file viewed the bytes the tag held before: it is read again from those it holds now.
    auto again = abc::ReadAbcFile(std::span<const uint8_t>(stream.Data(), static_cast<size_t>(stream.Size())).subspan(s.prefix.size()));
    // If the new bytes cannot be read, an empty file takes the place of the old one, whose views
    // no longer hold.
    s.file = again ? std::move(*again) : AbcFile{};
    s.indexed = false;
  }
  return "";
}

std::vector<StringUse> StringUses(const AbcFile& f) {
  // One entry for each string of the pool, under the same index. A use is one reference in the
  // file: a multiname counts its name once, however many instructions refer to that multiname.
  std::vector<StringUse> uses(f.pool.strings.size());
  auto use = [&](uint32_t s, uint8_t kind) {
    // Index 0 means no string, and an index beyond the pool is ignored rather than counted.
    if (s && s < uses.size()) {
      ++uses[s].count;
      uses[s].kinds |= kind;
    }
  };
  for (const abc::Namespace& ns : f.pool.namespaces) use(ns.name, UseNamespace);
  for (const abc::Multiname& m : f.pool.multinames) use(m.name, UseName);
  for (const abc::MethodInfo& m : f.methods) {
    use(m.name, UseName);
    for (uint32_t p : f.List(m.paramNames)) use(p, UseName);
    for (const abc::OptionalValue& o : f.Optionals(m))
      if (o.kind == abc::ValueUtf8) use(o.value, UseLiteral);
  }
  for (const abc::Metadata& m : f.metadata) {
    use(m.name, UseMetadata);
    for (const abc::MetadataItem& item : m.items) {
      use(item.key, UseMetadata);
      use(item.value, UseMetadata);
    }
  }
  auto traits = [&](const std::vector<abc::Trait>& list) {
    // A value of 0 means that the slot has no initial value, whatever its kind says.
    for (const abc::Trait& t : list)
      if (t.IsSlot() && t.value && t.valueKind == abc::ValueUtf8) use(t.value, UseLiteral);
  };
  for (const abc::Instance& k : f.instances) traits(k.traits);
  for (const abc::Class& k : f.classes) traits(k.traits);
  for (const abc::Script& s : f.scripts) traits(s.traits);
  for (const abc::MethodBody& b : f.bodies) {
    traits(b.traits);
    // Only the string operand of opcode 0x2C counts as a literal; string operands of other opcodes
    // are counted as debug.
    ForEachCodeString(b, [&](const abc::Instruction& in, uint32_t s) { use(s, in.opcode == 0x2C ? UseLiteral : UseDebug); });
  }
  return uses;
}

std::string StringUseText(uint8_t kinds) {
  std::string out;
  const std::pair<uint8_t, const char*> names[] = {
      {UseLiteral, "literal"}, {UseName, "name"}, {UseNamespace, "namespace"}, {UseMetadata, "metadata"}, {UseDebug, "debug"}};
  // Names follow the table's order, so the literal and debug bits together give "literal, debug";
  // no bits give "unused".
  for (auto [bit, name] : names)
    if (kinds & bit) out += (out.empty() ? "" : ", ") + std::string(name);
  return out.empty() ? "unused" : out;
}

// Changes a single literal and leaves other uses of the same string alone. The place is compared
// with the file before anything is edited, so one that has gone stale returns its reason and
// changes nothing.
std::string SetLiteral(Script& script, const LiteralPlace& place, const std::string& bytes) {
  AbcFile& f = script.file;
  if (place.string == 0 || place.string >= f.pool.strings.size()) return "the literal names no string of the pool";
  Index(script);
  auto target = [&](uint32_t current) -> uint32_t {
    // With a count of 1 this literal is the sole use, and the string can be changed where it is.
    // If string 12 has three uses, the literal moves to another string instead: 12 drops to two
    // and the other gains one.
    if (current != 0 && current < script.uses.size() && script.uses[current].count == 1) {
      Rewrite(script, current, bytes);
      return current;
    }
    const uint32_t now = StringWith(script, bytes);
    MoveUse(script, current, now);
    return now;
  };
  if (place.kind == LiteralPlace::Kind::SlotValue) {
    std::vector<abc::Trait>* traits = TraitsOf(f, place);
    if (!traits || place.trait >= traits->size()) return "the value's trait is not in the file";
    abc::Trait& t = (*traits)[place.trait];
    if (!t.IsSlot() || t.valueKind != abc::ValueUtf8 || t.value != place.string) return "the value is no longer that string";
    // Slot values are no part of any code, so no body has to be encoded or checked.
    t.value = target(t.value);
    script.changed = true;
    return "";
  }
  if (place.kind != LiteralPlace::Kind::Instruction) return "the value is not written in the file";
  if (place.body >= f.bodies.size()) return "the literal's body is not in the file";
  abc::MethodBody& body = f.bodies[place.body];
  auto code = abc::DecodeCode(body.code);
  if (!code) return "the body's code does not decode: " + code.error().what;
  if (place.instruction >= code->size()) return "the literal is not in its body";
  abc::Instruction& in = (*code)[place.instruction];
  if (in.opcode != 0x2C || in.operands[0] != place.string) return "the literal is no longer that string";
  const uint32_t before = in.operands[0];
  in.operands[0] = target(before);
  script.changed = true;
  // The same index means that only the pool changed; the body's code is still right and need not
  // be laid out again.
  if (in.operands[0] == before) return "";
  script.changedBodies.push_back(place.body);
  return EncodeBodyAnew(f, body, *code);
}

// Changes all literals that share one string. With allUses, or when nothing but literals and debug
// entries use it, the string itself is rewritten. Otherwise its literals are pointed at another
// string, so that names, namespaces and metadata keep the old bytes.
std::string SetStringLiterals(Script& script, uint32_t string, const std::string& bytes, bool allUses) {
  AbcFile& f = script.file;
  if (string == 0 || string >= f.pool.strings.size()) return "the string is not in the file";
  Index(script);
  // A copy, not a reference: StringWith below may grow the vector and move its entries.
  const StringUse use = script.uses[string];
  if (allUses || !(use.kinds & ~(UseLiteral | UseDebug))) {
    Rewrite(script, string, bytes);
    script.changed = true;
    return "";
  }
  const uint32_t now = StringWith(script, bytes);
  uint32_t moved = 0;
  auto repoint = [&](std::vector<abc::Trait>& traits) {
    for (abc::Trait& t : traits)
      if (t.IsSlot() && t.value == string && t.valueKind == abc::ValueUtf8) {
        t.value = now;
        ++moved;
      }
  };
  for (abc::Instance& k : f.instances) repoint(k.traits);
  for (abc::Class& k : f.classes) repoint(k.traits);
  for (abc::Script& s : f.scripts) repoint(s.traits);
  for (abc::MethodInfo& m : f.methods)
    for (abc::OptionalValue& o : f.Optionals(m))
      if (o.kind == abc::ValueUtf8 && o.value == string) {
        o.value = now;
        ++moved;
      }
  for (uint32_t b = 0; b < f.bodies.size(); ++b) {
    abc::MethodBody& body = f.bodies[b];
    repoint(body.traits);
    auto code = abc::DecodeCode(body.code);
    // A body that does not decode is passed over and keeps the old string; its uses were not in
    // the count either.
    if (!code) continue;
    bool changed = false;
    for (abc::Instruction& in : *code)
      if (in.opcode == 0x2C && in.operands[0] == string) {
        in.operands[0] = now;
        changed = true;
        ++moved;
      }
    // Bodies without this literal keep their code byte for byte and are not listed for the check.
    if (!changed) continue;
    if (std::string why = EncodeBodyAnew(f, body, *code); !why.empty()) return why;
    script.changedBodies.push_back(b);
  }
  // The literal uses went to the new string; the old one keeps its others.
  script.uses[string].count -= moved;
  // Every counted literal use has moved, so the bit can go; debug uses stay with the old string.
  script.uses[string].kinds &= static_cast<uint8_t>(~UseLiteral);
  script.uses[now].count += moved;
  script.uses[now].kinds |= UseLiteral;
  script.changed = true;
  return "";
}

}  // namespace lf::as3
