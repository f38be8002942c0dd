// Finding the ActionScript 3 calls that fetch or send, by the classes and methods of the Flash
// Player's API, and changing their literals and the calls themselves.
#include "editing/As3Urls.h"

#include <algorithm>
#include <map>
#include <tuple>
#include <unordered_map>

#include "editing/MovieStrings.h"
#include "movie/AbcCode.h"
#include "movie/Tag.h"
#include "movie/TagIDs.h"
#include "platform/TextCodec.h"

namespace lf::as3 {

namespace {

using abc::AbcFile;

bool IsPropertyWrite(uint8_t opcode) { return opcode == 0x61 || opcode == 0x68 || opcode == 0x05; }

// A URLRequest passed in: its address is the datum.
constexpr int32_t kRequest = 100;
constexpr int8_t kEnd = -1;

struct Api {
  const char* package;
  const char* cls;     // "" for a package function
  const char* method;  // "" for the constructor; for a property set, its name
  enum Form : uint8_t { Function, Method, Static, Constructor, SetProperty } form;
  int32_t roles[3];    // of the first arguments; the last one given stands for the rest
};

// The calls of the Flash Player's API that fetch or send.
const Api kApis[] = {
    {"flash.net", "", "navigateToURL", Api::Function, {kRequest, UrlArg_Target, kEnd}},
    {"flash.net", "", "sendToURL", Api::Function, {kRequest, kEnd, kEnd}},
    // Haxe's standard library, whose movies call it rather than navigateToURL
    {"flash", "Lib", "getURL", Api::Static, {kRequest, UrlArg_Target, kEnd}},
    {"flash.net", "URLRequest", "", Api::Constructor, {UrlArg_Url, kEnd, kEnd}},
    {"flash.net", "URLRequest", "url", Api::SetProperty, {UrlArg_Url, kEnd, kEnd}},
    {"flash.net", "URLLoader", "", Api::Constructor, {kRequest, kEnd, kEnd}},
    {"flash.net", "URLLoader", "load", Api::Method, {kRequest, kEnd, kEnd}},
    {"flash.net", "URLStream", "load", Api::Method, {kRequest, kEnd, kEnd}},
    {"flash.display", "Loader", "load", Api::Method, {kRequest, UrlArg_Other, kEnd}},
    {"flash.media", "Sound", "", Api::Constructor, {kRequest, UrlArg_Other, kEnd}},
    {"flash.media", "Sound", "load", Api::Method, {kRequest, UrlArg_Other, kEnd}},
    {"flash.net", "NetConnection", "connect", Api::Method, {UrlArg_Url, UrlArg_Other, kEnd}},
    {"flash.net", "NetStream", "play", Api::Method, {UrlArg_Url, UrlArg_Other, kEnd}},
    {"flash.net", "Socket", "", Api::Constructor, {UrlArg_Host, UrlArg_Port, kEnd}},
    {"flash.net", "Socket", "connect", Api::Method, {UrlArg_Host, UrlArg_Port, kEnd}},
    {"flash.net", "XMLSocket", "", Api::Constructor, {UrlArg_Host, UrlArg_Port, kEnd}},
    {"flash.net", "XMLSocket", "connect", Api::Method, {UrlArg_Host, UrlArg_Port, kEnd}},
    {"flash.system", "Security", "loadPolicyFile", Api::Static, {UrlArg_Url, kEnd, kEnd}},
    {"flash.system", "Security", "allowDomain", Api::Static, {UrlArg_Host, kEnd, kEnd}},
    {"flash.system", "Security", "allowInsecureDomain", Api::Static, {UrlArg_Host, kEnd, kEnd}},
    {"flash.net", "FileReference", "download", Api::Method, {kRequest, UrlArg_Other, kEnd}},
    {"flash.net", "FileReference", "upload", Api::Method, {kRequest, UrlArg_Other, UrlArg_Other}},
    {"flash.external", "ExternalInterface", "call", Api::Static, {UrlArg_Other, kEnd, kEnd}},
};

int32_t RoleOf(const Api& api, size_t arg) {
  int32_t role = api.roles[0];
  for (size_t k = 0; k < 3 && k <= arg; ++k)
    if (api.roles[k] != kEnd) role = api.roles[k];
  return role;
}

// "flash.net::URLLoader", made once for each line of the table.
const std::string& Qualified(const Api& api) {
  static const std::vector<std::string> names = [] {
    std::vector<std::string> out;
    for (const Api& a : kApis) out.push_back(std::string(a.package) + "::" + a.cls);
    return out;
  }();
  return names[static_cast<size_t>(&api - kApis)];
}

// What the file knows of names: the values and types of fields, statics and script variables, by
// the class whose they are (-1 for the script's) and whether static.
class Knowledge {
 public:
  Knowledge(const AbcFile& f, const ClassIndex& classes) : f_(f), classes_(classes) {
    size_t traits = 0;
    for (const abc::Instance& k : f.instances) traits += k.traits.size();
    for (const abc::Class& k : f.classes) traits += k.traits.size();
    for (const abc::Script& k : f.scripts) traits += k.traits.size();
    known_.reserve(traits);
    for (size_t c = 0; c < f.instances.size(); ++c) {
      AddTraits(f.instances[c].traits, static_cast<int32_t>(c), false, LiteralPlace::Owner::Instance, static_cast<uint32_t>(c));
      if (c < f.classes.size())
        AddTraits(f.classes[c].traits, static_cast<int32_t>(c), true, LiteralPlace::Owner::Class, static_cast<uint32_t>(c));
    }
    for (size_t s = 0; s < f.scripts.size(); ++s)
      AddTraits(f.scripts[s].traits, -1, false, LiteralPlace::Owner::Script, static_cast<uint32_t>(s));
  }

  // Where a name on that side of that class lives: the side whose traits declare it.
  using Key = std::tuple<int32_t, bool, std::string_view>;  // the name views the file's pool
  Key KeyFor(int32_t ofClass, uint32_t multiname, bool isStatic) const {
    const std::string_view name = abc::MultinameLocalName(f_, multiname);
    if (ofClass >= 0) {
      if (!isStatic && known_.count({ofClass, false, name})) return {ofClass, false, name};
      if (known_.count({ofClass, true, name})) return {ofClass, true, name};
    }
    if (known_.count({-1, false, name})) return {-1, false, name};
    return {ofClass, isStatic, name};
  }

  // Every write of a field by code: one string literal written once (and no declared value) is
  // the field's value.
  void Written(const Event& e, const BodyExpressions& b) {
    if (e.ofClass == -2) return WrittenElsewhere(e.name);
    const auto key = KeyFor(e.ofClass, e.name, e.isStatic);
    Known& k = known_[key];
    ++k.writes;
    const Node& v = b.nodes[e.node];
    // An untyped field takes the class of what is written into it, when that is one class.
    if (k.writes == 1) k.writtenType = v.type;
    else if (k.writtenType != v.type) k.writtenType = {};
    if (k.writes == 1 && v.kind == Node::Kind::String && v.place.kind != LiteralPlace::Kind::None) {
      k.place = v.place;
      k.hasValue = true;
    }
  }

  // A write of a property of that name whose object is not known: in a body not followed, or on
  // an object of no known class.
  void WrittenElsewhere(uint32_t multiname) { ++unattributed_[abc::MultinameLocalName(f_, multiname)]; }

  NameKnowledge Lookups() const {
    NameKnowledge n;
    n.valueOf = [this](int32_t ofClass, uint32_t multiname, bool isStatic) -> std::optional<Node> {
      auto it = known_.find(KeyFor(ofClass, multiname, isStatic));
      if (it == known_.end() || !it->second.hasValue || it->second.writes != 1) return std::nullopt;
      const Known& k = it->second;
      // A write of that name on an object not known may be one of this field: then its value is not known.
      if (unattributed_.count(std::get<2>(it->first))) return std::nullopt;
      Node v;
      v.kind = Node::Kind::String;
      v.text = f_.pool.strings[k.place.string];
      v.type = "String";
      v.place = k.place;
      v.via = ViaName(it->first);
      return v;
    };
    n.typeOf = [this](int32_t ofClass, uint32_t multiname, bool isStatic) -> std::string_view {
      auto it = known_.find(KeyFor(ofClass, multiname, isStatic));
      if (it == known_.end()) return {};
      return it->second.type.empty() ? it->second.writtenType : it->second.type;
    };
    return n;
  }

 private:
  // A declared type as nodes take it: "" for none or "*".
  std::string_view TypeName(uint32_t multiname) const {
    if (multiname == 0) return {};
    std::string name = QualifiedName(f_, multiname);
    return name == "*" ? std::string_view() : classes_.Intern(std::move(name));
  }

  struct Known {
    LiteralPlace place;  // of the value, with hasValue
    bool hasValue = false;
    int writes = 0;  // the declared value counts as one
    std::string_view type;         // as declared
    std::string_view writtenType;  // of every value the code writes, when they agree
  };

  // How a row names a field: "this.home", "Main.API", "API" for the script's own.
  std::string ViaName(const Key& key) const {
    const auto& [cls, isStatic, name] = key;
    if (cls < 0 || static_cast<size_t>(cls) >= f_.instances.size()) return std::string(name);
    return (isStatic ? std::string(abc::MultinameLocalName(f_, f_.instances[static_cast<size_t>(cls)].name)) : "this") + "." + std::string(name);
  }

  void AddTraits(const std::vector<abc::Trait>& traits, int32_t cls, bool isStatic, LiteralPlace::Owner owner,
                 uint32_t ownerIndex) {
    for (uint32_t t = 0; t < traits.size(); ++t) {
      const abc::Trait& trait = traits[t];
      const Key key{cls, isStatic, abc::MultinameLocalName(f_, trait.name)};
      Known& k = known_[key];
      if (trait.IsSlot()) {
        k.type = TypeName(trait.type);
        if (trait.value && trait.valueKind == abc::ValueUtf8) {
          k.place.kind = LiteralPlace::Kind::SlotValue;
          k.place.owner = owner;
          k.place.ownerIndex = ownerIndex;
          k.place.trait = t;
          k.place.string = trait.value;
          k.hasValue = true;
          k.writes = 1;
        }
      } else if (trait.Kind() == abc::TraitGetter && trait.index < f_.methods.size()) {
        k.type = TypeName(f_.methods[trait.index].returnType);
      }
    }
  }

  struct KeyHash {
    size_t operator()(const Key& k) const {
      return std::hash<std::string_view>{}(std::get<2>(k)) * 31 + static_cast<size_t>(std::get<0>(k)) * 2 + std::get<1>(k);
    }
  };
  const AbcFile& f_;
  const ClassIndex& classes_;
  std::unordered_map<Key, Known, KeyHash> known_;
  std::unordered_map<std::string_view, int> unattributed_;  // writes by the local name, of objects not known
};

class Finder {
 public:
  Finder(const AbcFile& f, uint32_t script)
      : f_(f), script_(script), owners_(MethodOwners(f)), classes_(IndexClasses(f)), knowledge_(f, classes_) {}

  // Hands each call to `use` as its body is done; says each body that does not decode to
  // `undecodable`.
  void Run(const std::function<void(UrlCall&)>& use, std::vector<std::pair<std::string, std::string>>& undecodable) {
    use_ = &use;
    // What code writes into fields is known first, for the reads of the second round.
    // Only a body that writes a string into a property is followed for that; the writes of the
    // others are counted by name, so that a field written there too is not taken for a constant.
    NameKnowledge none;
    none.classes = &classes_;
    for (uint32_t b = 0; b < f_.bodies.size(); ++b) {
      auto code = abc::DecodeCode(f_.bodies[b].code);
      if (!code) continue;
      bool strings = false, writes = false;
      for (const abc::Instruction& in : *code) {
        strings = strings || in.opcode == 0x2C;
        writes = writes || IsPropertyWrite(in.opcode);
      }
      if (!writes) continue;
      if (!strings) {
        for (const abc::Instruction& in : *code)
          if (IsPropertyWrite(in.opcode)) knowledge_.WrittenElsewhere(in.operands[0]);
        continue;
      }
      const BodyExpressions body = SimulateBody(f_, b, OwnerOfBody(b), none, std::move(*code));
      for (const Event& e : body.events)
        if (e.kind == Event::Kind::SetProperty) knowledge_.Written(e, body);
    }
    NameKnowledge known = knowledge_.Lookups();
    known.classes = &classes_;
    for (uint32_t b = 0; b < f_.bodies.size(); ++b) {
      auto code = abc::DecodeCode(f_.bodies[b].code);
      if (!code) {
        undecodable.emplace_back(OwnerLocation(f_, OwnerOfBody(b)), code.error().what + " (at " + std::to_string(code.error().offset) + ")");
        continue;
      }
      // A body that calls nothing and sets no url has no row to give.
      if (std::none_of(code->begin(), code->end(), [&](const abc::Instruction& in) { return MayBeARow(in); })) continue;
      FindInBody(b, SimulateBody(f_, b, OwnerOfBody(b), known, std::move(*code)));
    }
  }

 private:
  const BodyOwner& OwnerOfBody(uint32_t b) const { return owners_[f_.bodies[b].method]; }

  // Whether the instruction could be a row: a call, a construction, or a property named url set.
  bool MayBeARow(const abc::Instruction& in) const {
    switch (in.opcode) {
      case 0x41: case 0x42: case 0x45: case 0x46: case 0x4A: case 0x4C: case 0x4E: case 0x4F: return true;
      case 0x61: case 0x68: return abc::MultinameLocalName(f_, in.operands[0]) == "url";
      default: return false;
    }
  }

  // Whether a value is of the class (or of a class of this file that extends it).
  bool IsA(std::string_view type, std::string_view cls) const {
    for (int depth = 0; depth < 16 && !type.empty(); ++depth) {
      if (type == cls) return true;
      auto it = classes_.byQualifiedName.find(type);
      if (it == classes_.byQualifiedName.end()) return false;
      type = classes_.superNames[static_cast<size_t>(it->second)];
    }
    return false;
  }
  static bool Untyped(std::string_view type) { return type.empty() || type == "*" || type == "Object"; }

  bool LooksLikeAddressLiteral(const BodyExpressions& b, uint32_t node) const {
    const Node& n = b.nodes[node];
    if (n.kind == Node::Kind::String) return LooksLikeAddress(n.text);
    if (n.kind == Node::Kind::Binary && n.text == "+" && !n.args.empty()) return LooksLikeAddressLiteral(b, n.args[0]);
    return false;
  }

  // The API a call of a method on a receiver stands for, when the receiver's type says so or, when
  // it is not known, when the arguments do.
  const Api* MethodApi(const BodyExpressions& b, const Node& call) const {
    const Node& receiver = b.nodes[call.args[0]];
    const std::string_view method = abc::MultinameLocalName(f_, call.name);
    const size_t argc = call.args.size() - 1;
    for (const Api& api : kApis) {
      if (method != api.method || api.form == Api::Constructor || api.form == Api::SetProperty) continue;
      switch (api.form) {
        case Api::Function:
          if ((receiver.kind == Node::Kind::Scope || receiver.kind == Node::Kind::Global) &&
              abc::NamesQualified(f_, call.name, api.package, api.method))
            return &api;
          break;
        case Api::Static:
          if (receiver.kind == Node::Kind::Property && receiver.args.size() == 1 &&
              abc::NamesQualified(f_, receiver.name, api.package, api.cls))
            return &api;
          break;
        default: {
          if (IsA(receiver.type, Qualified(api))) return &api;
          if (!Untyped(receiver.type) || argc == 0) break;
          const Node& first = b.nodes[call.args[1]];
          const std::string m(method);
          if ((m == "load" || m == "download" || m == "upload") && IsA(first.type, "flash.net::URLRequest")) return &api;
          if (m == "connect" && api.roles[0] == UrlArg_Url && (LooksLikeAddressLiteral(b, call.args[1]) || first.text == "null"))
            return &api;
          if (m == "connect" && api.roles[0] == UrlArg_Host && argc == 2 && !LooksLikeAddressLiteral(b, call.args[1]) &&
              (b.nodes[call.args[2]].type == "int" || b.nodes[call.args[2]].type == "uint" || b.nodes[call.args[2]].type == "Number"))
            return &api;
          if (m == "play" && LooksLikeAddressLiteral(b, call.args[1])) return &api;
        }
      }
    }
    return nullptr;
  }

  const Api* ConstructorApi(const Node& made) const {
    for (const Api& api : kApis)
      if (api.form == Api::Constructor && IsA(made.type, Qualified(api))) return &api;
    return nullptr;
  }

  // A call of a function value read by name: `getlex navigateToURL` then `call`.
  const Api* FunctionValueApi(const BodyExpressions& b, const Node& call) const {
    const Node& fn = b.nodes[call.args[0]];
    if (fn.kind != Node::Kind::Property || fn.args.size() != 1) return nullptr;
    for (const Api& api : kApis)
      if (api.form == Api::Function && abc::NamesQualified(f_, fn.name, api.package, api.method)) return &api;
    return nullptr;
  }

  void Data(const BodyExpressions& b, uint32_t node, int32_t role, std::vector<UrlDatum>& out, int depth = 0) {
    const Node& n = b.nodes[node];
    if (depth > 8) return;
    if (role == kRequest) {
      if (n.kind == Node::Kind::Construct && IsA(n.type, "flash.net::URLRequest")) {
        consumed_.push_back(node);
        if (n.args.size() > 1) Data(b, n.args[1], UrlArg_Url, out, depth + 1);
        return;
      }
      role = UrlArg_Url;
    }
    if (n.kind == Node::Kind::String) {
      UrlDatum d;
      d.role = role;
      d.text = n.text;
      d.literal = true;
      d.name = n.via;
      d.place = n.place;
      if (!d.Editable()) d.why = "not written where it can be changed";
      out.push_back(std::move(d));
      return;
    }
    if (n.kind == Node::Kind::Choice || (n.kind == Node::Kind::Binary && n.text == "+")) {
      const size_t before = out.size();
      for (uint32_t arg : n.args)
        if (b.nodes[arg].kind == Node::Kind::String || b.nodes[arg].kind == Node::Kind::Choice ||
            (b.nodes[arg].kind == Node::Kind::Binary && b.nodes[arg].text == "+"))
          Data(b, arg, role, out, depth + 1);
      if (out.size() > before) return;
    }
    UrlDatum d;
    d.role = role;
    d.text = NodeText(f_, b, node);
    d.name = n.via;
    d.why = n.kind == Node::Kind::Literal ? "not a string"
            : n.kind == Node::Kind::Local ? "a parameter or variable set when the movie runs"
                                          : "computed when the movie runs";
    out.push_back(std::move(d));
  }

  void Row(uint32_t bodyIndex, const BodyExpressions& b, const Event& e, const Api& api, std::string text,
           const std::vector<uint32_t>& args) {
    UrlCall call;
    call.script = script_;
    call.body = bodyIndex;
    // Named once a body, for all of its rows.
    if (namedBody_ != bodyIndex) {
      namedBody_ = bodyIndex;
      location_ = OwnerLocation(f_, OwnerOfBody(bodyIndex));
      className_ = OwnerClassName(f_, OwnerOfBody(bodyIndex));
    }
    call.location = location_;
    call.className = className_;
    call.methodName = OwnerOfBody(bodyIndex).methodName;
    call.instruction = e.instruction;
    call.offset = e.offset;
    call.text = std::move(text);
    for (size_t k = 0; k < args.size(); ++k) Data(b, args[k], RoleOf(api, k), call.data);
    rows_.push_back({e.node, std::move(call)});
  }

  void FindInBody(uint32_t bodyIndex, const BodyExpressions& b) {
    rows_.clear();
    consumed_.clear();
    std::vector<std::pair<const Event*, const Api*>> requests;  // URLRequest made: a row when nothing takes it
    for (const Event& e : b.events) {
      const Node& n = b.nodes[e.node];
      if (e.kind == Event::Kind::Call) {
        const Api* api = n.name ? MethodApi(b, n) : FunctionValueApi(b, n);
        if (api) Row(bodyIndex, b, e, *api, NodeText(f_, b, e.node), {n.args.begin() + 1, n.args.end()});
      } else if (e.kind == Event::Kind::Construct) {
        if (const Api* api = ConstructorApi(n)) {
          if (IsA(n.type, "flash.net::URLRequest")) {
            if (n.args.size() > 1) requests.emplace_back(&e, api);
          } else if (n.args.size() > 1) {
            Row(bodyIndex, b, e, *api, NodeText(f_, b, e.node), {n.args.begin() + 1, n.args.end()});
          }
        }
      } else if (e.kind == Event::Kind::SetProperty && abc::MultinameLocalName(f_, e.name) == "url" &&
                 IsA(b.nodes[e.object].type, "flash.net::URLRequest")) {
        for (const Api& api : kApis)
          if (api.form == Api::SetProperty) {
            const std::string text = ObjectText(f_, b, e.object) + ".url = " + NodeText(f_, b, e.node);
            Row(bodyIndex, b, e, api, text, {e.node});
          }
      }
    }
    for (auto [e, api] : requests) {
      if (std::find(consumed_.begin(), consumed_.end(), e->node) != consumed_.end()) continue;
      const Node& n = b.nodes[e->node];
      Row(bodyIndex, b, *e, *api, NodeText(f_, b, e->node), {n.args.begin() + 1, n.args.end()});
    }
    std::stable_sort(rows_.begin(), rows_.end(), [](const auto& a, const auto& c) { return a.second.offset < c.second.offset; });
    for (auto& [node, call] : rows_) (*use_)(call);
  }

  const AbcFile& f_;
  uint32_t script_;
  std::vector<BodyOwner> owners_;
  ClassIndex classes_;
  Knowledge knowledge_;
  const std::function<void(UrlCall&)>* use_ = nullptr;
  uint32_t namedBody_ = UINT32_MAX;
  std::string location_, className_;
  std::vector<std::pair<uint32_t, UrlCall>> rows_;
  std::vector<uint32_t> consumed_;
};

}  // namespace

std::string DatumDisplayText(const UrlDatum& d) { return d.literal ? StringEncoding::Utf8().Decode(d.text) : d.text; }

UrlCallListing FindUrlCalls(const AbcFile& file, uint32_t script) {
  UrlCallListing out;
  Finder(file, script).Run([&](UrlCall& c) { out.calls.push_back(std::move(c)); }, out.undecodable);
  return out;
}

namespace {

// Reads the movie's files into `into` and hands each of their calls to `use`.
void FindInMovie(const SwfMovie& movie, const DiagnosticSink& sink, MovieUrlCalls& into, const std::function<void(UrlCall&)>& use) {
  into.scripts = ReadScripts(movie, sink);
  for (uint32_t s = 0; s < into.scripts.size(); ++s) Finder(into.scripts[s].file, s).Run(use, into.undecodable);
}

}  // namespace

std::vector<std::pair<std::string, std::string>> ForEachUrlCall(
    const SwfMovie& movie, const DiagnosticSink& sink, const std::function<void(const MovieUrlCalls& movie, const UrlCall& call)>& use) {
  MovieUrlCalls context;
  FindInMovie(movie, sink, context, [&](UrlCall& c) { use(context, c); });
  return std::move(context.undecodable);
}

MovieUrlCalls ListMovieUrlCalls(const SwfMovie& movie, const DiagnosticSink& sink) {
  MovieUrlCalls out;
  FindInMovie(movie, sink, out, [&](UrlCall& c) { out.calls.push_back(std::move(c)); });
  return out;
}

std::string CallLocationText(const MovieUrlCalls& movie, const UrlCall& call) {
  std::string text = call.location + " @" + std::to_string(call.offset);
  if (movie.scripts.size() > 1 && call.script < movie.scripts.size()) {
    const Script& s = movie.scripts[call.script];
    text = TagName(s.tag->TagID) + " in frame " + std::to_string(s.frame) + ": " + text;
  }
  return text;
}

std::string DisableCall(Script& script, const UrlCall& call) {
  AbcFile& f = script.file;
  if (call.body >= f.bodies.size()) return "the call's body is not in the file";
  abc::MethodBody& body = f.bodies[call.body];
  auto code = abc::DecodeCode(body.code);
  if (!code) return "the body's code does not decode: " + code.error().what;
  if (call.instruction >= code->size()) return "the call is not in its body";
  const abc::Instruction original = (*code)[call.instruction];
  if (original.opcode == 0x29 || original.opcode == 0x02) return "the call is disabled already";
  const abc::StackEffect effect = abc::EffectOf(f, original);
  if (effect.pops > body.maxStack) return "the call takes more values than its body's stack holds";
  std::vector<abc::Instruction> replacement;
  for (uint32_t k = 0; k < effect.pops; ++k) replacement.push_back({abc::kNewInstruction, 0x29, {}, {}});
  for (uint32_t k = 0; k < effect.pushes; ++k) replacement.push_back({abc::kNewInstruction, 0x21, {}, {}});
  // Padded with nop to the call's own length, so that a short replacement moves nothing.
  while (replacement.size() < abc::EncodedLength(original)) replacement.push_back({abc::kNewInstruction, 0x02, {}, {}});
  if (replacement.empty()) replacement.push_back({abc::kNewInstruction, 0x02, {}, {}});
  replacement.front().offset = original.offset;
  code->erase(code->begin() + call.instruction);
  code->insert(code->begin() + call.instruction, replacement.begin(), replacement.end());
  script.changed = true;
  script.changedBodies.push_back(call.body);
  return EncodeBodyAnew(f, body, *code);
}

}  // namespace lf::as3
