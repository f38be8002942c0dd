// Reading an ABC file through a cursor bounded by the data, and writing it back from its values.
#include "movie/AbcFile.h"

#include <cstring>

#include "foundation/TextFormat.h"
#include "movie/TagIDs.h"

namespace lf::abc {

namespace {

// The first error stops the reading; every later read returns zeros without moving.
class Cursor {
 public:
  explicit Cursor(std::span<const uint8_t> data) : data_(data) {}
  bool failed() const { return error_.has_value(); }
  const ReadError& error() const { return *error_; }
  size_t pos() const { return pos_; }

  void Fail(std::string what, std::optional<size_t> at = std::nullopt) {
    if (!error_) error_ = ReadError{at.value_or(pos_), std::move(what)};
  }
  uint8_t U8(const char* what) {
    if (failed()) return 0;
    if (pos_ >= data_.size()) {
      Fail(std::string(what) + " runs past the end of the data");
      return 0;
    }
    return data_[pos_++];
  }
  uint16_t U16(const char* what) {
    const uint8_t lo = U8(what);
    return static_cast<uint16_t>(lo | U8(what) << 8);
  }
  // u30, u32 and s32 share one encoding: up to five bytes of seven bits each.
  uint32_t U32(const char* what) {
    uint32_t v = 0;
    for (int shift = 0; shift < 35; shift += 7) {
      const uint8_t b = U8(what);
      v |= static_cast<uint32_t>(b & 0x7F) << shift;
      if (!(b & 0x80)) break;
    }
    return v;
  }
  // An index into a table of `size` entries (index 0 included).
  uint32_t Index(const char* what, size_t size, bool zeroAllowed = true) {
    const size_t at = pos_;
    const uint32_t v = U32(what);
    if (!failed() && (v >= size || (!zeroAllowed && v == 0)))
      Fail(std::string(what) + " " + std::to_string(v) + " is not in its table of " + std::to_string(size), at);
    return v;
  }
  // A count of entries that each take at least `minBytes`, checked against what is left so that a
  // damaged count cannot make an allocation explode.
  uint32_t Count(const char* what, size_t minBytes = 1) {
    const size_t at = pos_;
    const uint32_t n = U32(what);
    if (!failed() && minBytes && n > (data_.size() - pos_) / minBytes + 1)
      Fail(std::string(what) + " " + std::to_string(n) + " is more than the data can hold", at);
    return failed() ? 0 : n;
  }
  std::span<const uint8_t> Bytes(size_t n, const char* what) {
    if (failed()) return {};
    if (n > data_.size() - pos_) {
      Fail(std::string(what) + " runs past the end of the data");
      return {};
    }
    const auto out = data_.subspan(pos_, n);
    pos_ += n;
    return out;
  }
  std::span<const uint8_t> Rest() {
    const auto out = data_.subspan(pos_);
    pos_ = data_.size();
    return out;
  }

 private:
  std::span<const uint8_t> data_;
  size_t pos_ = 0;
  std::optional<ReadError> error_;
};

size_t ValueTableSize(const ConstantPool& pool, uint8_t kind) {
  switch (kind) {
    case ValueInt: return pool.ints.size();
    case ValueUInt: return pool.uints.size();
    case ValueDouble: return pool.doubles.size();
    case ValueUtf8: return pool.strings.size();
    case ValueTrue: case ValueFalse: case ValueNull: case ValueUndefined: return SIZE_MAX;
    case ValueNamespace: case ValuePackageNamespace: case ValuePackageInternalNs: case ValueProtectedNamespace:
    case ValueExplicitNamespace: case ValueStaticProtectedNs: case ValuePrivateNs:
      return pool.namespaces.size();
    default: return 0;
  }
}

void ReadValue(Cursor& c, const ConstantPool& pool, uint32_t& value, uint8_t& kind) {
  const size_t at = c.pos();
  kind = c.U8("a value's kind");
  const size_t size = ValueTableSize(pool, kind);
  if (c.failed()) return;
  if (size == 0) return c.Fail("a value's kind " + std::to_string(kind) + " is unknown", at);
  if (size != SIZE_MAX && value >= size)
    c.Fail("a value's index " + std::to_string(value) + " is not in its table of " + std::to_string(size), at);
}

class Reader {
 public:
  explicit Reader(std::span<const uint8_t> data) : c_(data) {}

  Result<AbcFile> Read() {
    f_.minorVersion = c_.U16("the minor version");
    f_.majorVersion = c_.U16("the major version");
    ReadPool();
    const uint32_t methods = c_.Count("the method count", 4);
    f_.methods.reserve(methods);
    for (uint32_t i = 0; i < methods && !c_.failed(); ++i) f_.methods.push_back(ReadMethod());
    const uint32_t metadata = c_.Count("the metadata count", 2);
    f_.metadata.reserve(metadata);
    for (uint32_t i = 0; i < metadata && !c_.failed(); ++i) {
      Metadata m;
      m.name = c_.Index("a metadata name", strings());
      const uint32_t n = c_.Count("a metadata item count", 2);
      m.items.resize(n);
      for (auto& item : m.items) item.key = c_.Index("a metadata key", strings());
      for (auto& item : m.items) item.value = c_.Index("a metadata value", strings());
      f_.metadata.push_back(std::move(m));
    }
    const uint32_t classes = c_.Count("the class count", 6);
    f_.instances.reserve(classes);
    f_.classes.reserve(classes);
    for (uint32_t i = 0; i < classes && !c_.failed(); ++i) f_.instances.push_back(ReadInstance(classes));
    for (uint32_t i = 0; i < classes && !c_.failed(); ++i) {
      Class k;
      k.init = c_.Index("a class initialiser", f_.methods.size());
      k.traits = ReadTraits(classes);
      f_.classes.push_back(std::move(k));
    }
    const uint32_t scripts = c_.Count("the script count", 2);
    f_.scripts.reserve(scripts);
    for (uint32_t i = 0; i < scripts && !c_.failed(); ++i) {
      Script s;
      s.init = c_.Index("a script initialiser", f_.methods.size());
      s.traits = ReadTraits(classes);
      f_.scripts.push_back(std::move(s));
    }
    const uint32_t bodies = c_.Count("the method body count", 7);
    f_.bodies.reserve(bodies);
    for (uint32_t i = 0; i < bodies && !c_.failed(); ++i) f_.bodies.push_back(ReadBody(classes));
    if (c_.failed()) return c_.error();
    f_.trailing = c_.Rest();
    return std::move(f_);
  }

 private:
  size_t strings() const { return f_.pool.strings.size(); }
  size_t multinames() const { return f_.pool.multinames.size(); }

  // A table's count: the entries after the implicit one, room made for them.
  template <class Table>
  uint32_t TableCount(int table, Table& entries, const char* what, size_t minBytes) {
    const uint32_t n = c_.Count(what, minBytes);
    if (n <= 1) f_.pool.emptyCount[table] = static_cast<uint8_t>(n);
    entries.reserve(n);
    return n <= 1 ? 0 : n - 1;
  }

  void ReadPool() {
    ConstantPool& p = f_.pool;
    for (uint32_t n = TableCount(0, p.ints, "the integer count", 1), i = 0; i < n && !c_.failed(); ++i)
      p.ints.push_back(static_cast<int32_t>(c_.U32("an integer")));
    for (uint32_t n = TableCount(1, p.uints, "the unsigned integer count", 1), i = 0; i < n && !c_.failed(); ++i)
      p.uints.push_back(c_.U32("an unsigned integer"));
    for (uint32_t n = TableCount(2, p.doubles, "the double count", 8), i = 0; i < n && !c_.failed(); ++i) {
      const auto b = c_.Bytes(8, "a double");
      uint64_t bits = 0;
      if (!b.empty()) std::memcpy(&bits, b.data(), 8);  // little-endian, as this machine
      p.doubles.push_back(bits);
    }
    for (uint32_t n = TableCount(3, p.strings, "the string count", 1), i = 0; i < n && !c_.failed(); ++i) {
      const uint32_t length = c_.U32("a string's length");
      const auto b = c_.Bytes(length, "a string");
      p.strings.emplace_back(reinterpret_cast<const char*>(b.data()), b.size());
    }
    for (uint32_t n = TableCount(4, p.namespaces, "the namespace count", 2), i = 0; i < n && !c_.failed(); ++i) {
      Namespace ns;
      ns.kind = c_.U8("a namespace's kind");
      ns.name = c_.Index("a namespace's name", strings());
      p.namespaces.push_back(ns);
    }
    for (uint32_t n = TableCount(5, p.nsSets, "the namespace set count", 1), i = 0; i < n && !c_.failed(); ++i) {
      const uint32_t k = c_.Count("a namespace set's size", 1);
      std::vector<uint32_t> set(k);
      for (auto& ns : set) ns = c_.Index("a namespace of a set", p.namespaces.size());
      p.nsSets.push_back(std::move(set));
    }
    std::vector<std::pair<size_t, size_t>> typeNames;  // where, which: checked once all are read
    for (uint32_t n = TableCount(6, p.multinames, "the multiname count", 2), i = 0; i < n && !c_.failed(); ++i) {
      const size_t at = c_.pos();
      Multiname m;
      m.kind = c_.U8("a multiname's kind");
      switch (m.kind) {
        case MnQName: case MnQNameA:
          m.ns = c_.Index("a name's namespace", p.namespaces.size());
          m.name = c_.Index("a name", strings());
          break;
        case MnRTQName: case MnRTQNameA:
          m.name = c_.Index("a name", strings());
          break;
        case MnRTQNameL: case MnRTQNameLA:
          break;
        case MnMultiname: case MnMultinameA:
          m.name = c_.Index("a name", strings());
          m.nsSet = c_.Index("a name's namespace set", p.nsSets.size(), false);
          break;
        case MnMultinameL: case MnMultinameLA:
          m.nsSet = c_.Index("a name's namespace set", p.nsSets.size(), false);
          break;
        case MnTypeName: {
          m.base = c_.U32("a generic type");
          const uint32_t k = c_.Count("a type's parameter count", 1);
          std::vector<uint32_t> params(k);
          for (auto& param : params) param = c_.U32("a type parameter");
          m.params = f_.AddList(std::move(params));
          typeNames.emplace_back(at, p.multinames.size());
          break;
        }
        default:
          if (!c_.failed()) c_.Fail("a multiname's kind " + std::to_string(m.kind) + " is unknown", at);
      }
      p.multinames.push_back(std::move(m));
    }
    for (auto [at, which] : typeNames) {
      const Multiname& m = p.multinames[which];
      bool ok = m.base < p.multinames.size();
      for (uint32_t param : f_.List(m.params)) ok = ok && param < p.multinames.size();
      if (!ok) c_.Fail("a generic type names a multiname that is not in the table", at);
    }
  }

  MethodInfo ReadMethod() {
    MethodInfo m;
    const uint32_t params = c_.Count("a method's parameter count", 1);
    m.returnType = c_.Index("a method's return type", multinames());
    m.paramTypes.resize(params);
    for (auto& t : m.paramTypes) t = c_.Index("a parameter's type", multinames());
    m.name = c_.Index("a method's name", strings());
    m.flags = c_.U8("a method's flags");
    if (m.flags & MethodHasOptional) {
      const uint32_t n = c_.Count("a method's optional count", 2);
      if (n > params) c_.Fail("a method has more optional parameters than parameters");
      std::vector<OptionalValue> optionals(n);
      for (auto& o : optionals) {
        o.value = c_.U32("an optional value");
        ReadValue(c_, f_.pool, o.value, o.kind);
      }
      f_.optionalLists.push_back(std::move(optionals));
      m.optionals = static_cast<uint32_t>(f_.optionalLists.size());
    }
    if (m.flags & MethodHasParamNames) {
      std::vector<uint32_t> names(params);
      for (auto& name : names) name = c_.Index("a parameter's name", strings());
      m.paramNames = f_.AddList(std::move(names));
    }
    return m;
  }

  std::vector<Trait> ReadTraits(uint32_t classes) {
    const uint32_t n = c_.Count("a trait count", 3);
    std::vector<Trait> traits;
    traits.reserve(n);
    for (uint32_t i = 0; i < n && !c_.failed(); ++i) {
      Trait t;
      t.name = c_.Index("a trait's name", multinames(), false);
      const size_t kindAt = c_.pos();
      t.kind = c_.U8("a trait's kind");
      switch (t.Kind()) {
        case TraitSlot: case TraitConst:
          t.slotId = c_.U32("a slot id");
          t.type = c_.Index("a slot's type", multinames());
          t.value = c_.U32("a slot's value");
          if (t.value) ReadValue(c_, f_.pool, t.value, t.valueKind);
          break;
        case TraitClass:
          t.slotId = c_.U32("a slot id");
          t.index = c_.Index("a trait's class", classes);
          break;
        case TraitFunction: case TraitMethod: case TraitGetter: case TraitSetter:
          t.slotId = c_.U32("a slot id");
          t.index = c_.Index("a trait's method", f_.methods.size());
          break;
        default:
          if (!c_.failed()) c_.Fail("a trait's kind " + std::to_string(t.Kind()) + " is unknown", kindAt);
      }
      if (t.HasMetadata()) {
        const uint32_t k = c_.Count("a trait's metadata count", 1);
        std::vector<uint32_t> metadata(k);
        for (auto& m : metadata) m = c_.Index("a trait's metadata", f_.metadata.size());
        t.metadata = f_.AddList(std::move(metadata));
      }
      traits.push_back(std::move(t));
    }
    return traits;
  }

  Instance ReadInstance(uint32_t classes) {
    Instance k;
    k.name = c_.Index("a class name", multinames(), false);
    k.superName = c_.Index("a superclass name", multinames());
    k.flags = c_.U8("a class's flags");
    if (k.flags & ClassProtectedNs) k.protectedNs = c_.Index("a protected namespace", f_.pool.namespaces.size());
    const uint32_t n = c_.Count("an interface count", 1);
    k.interfaces.resize(n);
    for (auto& i : k.interfaces) i = c_.Index("an interface", multinames(), false);
    k.init = c_.Index("a constructor", f_.methods.size());
    k.traits = ReadTraits(classes);
    return k;
  }

  MethodBody ReadBody(uint32_t classes) {
    MethodBody b;
    b.method = c_.Index("a body's method", f_.methods.size());
    b.maxStack = c_.U32("a body's stack size");
    b.localCount = c_.U32("a body's local count");
    b.initScopeDepth = c_.U32("a body's scope depth");
    b.maxScopeDepth = c_.U32("a body's scope depth");
    const uint32_t length = c_.U32("a body's code length");
    b.codeOffset = c_.pos();
    b.code = c_.Bytes(length, "a body's code");
    const uint32_t n = c_.Count("an exception count", 5);
    b.exceptions.resize(n);
    for (auto& e : b.exceptions) {
      const size_t at = c_.pos();
      e.from = c_.U32("an exception range");
      e.to = c_.U32("an exception range");
      e.target = c_.U32("an exception handler");
      e.type = c_.Index("an exception type", multinames());
      e.varName = c_.Index("an exception variable", multinames());
      if (!c_.failed() && (e.from > e.to || e.to > length || e.target >= length))
        c_.Fail("an exception range is outside the body's code", at);
    }
    b.traits = ReadTraits(classes);
    return b;
  }

  Cursor c_;
  AbcFile f_;
};

class Writer {
 public:
  void U8(uint8_t v) { out.push_back(v); }
  void U16(uint16_t v) {
    U8(static_cast<uint8_t>(v));
    U8(static_cast<uint8_t>(v >> 8));
  }
  void U32(uint32_t v) { AppendU30(out, v); }
  void Bytes(const void* data, size_t n) {
    const auto* p = static_cast<const uint8_t*>(data);
    out.insert(out.end(), p, p + n);
  }
  template <class T>
  void TableCount(const std::vector<T>& table, uint8_t emptyCount) {
    U32(table.size() <= 1 ? emptyCount : static_cast<uint32_t>(table.size()));
  }
  void Traits(const AbcFile& file, const std::vector<Trait>& traits) {
    U32(static_cast<uint32_t>(traits.size()));
    for (const Trait& t : traits) {
      U32(t.name);
      U8(t.kind);
      switch (t.Kind()) {
        case TraitSlot: case TraitConst:
          U32(t.slotId);
          U32(t.type);
          U32(t.value);
          if (t.value) U8(t.valueKind);
          break;
        default:
          U32(t.slotId);
          U32(t.index);
      }
      if (t.HasMetadata()) {
        const auto metadata = file.List(t.metadata);
        U32(static_cast<uint32_t>(metadata.size()));
        for (uint32_t m : metadata) U32(m);
      }
    }
  }

  std::vector<uint8_t> out;
};

}  // namespace

void ConstantPool::SetString(uint32_t index, std::string bytes) { strings[index] = ownedStrings.emplace_back(std::move(bytes)); }

uint32_t ConstantPool::AddString(std::string bytes) {
  strings.push_back(ownedStrings.emplace_back(std::move(bytes)));
  return static_cast<uint32_t>(strings.size() - 1);
}

Result<AbcFile> ReadAbcFile(std::span<const uint8_t> data) { return Reader(data).Read(); }

std::vector<uint8_t> WriteAbcFile(const AbcFile& f) {
  Writer w;
  w.out.reserve(1024);
  w.U16(f.minorVersion);
  w.U16(f.majorVersion);
  const ConstantPool& p = f.pool;
  w.TableCount(p.ints, p.emptyCount[0]);
  for (size_t i = 1; i < p.ints.size(); ++i) w.U32(static_cast<uint32_t>(p.ints[i]));
  w.TableCount(p.uints, p.emptyCount[1]);
  for (size_t i = 1; i < p.uints.size(); ++i) w.U32(p.uints[i]);
  w.TableCount(p.doubles, p.emptyCount[2]);
  for (size_t i = 1; i < p.doubles.size(); ++i) w.Bytes(&p.doubles[i], 8);
  w.TableCount(p.strings, p.emptyCount[3]);
  for (size_t i = 1; i < p.strings.size(); ++i) {
    w.U32(static_cast<uint32_t>(p.strings[i].size()));
    w.Bytes(p.strings[i].data(), p.strings[i].size());
  }
  w.TableCount(p.namespaces, p.emptyCount[4]);
  for (size_t i = 1; i < p.namespaces.size(); ++i) {
    w.U8(p.namespaces[i].kind);
    w.U32(p.namespaces[i].name);
  }
  w.TableCount(p.nsSets, p.emptyCount[5]);
  for (size_t i = 1; i < p.nsSets.size(); ++i) {
    w.U32(static_cast<uint32_t>(p.nsSets[i].size()));
    for (uint32_t ns : p.nsSets[i]) w.U32(ns);
  }
  w.TableCount(p.multinames, p.emptyCount[6]);
  for (size_t i = 1; i < p.multinames.size(); ++i) {
    const Multiname& m = p.multinames[i];
    w.U8(m.kind);
    switch (m.kind) {
      case MnQName: case MnQNameA: w.U32(m.ns); w.U32(m.name); break;
      case MnRTQName: case MnRTQNameA: w.U32(m.name); break;
      case MnMultiname: case MnMultinameA: w.U32(m.name); w.U32(m.nsSet); break;
      case MnMultinameL: case MnMultinameLA: w.U32(m.nsSet); break;
      case MnTypeName:
        w.U32(m.base);
        w.U32(static_cast<uint32_t>(f.List(m.params).size()));
        for (uint32_t param : f.List(m.params)) w.U32(param);
        break;
      default: break;
    }
  }
  w.U32(static_cast<uint32_t>(f.methods.size()));
  for (const MethodInfo& m : f.methods) {
    w.U32(static_cast<uint32_t>(m.paramTypes.size()));
    w.U32(m.returnType);
    for (uint32_t t : m.paramTypes) w.U32(t);
    w.U32(m.name);
    w.U8(m.flags);
    if (m.flags & MethodHasOptional) {
      w.U32(static_cast<uint32_t>(f.Optionals(m).size()));
      for (const OptionalValue& o : f.Optionals(m)) {
        w.U32(o.value);
        w.U8(o.kind);
      }
    }
    if (m.flags & MethodHasParamNames)
      for (uint32_t name : f.List(m.paramNames)) w.U32(name);
  }
  w.U32(static_cast<uint32_t>(f.metadata.size()));
  for (const Metadata& m : f.metadata) {
    w.U32(m.name);
    w.U32(static_cast<uint32_t>(m.items.size()));
    for (const MetadataItem& item : m.items) w.U32(item.key);
    for (const MetadataItem& item : m.items) w.U32(item.value);
  }
  w.U32(static_cast<uint32_t>(f.instances.size()));
  for (const Instance& k : f.instances) {
    w.U32(k.name);
    w.U32(k.superName);
    w.U8(k.flags);
    if (k.flags & ClassProtectedNs) w.U32(k.protectedNs);
    w.U32(static_cast<uint32_t>(k.interfaces.size()));
    for (uint32_t i : k.interfaces) w.U32(i);
    w.U32(k.init);
    w.Traits(f, k.traits);
  }
  for (const Class& k : f.classes) {
    w.U32(k.init);
    w.Traits(f, k.traits);
  }
  w.U32(static_cast<uint32_t>(f.scripts.size()));
  for (const Script& s : f.scripts) {
    w.U32(s.init);
    w.Traits(f, s.traits);
  }
  w.U32(static_cast<uint32_t>(f.bodies.size()));
  for (const MethodBody& b : f.bodies) {
    w.U32(b.method);
    w.U32(b.maxStack);
    w.U32(b.localCount);
    w.U32(b.initScopeDepth);
    w.U32(b.maxScopeDepth);
    w.U32(static_cast<uint32_t>(b.code.size()));
    w.Bytes(b.code.data(), b.code.size());
    w.U32(static_cast<uint32_t>(b.exceptions.size()));
    for (const ExceptionHandler& e : b.exceptions) {
      w.U32(e.from);
      w.U32(e.to);
      w.U32(e.target);
      w.U32(e.type);
      w.U32(e.varName);
    }
    w.Traits(f, b.traits);
  }
  w.Bytes(f.trailing.data(), f.trailing.size());
  return std::move(w.out);
}

std::string_view NamespaceName(const AbcFile& file, uint32_t ns) {
  if (ns == 0 || ns >= file.pool.namespaces.size()) return "*";
  const Namespace& n = file.pool.namespaces[ns];
  if (n.kind == NsPrivate) return "private";
  return file.pool.strings[n.name];
}

std::string_view MultinameLocalName(const AbcFile& file, uint32_t multiname) {
  if (multiname == 0 || multiname >= file.pool.multinames.size()) return "*";
  const Multiname& m = file.pool.multinames[multiname];
  switch (m.kind) {
    case MnQName: case MnQNameA: case MnRTQName: case MnRTQNameA: case MnMultiname: case MnMultinameA:
      return m.name ? std::string_view(file.pool.strings[m.name]) : std::string_view("*");
    case MnTypeName: return MultinameLocalName(file, m.base);
    default: return "";
  }
}

std::string QualifiedName(const AbcFile& file, uint32_t multiname) {
  if (multiname == 0 || multiname >= file.pool.multinames.size()) return "*";
  const Multiname& m = file.pool.multinames[multiname];
  if (m.kind == MnTypeName) {
    std::string s = QualifiedName(file, m.base) + ".<";
    const auto params = file.List(m.params);
    for (size_t i = 0; i < params.size(); ++i) s += (i ? "," : "") + QualifiedName(file, params[i]);
    return s + ">";
  }
  std::string local(MultinameLocalName(file, multiname));
  if (m.kind == MnQName || m.kind == MnQNameA) {
    const Namespace& ns = file.pool.namespaces[m.ns];
    if (m.ns != 0 && ns.kind != NsPrivate && !file.pool.strings[ns.name].empty() &&
        (ns.kind == NsPackage || ns.kind == NsPackageInternal))
      return std::string(file.pool.strings[ns.name]) + "::" + local;
  }
  return local;
}

bool NamesQualified(const AbcFile& file, uint32_t multiname, std::string_view package, std::string_view name) {
  if (multiname == 0 || multiname >= file.pool.multinames.size()) return false;
  const Multiname& m = file.pool.multinames[multiname];
  if (MultinameLocalName(file, multiname) != name) return false;
  auto isPackage = [&](uint32_t ns) {
    if (ns == 0 || ns >= file.pool.namespaces.size()) return false;
    const Namespace& n = file.pool.namespaces[ns];
    return (n.kind == NsPackage || n.kind == NsPackageInternal || n.kind == NsNamespace) &&
           file.pool.strings[n.name] == package;
  };
  switch (m.kind) {
    case MnQName: case MnQNameA: return isPackage(m.ns);
    case MnMultiname: case MnMultinameA:
      for (uint32_t ns : file.pool.nsSets[m.nsSet])
        if (isPackage(ns)) return true;
      return false;
    default: return false;
  }
}

int RuntimeNameParts(const AbcFile& file, uint32_t multiname) {
  if (multiname >= file.pool.multinames.size()) return 0;
  switch (file.pool.multinames[multiname].kind) {
    case MnRTQName: case MnRTQNameA: case MnMultinameL: case MnMultinameLA: return 1;
    case MnRTQNameL: case MnRTQNameLA: return 2;
    default: return 0;
  }
}

void AppendU30(std::vector<uint8_t>& out, uint32_t v) {
  do {
    const uint8_t b = v & 0x7F;
    v >>= 7;
    out.push_back(static_cast<uint8_t>(b | (v ? 0x80 : 0)));
  } while (v);
}

void AppendQuoted(std::string& out, std::string_view s) {
  out += '"';
  out += ScriptEscape(s);
  out += '"';
}

std::string QuotedText(std::string_view s) {
  std::string out;
  out.reserve(s.size() + 2);
  AppendQuoted(out, s);
  return out;
}

std::optional<size_t> AbcStart(uint16_t tagID, std::span<const uint8_t> body) {
  if (tagID == TagID_DoABCDefine) return size_t{0};
  if (tagID != TagID_DoABC || body.size() < 4) return std::nullopt;
  const void* nul = std::memchr(body.data() + 4, 0, body.size() - 4);
  if (!nul) return std::nullopt;
  return static_cast<size_t>(static_cast<const uint8_t*>(nul) - body.data()) + 1;
}

}  // namespace lf::abc
