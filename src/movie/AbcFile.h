// An ActionScript 3 (ABC) file as plain values: the constant pool, method signatures, metadata,
// instances, classes, scripts and method bodies, every index checked against its table when read.
// Written back from the values; an unchanged file writes its own bytes again.
#pragma once

#include <cstdint>
#include <deque>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "foundation/Result.h"

namespace lf::abc {

// Namespace kinds.
enum : uint8_t {
  NsPrivate = 0x05,
  NsNamespace = 0x08,
  NsPackage = 0x16,
  NsPackageInternal = 0x17,
  NsProtected = 0x18,
  NsExplicit = 0x19,
  NsStaticProtected = 0x1A,
};

// Multiname kinds.
enum : uint8_t {
  MnQName = 0x07,
  MnQNameA = 0x0D,
  MnRTQName = 0x0F,
  MnRTQNameA = 0x10,
  MnRTQNameL = 0x11,
  MnRTQNameLA = 0x12,
  MnMultiname = 0x09,
  MnMultinameA = 0x0E,
  MnMultinameL = 0x1B,
  MnMultinameLA = 0x1C,
  MnTypeName = 0x1D,
};

// Trait kinds (the low four bits of the kind byte).
enum : uint8_t {
  TraitSlot = 0,
  TraitMethod = 1,
  TraitGetter = 2,
  TraitSetter = 3,
  TraitClass = 4,
  TraitFunction = 5,
  TraitConst = 6,
};

// The kinds of a constant value (a slot's default, an optional parameter's).
enum : uint8_t {
  ValueInt = 0x03,
  ValueUInt = 0x04,
  ValueDouble = 0x06,
  ValueUtf8 = 0x01,
  ValueTrue = 0x0B,
  ValueFalse = 0x0A,
  ValueNull = 0x0C,
  ValueUndefined = 0x00,
  ValueNamespace = 0x08,
  ValuePackageNamespace = 0x16,
  ValuePackageInternalNs = 0x17,
  ValueProtectedNamespace = 0x18,
  ValueExplicitNamespace = 0x19,
  ValueStaticProtectedNs = 0x1A,
  ValuePrivateNs = 0x05,
};

// Method flags.
enum : uint8_t {
  MethodNeedArguments = 0x01,
  MethodNeedActivation = 0x02,
  MethodNeedRest = 0x04,
  MethodHasOptional = 0x08,
  MethodSetDxns = 0x40,
  MethodHasParamNames = 0x80,
};

struct Namespace {
  uint8_t kind = 0;
  uint32_t name = 0;  // a string
};

struct Multiname {
  uint8_t kind = 0;
  uint32_t ns = 0;     // QName, RTQName does not have one
  uint32_t name = 0;   // a string; 0 is "any name"
  uint32_t nsSet = 0;  // Multiname, MultinameL
  uint32_t base = 0;   // TypeName: the generic type
  uint32_t params = 0; // TypeName: its parameters (multinames), as a list of AbcFile::lists
};

struct ConstantPool {
  // Index 0 of each table is the implicit entry the file does not hold (0, "", "*", any
  // namespace), so that indices here are the file's.
  std::vector<int32_t> ints{0};
  std::vector<uint32_t> uints{0};
  std::vector<uint64_t> doubles{0};  // the IEEE bits as written, so a NaN keeps its payload
  // Views of the data the file was read from, or of `ownedStrings` once given new bytes.
  std::vector<std::string_view> strings{""};
  std::vector<Namespace> namespaces{Namespace{}};
  std::vector<std::vector<uint32_t>> nsSets{{}};
  std::vector<Multiname> multinames{Multiname{}};
  // The count written for each of the seven tables while it holds no entry: 0 or 1 both mean none,
  // and a file is written back with the one it had.
  uint8_t emptyCount[7] = {0, 0, 0, 0, 0, 0, 0};

  // Gives string `index` new bytes, or adds a string (returning its index).
  void SetString(uint32_t index, std::string bytes);
  uint32_t AddString(std::string bytes);
  // The bytes of strings the program wrote, where their views point (a deque: they never move).
  std::deque<std::string> ownedStrings;
};

struct OptionalValue {
  uint32_t value = 0;
  uint8_t kind = 0;
};

struct MethodInfo {
  uint32_t returnType = 0;               // a multiname
  std::vector<uint32_t> paramTypes;      // multinames
  uint32_t name = 0;                     // a string
  uint8_t flags = 0;
  uint32_t optionals = 0;   // with MethodHasOptional: a list of AbcFile::optionalLists
  uint32_t paramNames = 0;  // with MethodHasParamNames: the names (strings), a list of AbcFile::lists
};

struct MetadataItem {
  uint32_t key = 0;    // a string; 0 for an item without a key
  uint32_t value = 0;  // a string
};
struct Metadata {
  uint32_t name = 0;
  std::vector<MetadataItem> items;
};

struct Trait {
  uint32_t name = 0;  // a QName
  uint8_t kind = 0;   // the kind in the low four bits, its attributes above
  uint32_t slotId = 0;    // slot, const, class, function; the disp_id of a method, getter, setter
  uint32_t type = 0;      // slot, const: the type's multiname
  uint32_t index = 0;     // class: the class; function, method, getter, setter: the method
  uint32_t value = 0;     // slot, const: the default value's index in its table
  uint8_t valueKind = 0;  // slot, const: which table, when value is not 0
  uint32_t metadata = 0;  // with HasMetadata: its metadata (indices), as a list of AbcFile::lists

  uint8_t Kind() const { return kind & 0x0F; }
  bool HasMetadata() const { return (kind & 0x40) != 0; }
  bool IsSlot() const { return Kind() == TraitSlot || Kind() == TraitConst; }
};

enum : uint8_t {
  ClassSealed = 0x01,
  ClassFinal = 0x02,
  ClassInterface = 0x04,
  ClassProtectedNs = 0x08,
};

struct Instance {
  uint32_t name = 0;       // a QName
  uint32_t superName = 0;  // a multiname
  uint8_t flags = 0;
  uint32_t protectedNs = 0;  // with ClassProtectedNs
  std::vector<uint32_t> interfaces;
  uint32_t init = 0;  // the constructor, a method
  std::vector<Trait> traits;
};

struct Class {
  uint32_t init = 0;  // the static initialiser, a method
  std::vector<Trait> traits;
};

struct Script {
  uint32_t init = 0;
  std::vector<Trait> traits;
};

struct ExceptionHandler {
  uint32_t from = 0, to = 0, target = 0;  // code offsets
  uint32_t type = 0;     // a multiname; 0 catches everything
  uint32_t varName = 0;  // a multiname
};

struct MethodBody {
  uint32_t method = 0;
  uint32_t maxStack = 0, localCount = 0, initScopeDepth = 0, maxScopeDepth = 0;
  // A view of the data the file was read from, or of the file's ownedCode once laid out anew.
  std::span<const uint8_t> code;
  std::vector<ExceptionHandler> exceptions;
  std::vector<Trait> traits;
  size_t codeOffset = 0;  // where its code started in the file it was read from

  MethodBody() = default;
  MethodBody(MethodBody&&) = default;
  MethodBody& operator=(MethodBody&&) = default;
  // A copy would view the other's bytes.
  MethodBody(const MethodBody&) = delete;
  MethodBody& operator=(const MethodBody&) = delete;
};

// The file views the data it was read from (strings and code) until those change: the data must
// outlive it. It moves, and is never copied, since a copy would view the other's changes.
struct AbcFile {
  uint16_t minorVersion = 16, majorVersion = 46;
  ConstantPool pool;
  std::vector<MethodInfo> methods;
  std::vector<Metadata> metadata;
  std::vector<Instance> instances;
  std::vector<Class> classes;  // as many as instances: class i belongs to instance i
  std::vector<Script> scripts;
  std::vector<MethodBody> bodies;
  // Bytes after the last method body, kept as they were.
  std::span<const uint8_t> trailing;
  // Lists of indices that few entries have (a generic type's parameters, a trait's metadata), kept
  // apart so that the many entries without one stay small: an entry names its list by its index
  // here plus one, 0 for none.
  std::vector<std::vector<uint32_t>> lists;
  std::span<const uint32_t> List(uint32_t ref) const {
    return ref && ref <= lists.size() ? std::span<const uint32_t>(lists[ref - 1]) : std::span<const uint32_t>();
  }
  uint32_t AddList(std::vector<uint32_t> list) {
    lists.push_back(std::move(list));
    return static_cast<uint32_t>(lists.size());
  }
  // The default values of methods' optional parameters, named alike by MethodInfo::optionals.
  std::vector<std::vector<OptionalValue>> optionalLists;
  std::span<const OptionalValue> Optionals(const MethodInfo& m) const {
    return m.optionals && m.optionals <= optionalLists.size() ? std::span<const OptionalValue>(optionalLists[m.optionals - 1])
                                                             : std::span<const OptionalValue>();
  }
  std::span<OptionalValue> Optionals(const MethodInfo& m) {
    return m.optionals && m.optionals <= optionalLists.size() ? std::span<OptionalValue>(optionalLists[m.optionals - 1])
                                                             : std::span<OptionalValue>();
  }
  // The code of bodies laid out anew, where their views point (a deque: it never moves them).
  std::deque<std::vector<uint8_t>> ownedCode;

  void SetCode(MethodBody& body, std::vector<uint8_t> bytes) { body.code = ownedCode.emplace_back(std::move(bytes)); }

  AbcFile() = default;
  AbcFile(AbcFile&&) = default;
  AbcFile& operator=(AbcFile&&) = default;
  AbcFile(const AbcFile&) = delete;
  AbcFile& operator=(const AbcFile&) = delete;
};

// Reads a whole ABC file, viewing `data`; an error says what did not read and where.
Result<AbcFile> ReadAbcFile(std::span<const uint8_t> data);
// A temporary would be gone while the file still viewed it.
Result<AbcFile> ReadAbcFile(std::vector<uint8_t>&& data) = delete;
// The file's bytes: those it was read from while nothing was changed.
std::vector<uint8_t> WriteAbcFile(const AbcFile& file);

// The texts of names, for listings and for matching calls by their qualified names.
// "flash.net" for a package namespace, "" for the public one, "private" for a private one.
std::string_view NamespaceName(const AbcFile& file, uint32_t ns);
// The local name of a multiname ("navigateToURL"), "*" for any name, "" for a runtime one.
std::string_view MultinameLocalName(const AbcFile& file, uint32_t multiname);
// "flash.net::navigateToURL", "Main" (public namespace), "Vector.<int>".
std::string QualifiedName(const AbcFile& file, uint32_t multiname);
// Whether the multiname can stand for `package::name`: a QName in that package, or a Multiname
// with that local name whose namespace set holds that package.
bool NamesQualified(const AbcFile& file, uint32_t multiname, std::string_view package, std::string_view name);
// How many names the multiname takes from the stack at run time (0, 1 or 2).
int RuntimeNameParts(const AbcFile& file, uint32_t multiname);

// Appends a u30 (and u32, s32) in its variable-length encoding: seven bits a byte, low first.
void AppendU30(std::vector<uint8_t>& out, uint32_t value);

// A string as ActionScript 3 source writes it: quoted, with escapes for quotes, backslashes and
// control characters; other bytes as they are.
std::string QuotedText(std::string_view bytes);
void AppendQuoted(std::string& out, std::string_view bytes);

// The ABC file inside a DoABC tag's body (flags and a name first) or a DoABCDefine's; nothing when
// the body is too short.
std::optional<size_t> AbcStart(uint16_t tagID, std::span<const uint8_t> body);

}  // namespace lf::abc
