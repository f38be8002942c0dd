// The string constants of a movie: where they are found and how they are rewritten.
#include "editing/MovieStrings.h"

#include <algorithm>
#include <map>
#include <unordered_set>

#include "actions/ActScript.h"
#include "actions/Acts1.h"
#include "actions/Acts2.h"
#include "actions/PushData.h"
#include "chartags/AssetTags.h"
#include "chartags/TextTags.h"
#include "decompiler/Exp.h"
#include "editing/FindActScr.h"
#include "editing/TagNames.h"
#include "foundation/ErrorManager.h"
#include "foundation/MyUtils.h"
#include "foundation/ObjList.h"
#include "movie/AbcStrings.h"
#include "movie/Dict.h"
#include "timeline/Flash.h"
#include "timeline/Frame.h"
#include "timeline/FrameList.h"
#include "movie/GenericTag.h"
#include "movie/TagIDs.h"
#include "platform/TextCodec.h"
#include "swfstream/SwfStream.h"

namespace lf {

namespace {

// The version whose encoding a string uses.
uint8_t EncodingVersion(const MovieString& s, uint8_t version) { return s.Utf8 ? std::max<uint8_t>(version, 6) : version; }

// The strings that URL actions take as their data.
std::unordered_set<const std::string*> UrlDatumFields(const Flash& flash) {
  // Strings are known here by their address, not their text: ListMovieStrings looks up the field
  // it lists, so two equal texts in different places stay distinct. The addresses hold only while
  // the movie's strings are not moved.
  std::unordered_set<const std::string*> out;
  auto items = MakeOwned<ObjList>();
  FindUrlActs(&flash, items.get());
  auto data = MakeOwned<ObjList>();
  for (int32_t i = 1; i <= items->Count(); ++i) {
    FillUrlDataItems(items->Get<UrlActItem>(i)->Exp.get(), data.get());
    for (int32_t k = 1; k <= data->Count(); ++k) {
      const auto* d = data->Get<UrlDataItem>(k);
      // An item can name a string in three ways: a field of its own, a pushed string, or a pushed
      // index into a constant pool. The set makes it harmless to meet the same string twice.
      if (d->Kind == UrlData_String && d->Field) out.insert(d->Field);
      const PushData* v = UrlDatumValue(d);
      if (!v) continue;
      if (v->PushType == PushType_String) out.insert(&v->Str);
      const auto* pool = dynamic_cast<const ConstantPoolAct*>(v->Pool);
      // The index comes from the movie, so it is checked against the pool's size; one beyond the
      // end adds nothing.
      if (v->IsConstant() && pool && v->Index < pool->Pool.size()) out.insert(&pool->Pool[v->Index]);
    }
  }
  return out;
}

// The ActionScript 3 tags of a timeline's frames, with the frame each sits in.
void AbcTags(const Movie& timeline, std::vector<std::pair<Tag*, int32_t>>& out) {
  // Looks only at the frames of the timeline it is given and does not go down into sprites.
  for (int32_t f = 1; f <= timeline.Count(); ++f) {
    const Frame* frame = timeline.FrameAt(f);
    for (int32_t t = 1; t <= frame->Count(); ++t)
      if (Tag* tag = frame->TagAt(t); tag->TagID == TagID_DoABC || tag->TagID == TagID_DoABCDefine) out.emplace_back(tag, f);
  }
}

// The ABC file in a tag's body and its strings; nothing for a damaged one.
struct AbcBody {
  // Borrowed from the movie, which has to outlive this value.
  GenericTag* tag = nullptr;
  // Where the ABC file begins in the tag's body; Rewrite copies the bytes before it unchanged.
  size_t start = 0;
  AbcStrings strings;
};
// There is no result when the tag is not held as a GenericTag, when AbcStart finds no beginning,
// or when the strings cannot be read. Callers have to handle this: ListMovieStrings warns, and
// Rewrite leaves the tag alone.
std::optional<AbcBody> ReadAbcBody(Tag* tag) {
  auto* raw = dynamic_cast<GenericTag*>(tag);
  if (!raw) return std::nullopt;
  const uint8_t* body = raw->Body()->Data();
  const auto size = static_cast<size_t>(raw->Body()->Size());
  const auto start = AbcStart(tag->TagID, body, size);
  if (!start) return std::nullopt;
  auto strings = ReadAbcStrings(body + *start, size - *start);
  if (!strings) return std::nullopt;
  return AbcBody{raw, *start, std::move(*strings)};
}

}  // namespace

// The switch has no default, so a compiler can warn when a new kind has no name; "?" is for a
// value outside the list.
const char* StringKindName(StringKind kind) {
  switch (kind) {
    case StringKind::ConstantPool: return "constant pool";
    case StringKind::Push: return "push";
    case StringKind::GetURL: return "getURL";
    case StringKind::EditText: return "edit text";
    case StringKind::ExportName: return "export name";
    case StringKind::ImportName: return "import name";
    case StringKind::ImportUrl: return "import URL";
    case StringKind::ActionScript3: return "ActionScript 3";
  }
  return "?";
}

// Judges by form alone, ignoring the case of ASCII letters. A known scheme at the start or "://"
// anywhere is enough, even with spaces in the text; otherwise the path must end in a known file
// extension.
bool LooksLikeAddress(const std::string& text) {
  const std::string s = LowerAscii(text);
  for (const char* scheme : {"http:", "https:", "rtmp:", "rtmpt:", "rtmps:", "rtmpe:", "ftp:", "file:", "javascript:",
                             "mailto:", "xmlsocket:"})
    if (s.rfind(scheme, 0) == 0) return true;
  if (s.find("://") != std::string::npos) return true;
  // A query or fragment is cut off first, so "Intro.SWF?x=1" is judged as "intro.swf" and
  // accepted. "see intro.swf" is refused for its space, and "v1.2" because "2" is not a known
  // extension.
  const std::string path = s.substr(0, s.find_first_of("?#"));
  if (path.find_first_of(" \t\r\n") != std::string::npos) return false;
  const size_t dot = path.rfind('.');
  // Without this test a text ending in a point would be looked up with an empty extension.
  if (dot == std::string::npos || dot + 1 == path.size()) return false;
  static const std::unordered_set<std::string> kinds = {
      "swf", "xml", "php", "asp", "aspx", "jsp", "cgi", "pl", "flv", "f4v", "mp4", "mp3", "jpg", "jpeg",
      "png", "gif", "txt", "htm", "html", "json", "js", "css", "zip", "exe", "wav", "m3u8", "smil"};
  return kinds.count(path.substr(dot + 1)) > 0;
}

// Lists script strings first, then characters, exported names and ActionScript 3 strings. Callers
// of SetMovieString name a string by its place in this list. Field and Abc point into the movie,
// so the list must not be used after the movie or those strings are gone.
std::vector<MovieString> ListMovieStrings(Flash& flash) {
  const uint8_t version = flash.Dict->Version();
  const auto datums = UrlDatumFields(flash);
  std::vector<MovieString> out;
  // Bytes is a copy of the text, while Field keeps the address in the movie, through which Rewrite
  // later stores the new text.
  auto add = [&](const std::string& location, StringKind kind, std::string* field) {
    MovieString s;
    s.Location = location;
    s.Kind = kind;
    s.Bytes = *field;
    s.Utf8 = version >= 6;
    s.UrlDatum = datums.count(field) > 0;
    s.Field = field;
    out.push_back(std::move(s));
  };

  auto locations = MakeOwned<ObjList>();
  ListActScrLocations(&flash, locations.get());
  for (int32_t i = 1; i <= locations->Count(); ++i) {
    const auto* loc = locations->Get<ActScrLocation>(i);
    const std::string where = LocationText(loc);
    for (int32_t a = 1; a <= loc->Script->Count(); ++a) {
      Act* act = loc->Script->ActAt(a);
      if (auto* pool = dynamic_cast<ConstantPoolAct*>(act)) {
        // The loop has to take each string by reference: add keeps its address, and that of a copy
        // would be dead after the step.
        for (std::string& s : pool->Pool) add(where, StringKind::ConstantPool, &s);
      } else if (auto* push = dynamic_cast<PushAct*>(act)) {
        for (int32_t k = 1; k <= push->Items->Count(); ++k)
          if (PushData* v = push->Item(k); v->PushType == PushType_String) add(where, StringKind::Push, &v->Str);
      } else if (auto* get = dynamic_cast<GetURLAct*>(act)) {
        add(where, StringKind::GetURL, &get->URL);
        add(where, StringKind::GetURL, &get->Target);
      }
    }
  }

  const Dict& dict = *flash.Dict;
  for (int32_t i = 1; i <= dict.ChrTagCount(); ++i) {
    Tag* tag = dict.ChrTag(i);
    const std::string symbol = TagKindName(tag->TagID) + " " + std::to_string(static_cast<uint16_t>(tag->ChrID()));
    // An empty edit text is not listed, whereas empty getURL and import strings are.
    if (auto* edit = dynamic_cast<DefineEditTextTag*>(tag)) {
      if (!edit->InitialText.empty()) add(symbol, StringKind::EditText, &edit->InitialText);
    } else if (auto* import = dynamic_cast<ImportAssetsTag*>(tag)) {
      add(symbol, StringKind::ImportName, &import->Name);
      add(symbol, StringKind::ImportUrl, &import->URL);
    }
  }
  for (int32_t i = 1; i <= dict.SpeTagCount(); ++i) {
    if (auto* exported = dynamic_cast<ExportAssetsTag*>(dict.SpeTag(i)))
      add("Export of symbol " + std::to_string(static_cast<uint16_t>(exported->Tag1)), StringKind::ExportName, &exported->Name);
  }

  std::vector<std::pair<Tag*, int32_t>> abc;
  AbcTags(*flash.Movie, abc);
  for (auto [tag, frame] : abc) {
    const auto body = ReadAbcBody(tag);
    if (!body) {
      Warning("ListMovieStrings:" + TagName(tag->TagID) + " in frame " + std::to_string(frame) +
              " is damaged; its strings are left alone");
      // One damaged tag does not stop the listing; its strings are missing from the list, so they
      // cannot be changed through it.
      continue;
    }
    for (size_t k = 0; k < body->strings.Strings.size(); ++k) {
      // These strings have no field of their own in the movie. Rewrite finds them by tag and by
      // index within the tag's strings, and they count as UTF-8 whatever the movie's version.
      MovieString s;
      s.Location = TagName(tag->TagID) + " in frame " + std::to_string(frame);
      s.Kind = StringKind::ActionScript3;
      s.Bytes = body->strings.Strings[k];
      s.Utf8 = true;
      s.Abc = tag;
      s.AbcIndex = k;
      out.push_back(std::move(s));
    }
  }
  return out;
}

std::string MovieStringText(const MovieString& s, uint8_t version) {
  // A string marked Utf8 is decoded as for version 6 at least: in a version 5 movie an
  // ActionScript 3 string uses 6, while a string from a script uses 5.
  return MovieTextToUtf8(s.Bytes, EncodingVersion(s, version));
}

namespace {

// Asks rewrite about each string and stores new texts at once where there is a field, but collects
// those of ActionScript 3 by tag for one write at the end. The result has an entry for each text
// that differs, including those that could not be encoded.
std::vector<StringChange> Rewrite(Flash& flash, std::vector<MovieString>& strings,
                                  const std::function<std::optional<std::string>(size_t, const std::string&)>& rewrite,
                                  bool dryRun) {
  const uint8_t version = flash.Dict->Version();
  std::vector<StringChange> changes;
  std::map<Tag*, std::vector<std::string>> abcChanged;
  for (size_t i = 0; i < strings.size(); ++i) {
    MovieString& s = strings[i];
    StringChange c;
    c.Index = i;
    c.Old = MovieStringText(s, version);
    const auto now = rewrite(i, c.Old);
    // No answer and an unchanged text are treated alike: nothing is stored and nothing is
    // reported.
    if (!now || *now == c.Old) continue;
    c.New = *now;
    std::string bytes;
    // The encoding is tried in a dry run too, so it reports the same skipped texts as a real run.
    // A skipped string keeps its old bytes.
    if (!Utf8ToMovieText(c.New, EncodingVersion(s, version), bytes)) {
      c.Skipped = "the new text cannot be written in the movie's encoding " + MovieEncoding(EncodingVersion(s, version));
    } else if (!dryRun) {
      // The caller's list is kept in step with the movie, so a second call starts from the new
      // text.
      s.Bytes = bytes;
      if (s.Field) {
        *s.Field = bytes;
      } else if (s.Abc) {
        // The first change to a tag fills its table with all of its strings, changed or not, in
        // list order. This works only if the caller passes every string of that tag in the order
        // ListMovieStrings gave them, since AbcIndex is used as the place in the table.
        auto& table = abcChanged[s.Abc];
        if (table.empty())
          for (const MovieString& other : strings)
            if (other.Abc == s.Abc) table.push_back(other.Bytes);
        table[s.AbcIndex] = bytes;
      }
    }
    changes.push_back(std::move(c));
  }
  // Each ActionScript 3 tag is written once, with all of its new strings.
  for (auto& [tag, table] : abcChanged) {
    // The tag is parsed again because the list holds only the texts, while WriteAbcStrings also
    // takes the parsed strings of the present body.
    auto body = ReadAbcBody(tag);
    if (!body) continue;
    SwfStream& stream = *body->tag->Body();
    const uint8_t* data = stream.Data();
    const auto size = static_cast<size_t>(stream.Size());
    // The new body is put together in a separate buffer, as data points into the stream itself;
    // clearing the stream before the last read from data would lose the source.
    std::vector<uint8_t> bytes(data, data + body->start);
    const auto abc = WriteAbcStrings(data + body->start, size - body->start, body->strings, table);
    bytes.insert(bytes.end(), abc.begin(), abc.end());
    stream.Clear();
    stream.WriteBytes(bytes.data(), static_cast<int32_t>(bytes.size()));
  }
  return changes;
}

}  // namespace

std::vector<StringChange> ReplaceMovieStrings(Flash& flash, std::vector<MovieString>& strings,
                                              const std::function<std::optional<std::string>(const std::string&)>& rewrite,
                                              bool dryRun) {
  // The rewrite given here sees only the text, so equal texts are not told apart by their place.
  return Rewrite(flash, strings, [&](size_t, const std::string& text) { return rewrite(text); }, dryRun);
}

// Every string is offered to the rewrite, but only the one at index gets an answer, so there is at
// most one change. The result is "" when the text was stored or was already the same, and
// otherwise the reason it was not.
std::string SetMovieString(Flash& flash, std::vector<MovieString>& strings, size_t index, const std::string& text) {
  if (index >= strings.size()) return "no such string";
  const auto changes = Rewrite(
      flash, strings, [&](size_t i, const std::string&) { return i == index ? std::optional(text) : std::nullopt; }, false);
  return changes.empty() ? "" : changes.front().Skipped;
}

}  // namespace lf
