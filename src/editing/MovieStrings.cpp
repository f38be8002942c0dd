// The string constants of a movie: where they are found and how they are rewritten.
#include "editing/MovieStrings.h"

#include <algorithm>
#include <map>
#include <unordered_set>

#include "actions/ActScript.h"
#include "actions/FieldActions.h"
#include "actions/ListActions.h"
#include "actions/PushData.h"
#include "chartags/AssetTags.h"
#include "chartags/TextTags.h"
#include "decompiler/Exp.h"
#include "editing/As3Scripts.h"
#include "editing/As3Urls.h"
#include "editing/TagNames.h"
#include "editing/UrlCalls.h"
#include "foundation/ErrorManager.h"
#include "foundation/ObjList.h"
#include "foundation/TextFormat.h"
#include "movie/Dict.h"
#include "movie/GenericTag.h"
#include "movie/TagIDs.h"
#include "platform/TextCodec.h"
#include "swfstream/SwfStream.h"
#include "timeline/Frame.h"
#include "timeline/FrameList.h"
#include "timeline/SwfMovie.h"

namespace lf {

namespace {

// How the string is written in a movie whose strings are written so.
StringEncoding EncodingOf(const MovieString& s, const StringEncoding& movie) {
  return s.Utf8 ? StringEncoding::Utf8() : movie;
}

// The strings that URL actions take as their data.
std::unordered_set<const std::string*> UrlDatumFields(const SwfMovie& flash) {
  // Holds the addresses of the strings in the model, not their texts, so two equal strings in
  // different places stay apart. ListMovieStrings looks up its own field pointers here, so the
  // model must not change in between.
  std::unordered_set<const std::string*> out;
  for (const UrlCallRow& item : FindUrlActs(&flash)) {
    for (const UrlDatumRow& d : UrlDataOf(item.Exp.get())) {
      if (d.Kind == UrlData_String && d.Field) out.insert(d.Field);
      const PushData* v = UrlDatumValue(&d);
      if (!v) continue;
      if (v->PushType == PushType_String) out.insert(&v->Str);
      const auto* pool = dynamic_cast<const ConstantPoolAct*>(v->Pool);
      // A constant push holds only an index from 0 into its pool, so the pool's entry is what gets
      // marked. An index beyond the pool's end, or a pool of another type, marks nothing.
      if (v->IsConstant() && pool && v->Index < pool->Pool.size()) out.insert(&pool->Pool[v->Index]);
    }
  }
  return out;
}

// The damage of an ActionScript 3 file is said in the log, as the rest of the reading's.
void LogAbcDiagnostic(const Diagnostic& d) { Warning("ListMovieStrings:" + d.text); }

}  // namespace

const char* StringKindName(StringKind kind) {
  // There is no default case, so a compiler that checks switches can warn about a kind added to
  // the enum without a name here.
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

bool LooksLikeAddress(const std::string& text) {
  const std::string s = LowerAscii(text);
  for (const char* scheme : {"http:", "https:", "rtmp:", "rtmpt:", "rtmps:", "rtmpe:", "ftp:", "file:", "javascript:",
                             "mailto:", "xmlsocket:"})
    if (s.rfind(scheme, 0) == 0) return true;
  if (s.find("://") != std::string::npos) return true;
  // Without a query or fragment the search returns npos and the whole text is the path. The cut
  // keeps dots in the query from being taken for the extension.
  const std::string path = s.substr(0, s.find_first_of("?#"));
  if (path.find_first_of(" \t\r\n") != std::string::npos) return false;
  const size_t dot = path.rfind('.');
  // A path without a dot, or with nothing after its last dot, has no extension to look up.
  if (dot == std::string::npos || dot + 1 == path.size()) return false;
  static const std::unordered_set<std::string> kinds = {
      "swf", "xml", "php", "asp", "aspx", "jsp", "cgi", "pl", "flv", "f4v", "mp4", "mp3", "jpg", "jpeg",
      "png", "gif", "txt", "htm", "html", "json", "js", "css", "zip", "exe", "wav", "m3u8", "smil"};
  return kinds.count(path.substr(dot + 1)) > 0;
}

// Lists strings that live in the model with a pointer to their field, and ActionScript 3 strings
// with their tag and table index. The pointers reach into the movie, so the list is good only
// while the scripts and tags it points into stay in place.
std::vector<MovieString> ListMovieStrings(SwfMovie& flash) {
  const uint8_t version = flash.Dict->Version();
  const auto datums = UrlDatumFields(flash);
  std::vector<MovieString> out;
  // Copies the text but keeps the field's address, which serves both to find out whether a URL
  // action uses it and to write it back later.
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

  const std::vector<ScriptLocation> locations = ListScriptLocations(&flash);
  for (const ScriptLocation& location : locations) {
    const ScriptLocation* loc = &location;
    const std::string where = LocationText(loc);
    for (int32_t a = 1; a <= loc->Script->Count(); ++a) {
      Act* act = loc->Script->ActAt(a);
      if (auto* pool = dynamic_cast<ConstantPoolAct*>(act)) {
        // The loop variable must be a reference, because the address of the pool's own string is
        // kept.
        for (std::string& s : pool->Pool) add(where, StringKind::ConstantPool, &s);
      } else if (auto* push = dynamic_cast<PushAct*>(act)) {
        // Other item types are passed over. A push that refers to the constant pool has its text
        // listed once, with the pool.
        for (int32_t k = 1; k <= push->Count(); ++k)
          if (PushData* v = push->Item(k); v->PushType == PushType_String) add(where, StringKind::Push, &v->Str);
      } else if (auto* get = dynamic_cast<GetURLAct*>(act)) {
        // Both fields are listed even when empty, unlike an edit text's initial text below.
        add(where, StringKind::GetURL, &get->URL);
        add(where, StringKind::GetURL, &get->Target);
      }
    }
  }

  const Dict& dict = *flash.Dict;
  for (int32_t i = 1; i <= dict.ChrTagCount(); ++i) {
    Tag* tag = dict.ChrTag(i);
    const std::string symbol = TagKindName(tag->TagID) + " " + std::to_string(static_cast<uint16_t>(tag->ChrID()));
    if (auto* edit = dynamic_cast<DefineEditTextTag*>(tag)) {
      if (!edit->InitialText.empty()) add(symbol, StringKind::EditText, &edit->InitialText);
    } else if (auto* import = dynamic_cast<ImportAssetsTag*>(tag)) {
      add(symbol, StringKind::ImportName, &import->Name);
      add(symbol, StringKind::ImportUrl, &import->URL);
    }
  }
  // Export names sit among the special tags and carry the ID of the symbol they name, so they need
  // a loop of their own.
  for (int32_t i = 1; i <= dict.SpecialTagCount(); ++i) {
    if (auto* exported = dynamic_cast<ExportAssetsTag*>(dict.SpecialTag(i)))
      add("Export of symbol " + std::to_string(static_cast<uint16_t>(exported->Tag1)), StringKind::ExportName, &exported->Name);
  }

  const auto scripts = as3::ReadScripts(flash, LogAbcDiagnostic);
  for (uint32_t n = 0; n < scripts.size(); ++n) {
    const as3::Script& script = scripts[n];
    const auto uses = as3::StringUses(script.file);
    // Maps a string's table index to the first URL call that takes it as editable data; later
    // calls that share the string don't replace it. The value reads like "Main/go @31", the call's
    // location and offset.
    std::map<uint32_t, std::string> takenBy;
    for (const as3::UrlCall& call : as3::FindUrlCalls(script.file, n).calls)
      for (const as3::UrlDatum& d : call.data)
        if (d.Editable() && !takenBy.count(d.place.string)) takenBy[d.place.string] = call.location + " @" + std::to_string(call.offset);
    const std::string where = TagName(script.tag->TagID) + " in frame " + std::to_string(script.frame);
    // Entry 0 of an ActionScript 3 string table is reserved by the format, so the listing starts
    // at 1. The same index k reads the table of uses and is kept for writing back.
    for (uint32_t k = 1; k < script.file.pool.strings.size(); ++k) {
      MovieString s;
      s.Location = where;
      s.Kind = StringKind::ActionScript3;
      s.Bytes = script.file.pool.strings[k];
      s.Utf8 = true;
      s.Abc = script.tag;
      s.AbcIndex = k;
      s.AbcUses = uses[k].kinds;
      if (auto it = takenBy.find(k); it != takenBy.end()) {
        s.UrlDatum = true;
        s.UsedBy = it->second;
      }
      out.push_back(std::move(s));
    }
  }
  return out;
}

std::string MovieStringText(const MovieString& s, const StringEncoding& movie) {
  return EncodingOf(s, movie).Decode(s.Bytes);
}

namespace {

// Works in two phases: a string with a Field is written into the model at once, while ActionScript
// 3 strings are queued by tag and written together at the end. The list must come from this same
// movie, since its pointers and table indexes are used as they are. The rewrite sees decoded text,
// and each string it changes gets a row, also when the change is then skipped.
std::vector<StringChange> Rewrite(SwfMovie& flash, std::vector<MovieString>& strings,
                                  const std::function<std::optional<std::string>(size_t, const std::string&)>& rewrite,
                                  bool dryRun, bool names) {
  const StringEncoding movie = flash.Dict->Strings();
  std::vector<StringChange> changes;
  std::map<Tag*, std::vector<std::pair<uint32_t, std::string>>> abcChanged;
  for (size_t i = 0; i < strings.size(); ++i) {
    MovieString& s = strings[i];
    StringChange c;
    c.Index = i;
    c.Old = MovieStringText(s, movie);
    const auto now = rewrite(i, c.Old);
    // No answer and an unchanged text are treated alike: neither gives a row.
    if (!now || *now == c.Old) continue;
    c.New = *now;
    // Keeps just the uses that bind the string to something by name. For strings outside
    // ActionScript 3 it is 0, as AbcUses is.
    const uint8_t otherUses = s.AbcUses & (as3::UseName | as3::UseNamespace | as3::UseMetadata);
    std::string bytes;
    if (const StringEncoding encoding = EncodingOf(s, movie); !encoding.Encode(c.New, bytes)) {
      c.Skipped = "the new text cannot be written in the movie's encoding " + encoding.Name();
    } else if (s.Abc && otherUses && !names && !(s.AbcUses & as3::UseLiteral)) {
      c.Skipped = "ActionScript 3 uses it as a " + as3::StringUseText(otherUses) +
                  " only, by which the player finds what the movie calls (--names changes it)";
    } else {
      if (s.Abc && otherUses && !names)
        c.Note = "its uses as a " + as3::StringUseText(otherUses) + " keep the old text";
      if (!dryRun) {
        s.Bytes = bytes;
        // An ActionScript 3 string has no field in the model, so its new bytes wait here under
        // their tag.
        if (s.Field) *s.Field = bytes;
        else if (s.Abc) abcChanged[s.Abc].emplace_back(s.AbcIndex, bytes);
      }
    }
    changes.push_back(std::move(c));
  }
  // Each ActionScript 3 tag is written once, with all of its new strings.
  if (!abcChanged.empty()) {
    // The list keeps only tags and indexes, so the scripts are read again to have something to
    // edit.
    auto scripts = as3::ReadScripts(flash, {});
    std::string failed;
    for (as3::Script& script : scripts) {
      auto it = abcChanged.find(script.tag);
      if (it == abcChanged.end()) continue;
      // The loop goes on after a refusal, but only the first reason is kept.
      for (const auto& [index, bytes] : it->second)
        if (std::string why = as3::SetStringLiterals(script, index, bytes, names); !why.empty() && failed.empty()) failed = why;
    }
    // Writing happens only when every queued string was accepted, so one refusal keeps all
    // ActionScript 3 tags as they are. The reason then goes to each ActionScript 3 change that had
    // none of its own.
    if (failed.empty()) failed = as3::WriteScripts(scripts);
    if (!failed.empty())
      for (StringChange& c : changes)
        if (c.Skipped.empty() && strings[c.Index].Abc) c.Skipped = failed;
  }
  return changes;
}

}  // namespace

std::vector<StringChange> ReplaceMovieStrings(SwfMovie& flash, std::vector<MovieString>& strings,
                                              const std::function<std::optional<std::string>(const std::string&)>& rewrite,
                                              bool dryRun, bool names) {
  return Rewrite(flash, strings, [&](size_t, const std::string& text) { return rewrite(text); }, dryRun, names);
}

// The callback answers for one index only, so there is at most one row, and its Skipped is the
// result. No row means the text was already the same. Names are not changed here, so an
// ActionScript 3 string used only as a name returns the reason it was skipped.
std::string SetMovieString(SwfMovie& flash, std::vector<MovieString>& strings, size_t index, const std::string& text) {
  if (index >= strings.size()) return "no such string";
  const auto changes = Rewrite(
      flash, strings, [&](size_t i, const std::string&) { return i == index ? std::optional(text) : std::nullopt; }, false,
      false);
  return changes.empty() ? "" : changes.front().Skipped;
}

}  // namespace lf
