// The ActionScript 3 benchmarks' movie, written through the ABC model itself.
#include <map>
#include <string>

#include "BenchMovie.h"
#include "movie/AbcFile.h"
#include "support/AbcBuilder.h"

namespace lf::bench {

namespace {

// Builds an ActionScript 3 movie in memory for the benchmarks: a constant pool, 2,000 classes for
// each unit of scale and one script, written out as ABC and wrapped in a movie. Pool and Method
// append to the same AbcFile and hand back indices, so a name has to be pooled before the bytecode
// or trait that refers to it. The main loop emits one class at a time, first its bytecode, then
// its instance and static halves. The cached variant keeps the finished movie of each scale.
class Pool {
 public:
  explicit Pool(abc::AbcFile& f) : f_(f) {}
  uint32_t String(const std::string& s) {
    // The size before the append is the index the new string will get, so it is read before
    // AddString runs. A known string returns its old index and adds nothing.
    auto [it, fresh] = strings_.try_emplace(s, static_cast<uint32_t>(f_.pool.strings.size()));
    if (fresh) f_.pool.AddString(s);
    return it->second;
  }
  uint32_t Package(const std::string& name) {
    const uint32_t s = String(name);
    auto [it, fresh] = packages_.try_emplace(s, static_cast<uint32_t>(f_.pool.namespaces.size()));
    if (fresh) f_.pool.namespaces.push_back({abc::NsPackage, s});
    return it->second;
  }
  uint32_t QName(const std::string& package, const std::string& name) {
    const uint32_t ns = Package(package), s = String(name);
    // The key is the pair of indices, so two names in flash.net share one namespace entry but get
    // two multinames.
    auto [it, fresh] = qnames_.try_emplace({ns, s}, static_cast<uint32_t>(f_.pool.multinames.size()));
    if (fresh) f_.pool.multinames.push_back({abc::MnQName, ns, s, 0, 0, 0});
    return it->second;
  }

 private:
  abc::AbcFile& f_;
  std::map<std::string, uint32_t> strings_;
  std::map<uint32_t, uint32_t> packages_;
  std::map<std::pair<uint32_t, uint32_t>, uint32_t> qnames_;
};

uint32_t Method(abc::AbcFile& f, std::vector<uint8_t> code, uint32_t maxStack) {
  const auto m = static_cast<uint32_t>(f.methods.size());
  f.methods.push_back({});
  abc::MethodBody b;
  b.method = m;
  b.maxStack = maxStack;
  b.localCount = 1;
  b.initScopeDepth = 0;
  b.maxScopeDepth = 1;
  f.bodies.push_back(std::move(b));
  // Set on the stored body, since b has been moved from by now.
  f.SetCode(f.bodies.back(), std::move(code));
  return m;
}

}  // namespace

std::vector<uint8_t> BenchAs3Movie(int scale) {
  abc::AbcFile f;
  Pool p(f);
  const uint32_t object = p.QName("", "Object");
  const uint32_t request = p.QName("flash.net", "URLRequest");
  const uint32_t navigate = p.QName("flash.net", "navigateToURL");
  const uint32_t security = p.QName("flash.system", "Security");
  const uint32_t allow = p.QName("", "allowDomain");
  const uint32_t load = p.QName("", "load");
  const uint32_t loaderType = p.QName("flash.net", "URLLoader");
  const uint32_t target = p.String("_blank");
  for (int c = 0; c < 2000 * scale; ++c) {
    const std::string n = std::to_string(c);
    const uint32_t name = p.QName("game.levels", "Level" + n);
    const uint32_t home = p.QName("", "home");
    const uint32_t loader = p.QName("", "loader");
    const uint32_t api = p.QName("", "API");
    std::vector<uint8_t> init{0xD0, 0x30, 0xD0, 0x49, 0x00, 0xD0, 0x2C};
    abc::AppendU30(init, p.String("http://level" + n + ".example/home/"));
    init.push_back(0x68);
    abc::AppendU30(init, home);
    init.push_back(0x47);
    std::vector<uint8_t> go{0xD0, 0x30};
    // Operands are U30 values with seven bits to a byte: pool index 127 takes one byte, 128 takes
    // two. The code's length therefore varies from class to class.
    auto op = [&go](uint8_t code, uint32_t operand) {
      go.push_back(code);
      abc::AppendU30(go, operand);
    };
    // navigateToURL(new URLRequest("http://…/play?id=" + n), "_blank")
    op(0x5D, navigate);
    op(0x5D, request);
    op(0x2C, p.String("http://games.example/play?level=" + n));
    op(0x4A, request);
    // The argument count follows the name index: one for the URLRequest constructor here, two for
    // navigateToURL below.
    go.push_back(1);
    op(0x2C, target);
    op(0x4F, navigate);
    go.push_back(2);
    // this.loader.load(new URLRequest(this.home + "data.xml"))
    go.push_back(0xD0);
    op(0x66, loader);
    op(0x5D, request);
    go.push_back(0xD0);
    op(0x66, home);
    op(0x2C, p.String("data.xml"));
    go.push_back(0xA0);
    op(0x4A, request);
    go.push_back(1);
    op(0x4F, load);
    go.push_back(1);
    // this.loader.load(new URLRequest(Level.API))
    go.push_back(0xD0);
    op(0x66, loader);
    op(0x5D, request);
    op(0x60, name);
    op(0x66, api);
    op(0x4A, request);
    go.push_back(1);
    op(0x4F, load);
    go.push_back(1);
    // Security.allowDomain("level….example")
    op(0x60, security);
    op(0x2C, p.String("level" + n + ".example"));
    op(0x4F, allow);
    go.push_back(1);
    go.push_back(0x47);

    abc::Instance k;
    k.name = name;
    k.superName = object;
    k.flags = abc::ClassSealed;
    k.init = Method(f, init, 2);
    abc::Trait field;
    field.name = home;
    field.kind = abc::TraitSlot;
    k.traits.push_back(field);
    abc::Trait typed;
    typed.name = loader;
    typed.kind = abc::TraitSlot;
    typed.type = loaderType;
    k.traits.push_back(typed);
    abc::Trait method;
    method.name = p.QName("", "go");
    method.kind = abc::TraitMethod;
    // The stack is deepest in the second call, where the loader, the object URLRequest is found
    // on, home and the literal lie on it together: four values, within the limit of 5.
    method.index = Method(f, go, 5);
    k.traits.push_back(method);
    f.instances.push_back(std::move(k));
    abc::Class statics;
    statics.init = Method(f, {0x47}, 0);
    abc::Trait constant;
    constant.name = api;
    constant.kind = abc::TraitConst;
    constant.value = p.String("http://api.example/v" + n + "/scores");
    constant.valueKind = abc::ValueUtf8;
    statics.traits.push_back(constant);
    // Instances and classes are parallel lists in ABC, so each turn adds exactly one to both.
    f.classes.push_back(std::move(statics));
  }
  abc::Script script;
  script.init = Method(f, {0x47}, 0);
  f.scripts.push_back(std::move(script));
  return test::MovieWithAbc(10, {abc::WriteAbcFile(f)});
}

const std::vector<uint8_t>& CachedBenchAs3Movie(int scale) {
  static std::map<int, std::vector<uint8_t>> cache;
  // A new scale starts as an empty vector, which marks it as not yet built. References into a
  // std::map survive later insertions, so a movie handed out stays valid when another scale is
  // added.
  auto& movie = cache[scale];
  if (movie.empty()) movie = BenchAs3Movie(scale);
  return movie;
}

}  // namespace lf::bench
