// The URL action subcommands: urls, strings, edit, replace, scan, decompile, disasm.
#include <unistd.h>

#include <filesystem>
#include <iostream>
#include <map>
#include <memory>
#include <regex>
#include <set>

#include "actions/Act.h"
#include "actions/ActScript.h"
#include "actions/Acts2.h"
#include "cli/Commands.h"
#include "cli/MovieIo.h"
#include "cli/Output.h"
#include "cli/Session.h"
#include "decompiler/Decompile.h"
#include "decompiler/Decoder.h"
#include "decompiler/Exp.h"
#include "decompiler/ExpStr5.h"
#include "decompiler/MyText.h"
#include "editing/As3Scripts.h"
#include "editing/As3Urls.h"
#include "movie/AbcCode.h"
#include "movie/Tag.h"
#include "movie/TagIDs.h"
#include "editing/FindActScr.h"
#include "editing/LogText.h"
#include "editing/MovieCensus.h"
#include "editing/MovieStrings.h"
#include "editing/ReplaceText.h"
#include "foundation/ErrorManager.h"
#include "foundation/StatusManager.h"
#include "foundation/Texts.h"
#include "platform/TextCodec.h"

namespace lf::cli {

namespace {

namespace fs = std::filesystem;

const char* ArgumentName(int32_t a) {
  switch (a) {
    case UrlArg_Url: return "url";
    case UrlArg_Target: return "target";
    case UrlArg_Method: return "method";
    case UrlArg_Host: return "host";
    case UrlArg_Port: return "port";
    default: return "other";
  }
}

const char* DatumKindName(UrlDataKind k) {
  switch (k) {
    case UrlData_Value: return "value";
    case UrlData_String: return "string";
    default: return "method";
  }
}

const char* MethodName(uint8_t method) {
  switch (method & 3) {
    case 0: return "none";
    case 1: return "get";
    case 2: return "post";
    default: return "both";
  }
}

// The row of a script that a listing could not decode.
std::string UndecodableText(const std::string& reason) {
  return "the script cannot be decompiled: " + PlainLogText(reason);
}

bool ParseNumber(const std::string& s, int32_t& n) {
  if (s.empty() || s.size() > 9 || s.find_first_not_of("0123456789") != std::string::npos) return false;
  n = std::stoi(s);
  return true;
}

// --match: the compiled pattern, or a usage error.
struct Match {
  std::unique_ptr<std::regex> pattern;
  std::string error;
  Match(const std::string& command, const std::string& text) {
    if (text.empty()) return;
    try {
      pattern = std::make_unique<std::regex>(text, std::regex::ECMAScript);
    } catch (const std::regex_error& e) {
      error = command + ": --match is not a regular expression: " + e.what();
    }
  }
  bool operator()(const std::string& text) const { return !pattern || std::regex_search(text, *pattern); }
};

// --- urls -------------------------------------------------------------------------------------

void As3Row(Listing& out, int32_t i, const as3::MovieUrlCalls& movie, const as3::UrlCall& call) {
  out.Row({{"index", i}, {"language", "as3", Field::In::Json}, {"location", as3::CallLocationText(movie, call)},
           {"class", call.className, Field::In::Json}, {"method", call.methodName, Field::In::Json},
           {"offset", int64_t{call.offset}, Field::In::Json}, {"text", call.text}});
  out.OpenChildren("data");
  for (size_t k = 0; k < call.data.size(); ++k) {
    const as3::UrlDatum& d = call.data[k];
    std::vector<Field> row{{"", std::to_string(i) + "." + std::to_string(k + 1), Field::In::Text},
                           {"index", k + 1, Field::In::Json},
                           {"kind", d.literal ? "string" : "value", Field::In::Json},
                           {"arg", ArgumentName(d.role)},
                           {"text", as3::DatumDisplayText(d)},
                           {"editable", d.Editable(), Field::In::Json}};
    if (!d.name.empty()) row.emplace_back("name", d.name);
    if (!d.Editable()) row.emplace_back("", "(" + d.why + ")", Field::In::Text);
    out.Row(row);
  }
  out.CloseChildren();
}

struct UrlsOptions {
  std::string file, match;
  bool json = false;
  AnswerOption answer;
};

int RunUrls(const UrlsOptions& o) {
  const Match match("urls", o.match);
  if (!match.error.empty()) return Usage(match.error);
  Session session(o.answer, o.file, o.json);
  Flash* movie = &MovieForTheRun();
  if (!Load(*movie, o.file)) return kFailed;
  const uint8_t version = Version(*movie);
  Listing out(std::cout, o.json ? Format::Json : Format::Text);
  out.Open({{"file", o.file}, {"version", int{version}}}, "actions");
  int32_t i = 0;
  ForEachUrlAct(movie, [&](UrlActItem& item) {
    ++i;
    auto data = MakeOwned<ObjList>();
    FillUrlDataItems(item.Exp.get(), data.get());
    const std::string location = LocationText(item.Location.get());
    const std::string text = UrlActText(&item);
    std::vector<std::string> texts;
    for (int32_t k = 1; k <= data->Count(); ++k) texts.push_back(UrlDatumDisplayText(data->Get<UrlDataItem>(k), version));
    if (match.pattern && !match(text) && std::none_of(texts.begin(), texts.end(), std::cref(match))) return;
    out.Row({{"index", i}, {"language", "as1", Field::In::Json}, {"location", location}, {"text", text}});
    out.OpenChildren("data");
    for (int32_t k = 1; k <= data->Count(); ++k) {
      auto* d = data->Get<UrlDataItem>(k);
      std::vector<Field> row{{"", std::to_string(i) + "." + std::to_string(k), Field::In::Text},
                             {"index", k, Field::In::Json},
                             {"kind", DatumKindName(d->Kind), Field::In::Json},
                             {"arg", ArgumentName(d->Argument)},
                             {"text", texts[static_cast<size_t>(k - 1)]}};
      if (d->Kind == UrlData_Method && d->Method) row.emplace_back("method", MethodName(*d->Method), Field::In::Json);
      out.Row(row);
    }
    out.CloseChildren();
  }, [&](const ActScrLocation& loc, const std::string& reason) {
    // Said in its row, without a number: there is no call of it to edit.
    out.Row({{"", "-", Field::In::Text}, {"location", LocationText(&loc)}, {"error", UndecodableText(reason)}});
  });
  const auto undecodable = as3::ForEachUrlCall(*movie, LogDiagnostics(), [&](const as3::MovieUrlCalls& as3, const as3::UrlCall& call) {
    ++i;
    std::vector<std::string> texts;
    for (const as3::UrlDatum& d : call.data) texts.push_back(as3::DatumDisplayText(d));
    if (match.pattern && !match(call.text) && std::none_of(texts.begin(), texts.end(), std::cref(match))) return;
    As3Row(out, i, as3, call);
  });
  for (const auto& [location, reason] : undecodable)
    out.Row({{"", "-", Field::In::Text}, {"language", "as3", Field::In::Json}, {"location", location},
             {"error", "the method's code cannot be read: " + reason}});
  return kOk;
}

// --- strings ----------------------------------------------------------------------------------

struct StringsOptions {
  std::string file, match;
  bool json = false, urls = false;
  AnswerOption answer;
};

int RunStrings(const StringsOptions& o) {
  const Match match("strings", o.match);
  if (!match.error.empty()) return Usage(match.error);
  Session session(o.answer, o.file, o.json);
  Flash* movie = &MovieForTheRun();
  if (!Load(*movie, o.file)) return kFailed;
  const uint8_t version = Version(*movie);
  const auto strings = ListMovieStrings(*movie);
  Listing out(std::cout, o.json ? Format::Json : Format::Text);
  out.Open({{"file", o.file}, {"version", int{version}}}, "strings");
  for (size_t i = 0; i < strings.size(); ++i) {
    const MovieString& s = strings[i];
    const std::string text = MovieStringText(s, version);
    const bool address = LooksLikeAddress(text);
    if ((o.urls && !address) || !match(text)) continue;
    out.Row({{"index", i + 1},
             {"location", s.Location},
             {"kind", StringKindName(s.Kind)},
             {"text", text},
             {"address", address, Field::In::Json},
             {"urlAction", s.UrlDatum, Field::In::Json},
             {"uses", s.Abc ? as3::StringUseText(s.AbcUses) : "", Field::In::Json},
             {"usedBy", s.UsedBy, Field::In::Json},
             {"", s.Abc ? as3::StringUseText(s.AbcUses) + (s.UsedBy.empty() ? "" : ", taken by " + s.UsedBy)
                        : s.UrlDatum ? "url action" : "", Field::In::Text}});
  }
  return kOk;
}

// --- edit -------------------------------------------------------------------------------------

struct EditOptions {
  std::string file, out;
  std::vector<std::string> sets, methods, disables;
  AnswerOption answer;
};

int RunEdit(const EditOptions& o) {
  Session session(o.answer, o.file);
  Flash* movie = &MovieForTheRun();
  if (!Load(*movie, o.file)) return kFailed;
  const uint8_t version = Version(*movie);
  auto items = MakeOwned<ObjList>();
  FindUrlActs(movie, items.get());
  std::map<int32_t, Owned<ObjList>> data;  // the data of each action, by its number
  auto dataOf = [&](int32_t n) -> ObjList& {
    auto& d = data[n];
    if (!d) {
      d = MakeOwned<ObjList>();
      FillUrlDataItems(items->Get<UrlActItem>(n)->Exp.get(), d.get());
    }
    return *d;
  };
  auto as3 = as3::ListMovieUrlCalls(*movie, LogDiagnostics());
  const int32_t as1Count = items->Count();
  auto action = [&](const std::string& s, int32_t& n) {
    return ParseNumber(s, n) && n >= 1 && n <= as1Count + static_cast<int32_t>(as3.calls.size());
  };
  // The ActionScript 3 call behind a number of the listing, or null for an ActionScript 1 one.
  auto as3Call = [&](int32_t n) { return n > as1Count ? &as3.calls[static_cast<size_t>(n - as1Count - 1)] : nullptr; };
  struct As3Set {
    uint32_t script;
    const as3::UrlDatum* datum;
    std::string text;
  };
  std::vector<As3Set> as3Sets;

  struct Set {
    UrlDataItem* datum;
    std::string text;
  };
  std::vector<Set> sets;
  std::vector<std::pair<UrlDataItem*, int>> methods;
  std::set<int32_t> edited, disabled;
  for (const std::string& s : o.sets) {
    const auto eq = s.find('=');
    const auto dot = s.find('.');
    int32_t n = 0, k = 0;
    if (eq == std::string::npos || dot == std::string::npos || dot > eq || !action(s.substr(0, dot), n) ||
        !ParseNumber(s.substr(dot + 1, eq - dot - 1), k))
      return Usage("--set " + s + ": expected N.K=TEXT with an action N of the listing and its datum K");
    if (const as3::UrlCall* call = as3Call(n)) {
      if (k < 1 || static_cast<size_t>(k) > call->data.size())
        return Usage("--set " + s + ": action " + std::to_string(n) + " has no datum " + std::to_string(k));
      const as3::UrlDatum& datum = call->data[static_cast<size_t>(k - 1)];
      if (!datum.Editable())
        return Usage("--set " + s + ": datum " + std::to_string(n) + "." + std::to_string(k) + " cannot be edited: " + datum.why);
      as3Sets.push_back({call->script, &datum, s.substr(eq + 1)});
      edited.insert(n);
      continue;
    }
    ObjList& d = dataOf(n);
    if (k < 1 || k > d.Count()) return Usage("--set " + s + ": action " + std::to_string(n) + " has no datum " + std::to_string(k));
    auto* datum = d.Get<UrlDataItem>(k);
    if (std::string why = WhyNotTypable(datum); !why.empty()) {
      if (datum->Kind == UrlData_Method) why += " (use --method)";
      return Usage("--set " + s + ": datum " + std::to_string(n) + "." + std::to_string(k) + " cannot be edited: " + why);
    }
    sets.push_back({datum, s.substr(eq + 1)});
    edited.insert(n);
  }
  for (const std::string& s : o.methods) {
    const auto eq = s.find('=');
    int32_t n = 0;
    if (eq == std::string::npos || !action(s.substr(0, eq), n)) return Usage("--method " + s + ": expected N=none|get|post");
    const std::string m = s.substr(eq + 1);
    const int method = m == "none" ? 0 : m == "get" ? 1 : m == "post" ? 2 : -1;
    if (method < 0) return Usage("--method " + s + ": the method is none, get or post");
    if (as3Call(n)) return Usage("--method " + s + ": action " + std::to_string(n) + " has no send method");
    UrlDataItem* datum = nullptr;
    ObjList& d = dataOf(n);
    for (int32_t k = 1; k <= d.Count(); ++k)
      if (d.Get<UrlDataItem>(k)->Kind == UrlData_Method) datum = d.Get<UrlDataItem>(k);
    if (!datum) return Usage("--method " + s + ": action " + std::to_string(n) + " has no send method");
    methods.emplace_back(datum, method);
    edited.insert(n);
  }
  for (const std::string& s : o.disables) {
    int32_t n = 0;
    if (!action(s, n)) return Usage("--disable " + s + ": no such action in the listing");
    if (edited.count(n)) return Usage("--disable " + s + ": action " + s + " is also edited");
    disabled.insert(n);
  }
  for (const Set& s : sets) {
    if (!SetUrlDatumTyped(s.datum, s.text, version))
      return Failed("\"" + s.text + "\" cannot be written in the movie's encoding " + MovieEncoding(version) +
                    "; nothing was saved");
  }
  for (auto [datum, method] : methods) SetSendMethod(datum, method);
  // Two calls may take one literal (a local set once, a class constant): the last --set for it wins.
  std::map<std::pair<uint32_t, as3::LiteralPlace::Key>, size_t> lastSet;
  for (size_t k = 0; k < as3Sets.size(); ++k) lastSet[{as3Sets[k].script, as3Sets[k].datum->place.Identity()}] = k;
  for (size_t k = 0; k < as3Sets.size(); ++k) {
    const As3Set& s = as3Sets[k];
    if (lastSet[{s.script, s.datum->place.Identity()}] != k) continue;
    std::string bytes;
    if (!Utf8ToMovieText(s.text, 9, bytes)) return Failed("\"" + s.text + "\" is not UTF-8; nothing was saved");
    if (std::string why = as3::SetLiteral(as3.scripts[s.script], s.datum->place, bytes); !why.empty())
      return Failed("\"" + s.text + "\" cannot be set: " + why + "; nothing was saved");
  }
  data.clear();
  for (int32_t n : disabled)
    if (!as3Call(n)) DisableUrlAct(items->Get<UrlActItem>(n));
  // Later calls of a body first: a replacement longer than its call moves what follows it.
  for (auto n = disabled.rbegin(); n != disabled.rend(); ++n) {
    if (const as3::UrlCall* call = as3Call(*n))
      if (std::string why = as3::DisableCall(as3.scripts[call->script], *call); !why.empty())
        return Failed("action " + std::to_string(*n) + " cannot be disabled: " + why + "; nothing was saved");
  }
  if (std::string why = as3::WriteScripts(as3.scripts); !why.empty()) return Failed(why + "; nothing was saved");
  return session.Outcome(SaveOrFail(*movie, o.out));
}

// --- replace ----------------------------------------------------------------------------------

struct ReplaceOptions {
  std::vector<std::string> files;
  std::string from, to, out, backup = kBackupSuffix;
  bool regex = false, inPlace = false, dryRun = false, json = false, strings = false, names = false;
  AnswerOption answer;
};

// Where each movie is written: -o names the file for one movie given as a file, else a folder
// in which the layout under the folders given is made again. "" for --in-place and dry runs.
std::vector<std::string> ReplaceTargets(const ReplaceOptions& o, const std::vector<MovieFile>& files,
                                        std::string& error) {
  std::vector<std::string> targets(files.size());
  if (o.out.empty()) return targets;
  std::error_code ec;
  const bool oneFile = o.files.size() == 1 && !fs::is_directory(o.files[0], ec);
  if (oneFile && !fs::is_directory(o.out, ec)) {
    // Never a silent overwrite: replacing a movie where it is keeps its backup.
    if (o.out != "-" && fs::exists(o.out, ec) && fs::equivalent(o.files[0], o.out, ec)) {
      error = "replace: -o " + o.out + " is the movie itself; use --in-place, which keeps a backup";
      return {};
    }
    targets[0] = o.out;
    return targets;
  }
  if (o.out == "-") {
    error = "replace: -o - writes one movie, given as a file";
    return {};
  }
  std::map<std::string, std::string> taken;  // target, the input that goes there
  for (size_t i = 0; i < files.size(); ++i) {
    targets[i] = (fs::path(o.out) / files[i].relative).lexically_normal().string();
    const auto [at, fresh] = taken.emplace(fs::weakly_canonical(targets[i], ec).string(), files[i].path);
    if (!fresh) {
      error = "replace: " + at->second + " and " + files[i].path + " would both be written to " + targets[i];
      return {};
    }
  }
  for (const MovieFile& f : files) {
    if (taken.count(fs::weakly_canonical(f.path, ec).string())) {
      error = "replace: " + f.path + " would be written over; use --in-place to replace movies where they are";
      return {};
    }
  }
  return targets;
}

// The row of a movie that was not written, and why.
void NotWritten(Listing& out, const std::string& file, const std::string& reason) {
  const std::string plain = PlainMessage(reason);
  out.Row({{"file", file}, {"written", false, Field::In::Json}, {"error", plain, Field::In::Json},
           {"", "not written: " + plain, Field::In::Text}});
}

// The status line of a command over many files names the file it is on, and which of how many,
// for as long as the file's session lasts.
class FileProgress {
 public:
  FileProgress(Txt work, size_t index, size_t count, const std::string& file)
      : busy_(std::string(Text(work)) + " " + std::to_string(index + 1) + "/" + std::to_string(count) + " " + file) {
    SetProgress(static_cast<int>(index * 100 / count));
  }

 private:
  BusySession busy_;
};

// Writes one movie where ReplaceTargets said; "" or the problem.
std::string WriteReplaced(Flash& movie, const ReplaceOptions& o, const std::string& file, const std::string& target) {
  if (o.inPlace) {
    std::string backup;
    if (std::string problem = ReplaceChecked(movie, file, o.backup, backup, AfterSave::EmptyMovie); !problem.empty())
      return problem;
    if (!backup.empty() && backup != file + o.backup)
      std::cerr << "linkforge: " << file + o.backup << " exists; the file before this run is kept as " << backup << '\n';
    return "";
  }
  std::error_code ec;
  const fs::path folder = fs::path(target).parent_path();
  if (target != o.out && !folder.empty() && !fs::create_directories(folder, ec) && ec)
    return folder.string() + ": " + ec.message();
  return SaveOut(movie, target);
}

int RunReplace(const ReplaceOptions& o) {
  if (o.inPlace && !o.out.empty()) return Usage("replace: give either -o or --in-place");
  if (!o.inPlace && o.out.empty() && !o.dryRun) return Usage("replace: give -o, --in-place or --dry-run");
  std::string error;
  const auto replacement = TextReplacement::Make(o.from, o.to, o.regex, error);
  if (!replacement) return Usage("replace: --from is not a regular expression: " + error);
  const auto files = MovieFiles(o.files);
  const auto targets = ReplaceTargets(o, files, error);
  if (!error.empty()) return Usage(error);
  // The report goes to standard error when the movie itself goes to standard output; rows going
  // to the terminal are the progress there, and a status line would break into them.
  Session session(o.answer, "", o.json, !isatty(o.out == "-" ? STDERR_FILENO : STDOUT_FILENO));
  std::ostream& report = o.out == "-" ? std::cerr : std::cout;
  Listing out(report, o.json ? Format::JsonLines : Format::Text);
  int changedFiles = 0, replaced = 0, errors = 0;
  for (size_t f = 0; f < files.size(); ++f) {
    const std::string& file = files[f].path;
    session.NextFile(file);
    const FileProgress progress(Txt::BusyReplacing, f, files.size(), file);
    auto movie = MakeOwned<Flash>();
    if (const std::string reason = TryLoad(*movie, file); !reason.empty()) {
      // Its row says why; the log's line of the same would say it twice.
      ResetErrors();
      NotWritten(out, file, reason);
      ++errors;
      continue;
    }
    const auto changes = o.strings ? ReplaceInStrings(*movie, *replacement, o.dryRun, o.names)
                                   : ReplaceInUrlData(*movie, *replacement, o.dryRun);
    const bool write = AnyMade(changes) && !o.dryRun;
    if (write) {
      // Written first, so that what is reported is what the file now holds.
      if (const std::string problem = WriteReplaced(*movie, o, file, targets[f]); !problem.empty()) {
        NotWritten(out, file, problem);
        ++errors;
        continue;
      }
    }
    if (changes.empty()) {
      // Said, never silent: the movie had nothing to replace and is left as it is.
      out.Row({{"file", file}, {"matches", 0, Field::In::Json}, {"unchanged", true, Field::In::Json},
               {"", "0 matches", Field::In::Text}});
    }
    for (const TextChange& c : changes) {
      if (c.Skipped.empty()) {
        ++replaced;
        out.Row({{"file", file}, {"action", c.Row, Field::In::Json}, {"datum", c.Datum}, {"location", c.Location},
                 {"old", c.Old, Field::In::Json}, {"new", c.New, Field::In::Json}, {"note", c.Note, Field::In::Json},
                 {"", c.Old + " -> " + c.New + (c.Note.empty() ? "" : " (" + c.Note + ")"), Field::In::Text}});
      } else {
        out.Row({{"file", file}, {"action", c.Row, Field::In::Json}, {"datum", c.Datum},
                 {"skipped", c.Skipped, Field::In::Json}, {"", "skipped: " + c.Skipped, Field::In::Text}});
      }
    }
    changedFiles += AnyMade(changes);
  }
  out.Close();
  session.NextFile("");
  std::cerr << (o.dryRun ? "dry run: " : "") << CountText(static_cast<int>(files.size()), "file", "files") << ", "
            << changedFiles << (o.dryRun ? " to change, " : " changed, ")
            << CountText(replaced, "string", "strings") << (o.dryRun ? " to replace, " : " replaced, ")
            << CountText(errors, "error", "errors") << '\n';
  return errors > 0 ? kFailed : session.Outcome(kOk);
}

// --- scan -------------------------------------------------------------------------------------

struct ScanOptions {
  std::vector<std::string> paths;
  bool json = false;
  AnswerOption answer;
};

int RunScan(const ScanOptions& o) {
  // Rows going to the terminal are the progress; a status line would break into them.
  Session session(o.answer, "", o.json, !isatty(STDOUT_FILENO));
  const auto files = MovieFiles(o.paths);
  Listing out(std::cout, o.json ? Format::JsonLines : Format::Text);
  int withActions = 0, errors = 0;
  for (size_t f = 0; f < files.size(); ++f) {
    const std::string& file = files[f].path;
    const FileProgress progress(Txt::BusyScanning, f, files.size(), file);
    auto movie = MakeOwned<Flash>();
    const std::string reason = TryLoad(*movie, file);
    ResetErrors();  // a scan reports each file's outcome, not every warning of every file
    if (!reason.empty()) {
      const std::string plain = PlainLogText(reason);
      out.Row({{"file", file}, {"error", plain, Field::In::Json}, {"code", LogLineCode(reason), Field::In::Json},
               {"", "error: " + plain, Field::In::Text}});
      ++errors;
      continue;
    }
    const uint8_t version = Version(*movie);
    int32_t i = 0;
    ForEachUrlAct(movie.get(), [&](UrlActItem& item) {
      ++i;
      std::vector<std::string> urls;
      if (o.json) {
        auto data = MakeOwned<ObjList>();
        FillUrlDataItems(item.Exp.get(), data.get());
        for (int32_t k = 1; k <= data->Count(); ++k) {
          auto* d = data->Get<UrlDataItem>(k);
          if (IsAddressRole(d->Argument)) urls.push_back(UrlDatumDisplayText(d, version));
        }
      }
      out.Row({{"file", file}, {"index", i}, {"language", "as1", Field::In::Json}, {"location", LocationText(item.Location.get())},
               {"text", UrlActText(&item)}, {"urls", &urls, Field::In::Json}});
    }, [&](const ActScrLocation& loc, const std::string& reason) {
      out.Row({{"file", file}, {"location", LocationText(&loc)}, {"error", UndecodableText(reason)}});
    });
    const auto undecodable = as3::ForEachUrlCall(*movie, LogDiagnostics(), [&](const as3::MovieUrlCalls& as3, const as3::UrlCall& call) {
      ++i;
      std::vector<std::string> urls;
      for (const as3::UrlDatum& d : call.data)
        if (IsAddressRole(d.role)) urls.push_back(as3::DatumDisplayText(d));
      out.Row({{"file", file}, {"index", i}, {"language", "as3", Field::In::Json},
               {"location", as3::CallLocationText(as3, call)}, {"text", call.text}, {"urls", &urls, Field::In::Json}});
    });
    for (const auto& [location, reason] : undecodable)
      out.Row({{"file", file}, {"language", "as3", Field::In::Json}, {"location", location},
               {"error", "the method's code cannot be read: " + reason}});
    withActions += i > 0;
    ResetErrors();
  }
  out.Close();
  std::cerr << CountText(static_cast<int>(files.size()), "file", "files") << ", " << withActions
            << " with URL actions, " << CountText(errors, "error", "errors") << '\n';
  return errors > 0 ? kFailed : kOk;
}

// --- decompile and disasm ---------------------------------------------------------------------

struct ScriptOptions {
  std::string file;
  int32_t location = 0;
  AnswerOption answer;
};

// Each script location, then, for the whole movie, `after`.
template <class PrintScript>
int EachLocation(const ScriptOptions& o, PrintScript print, const std::function<void(Flash&)>& after = {}) {
  Session session(o.answer, o.file);
  Flash* movie = &MovieForTheRun();
  if (!Load(*movie, o.file)) return kFailed;
  auto locations = MakeOwned<ObjList>();
  ListActScrLocations(movie, locations.get());
  if (o.location != 0 && (o.location < 1 || o.location > locations->Count()))
    return Usage("--location " + std::to_string(o.location) + ": the movie has " + std::to_string(locations->Count()) +
                 " script locations");
  for (int32_t i = 1; i <= locations->Count(); ++i) {
    if (o.location != 0 && i != o.location) continue;
    auto* loc = locations->Get<ActScrLocation>(i);
    std::cout << "== " << LocationText(loc) << '\n';
    print(*loc, Version(*movie));
  }
  if (after && o.location == 0) after(*movie);
  return kOk;
}

int RunDecompile(const ScriptOptions& o) {
  return EachLocation(o, [](ActScrLocation& loc, uint8_t version) {
    std::vector<std::string> lines;
    {
      Owned<Exp> root(NewExp(nullptr));
      auto writer = MakeOwned<MyText>(&lines);
      DecodeActSrc(loc.Script, root.get());
      for (int32_t k = 1; k <= root->Count(); ++k) EKExpStr5(root->Sub(k), writer.get(), version < 5, version);
    }
    for (const auto& line : lines) std::cout << line << '\n';
  });
}

int RunDisasm(const ScriptOptions& o) {
  return EachLocation(o, [](ActScrLocation& loc, uint8_t version) {
    for (int32_t k = 1; k <= loc.Script->Count(); ++k) {
      const Act* act = loc.Script->ActAt(k);
      std::cout << act->Offset << '\t' << MovieTextToUtf8(ActToStr(act), version) << '\n';
    }
  }, [](Flash& movie) {
    // The ActionScript 3 method bodies follow, each under its class and method.
    for (const as3::Script& script : as3::ReadScripts(movie, LogDiagnostics())) {
      const auto owners = as3::MethodOwners(script.file);
      for (const abc::MethodBody& body : script.file.bodies) {
        std::cout << "== " << TagName(script.tag->TagID) << " in frame " << script.frame << ": "
                  << (body.method < owners.size() ? as3::OwnerLocation(script.file, owners[body.method]) : "?") << '\n';
        const auto instructions = abc::DecodeCode(body.code);
        if (!instructions) {
          std::cout << "the code cannot be read: " << instructions.error().what << " (at " << instructions.error().offset << ")\n";
          continue;
        }
        for (const abc::Instruction& in : *instructions)
          std::cout << in.offset << '\t' << MovieTextToUtf8(abc::InstructionText(script.file, in), 9) << '\n';
      }
    }
  });
}

}  // namespace

void AddUrlCommands(CLI::App& app, int& exitCode) {
  {
    auto o = std::make_shared<UrlsOptions>();
    CLI::App* cmd = app.add_subcommand("urls", "List the URL actions of a movie with their data");
    cmd->add_option("FILE", o->file, "The movie")->required();
    cmd->add_flag("--json", o->json, "Machine-readable output");
    cmd->add_option("--match", o->match, "Only the actions whose text or data this ECMAScript regular expression finds");
    o->answer.AddTo(*cmd);
    cmd->callback([o, &exitCode] { exitCode = RunUrls(*o); });
  }
  {
    auto o = std::make_shared<StringsOptions>();
    CLI::App* cmd = app.add_subcommand("strings", "List every string constant of a movie with where it sits");
    cmd->add_option("FILE", o->file, "The movie")->required();
    cmd->add_flag("--json", o->json, "Machine-readable output");
    cmd->add_option("--match", o->match, "Only the strings this ECMAScript regular expression finds");
    cmd->add_flag("--urls", o->urls, "Only the strings that look like addresses");
    o->answer.AddTo(*cmd);
    cmd->callback([o, &exitCode] { exitCode = RunStrings(*o); });
  }
  {
    auto o = std::make_shared<EditOptions>();
    CLI::App* cmd = app.add_subcommand("edit", "Change, or disable, URL actions by the numbers of the listing, and save");
    cmd->add_option("FILE", o->file, "The movie")->required();
    cmd->add_option("-o,--output", o->out, "Where to write the edited movie")->required();
    cmd->add_option("--set", o->sets, "N.K=TEXT: datum K of action N takes the text");
    cmd->add_option("--method", o->methods, "N=none|get|post: the send method of action N");
    cmd->add_option("--disable", o->disables, "N: remove action N, keeping its script running");
    o->answer.AddTo(*cmd);
    cmd->callback([o, &exitCode] { exitCode = RunEdit(*o); });
  }
  {
    auto o = std::make_shared<ReplaceOptions>();
    CLI::App* cmd = app.add_subcommand("replace", "Replace a text in the URLs and targets of every URL action of movies");
    cmd->add_option("PATH", o->files, "The movies: files, and folders searched for .swf files")->required();
    cmd->add_option("--from", o->from, "The text (or regular expression) to replace")->required();
    cmd->add_option("--to", o->to, "The replacement ($1 for groups with --regex)")->required();
    cmd->add_flag("--regex", o->regex, "--from is an ECMAScript regular expression");
    cmd->add_option("-o,--output", o->out,
                    "The output file for one movie ('-': standard output), else the folder in which the layout of "
                    "the folders given is made again");
    cmd->add_flag("--in-place", o->inPlace, "Replace each movie, keeping a backup");
    cmd->add_option("--backup", o->backup, "Suffix of the backup with --in-place ('' for none)");
    cmd->add_flag("--dry-run", o->dryRun, "Report the changes without writing anything");
    cmd->add_flag("--json", o->json, "JSON Lines output");
    cmd->add_flag("--strings", o->strings, "Replace in every string constant of the movies, not only URL action data");
    cmd->add_flag("--names", o->names,
                  "With --strings: also where ActionScript 3 uses the string as a name, namespace or metadata, "
                  "which the player finds classes and methods by");
    o->answer.AddTo(*cmd, "yes-to-all");
    cmd->callback([o, &exitCode] { exitCode = RunReplace(*o); });
  }
  {
    auto o = std::make_shared<ScanOptions>();
    CLI::App* cmd = app.add_subcommand("scan", "List the URL actions of every movie under the paths");
    cmd->add_option("PATH", o->paths, "Files and folders")->required();
    cmd->add_flag("--json", o->json, "JSON Lines output");
    o->answer.AddTo(*cmd, "yes-to-all");
    cmd->callback([o, &exitCode] { exitCode = RunScan(*o); });
  }
  for (const char* name : {"decompile", "disasm"}) {
    auto o = std::make_shared<ScriptOptions>();
    const bool decompile = std::string(name) == "decompile";
    CLI::App* cmd = app.add_subcommand(name, decompile ? "Print every script of a movie as script text"
                                                       : "Print every script of a movie action by action");
    cmd->add_option("FILE", o->file, "The movie")->required();
    cmd->add_option("--location", o->location, "Only the script location N (counted from 1)");
    o->answer.AddTo(*cmd);
    cmd->callback([o, decompile, &exitCode] { exitCode = decompile ? RunDecompile(*o) : RunDisasm(*o); });
  }
}

}  // namespace lf::cli
