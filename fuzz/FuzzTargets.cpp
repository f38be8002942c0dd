// The fuzz targets' bodies. Every question the program asks during one input is answered alike,
// Yes to All or No to All by the input's first byte, so both answers are explored. A refusal
// or a damaged movie ends in MyException, which is the program's ordinary way out; anything
// else escaping, a sanitizer report or a broken invariant (abort) is a finding.
#include "fuzz/FuzzTargets.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <vector>

#include "actions/ActScript.h"
#include "actions/ActionTags.h"
#include "decompiler/Decoder.h"
#include "decompiler/Decompile.h"
#include "decompiler/Exp.h"
#include "decompiler/ExpressionPrinter.h"
#include "decompiler/ScriptWriter.h"
#include "editing/AddReplaceSym.h"
#include "editing/As3Urls.h"
#include "editing/MovieCensus.h"
#include "editing/UrlCalls.h"
#include "foundation/ErrorManager.h"
#include "foundation/ObjList.h"
#include "movie/AbcCode.h"
#include "movie/Dict.h"
#include "movie/SwfHeader.h"
#include "platform/Prompter.h"
#include "support/AbcBuilder.h"
#include "support/SampleMovies.h"
#include "support/Streams.h"
#include "support/SwfBuilder.h"
#include "swfstream/SwfStream.h"
#include "timeline/Frame.h"
#include "timeline/FrameList.h"
#include "timeline/SwfMovie.h"

namespace lf::fuzz {

namespace {

using Bytes = std::vector<uint8_t>;
using Stream = test::StreamPtr;

class PolicyPrompter final : public Prompter {
 public:
  explicit PolicyPrompter(bool yes) : yes_(yes) {}
  Answer Ask(const std::string&) override { return yes_ ? Answer::YesToAll : Answer::NoToAll; }
  bool Confirm(const std::string&) override { return yes_; }
  void Inform(const std::string&, const std::string&) override {}

 private:
  bool yes_;
};

// Installs the answering policy of one input and starts with an empty error log.
class Policy {
 public:
  Policy(const uint8_t* data, size_t size) : prompter_(size > 0 && (data[0] & 1) != 0), previous_(CurrentPrompter()) {
    SetPrompter(&prompter_);
    ResetErrors();
  }
  ~Policy() {
    SetPrompter(previous_);
    ResetErrors();
  }
  Policy(const Policy&) = delete;
  Policy& operator=(const Policy&) = delete;

 private:
  PolicyPrompter prompter_;
  Prompter* previous_;
};

// The choices of an edit sequence, taken from the input's bytes in order; zeros once they run out.
class Choices {
 public:
  Choices(const uint8_t* data, size_t size) : data_(data), size_(size) {}
  size_t Remaining() const { return size_ - pos_; }
  // A number from lo to hi.
  int32_t Range(int32_t lo, int32_t hi) {
    uint32_t v = 0;
    for (uint64_t span = static_cast<uint64_t>(hi - lo); span > 0; span >>= 8) v = (v << 8) | Byte();
    return lo + static_cast<int32_t>(v % (static_cast<uint32_t>(hi - lo) + 1));
  }
  // A text of up to max bytes: a length byte, then the bytes.
  std::string Text(size_t max) {
    const size_t length = Byte() % (max + 1);
    std::string s(std::min(length, Remaining()), '\0');
    for (char& c : s) c = static_cast<char>(Byte());
    return s;
  }

 private:
  uint8_t Byte() { return pos_ < size_ ? data_[pos_++] : 0; }
  const uint8_t* data_;
  size_t size_;
  size_t pos_ = 0;
};

[[noreturn]] void Broken(const std::string& what) {
  std::fprintf(stderr, "invariant broken: %s\n", what.c_str());
  std::abort();
}

Bytes Saved(SwfMovie& flash) {
  Stream out;
  flash.SaveToStream(*out);
  return out->Bytes();
}

// The saved bytes load again, hold everything the movie wrote, and save to themselves.
void CheckReload(SwfMovie& flash, const Bytes& saved) {
  const auto before = WrittenTagCensus(flash);
  auto again = MakeOwned<SwfMovie>();
  again->LoadFromBytes(saved.data(), saved.size(), "saved");
  const auto missing = MissingFrom(before, WrittenTagCensus(*again));
  if (!missing.empty()) Broken("the saved movie lost " + missing.front());
  if (Saved(*again) != saved) Broken("the saved movie does not save to itself");
}

// A script's bytes as the only DoAction of a one-frame movie of the given version.
Bytes MovieWithScript(const uint8_t* data, size_t size, uint8_t version) {
  Bytes b = {'F', 'W', 'S', version, 0, 0, 0, 0, 0x78, 0x00, 0x05, 0x5F, 0x00, 0x00, 0x0F, 0xA0, 0x00, 0x00, 0x0C, 1, 0};
  const auto put32 = [&b](size_t v) {
    for (int i = 0; i < 4; ++i) b.push_back(static_cast<uint8_t>(v >> (8 * i)));
  };
  b.push_back(0x3F);  // DoAction (12) with a long header
  b.push_back(0x03);
  put32(size);
  b.insert(b.end(), data, data + size);
  b.insert(b.end(), {0x40, 0x00, 0x00, 0x00});  // ShowFrame, End
  const size_t length = b.size();
  for (int i = 0; i < 4; ++i) b[4 + i] = static_cast<uint8_t>(length >> (8 * i));
  return b;
}

const Bytes& SampleBytes() {
  static const Bytes bytes = test::SampleMovie();
  return bytes;
}

const Bytes& OtherBytes() {
  static const Bytes bytes = test::OtherMovie();
  return bytes;
}

Tag* PickSymbol(SwfMovie& movie, Choices& in) {
  const int32_t n = movie.Dict->ChrTagCount();
  return n == 0 ? nullptr : movie.Dict->ChrTag(in.Range(1, n));
}

// One of the entries, chosen by the input; there is one at least.
template <class Item>
Item& Pick(std::vector<Item>& items, Choices& in) {
  return items[static_cast<size_t>(in.Range(1, static_cast<int32_t>(items.size())) - 1)];
}

// A layer of some frame of some timeline, chosen by the input; the lists keep it alive.
struct LayerPick {
  std::vector<TimelineItem> timelines;
  std::vector<FrameItem> frames;
  std::vector<LayerItem> layers;
  LayerItem* layer = nullptr;
  LayerPick(SwfMovie& movie, Choices& in) {
    timelines = TimelineItems(&movie);
    if (timelines.empty()) return;
    frames = FrameItems(&Pick(timelines, in));
    if (frames.empty()) return;
    layers = LayerItems(&Pick(frames, in));
    if (layers.empty()) return;
    layer = &Pick(layers, in);
  }
};

void ApplyOperation(SwfMovie& movie, SwfMovie& other, Choices& in) {
  const StringEncoding strings = movie.Dict->Strings();
  std::vector<UrlCallRow> items = FindUrlActs(&movie);
  switch (in.Range(0, 7)) {
    case 0:
    case 1: {  // a datum typed in, or a send method chosen
      if (items.empty()) return;
      std::vector<UrlDatumRow> data = UrlDataOf(Pick(items, in).Exp.get());
      if (data.empty()) return;
      UrlDatumRow* datum = &Pick(data, in);
      if (datum->Kind == UrlData_Method) SetSendMethod(datum, in.Range(0, 2));
      else if (CanTypeUrlDatum(datum)) SetUrlDatumTyped(datum, in.Text(64), strings);
      return;
    }
    case 2:
      if (!items.empty()) DisableUrlAct(&Pick(items, in));
      return;
    case 3: {
      LayerPick at(movie, in);
      Tag* symbol = PickSymbol(movie, in);
      if (at.layer && symbol) ChangeLayerSymbol(*at.layer, *symbol);
      return;
    }
    case 4: {
      LayerPick at(movie, in);
      if (at.layer) HideLayer(*at.layer);
      return;
    }
    case 5:
      if (Tag* symbol = PickSymbol(other, in)) AddSymbolFrom(other, *symbol, movie);
      return;
    case 6: {
      Tag* symbol = PickSymbol(other, in);
      Tag* old = PickSymbol(movie, in);
      if (symbol && old) ReplaceSymbolFrom(other, *symbol, movie, *old);
      return;
    }
    default:
      if (Tag* symbol = PickSymbol(movie, in)) SetModifiableText(*symbol, in.Text(64), strings);
      return;
  }
}

}  // namespace

void LoadSaveLoad(const uint8_t* data, size_t size) {
  Policy policy(data, size);
  try {
    auto movie = MakeOwned<SwfMovie>();
    movie->LoadFromBytes(data, size, "input");
    CheckReload(*movie, Saved(*movie));
  } catch (const MyException&) {
  }
}

void ScriptRoundTrip(const uint8_t* data, size_t size) {
  Policy policy(data, size);
  try {
    Stream in, once, twice;
    in->WriteBytes(data, static_cast<int32_t>(size));
    in->SetPos(1);
    test::Scoped<ActScript> script, again;
    script->ImportBoundedFrom(*in, static_cast<int32_t>(size));
    script->ExportTo(*once);
    once->SetPos(1);
    again->ImportBoundedFrom(*once, once->Size());
    again->ExportTo(*twice);
    if (once->Bytes() != twice->Bytes()) Broken("a written script does not write back to itself");
  } catch (const MyException&) {
  }
}

void DecodeAndPrint(const uint8_t* data, size_t size) {
  Policy policy(data, size);
  const uint8_t version = size > 1 ? static_cast<uint8_t>(1 + data[1] % 5) : 5;
  const size_t skip = std::min<size_t>(size, 2);  // the policy's and the version's bytes
  const Bytes movieBytes = MovieWithScript(data + skip, size - skip, version);
  try {
    auto movie = MakeOwned<SwfMovie>();
    movie->LoadFromBytes(movieBytes.data(), movieBytes.size(), "input");
    const std::vector<ScriptLocation> locations = ListScriptLocations(movie.get());
    std::vector<std::string> lines;
    for (int32_t i = 1; i <= static_cast<int32_t>(locations.size()); ++i) {
      Owned<Exp> root(NewExp(nullptr));
      ScriptWriter writer(&lines);
      DecodeScript(locations[static_cast<size_t>(i - 1)].Script, root.get());
      for (int32_t k = 1; k <= root->Count(); ++k) PrintExpression(root->Sub(k), &writer, version < 5, movie->Dict->Strings());
    }
    for (const UrlCallRow& item : FindUrlActs(movie.get())) {
      lines.push_back(LocationText(&item.Location) + ": " + UrlActText(&item));
      for (const UrlDatumRow& d : UrlDataOf(item.Exp.get())) lines.push_back(UrlDatumDisplayText(&d, movie->Dict->Strings()));
    }
  } catch (const MyException&) {
  }
}

void EditSequence(const uint8_t* data, size_t size) {
  Policy policy(data, size);
  Choices in(size > 0 ? data + 1 : data, size > 0 ? size - 1 : 0);  // after the policy's byte
  try {
    auto movie = MakeOwned<SwfMovie>(), other = MakeOwned<SwfMovie>();
    movie->LoadFromBytes(SampleBytes().data(), SampleBytes().size(), "sample");
    other->LoadFromBytes(OtherBytes().data(), OtherBytes().size(), "other");
    for (int step = 0; step < 16 && in.Remaining() > 0; ++step) {
      try {
        ApplyOperation(*movie, *other, in);
      } catch (const MyException&) {
        // A refused operation leaves the movie as it was; the next one works on it.
      }
    }
    CheckReload(*movie, Saved(*movie));
  } catch (const MyException&) {
  }
}

void AbcListAndEdit(const uint8_t* data, size_t size) {
  const Bytes input(data, data + size);
  auto read = abc::ReadAbcFile(input);
  if (!read) return;
  as3::Script script;
  script.file = std::move(*read);
  const Bytes written = abc::WriteAbcFile(script.file);
  {
    auto again = abc::ReadAbcFile(written);
    if (!again || abc::WriteAbcFile(*again) != written) std::abort();
  }
  std::vector<bool> sound;
  for (const abc::MethodBody& body : script.file.bodies) sound.push_back(!abc::CheckBody(script.file, body));
  const auto listing = as3::FindUrlCalls(script.file, 0);
  // Later calls first, as the command line does: a longer replacement moves what follows.
  for (auto call = listing.calls.rbegin(); call != listing.calls.rend(); ++call) {
    for (const as3::UrlDatum& d : call->data)
      if (d.Editable()) as3::SetLiteral(script, d.place, d.text + "/x");
    as3::DisableCall(script, *call);
  }
  for (uint32_t b : script.changedBodies)
    if (sound[b] && abc::CheckBody(script.file, script.file.bodies[b])) std::abort();
  const Bytes changed = abc::WriteAbcFile(script.file);
  auto back = abc::ReadAbcFile(changed);
  if (!back || abc::WriteAbcFile(*back) != changed) std::abort();
}

void WriteSeeds(const std::string& folder, const std::vector<std::string>& movieFiles) {
  namespace fs = std::filesystem;
  const auto write = [&folder](const std::string& target, const std::string& name, const Bytes& bytes) {
    fs::create_directories(folder + "/" + target);
    std::ofstream(folder + "/" + target + "/" + name, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  };
  std::vector<std::pair<std::string, Bytes>> movies = {
      {"sample", test::SampleMovie()}, {"other", test::OtherMovie()}, {"colour", test::ColourMovie()}, {"plain", test::PlainMovie()}};
  const uint8_t yes = 1;
  Policy policy(&yes, 1);
  for (const std::string& file : movieFiles) {
    // Compressed real movies also go in as they are, headers and all.
    if (const Bytes raw = test::ReadFile(file); raw.size() > 3 && raw[0] != 'F')
      write("load_save", fs::path(file).stem().string() + "-as-read.swf", raw);
    auto movie = MakeOwned<SwfMovie>();
    movie->LoadFromFile(file);
    movie->Compression = Compression::None;
    Stream s;
    movie->SaveToStream(*s);
    movies.emplace_back(fs::path(file).stem().string(), s->Bytes());
  }
  // ActionScript 3: a call with its literal kept in a local, and the files of the movies given.
  {
    test::AbcBuilder b;
    const uint32_t url = b.String("http://a.example/");
    const uint32_t request = b.QName("flash.net", "URLRequest");
    const uint32_t navigate = b.QName("flash.net", "navigateToURL");
    const auto u30 = test::AbcBuilder::U30;
    write("abc", "navigate", b.File({test::AbcBuilder::Body(4, {0xD0, 0x30, 0x2C, u30(url), 0xD5, 0x5D, u30(navigate), 0x5D,
                                                               u30(request), 0xD1, 0x4A, u30(request), 0x01, 0x4F, u30(navigate),
                                                               0x01, 0x47}, 2)}));
  }
  for (const std::string& file : movieFiles) {
    int n = 0;
    for (const Bytes& abc : test::AbcFilesOfMovie(file))
      if (abc.size() <= 65536) write("abc", fs::path(file).stem().string() + "-" + std::to_string(++n), abc);
  }
  for (const auto& [name, bytes] : movies) {
    write("load_save", name + ".swf", bytes);
    // The scripts of the movies, each after a policy byte and a version byte.
    auto movie = MakeOwned<SwfMovie>();
    movie->LoadFromBytes(bytes.data(), bytes.size(), name);
    const std::vector<ScriptLocation> locations = ListScriptLocations(movie.get());
    for (int32_t i = 1; i <= static_cast<int32_t>(locations.size()); ++i) {
      Stream s;
      locations[static_cast<size_t>(i - 1)].Script->ExportTo(*s);
      Bytes script = s->Bytes();
      write("script", name + "-" + std::to_string(i), script);
      script.insert(script.begin(), {1, 4});
      write("decode", name + "-" + std::to_string(i), script);
    }
  }
  // Compressed bodies, so that mutations reach the zlib and LZMA headers too.
  for (auto [compression, suffix] : {std::pair{Compression::Zlib, "-zlib"}, std::pair{Compression::Lzma, "-lzma"}}) {
    for (const char* name : {"sample", "colour"}) {
      const Bytes& bytes = std::find_if(movies.begin(), movies.end(), [&](const auto& m) { return m.first == name; })->second;
      auto movie = MakeOwned<SwfMovie>();
      movie->LoadFromBytes(bytes.data(), bytes.size(), name);
      movie->Compression = compression;
      Stream s;
      movie->SaveToStream(*s);
      write("load_save", std::string(name) + suffix + ".swf", s->Bytes());
    }
  }
  for (int i = 0; i < 4; ++i) write("edit", "steps-" + std::to_string(i), Bytes(64, static_cast<uint8_t>(i * 37 + 1)));
}

}  // namespace lf::fuzz
