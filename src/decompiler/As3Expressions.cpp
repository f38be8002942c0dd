// Following the operand stack of an ActionScript 3 body through its basic blocks, and printing
// the nodes it builds.
#include "decompiler/As3Expressions.h"

#include <algorithm>
#include <cstring>
#include <map>
#include <tuple>
#include <unordered_map>

namespace lf::as3 {

namespace {

using abc::AbcFile;
using abc::Flow;
using abc::Instruction;
using abc::OperandKind;

std::string LocalName(const AbcFile& f, uint32_t multiname) { return std::string(abc::MultinameLocalName(f, multiname)); }

// Names of the traits of a list, for the location of the methods they hold.
std::string TraitPrefix(uint8_t kind) {
  // The space is part of the prefix: a getter and a setter both named url become "get url" and
  // "set url", so their locations differ.
  switch (kind) {
    case abc::TraitGetter: return "get ";
    case abc::TraitSetter: return "set ";
    default: return "";
  }
}

Node MakeNode(Node::Kind kind, std::string text = "") {
  Node n;
  n.kind = kind;
  n.text = std::move(text);
  return n;
}

// Steps through a body once, from first instruction to last, with node ids on the stack in place
// of values. Nodes live in out_.nodes and refer to each other by index, so one node can be shared
// by the stack, a register and several parents. Run moves the result out, so an object serves for
// a single run.
class Simulator {
 public:
  Simulator(const AbcFile& file, uint32_t bodyIndex, const BodyOwner& owner, const NameKnowledge& knowledge)
      : f_(file), bodyIndex_(bodyIndex), body_(file.bodies[bodyIndex]), owner_(owner), knowledge_(knowledge) {}

  BodyExpressions Run(std::vector<abc::Instruction> decoded) {
    out_.code = std::move(decoded);
    const auto& code = out_.code;
    out_.nodes.reserve(code.size() + 8);
    // Both passes read the whole code before the first Step, because SetLocal has to know at the
    // first write whether another write follows later.
    NameRegisters();
    CountSets();
    const abc::InstructionIndex index(code, body_.code.size());
    const auto depths = *abc::StackDepths(f_, body_, code, index, false);
    // One entry longer than the code, because a last instruction that does not simply run on marks
    // the position after it.
    std::vector<bool> leader(code.size() + 1, false);
    if (!code.empty()) leader[0] = true;
    std::vector<bool> handler(code.size(), false);
    for (const auto& e : body_.exceptions)
      if (const int64_t at = index.At(e.target); at >= 0) leader[static_cast<size_t>(at)] = handler[static_cast<size_t>(at)] = true;
    for (size_t i = 0; i < code.size(); ++i) {
      for (int64_t t : code[i].targets)
        if (const int64_t at = index.At(t); at >= 0) leader[static_cast<size_t>(at)] = true;
      // Whatever follows a branch, jump or return begins a block, since it may be reached in
      // another way or not at all from here.
      if (code[i].Info().flow != Flow::Next) leader[i + 1] = true;
    }

    // This is the first node added, so it has id 0, and each read of register 0 shares it.
    this_ = Add(MakeNode(Node::Kind::This, "this"));
    std::map<size_t, std::vector<uint32_t>> pending;  // stacks that forward branches bring
    bool fallsThrough = false;
    for (size_t i = 0; i < code.size(); ++i) {
      if (leader[i]) {
        // A block takes its stack from the code above, from forward branches, or from both merged.
        // When neither brings one, as for an exception handler or a block entered just by a
        // backward jump, the computed depth is filled with one shared Unknown node. If only the
        // code above leads in, the stack stays as it is.
        auto p = pending.find(i);
        if (fallsThrough && p != pending.end()) {
          stack_ = Merge(stack_, p->second);
        } else if (!fallsThrough && p != pending.end()) {
          stack_ = p->second;
        } else if (!fallsThrough) {
          stack_.assign(static_cast<size_t>(std::max<int64_t>(0, depths[i])), Unknown(handler[i] ? "exception" : ""));
          scope_.clear();
        }
        // Branches from lower positions have all been stepped by now and later ones do not add to
        // this entry, so it can go.
        if (p != pending.end()) pending.erase(p);
        ForgetPathLocals();
      }
      const Instruction& in = code[i];
      Step(in, static_cast<uint32_t>(i));
      // A backward target is left out because its block has already been stepped. A value changed
      // in a loop is therefore not merged into the loop's head; dropping the path's registers at
      // each leader keeps stale values from being read there.
      for (int64_t t : in.targets) {
        const int64_t at = index.At(t);
        if (at < 0 || static_cast<size_t>(at) <= i || static_cast<size_t>(at) >= code.size()) continue;
        // The first branch to a target stores a copy of the stack, and later ones are merged into
        // it. The copy is needed because stack_ keeps changing as the pass goes on.
        auto [slot, fresh] = pending.try_emplace(static_cast<size_t>(at), stack_);
        if (!fresh) slot->second = Merge(slot->second, stack_);
      }
      const Flow flow = in.Info().flow;
      fallsThrough = flow == Flow::Next || flow == Flow::Branch;
    }
    return std::move(out_);
  }

 private:
  // Returns an index, which stays valid. A reference into out_.nodes may dangle after this call,
  // since the vector can grow, so callers must finish with such references before adding.
  uint32_t Add(Node n) {
    out_.nodes.push_back(std::move(n));
    return static_cast<uint32_t>(out_.nodes.size() - 1);
  }
  uint32_t Unknown(std::string text = "") { return Add(MakeNode(Node::Kind::Unknown, std::move(text))); }
  uint32_t Pop() {
    // Code that pops more than it pushed gets an unknown value instead of reading past the stack.
    if (stack_.empty()) return Unknown();
    const uint32_t v = stack_.back();
    stack_.pop_back();
    return v;
  }
  // The top n values; what a damaged count claims beyond the stack is one unknown value.
  std::vector<uint32_t> PopN(uint32_t n) {
    const uint32_t held = static_cast<uint32_t>(stack_.size());
    // Filled from the end so that the result is in push order. With 2 values held and n at
    // 1000000, v gets 3 entries: an unknown one, then the two real ones. The bound keeps a false
    // count from allocating that much.
    std::vector<uint32_t> v(n > held ? held + 1 : n);
    for (size_t k = v.size(); k-- > 0;) v[k] = Pop();
    return v;
  }
  void Push(uint32_t v) { stack_.push_back(v); }

  std::vector<uint32_t> Merge(const std::vector<uint32_t>& a, const std::vector<uint32_t>& b) {
    // Stacks of different depths cannot be paired, so the first argument wins: the code above at a
    // leader, or the earlier branch at a target.
    if (a.size() != b.size()) return a;
    std::vector<uint32_t> out = a;
    for (size_t k = 0; k < a.size(); ++k) {
      if (a[k] == b[k]) continue;
      Node choice = MakeNode(Node::Kind::Choice);
      for (uint32_t side : {a[k], b[k]}) {
        // Choices are flattened instead of nested: merging 5 with 7 gives {5, 7}, and merging that
        // with 9 gives {5, 7, 9}. The limit of 8 keeps a value that passes many joins from growing
        // without end.
        if (out_.nodes[side].kind == Node::Kind::Choice) {
          for (uint32_t arg : out_.nodes[side].args) choice.args.push_back(arg);
        } else {
          choice.args.push_back(side);
        }
      }
      if (choice.args.size() > 8) choice.args.resize(8);
      out[k] = Add(std::move(choice));
    }
    return out;
  }

  // Registers named by the method's parameters and by the debug information a compiler left.
  void NameRegisters() {
    const abc::MethodInfo& m = f_.methods[body_.method];
    // Register 0 holds this, so parameter p sits in register p + 1. The second parameter is in
    // register 2 and is called "arg2" unless the method gives a name that is not empty.
    for (size_t p = 0; p < m.paramTypes.size(); ++p) {
      const uint32_t reg = static_cast<uint32_t>(p + 1);
      std::string name = "arg" + std::to_string(p + 1);
      const auto names = f_.List(m.paramNames);
      if (p < names.size() && names[p] && !f_.pool.strings[names[p]].empty()) name = std::string(f_.pool.strings[names[p]]);
      registerNames_[reg] = name;
      paramTypes_[reg] = knowledge_.classes->TypeOfName(f_, m.paramTypes[p]);
    }
    // A debug instruction with 1 as its first operand names a register, counted from the one after
    // this: 0 there means register 1. These names are set after the parameters' and replace them,
    // and of several for one register the last stays.
    for (const Instruction& in : out_.code)
      if (in.opcode == 0xEF && in.operands[0] == 1 && in.operands[1] < f_.pool.strings.size())
        registerNames_[in.operands[2] + 1] = std::string(f_.pool.strings[in.operands[1]]);
  }
  std::string RegisterName(uint32_t reg) {
    auto it = registerNames_.find(reg);
    // An unnamed register as decompilers name them.
    return it != registerNames_.end() ? it->second : "_loc" + std::to_string(reg) + "_";
  }

  static bool SetsRegister(const Instruction& in, uint32_t& reg) {
    // The short forms carry the register in the opcode itself, so 0xD6 sets register 2. The first
    // group also holds the increments and decrements, since they change the register as well.
    switch (in.opcode) {
      case 0x63: case 0x92: case 0x94: case 0xC2: case 0xC3: reg = in.operands[0]; return true;
      case 0xD4: case 0xD5: case 0xD6: case 0xD7: reg = in.opcode - 0xD4u; return true;
      default: return false;
    }
  }
  void CountSets() {
    for (const Instruction& in : out_.code) {
      uint32_t reg = 0;
      if (SetsRegister(in, reg)) ++sets_[reg];
      if (in.opcode == 0x32) {  // hasnext2 writes both of its registers
        ++sets_[in.operands[0]];
        ++sets_[in.operands[1]];
      }
      // Slots are counted by number alone, whatever object they are on. Two objects sharing a slot
      // number raise the count, and setslot then keeps no value for it.
      if (in.opcode == 0x6D) ++slotSets_[in.operands[0]];
    }
  }
  bool SetOnce(uint32_t reg) const {
    auto it = sets_.find(reg);
    // Parameters and this already have a value on entry, so a single write gives them a second
    // one. With 2 parameters, registers 0 to 2 are refused and 3 is the first that can pass.
    return reg > ParamCount() && it != sets_.end() && it->second == 1;
  }
  uint32_t ParamCount() const { return static_cast<uint32_t>(f_.methods[body_.method].paramTypes.size()); }
  // A value a register got on this path is known only until the path meets another.
  void ForgetPathLocals() {
    for (auto it = locals_.begin(); it != locals_.end();) it = SetOnce(it->first) ? std::next(it) : locals_.erase(it);
  }

  // The name of slot `slot` of an object the body made (its activation) or of the script's global.
  std::string SlotName(uint32_t slot) {
    for (const abc::Trait& t : body_.traits)
      if (t.slotId == slot) return LocalName(f_, t.name);
    return "slot" + std::to_string(slot);
  }

  int32_t ClassNamed(uint32_t multiname) const {
    const ClassIndex& index = *knowledge_.classes;
    // The qualified name is tried first, so that a class of the same short name in another package
    // is not taken when the full name is known.
    if (auto it = index.byQualifiedName.find(QualifiedName(f_, multiname)); it != index.byQualifiedName.end()) return it->second;
    if (auto it = index.byLocalName.find(abc::MultinameLocalName(f_, multiname)); it != index.byLocalName.end())
      return it->second;
    return -1;
  }

  // Whose field a name on the object is: the body's own class (or its static side), a class named
  // by the object, or the class of the object's known type; -2 when not known.
  std::pair<int32_t, bool> OwnerOf(uint32_t object) const {
    const Node& obj = out_.nodes[object];
    if (obj.kind == Node::Kind::This || obj.kind == Node::Kind::Scope || obj.kind == Node::Kind::Global)
      return {owner_.instance, owner_.isStatic};
    if (obj.kind == Node::Kind::Property && obj.type == "Class") {
      // ClassNamed's -1 becomes -2 here, because -1 as an owner stands for code that belongs to a
      // script and not to a class.
      const int32_t c = ClassNamed(obj.name);
      return {c >= 0 ? c : -2, true};
    }
    if (!obj.type.empty())
      if (auto it = knowledge_.classes->byQualifiedName.find(obj.type); it != knowledge_.classes->byQualifiedName.end())
        return {it->second, false};
    return {-2, false};
  }

  // A property read: its value through what other bodies set, its type through the traits.
  uint32_t PropertyNode(uint32_t object, uint32_t name, std::vector<uint32_t> runtime) {
    // The object is always the first argument and runtime parts follow it. Printer relies on this:
    // more than one argument makes it print an index in brackets.
    Node n = MakeNode(Node::Kind::Property);
    n.name = name;
    n.args.push_back(object);
    for (uint32_t r : runtime) n.args.push_back(r);
    const Node& obj = out_.nodes[object];
    const auto [ofClass, isStatic] = OwnerOf(object);
    // A name with runtime parts is not settled until the code runs, so neither its value nor its
    // type is looked up. A known value replaces the whole read, so the property node is not added.
    if (runtime.empty() && ofClass != -2 && knowledge_.valueOf) {
      if (auto known = knowledge_.valueOf(ofClass, name, isStatic)) {
        return Add(std::move(*known));
      }
    }
    if (runtime.empty() && ofClass != -2 && knowledge_.typeOf) n.type = knowledge_.typeOf(ofClass, name, isStatic);
    if (n.type.empty() && runtime.empty() && (obj.kind == Node::Kind::Scope || obj.kind == Node::Kind::Global) &&
        (ClassNamed(name) >= 0 || IsKnownClassName(name)))
      n.type = "Class";
    return Add(std::move(n));
  }
  // A name written with a capital that is not a field of this class is taken for a class:
  // `ExternalInterface.call`, `Security.allowDomain`.
  bool IsKnownClassName(uint32_t name) const {
    const std::string_view local = abc::MultinameLocalName(f_, name);
    return !local.empty() && local[0] >= 'A' && local[0] <= 'Z';
  }

  // Takes off the stack the parts of a name that are given at run time. They lie between the
  // object and the arguments or value, so callers must pop the arguments first, then call this,
  // then pop the object. It has to run even when the result is not used, or the next Pop would
  // take a name part for the object.
  std::vector<uint32_t> RuntimeParts(uint32_t multiname) { return PopN(static_cast<uint32_t>(abc::RuntimeNameParts(f_, multiname))); }

  void Emit(Event::Kind kind, uint32_t node, uint32_t instruction, uint32_t object = 0, uint32_t name = 0, bool pushes = false) {
    as3::Event e;
    e.kind = kind;
    e.node = node;
    e.object = object;
    e.name = name;
    e.instruction = instruction;
    // The offset is copied from the instruction, so an event can be placed in the bytecode without
    // the code at hand.
    e.offset = out_.code[instruction].offset;
    e.pushes = pushes;
    out_.events.push_back(e);
  }

  uint32_t Literal(std::string text, std::string_view type = {}) {
    Node n = MakeNode(Node::Kind::Literal, std::move(text));
    n.type = type;
    return Add(std::move(n));
  }

  uint32_t Binary(const char* op) {
    // The right operand was pushed last and comes off first; taking them the other way round would
    // turn a - b into b - a.
    const uint32_t b = Pop();
    const uint32_t a = Pop();
    Node n = MakeNode(Node::Kind::Binary, op);
    n.args = {a, b};
    if (std::strcmp(op, "+") == 0 &&
        (out_.nodes[a].kind == Node::Kind::String || out_.nodes[b].kind == Node::Kind::String || out_.nodes[a].type == "String"))
      n.type = "String";
    return Add(std::move(n));
  }
  uint32_t Unary(const char* op) {
    Node n = MakeNode(Node::Kind::Unary, op);
    n.args = {Pop()};
    return Add(std::move(n));
  }

  void GetLocal(uint32_t reg) {
    if (reg == 0) return Push(this_);
    // A known register gives the very node that was stored, so an expression shows the value
    // itself. A Local node with the register's name is made just when no value is known on this
    // path.
    if (auto it = locals_.find(reg); it != locals_.end()) return Push(it->second);
    Node n = MakeNode(Node::Kind::Local, RegisterName(reg));
    n.index = reg;
    if (auto t = paramTypes_.find(reg); t != paramTypes_.end() && t->second != "*") n.type = t->second;
    Push(Add(std::move(n)));
  }
  void SetLocal(uint32_t reg, uint32_t instruction) {
    const uint32_t v = Pop();
    Emit(Event::Kind::SetLocal, v, instruction);
    if (reg == 0) return;
    Node& value = out_.nodes[v];
    // The register's name is noted only when it has one write in the whole body, since otherwise
    // the name could stand for another value later. A name that is already there stays, and
    // Printer::Object uses it to print a made object by its local.
    if (SetOnce(reg) && value.via.empty() && (value.kind == Node::Kind::String || value.kind == Node::Kind::Construct))
      value.via = "local " + RegisterName(reg);
    locals_[reg] = v;
  }

  // Each case takes from the stack what the instruction consumes and pushes the node for what it
  // leaves, so the depth must come out as the instruction set defines it. A case that pops one too
  // few shifts the operands of what follows in the block.
  void Step(const Instruction& in, uint32_t i) {
    const auto& op = in.operands;
    switch (in.opcode) {
      case 0xD0: case 0xD1: case 0xD2: case 0xD3: return GetLocal(in.opcode - 0xD0u);
      case 0x62: return GetLocal(op[0]);
      case 0xD4: case 0xD5: case 0xD6: case 0xD7: return SetLocal(in.opcode - 0xD4u, i);
      case 0x63: return SetLocal(op[0], i);
      // These drop a register or change it in place, so the stored node no longer tells its value.
      // A later read prints the register's name.
      case 0x08: case 0x92: case 0x94: case 0xC2: case 0xC3: locals_.erase(op[0]); return;
      case 0x32:  // hasnext2
        locals_.erase(op[0]);
        locals_.erase(op[1]);
        return Push(Unknown());
      // The node keeps the body, instruction, byte offset and pool index it came from, so that the
      // literal can be found again in the file.
      case 0x2C: {
        Node n = MakeNode(Node::Kind::String, op[0] < f_.pool.strings.size() ? std::string(f_.pool.strings[op[0]]) : std::string());
        n.type = "String";
        // A literal naming no string of the pool (damage) is shown, never changed.
        if (op[0] < f_.pool.strings.size()) n.place.kind = LiteralPlace::Kind::Instruction;
        n.place.body = bodyIndex_;
        n.place.instruction = i;
        n.place.offset = in.offset;
        n.place.string = op[0];
        return Push(Add(std::move(n)));
      }
      // The operand is held unsigned, and the cast brings back the sign: 0xFF prints as -1. The
      // next case does the same for 16 bits.
      case 0x24: return Push(Literal(std::to_string(static_cast<int8_t>(op[0])), "int"));
      case 0x25: return Push(Literal(std::to_string(static_cast<int16_t>(op[0])), "int"));
      case 0x2D: return Push(Literal(op[0] < f_.pool.ints.size() ? std::to_string(f_.pool.ints[op[0]]) : "?", "int"));
      case 0x2E: return Push(Literal(op[0] < f_.pool.uints.size() ? std::to_string(f_.pool.uints[op[0]]) : "?", "uint"));
      // The pool entry's bytes are copied into a double. Fifteen digits keep rounding noise out,
      // so 0.1 prints as "0.1", where 17 digits would give 0.10000000000000001. An index outside
      // the pool prints as 0.
      case 0x2F: {
        double d = 0;
        if (op[0] < f_.pool.doubles.size()) std::memcpy(&d, &f_.pool.doubles[op[0]], sizeof d);
        char buf[32];
        std::snprintf(buf, sizeof buf, "%.15g", d);
        return Push(Literal(buf, "Number"));
      }
      case 0x26: return Push(Literal("true", "Boolean"));
      case 0x27: return Push(Literal("false", "Boolean"));
      case 0x20: return Push(Literal("null"));
      case 0x21: return Push(Literal("undefined"));
      case 0x28: return Push(Literal("NaN", "Number"));
      case 0x31: return Push(Literal(abc::QuotedText(std::string(abc::NamespaceName(f_, op[0])))));
      // Both stack entries are the same node, not copies, so a type that a later coerce gives one
      // of them shows on the other too.
      case 0x2A: {
        const uint32_t v = Pop();
        Push(v);
        return Push(v);
      }
      case 0x2B: {
        const uint32_t b = Pop(), a = Pop();
        Push(b);
        return Push(a);
      }
      case 0x29: Pop(); return;
      case 0x30: case 0x1C: scope_.push_back(Pop()); return;
      case 0x1D: if (!scope_.empty()) scope_.pop_back(); return;
      case 0x64: return Push(Add(MakeNode(Node::Kind::Global, "global")));
      // The index counts from the outermost scope. After a block with no known way in, scope_ has
      // been cleared, and the result is then unknown.
      case 0x65: return Push(op[0] < scope_.size() ? scope_[op[0]] : Unknown());
      // The activation is a Scope node, which lets setslot and getslot follow its slots and lets
      // Printer leave it out as a receiver.
      case 0x57: {
        Node n = MakeNode(Node::Kind::Scope, "activation");
        return Push(Add(std::move(n)));
      }
      // The scope object that holds the name is not worked out. The node just carries the name,
      // and the property or call that uses it prints without a receiver.
      case 0x5D: case 0x5E: case 0x5F: {
        RuntimeParts(op[0]);
        Node n = MakeNode(Node::Kind::Scope);
        n.name = op[0];
        return Push(Add(std::move(n)));
      }
      case 0x60: {  // getlex: findpropstrict and getproperty in one
        Node scope = MakeNode(Node::Kind::Scope);
        scope.name = op[0];
        const uint32_t s = Add(std::move(scope));
        return Push(PropertyNode(s, op[0], {}));
      }
      case 0x66: {
        auto runtime = RuntimeParts(op[0]);
        const uint32_t obj = Pop();
        return Push(PropertyNode(obj, op[0], std::move(runtime)));
      }
      case 0x04: case 0x59: {  // getsuper, getdescendants
        auto runtime = RuntimeParts(op[0]);
        Node n = MakeNode(Node::Kind::Property);
        n.name = op[0];
        n.args.push_back(Pop());
        for (uint32_t r : runtime) n.args.push_back(r);
        return Push(Add(std::move(n)));
      }
      // The stack holds the object, then any name parts, then the value, and is popped from the
      // value down. The owner is worked out after Emit and written into the event just added, so
      // no other event may be added in between.
      case 0x61: case 0x68: case 0x05: {  // setproperty, initproperty, setsuper
        const uint32_t value = Pop();
        RuntimeParts(op[0]);
        const uint32_t obj = Pop();
        Emit(Event::Kind::SetProperty, value, i, obj, op[0]);
        std::tie(out_.events.back().ofClass, out_.events.back().isStatic) = OwnerOf(obj);
        return;
      }
      case 0x6A: {
        RuntimeParts(op[0]);
        Pop();
        return Push(Literal("delete", "Boolean"));
      }
      case 0x6C: {  // getslot
        const uint32_t obj = Pop();
        // The value recorded by the slot's single setslot is used in place of the read, provided
        // the object is a scope. On any other object the same slot number could mean another
        // variable.
        if (auto it = slots_.find(op[0]); it != slots_.end() && out_.nodes[obj].kind == Node::Kind::Scope) return Push(it->second);
        Node n = MakeNode(Node::Kind::Property, SlotName(op[0]));
        n.args.push_back(obj);
        return Push(Add(std::move(n)));
      }
      case 0x6E: return Push(Add(MakeNode(Node::Kind::Property, SlotName(op[0]))));
      case 0x6D: {  // setslot
        const uint32_t value = Pop();
        const uint32_t obj = Pop();
        // The slot's value is kept across blocks, unlike a register's on the path, because the
        // count shows that no other setslot in the body uses this number.
        if (slotSets_[op[0]] == 1 && out_.nodes[obj].kind == Node::Kind::Scope) {
          Node& v = out_.nodes[value];
          if (v.via.empty() && v.kind == Node::Kind::String) v.via = "local " + SlotName(op[0]);
          slots_[op[0]] = value;
        }
        return;
      }
      case 0x6F: Pop(); return;
      // The node's first argument is the receiver and the call's own arguments follow. The void
      // forms 0x4F and 0x4E still record an event but push nothing; pushing there would leave an
      // extra value under all that follows.
      case 0x46: case 0x4C: case 0x4F: case 0x45: case 0x4E: {
        auto args = PopN(op[1]);
        auto runtime = RuntimeParts(op[0]);
        Node n = MakeNode(Node::Kind::Call);
        n.name = op[0];
        n.args.push_back(Pop());
        n.args.insert(n.args.end(), args.begin(), args.end());
        const bool pushes = in.opcode != 0x4F && in.opcode != 0x4E;
        const uint32_t call = Add(std::move(n));
        Emit(Event::Kind::Call, call, i, 0, op[0], pushes);
        if (pushes) Push(call);
        return;
      }
      case 0x41: {  // call: a function value on a receiver
        auto args = PopN(op[0]);
        // The receiver lies between the function and the arguments and is dropped. The function
        // value becomes the first argument and the name stays 0, which is how Printer tells this
        // form from a call by name.
        Pop();  // the receiver
        Node n = MakeNode(Node::Kind::Call);
        n.args.push_back(Pop());
        n.args.insert(n.args.end(), args.begin(), args.end());
        const uint32_t call = Add(std::move(n));
        Emit(Event::Kind::Call, call, i, 0, 0, true);
        return Push(call);
      }
      // These give a method by number and carry no name, so the call prints as "method12" for
      // operand 12. No event is recorded for them.
      case 0x43: case 0x44: {
        auto args = PopN(op[1]);
        Node n = MakeNode(Node::Kind::Call, "method" + std::to_string(op[0]));
        n.args.push_back(Pop());
        n.args.insert(n.args.end(), args.begin(), args.end());
        return Push(Add(std::move(n)));
      }
      case 0x4A: {  // constructprop
        auto args = PopN(op[1]);
        auto runtime = RuntimeParts(op[0]);
        Node n = MakeNode(Node::Kind::Construct);
        n.name = op[0];
        n.type = knowledge_.classes->TypeOfName(f_, op[0]);
        n.args.push_back(Pop());
        n.args.insert(n.args.end(), args.begin(), args.end());
        const uint32_t made = Add(std::move(n));
        Emit(Event::Kind::Construct, made, i, 0, op[0], true);
        return Push(made);
      }
      case 0x42: {  // construct
        auto args = PopN(op[0]);
        Node n = MakeNode(Node::Kind::Construct);
        n.args.push_back(Pop());
        n.args.insert(n.args.end(), args.begin(), args.end());
        const Node& cls = out_.nodes[n.args[0]];
        // The type is taken from the class expression only when it is a plain property. More than
        // one argument means a runtime part, and its name would not tell the class.
        if (cls.kind == Node::Kind::Property && cls.args.size() == 1) n.type = knowledge_.classes->TypeOfName(f_, cls.name);
        const uint32_t made = Add(std::move(n));
        Emit(Event::Kind::Construct, made, i, 0, 0, true);
        return Push(made);
      }
      // The one added to the count is the object itself, which lies under the arguments.
      case 0x49: PopN(op[0] + 1); return;  // constructsuper
      case 0x55: {
        Node n = MakeNode(Node::Kind::Object);
        // Names and values alternate, so 2 properties take 4 stack entries, in the order Printer
        // walks them.
        n.args = PopN(op[0] * 2);
        return Push(Add(std::move(n)));
      }
      case 0x56: {
        Node n = MakeNode(Node::Kind::Array);
        n.args = PopN(op[0]);
        n.type = "Array";
        return Push(Add(std::move(n)));
      }
      case 0x40: {
        Node n = MakeNode(Node::Kind::Function);
        n.index = op[0];
        n.type = "Function";
        return Push(Add(std::move(n)));
      }
      case 0x58: {
        Pop();
        const std::string name = op[0] < f_.instances.size() ? QualifiedName(f_, f_.instances[op[0]].name) : "?";
        return Push(Literal("class " + name, "Class"));
      }
      case 0x80: case 0x86: {  // coerce, astype: the value, now of a known type
        const uint32_t v = Pop();
        const std::string_view type = knowledge_.classes->TypeOfName(f_, op[0]);
        // A type already known is kept, and "*" is left out because it says nothing. The type is
        // written on the shared node, so other holders of the value see it too.
        if (out_.nodes[v].type.empty() && type != "*") out_.nodes[v].type = type;
        return Push(v);
      }
      case 0x70: case 0x85: {
        const uint32_t v = Pop();
        if (out_.nodes[v].type.empty()) out_.nodes[v].type = "String";
        return Push(v);
      }
      // Each of these takes one value and leaves one, so leaving the stack alone keeps the depth
      // right.
      case 0x73: case 0x74: case 0x75: case 0x76: case 0x77: case 0x81: case 0x82: case 0x83: case 0x84:
      case 0x88: case 0x89: case 0x78:
        return;  // conversions leave the value as it prints
      case 0xA0: return Push(Binary("+"));
      case 0xC5: return Push(Binary("+"));
      case 0xA1: case 0xC6: return Push(Binary("-"));
      case 0xA2: case 0xC7: return Push(Binary("*"));
      case 0xA3: return Push(Binary("/"));
      case 0xA4: return Push(Binary("%"));
      case 0xA5: return Push(Binary("<<"));
      case 0xA6: return Push(Binary(">>"));
      case 0xA7: return Push(Binary(">>>"));
      case 0xA8: return Push(Binary("&"));
      case 0xA9: return Push(Binary("|"));
      case 0xAA: return Push(Binary("^"));
      case 0xAB: return Push(Binary("=="));
      case 0xAC: return Push(Binary("==="));
      case 0xAD: return Push(Binary("<"));
      case 0xAE: return Push(Binary("<="));
      case 0xAF: return Push(Binary(">"));
      case 0xB0: return Push(Binary(">="));
      case 0xB1: return Push(Binary("instanceof"));
      case 0xB3: return Push(Binary("is"));
      case 0x87: return Push(Binary("as"));
      case 0xB4: return Push(Binary("in"));
      case 0x96: return Push(Unary("!"));
      case 0x90: case 0xC4: return Push(Unary("-"));
      case 0x97: return Push(Unary("~"));
      case 0x95: return Push(Unary("typeof "));
      // The constant is part of the operator's text: incrementing x prints "1 + x", and
      // incrementing a + b prints "1 + (a + b)".
      case 0x91: case 0xC0: return Push(Unary("1 + "));
      case 0x93: case 0xC1: return Push(Unary("-1 + "));
      case 0xB2: {
        Node n = MakeNode(Node::Kind::Binary, "is");
        // The braces guarantee evaluation from left to right, so the value is popped before the
        // literal with the type's name is added.
        n.args = {Pop(), Literal(LocalName(f_, op[0]))};
        return Push(Add(std::move(n)));
      }
      default: {
        // Instructions without a case of their own, branches among them, still move the stack by
        // their known effect. Their results are unknown values, and the operands of later
        // instructions stay in place.
        const auto effect = abc::EffectOf(f_, in);
        PopN(effect.pops);
        for (uint32_t k = 0; k < effect.pushes; ++k) Push(Unknown());
      }
    }
  }

  // The file, owner and knowledge are held by reference and must outlive this object.
  const AbcFile& f_;
  uint32_t bodyIndex_;
  const abc::MethodBody& body_;
  const BodyOwner& owner_;
  const NameKnowledge& knowledge_;
  BodyExpressions out_;
  // Both hold ids into out_.nodes, with the top at the back.
  std::vector<uint32_t> stack_, scope_;
  // Maps from register and from slot number to the node last stored there. An entry in locals_ may
  // be dropped at a block's start, while slots_ is not cleared.
  std::unordered_map<uint32_t, uint32_t> locals_, slots_;
  std::unordered_map<uint32_t, int> sets_, slotSets_;
  std::unordered_map<uint32_t, std::string> registerNames_;
  std::unordered_map<uint32_t, std::string_view> paramTypes_;
  uint32_t this_ = 0;
};

// Appends a node's text to one string: a row's line is built without a string a node.
class Printer {
 public:
  Printer(const AbcFile& f, const BodyExpressions& b, std::string& out) : f_(f), b_(b), out_(out) {}

  void Text(uint32_t id, int depth = 0) {
    // Shared nodes can nest deeply and be printed many times over, so the descent stops past 40
    // levels. The same mark stands for an id outside the nodes.
    if (depth > 40 || id >= b_.nodes.size()) return Put("…");
    const Node& n = b_.nodes[id];
    switch (n.kind) {
      case Node::Kind::Unknown: return Put(n.text.empty() ? std::string_view("?") : std::string_view(n.text));
      case Node::Kind::String: return abc::AppendQuoted(out_, n.text);
      case Node::Kind::Literal: case Node::Kind::Local: return Put(n.text);
      case Node::Kind::This: return Put("this");
      case Node::Kind::Global: return Put("global");
      // A name of 0 means the node has none, so its own text, such as "activation", is printed.
      case Node::Kind::Scope: return Put(n.name ? abc::MultinameLocalName(f_, n.name) : std::string_view(n.text));
      case Node::Kind::Property:
        // Slot reads carry their name as text and have no multiname. Their object is printed
        // unless it is a scope or missing, as it is for a global slot.
        if (!n.text.empty()) {
          if (!n.args.empty() && !IsScope(n.args[0])) {
            Arg(n, 0, depth);
            Put(".");
          }
          return Put(n.text);
        }
        // A second argument is a part of the name found at run time, so an object list read with i
        // prints as list[i].
        if (n.args.size() > 1) {
          Arg(n, 0, depth);
          Put("[");
          Arg(n, 1, depth);
          return Put("]");
        }
        Receiver(n, depth);
        return Put(abc::MultinameLocalName(f_, n.name));
      case Node::Kind::Call:
        // Neither a name nor a text means that the first argument is the function itself. In both
        // forms the call's own arguments begin at index 1.
        if (!n.name && n.text.empty()) {
          Wrapped(n.args.empty() ? 0 : n.args[0], depth);
        } else {
          Receiver(n, depth);
          Put(n.text.empty() ? abc::MultinameLocalName(f_, n.name) : std::string_view(n.text));
        }
        return List(n, 1, "(", ")", depth);
      case Node::Kind::Construct:
        Put("new ");
        if (!n.name) {
          Wrapped(n.args.empty() ? 0 : n.args[0], depth);
        } else {
          Receiver(n, depth);
          Put(abc::MultinameLocalName(f_, n.name));
        }
        return List(n, 1, "(", ")", depth);
      case Node::Kind::Binary:
        Operand(n.args[0], n.text, depth);
        Put(" ");
        Put(n.text);
        Put(" ");
        return Operand(n.args[1], n.text, depth);
      case Node::Kind::Unary:
        Put(n.text);
        return Operand(n.args[0], "", depth);
      case Node::Kind::Array: return List(n, 0, "[", "]", depth);
      case Node::Kind::Object:
        Put("{");
        // Asking for k + 1 leaves out a last name that has no value.
        for (size_t k = 0; k + 1 < n.args.size(); k += 2) {
          if (k) Put(", ");
          Arg(n, k, depth);
          Put(": ");
          Arg(n, k + 1, depth);
        }
        return Put("}");
      case Node::Kind::Function: return Put("function () {…}");
      // The condition is not known at a join, so it prints as "…": three values come out as "(… ?
      // a : b : c)".
      case Node::Kind::Choice:
        Put("(… ? ");
        for (size_t k = 0; k < n.args.size(); ++k) {
          if (k) Put(" : ");
          Arg(n, k, depth);
        }
        return Put(")");
    }
  }

  bool IsScope(uint32_t id) const {
    const Node::Kind k = b_.nodes[id].kind;
    return k == Node::Kind::Scope || k == Node::Kind::Global;
  }

  // An object as the receiver of a call or a property: one made once and kept in a local is
  // called by the local's name.
  void Object(uint32_t id, int depth) {
    const Node& object = b_.nodes[id];
    // The number 6 is the length of "local ", so "local loader" prints as loader. Without this the
    // call would read (new Loader()).load(...), as if a new object were made at each use.
    if (object.kind == Node::Kind::Construct && object.via.rfind("local ", 0) == 0) return Put(std::string_view(object.via).substr(6));
    Wrapped(id, depth);
  }

 private:
  void Put(std::string_view s) { out_ += s; }
  void Arg(const Node& n, size_t k, int depth) {
    if (k < n.args.size()) Text(n.args[k], depth + 1);
    else Put("?");
  }
  void List(const Node& n, size_t from, const char* open, const char* close, int depth) {
    Put(open);
    for (size_t k = from; k < n.args.size(); ++k) {
      if (k > from) Put(", ");
      Arg(n, k, depth);
    }
    Put(close);
  }
  void Receiver(const Node& n, int depth) {
    // A scope found by name lookup is not part of what a person writes, so trace(x) prints without
    // anything before it.
    if (n.args.empty() || IsScope(n.args[0])) return;
    Object(n.args[0], depth);
    Put(".");
  }
  void Wrapped(uint32_t id, int depth) {
    const Node::Kind k = b_.nodes[id].kind;
    // Without the parentheses a + b followed by .length would read as if the property belonged to
    // b alone.
    const bool parens = k == Node::Kind::Binary || k == Node::Kind::Unary || k == Node::Kind::Construct;
    if (parens) Put("(");
    Text(id, depth + 1);
    if (parens) Put(")");
  }
  void Operand(uint32_t id, const std::string& op, int depth) {
    const Node& n = b_.nodes[id];
    // A + directly inside a + prints flat, so a long joined text reads a + b + c. Any other
    // nesting keeps its parentheses, as in (a - b) * c, so the printer needs no table of
    // precedence.
    const bool parens = n.kind == Node::Kind::Binary && !(op == "+" && n.text == "+");
    if (parens) Put("(");
    Text(id, depth + 1);
    if (parens) Put(")");
  }

  const AbcFile& f_;
  const BodyExpressions& b_;
  std::string& out_;
};

}  // namespace

std::string_view ClassIndex::TypeOfName(const AbcFile& file, uint32_t multiname) const {
  // An index outside the pool counts as the untyped "*", which callers already treat as no
  // information.
  if (multiname >= file.pool.multinames.size()) return "*";
  // The cache is keyed by the multiname's index alone, so one ClassIndex must be used with one
  // file. A repeated lookup skips building the qualified name.
  auto [it, fresh] = typeNames_.try_emplace(multiname);
  if (fresh) it->second = Intern(QualifiedName(file, multiname));
  return it->second;
}

ClassIndex IndexClasses(const AbcFile& file) {
  ClassIndex index;
  for (size_t c = 0; c < file.instances.size(); ++c) {
    const auto ci = static_cast<int32_t>(c);
    // One entry is added for each instance in turn, so superNames and file.instances share their
    // index.
    index.superNames.push_back(index.Intern(QualifiedName(file, file.instances[c].superName)));
    index.byQualifiedName.emplace(QualifiedName(file, file.instances[c].name), ci);
    index.byLocalName.emplace(abc::MultinameLocalName(file, file.instances[c].name), ci);
  }
  return index;
}

std::string OwnerClassName(const AbcFile& file, const BodyOwner& owner) {
  // Script code has the instance -1 and no class, so the empty text is an ordinary answer, which
  // OwnerLocation checks for.
  if (owner.instance < 0 || static_cast<size_t>(owner.instance) >= file.instances.size()) return "";
  return QualifiedName(file, file.instances[static_cast<size_t>(owner.instance)].name);
}

std::string OwnerLocation(const AbcFile& file, const BodyOwner& owner) {
  const std::string cls = OwnerClassName(file, owner);
  if (cls.empty()) return owner.methodName;
  // With class app.Main, a static method run gives app.Main$/run and an instance method
  // app.Main/run. The class initializer gives app.Main$cinit, and testing just the start of the
  // name makes a closure inside it app.Main$cinit/function.
  if (owner.methodName.rfind("$cinit", 0) == 0) return cls + owner.methodName;
  return cls + (owner.isStatic ? "$/" : "/") + owner.methodName;
}

std::vector<BodyOwner> MethodOwners(const AbcFile& file) {
  std::vector<BodyOwner> owners(file.methods.size());
  std::vector<bool> named(file.methods.size(), false);
  auto name = [&](uint32_t method, int32_t instance, bool isStatic, std::string methodName) {
    // The first name given to a method stays, so the order of the passes below decides: instances
    // and classes, then scripts, then closures. A method number outside the table is ignored.
    if (method >= owners.size() || named[method]) return;
    owners[method] = {instance, isStatic, std::move(methodName)};
    named[method] = true;
  };
  for (size_t c = 0; c < file.instances.size(); ++c) {
    const auto ci = static_cast<int32_t>(c);
    const abc::Instance& k = file.instances[c];
    name(k.init, ci, false, LocalName(file, k.name));
    for (const abc::Trait& t : k.traits)
      if (t.Kind() == abc::TraitMethod || t.Kind() == abc::TraitGetter || t.Kind() == abc::TraitSetter)
        name(t.index, ci, false, TraitPrefix(t.Kind()) + LocalName(file, t.name));
    if (c < file.classes.size()) {
      name(file.classes[c].init, ci, true, "$cinit");
      for (const abc::Trait& t : file.classes[c].traits)
        if (t.Kind() == abc::TraitMethod || t.Kind() == abc::TraitGetter || t.Kind() == abc::TraitSetter)
          name(t.index, ci, true, TraitPrefix(t.Kind()) + LocalName(file, t.name));
    }
  }
  for (size_t s = 0; s < file.scripts.size(); ++s) {
    name(file.scripts[s].init, -1, false, "script " + std::to_string(s) + " init");
    // Slots, constants and classes are passed over, because their index does not stand for a
    // method.
    for (const abc::Trait& t : file.scripts[s].traits)
      if (t.Kind() != abc::TraitSlot && t.Kind() != abc::TraitConst && t.Kind() != abc::TraitClass)
        name(t.index, -1, false, QualifiedName(file, t.name));
  }
  // Closures and nested functions take the name of the body that makes them; twice, for those
  // made inside closures listed before them.
  for (int round = 0; round < 2; ++round) {
    // A body whose own method has no name yet is passed over, as there is nothing to build on. The
    // second round picks up a closure whose maker was named later in the first.
    for (const abc::MethodBody& b : file.bodies) {
      if (!named[b.method]) continue;
      const BodyOwner outer = owners[b.method];
      for (const abc::Trait& t : b.traits)
        if (t.Kind() == abc::TraitFunction || t.Kind() == abc::TraitMethod)
          name(t.index, outer.instance, outer.isStatic, outer.methodName + "/" + LocalName(file, t.name));
      // Only a body that makes a closure needs its code decoded here.
      if (std::find(b.code.begin(), b.code.end(), 0x40) == b.code.end()) continue;
      // The byte 0x40 may also be part of an operand, so finding it just makes decoding
      // worthwhile, and the decoded opcodes decide. If the code does not decode, its closures are
      // left for the numbered names below.
      auto code = abc::DecodeCode(b.code);
      if (!code) continue;
      for (const Instruction& in : *code)
        if (in.opcode == 0x40) name(in.operands[0], outer.instance, outer.isStatic, outer.methodName + "/function");
    }
  }
  // Whatever no pass reached still gets a name, such as "method 17", so that no location is left
  // blank.
  for (size_t m = 0; m < owners.size(); ++m)
    if (!named[m]) owners[m].methodName = "method " + std::to_string(m);
  return owners;
}

BodyExpressions SimulateBody(const AbcFile& file, uint32_t bodyIndex, const BodyOwner& owner, const NameKnowledge& knowledge,
                             std::vector<abc::Instruction> code) {
  // A new Simulator for each call means that no stack, register or slot value carries over from
  // one body to the next.
  return Simulator(file, bodyIndex, owner, knowledge).Run(std::move(code));
}

std::string NodeText(const AbcFile& file, const BodyExpressions& body, uint32_t node) {
  std::string out;
  Printer(file, body, out).Text(node);
  return out;
}

std::string ObjectText(const AbcFile& file, const BodyExpressions& body, uint32_t node) {
  std::string out;
  // Unlike NodeText, this prints an object kept in a local by the local's name and puts other
  // compound values in parentheses. The node must exist in the body, since Object reads it before
  // any range check.
  Printer(file, body, out).Object(node, 0);
  return out;
}

}  // namespace lf::as3
