// ActionScript 3 method bodies as expression trees: the operand stack followed through the basic
// blocks, each value a node that says what it is and, for a string, where it was written; and the
// one line of ActionScript 3 a node prints as.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "movie/AbcCode.h"
#include "movie/AbcFile.h"

namespace lf::as3 {

// Where a string literal is written, so that it can be changed there.
struct LiteralPlace {
  enum class Kind : uint8_t { None, Instruction, SlotValue };
  Kind kind = Kind::None;
  uint32_t body = 0;         // Instruction: the body (its index in the file) and the instruction
  uint32_t instruction = 0;  // index in its decoded code
  uint32_t offset = 0;       // ...and its offset there
  // SlotValue: the trait that holds the value, by where its list is and its index in it.
  enum class Owner : uint8_t { Instance, Class, Script, Body };
  Owner owner = Owner::Script;
  uint32_t ownerIndex = 0, trait = 0;
  uint32_t string = 0;  // the string's index in the pool

  // What tells one place from another, for sets of them.
  using Key = std::tuple<uint8_t, uint32_t, uint32_t, uint8_t, uint32_t, uint32_t>;
  Key Identity() const {
    return {static_cast<uint8_t>(kind), body, instruction, static_cast<uint8_t>(owner), ownerIndex, trait};
  }
};

struct Node {
  enum class Kind : uint8_t {
    Unknown,    // a value the simulation cannot tell (a join of paths, a register never set)
    String,     // text: the string's bytes
    Literal,    // text: a number, true, false, null, undefined, NaN
    This,
    Local,      // index: the register; text: its name
    Global,     // the global scope
    Scope,      // what findproperty found for `name`: the object the name lives on
    Property,   // args[0].name (or name alone on a scope); runtime names in args[1..]
    Call,       // args[0].name(args[1..]); name 0 for a call of a value: args[0](args[1..])
    Construct,  // new name(args[1..]) on args[0]; name 0 for new args[0](args[1..])
    Binary,     // args[0] text args[1]
    Unary,      // text args[0]
    Array,      // [args]
    Object,     // {args[0]: args[1], …}
    Function,   // a closure: index is its method
    Choice,     // what paths that join bring: one of args
  };
  Kind kind = Kind::Unknown;
  std::string text;
  std::vector<uint32_t> args;
  uint32_t name = 0;   // a multiname, for Scope, Property, Call, Construct
  uint32_t index = 0;  // Local: the register; Function: the method
  // The value's class when known: "flash.net::URLRequest"; the text lives in the file's ClassIndex.
  std::string_view type;
  LiteralPlace place;  // String: where it is written
  std::string via;     // a value read through a name: "local u", "Main.API", "this.url"
};

// What a body does that a finder may look at, in the order of the code.
struct Event {
  enum class Kind : uint8_t { Call, Construct, SetProperty, SetLocal };
  Kind kind = Kind::Call;
  uint32_t node = 0;         // Call, Construct: the node; SetProperty, SetLocal: the value
  uint32_t object = 0;       // SetProperty: the object
  uint32_t name = 0;         // SetProperty: the multiname
  // SetProperty: the class whose field or static it sets, as NameKnowledge takes it (-2: not known)
  int32_t ofClass = -2;
  bool isStatic = false;
  uint32_t instruction = 0;  // its index in the decoded code
  uint32_t offset = 0;
  bool pushes = false;       // Call: whether the call leaves a value (callproperty) or not
};

// Looked up by a string_view without making a string of it.
struct NameHash {
  using is_transparent = void;
  size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
};
using NameMap = std::unordered_map<std::string, int32_t, NameHash, std::equal_to<>>;

// The file's classes by their names, made once for all of its bodies, and the texts of the types
// that nodes name.
struct ClassIndex {
  NameMap byQualifiedName;                // "game::Level" -> its instance
  std::unordered_map<std::string_view, int32_t> byLocalName;  // the first of that local name
  std::vector<std::string_view> superNames;                   // of each instance's superclass, interned
  // A type's text kept for as long as the index, for Node::type.
  std::string_view Intern(std::string name) const { return *interned_.insert(std::move(name)).first; }
  // A multiname's qualified name, made once.
  std::string_view TypeOfName(const abc::AbcFile& file, uint32_t multiname) const;

 private:
  mutable std::unordered_set<std::string, NameHash, std::equal_to<>> interned_;
  mutable std::unordered_map<uint32_t, std::string_view> typeNames_;  // by multiname
};
ClassIndex IndexClasses(const abc::AbcFile& file);

// What the simulation knows beyond one body: values of names set elsewhere (a class's constants,
// fields set in a constructor), and the types of fields.
struct NameKnowledge {
  // The value read through a name on an object of class `ofClass` (an instance's index; -1 for a
  // body outside any class), its static side when isStatic: a string node, or nothing.
  std::function<std::optional<Node>(int32_t ofClass, uint32_t multiname, bool isStatic)> valueOf;
  // The declared type of a field or static read through a name: "" when not known.
  std::function<std::string_view(int32_t ofClass, uint32_t multiname, bool isStatic)> typeOf;
  const ClassIndex* classes = nullptr;  // required
};

struct BodyExpressions {
  std::vector<Node> nodes;
  std::vector<Event> events;
  std::vector<abc::Instruction> code;  // the body's code, decoded
};

// The class a body belongs to and whether its `this` is the class itself (a static method, the
// static initialiser), as far as the file's traits tell, and the name of the method in it.
struct BodyOwner {
  int32_t instance = -1;
  bool isStatic = false;
  std::string methodName;  // "onClick", "get url", "$cinit", "script 0 init", "go/function"
};
// The owner's class as the file names it: "Main", "com.example::Player"; "" outside a class.
std::string OwnerClassName(const abc::AbcFile& file, const BodyOwner& owner);
// "Main/onClick", "Main$cinit", "Main$/create", "script 0 init", as Flash Player names them in
// its stack traces.
std::string OwnerLocation(const abc::AbcFile& file, const BodyOwner& owner);

// The owner of every method of the file (by method index), named as Flash Player names them in
// its stack traces.
std::vector<BodyOwner> MethodOwners(const abc::AbcFile& file);

// Follows the body's code, decoded by the caller (which knows what to say of code that does not
// decode).
BodyExpressions SimulateBody(const abc::AbcFile& file, uint32_t bodyIndex, const BodyOwner& owner, const NameKnowledge& knowledge,
                             std::vector<abc::Instruction> code);

// The line of ActionScript 3 a node stands for: `navigateToURL(new URLRequest("http://a"), "_blank")`.
std::string NodeText(const abc::AbcFile& file, const BodyExpressions& body, uint32_t node);
// A node as the object of a property or call: a `new` kept in a local prints as the local's name.
std::string ObjectText(const abc::AbcFile& file, const BodyExpressions& body, uint32_t node);

}  // namespace lf::as3
