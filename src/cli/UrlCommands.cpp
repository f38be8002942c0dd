// The URL action subcommands: urls, strings, edit, replace, scan, decompile, disasm.
#include <filesystem>
#include <iostream>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <regex>
#include <set>

#include "actions/Act.h"
#include "actions/ActScript.h"
#include "actions/Acts2.h"
#include "cli/Commands.h"
#include "cli/MovieIo.h"
#include "cli/Session.h"
#include "decompiler/Decompile.h"
#include "decompiler/Decoder.h"
#include "decompiler/Exp.h"
#include "decompiler/ExpStr5.h"
#include "decompiler/MyText.h"
#include "editing/FindActScr.h"
#include "editing/MovieStrings.h"
#include "foundation/ErrorManager.h"
#include "foundation/StatusManager.h"
#include "platform/TextCodec.h"
#include "foundation/Texts.h"

namespace lf::cli {

namespace {

namespace fs = std::filesystem;

const char* ArgumentName(int32_t a) {
  switch (a) {
    case UrlArg_Url: return "url";
    case UrlArg_Target: return "target";
    case UrlArg_Method: return "method";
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

// Why a datum cannot take a text, or "".
std::string NotEditable(const UrlDataItem* d) {
  if (d->Kind == UrlData_Method) return "a send method (use --method)";
  const int type = UrlDatumPushType(d);
  if (type == PushType_Register) return "a register";
  if (type == PushType_Constant16) return "a 16-bit constant-pool value";
  if (d->Kind == UrlData_Value && type < 0) return "a computed value";
  return "";
}

bool ParseNumber(const std::string& s, int32_t& n) {
  if (s.empty() || s.size() > 9 || s.find_first_not_of("0123456789") != std::string::npos) return false;
  n = std::stoi(s);
  return true;
}

// --- urls -------------------------------------------------------------------------------------

struct UrlsOptions {
  std::string file;
  bool json = false;
  AnswerOption answer;
};

int RunUrls(const UrlsOptions& o) {
  Session session(o.answer);
  MovieHandle movie;
  if (!Load(*movie, o.file)) return kFailed;
  const uint8_t version = Version(*movie);
  List items;
  FindUrlActs(movie.flash, items.list);
  // The JSON document is written as it goes, action by action, in the layout of dump(2): a movie
  // with many actions never holds its whole listing in memory.
  if (o.json) {
    std::string head = nlohmann::ordered_json({{"file", o.file}, {"version", version}}).dump(2);
    head.erase(head.size() - 2);  // "\n}"
    std::cout << head << ",\n  \"actions\": [";
  }
  for (int32_t i = 1; i <= items.Count(); ++i) {
    auto* item = items.At<UrlActItem>(i);
    List data;
    FillUrlDataItems(item->Exp, data.list);
    const std::string location = LocationText(item->Location);
    const std::string text = ActionLineText(item->Exp);
    if (!o.json) std::cout << i << '\t' << location << '\t' << text << '\n';
    nlohmann::ordered_json jdata = nlohmann::ordered_json::array();
    for (int32_t k = 1; k <= data.Count(); ++k) {
      auto* d = data.At<UrlDataItem>(k);
      const std::string datum = UrlDatumDisplayText(d, version);
      if (!o.json) std::cout << "  " << i << '.' << k << '\t' << ArgumentName(d->Argument) << '\t' << datum << '\n';
      else jdata.push_back({{"index", k}, {"kind", DatumKindName(d->Kind)}, {"arg", ArgumentName(d->Argument)}, {"text", datum}});
    }
    if (o.json) {
      std::string action = nlohmann::ordered_json({{"index", i}, {"location", location}, {"text", text}, {"data", jdata}}).dump(2);
      for (size_t at = action.find('\n'); at != std::string::npos; at = action.find('\n', at + 5)) action.replace(at, 1, "\n    ");
      std::cout << (i > 1 ? "," : "") << "\n    " << action;
    }
  }
  if (o.json) std::cout << (items.Count() > 0 ? "\n  ]" : "]") << "\n}\n";
  return kOk;
}

// --- strings ----------------------------------------------------------------------------------

struct StringsOptions {
  std::string file, match;
  bool json = false, urls = false;
  AnswerOption answer;
};

// One row a line: line breaks and tabs inside a text are written as escapes.
std::string OneLine(const std::string& text) {
  std::string out;
  for (char c : text) {
    if (c == '\n') out += "\\n";
    else if (c == '\r') out += "\\r";
    else if (c == '\t') out += "\\t";
    else out += c;
  }
  return out;
}

int RunStrings(const StringsOptions& o) {
  Session session(o.answer);
  std::unique_ptr<std::regex> match;
  if (!o.match.empty()) {
    try {
      match = std::make_unique<std::regex>(o.match, std::regex::ECMAScript);
    } catch (const std::regex_error& e) {
      return Usage("strings: --match is not a regular expression: " + std::string(e.what()));
    }
  }
  MovieHandle movie;
  if (!Load(*movie, o.file)) return kFailed;
  const uint8_t version = Version(*movie);
  const auto strings = ListMovieStrings(*movie);
  nlohmann::ordered_json rows = nlohmann::ordered_json::array();
  for (size_t i = 0; i < strings.size(); ++i) {
    const MovieString& s = strings[i];
    const std::string text = MovieStringText(s, version);
    const bool address = LooksLikeAddress(text);
    if (o.urls && !address) continue;
    if (match && !std::regex_search(text, *match)) continue;
    if (o.json) {
      rows.push_back({{"index", i + 1}, {"location", s.Location}, {"kind", StringKindName(s.Kind)}, {"text", text},
                      {"address", address}, {"urlAction", s.UrlDatum}});
    } else {
      std::cout << i + 1 << '\t' << s.Location << '\t' << StringKindName(s.Kind) << '\t' << OneLine(text)
                << (s.UrlDatum ? "\turl action" : "") << '\n';
    }
  }
  if (o.json)
    std::cout << nlohmann::ordered_json({{"file", o.file}, {"version", version}, {"strings", rows}}).dump(2) << '\n';
  return kOk;
}

// --- edit -------------------------------------------------------------------------------------

struct EditOptions {
  std::string file, out;
  std::vector<std::string> sets, methods, disables;
  AnswerOption answer;
};

int RunEdit(const EditOptions& o) {
  Session session(o.answer);
  MovieHandle movie;
  if (!Load(*movie, o.file)) return kFailed;
  const uint8_t version = Version(*movie);
  List items;
  FindUrlActs(movie.flash, items.list);
  std::map<int32_t, std::unique_ptr<List>> data;  // the data of each action, by its number
  auto dataOf = [&](int32_t n) -> List& {
    auto& d = data[n];
    if (!d) {
      d = std::make_unique<List>();
      FillUrlDataItems(items.At<UrlActItem>(n)->Exp, d->list);
    }
    return *d;
  };
  auto action = [&](const std::string& s, int32_t& n) { return ParseNumber(s, n) && n >= 1 && n <= items.Count(); };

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
    List& d = dataOf(n);
    if (k < 1 || k > d.Count()) return Usage("--set " + s + ": action " + std::to_string(n) + " has no datum " + std::to_string(k));
    auto* datum = d.At<UrlDataItem>(k);
    if (const std::string why = NotEditable(datum); !why.empty())
      return Usage("--set " + s + ": datum " + std::to_string(n) + "." + std::to_string(k) + " cannot be edited: " + why);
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
    UrlDataItem* datum = nullptr;
    List& d = dataOf(n);
    for (int32_t k = 1; k <= d.Count(); ++k)
      if (d.At<UrlDataItem>(k)->Kind == UrlData_Method) datum = d.At<UrlDataItem>(k);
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
    if (!SetUrlDatumTyped(s.datum, s.text, version)) {
      std::cerr << "linkforge: \"" << s.text << "\" cannot be written in the movie's encoding "
                << MovieEncoding(version) << "; nothing was saved\n";
      return kFailed;
    }
  }
  for (auto [datum, method] : methods) SetSendMethod(datum, method);
  data.clear();
  for (int32_t n : disabled) DisableUrlAct(items.At<UrlActItem>(n));
  if (const std::string problem = SaveChecked(*movie, o.out, true); !problem.empty()) {
    std::cerr << "linkforge: " << problem << '\n';
    return kFailed;
  }
  return kOk;
}

// --- replace ----------------------------------------------------------------------------------

struct ReplaceOptions {
  std::vector<std::string> files;
  std::string from, to, out, backup = ".orig";
  bool regex = false, inPlace = false, dryRun = false, json = false, strings = false;
  AnswerOption answer;
};

struct Change {
  int32_t action;
  std::string location, datum, old, now, skipped;
};

// The text with the replacement made, plain or by the pattern.
std::string Replaced(const std::string& text, const ReplaceOptions& o, const std::regex* pattern) {
  if (pattern) return std::regex_replace(text, *pattern, o.to);
  std::string now = text;
  for (size_t at = 0; !o.from.empty() && (at = now.find(o.from, at)) != std::string::npos; at += o.to.size())
    now.replace(at, o.from.size(), o.to);
  return now;
}

// Replaces in every string constant of the movie; returns what it did.
std::vector<Change> ReplaceInStrings(Flash& flash, const ReplaceOptions& o, const std::regex* pattern) {
  auto strings = ListMovieStrings(flash);
  const auto made = ReplaceMovieStrings(
      flash, strings, [&](const std::string& text) { return std::optional<std::string>(Replaced(text, o, pattern)); },
      o.dryRun);
  std::vector<Change> changes;
  for (const StringChange& c : made) {
    const MovieString& s = strings[c.Index];
    changes.push_back({static_cast<int32_t>(c.Index + 1), s.Location, "string " + std::to_string(c.Index + 1) + " (" +
                       StringKindName(s.Kind) + ")", c.Old, c.New, c.Skipped});
  }
  return changes;
}

// Replaces in the url and target data of every URL action; returns what it did.
std::vector<Change> ReplaceIn(Flash& flash, const ReplaceOptions& o, const std::regex* pattern) {
  if (o.strings) return ReplaceInStrings(flash, o, pattern);
  std::vector<Change> changes;
  const uint8_t version = Version(flash);
  List items;
  FindUrlActs(&flash, items.list);
  for (int32_t i = 1; i <= items.Count(); ++i) {
    auto* item = items.At<UrlActItem>(i);
    List data;
    FillUrlDataItems(item->Exp, data.list);
    for (int32_t k = 1; k <= data.Count(); ++k) {
      auto* d = data.At<UrlDataItem>(k);
      if (d->Argument != UrlArg_Url && d->Argument != UrlArg_Target) continue;
      Change c{i, LocationText(item->Location), std::to_string(i) + "." + std::to_string(k), UrlDatumDisplayText(d, version), "", ""};
      c.now = Replaced(c.old, o, pattern);
      if (c.now == c.old) continue;
      if (const std::string why = NotEditable(d); !why.empty()) {
        c.skipped = why;
      } else if (!o.dryRun && !SetUrlDatumTyped(d, c.now, version)) {
        c.skipped = "the new text cannot be written in the movie's encoding " + MovieEncoding(version);
      }
      changes.push_back(c);
    }
  }
  return changes;
}

int RunReplace(const ReplaceOptions& o) {
  Session session(o.answer);
  if (o.inPlace == !o.out.empty()) return Usage("replace: give either -o or --in-place");
  const bool toDir = !o.out.empty() && (o.files.size() > 1 || fs::is_directory(o.out));
  if (!o.out.empty() && o.files.size() > 1 && !fs::is_directory(o.out))
    return Usage("replace: -o must name an existing folder when there are several files");
  std::unique_ptr<std::regex> pattern;
  if (o.regex) {
    try {
      pattern = std::make_unique<std::regex>(o.from, std::regex::ECMAScript);
    } catch (const std::regex_error& e) {
      return Usage("replace: --from is not a regular expression: " + std::string(e.what()));
    }
  }
  int code = kOk;
  for (const std::string& file : o.files) {
    MovieHandle movie;
    if (!Load(*movie, file)) {
      code = kFailed;
      continue;
    }
    const auto changes = ReplaceIn(*movie, o, pattern.get());
    if (changes.empty()) {
      // Said, never silent: the movie had nothing to replace and is left as it is.
      if (o.json) std::cout << nlohmann::ordered_json({{"file", file}, {"matches", 0}, {"unchanged", true}}).dump() << '\n';
      else std::cout << file << "\t0 matches\n";
    }
    for (const Change& c : changes) {
      if (o.json) {
        nlohmann::ordered_json j = {{"file", file}, {"action", c.action}};
        if (c.skipped.empty()) j.update({{"location", c.location}, {"datum", c.datum}, {"old", c.old}, {"new", c.now}});
        else j.update({{"datum", c.datum}, {"skipped", c.skipped}});
        std::cout << j.dump() << '\n';
      } else if (c.skipped.empty()) {
        std::cout << file << '\t' << c.datum << '\t' << c.location << '\t' << c.old << " -> " << c.now << '\n';
      } else {
        std::cout << file << '\t' << c.datum << "\tskipped: " << c.skipped << '\n';
      }
    }
    if (o.dryRun) continue;
    bool changed = false;
    for (const Change& c : changes) changed |= c.skipped.empty();
    if (o.inPlace) {
      if (!changed) continue;
      std::string backup;
      if (const std::string problem = ReplaceChecked(*movie, file, o.backup, backup); !problem.empty()) {
        std::cerr << "linkforge: " << problem << '\n';
        code = kFailed;
      } else if (!backup.empty() && backup != file + o.backup) {
        std::cerr << "linkforge: " << file + o.backup << " exists; the file before this run is kept as " << backup << '\n';
      }
      continue;
    }
    const std::string out = toDir ? (fs::path(o.out) / fs::path(file).filename()).string() : o.out;
    if (const std::string problem = SaveChecked(*movie, out, true); !problem.empty()) {
      std::cerr << "linkforge: warning: " << problem << '\n';
      code = kFailed;
    }
  }
  return code;
}

// --- scan -------------------------------------------------------------------------------------

struct ScanOptions {
  std::vector<std::string> paths;
  bool json = false;
  AnswerOption answer;
};

bool IsSwf(const fs::path& p) {
  std::string ext = p.extension().string();
  for (char& c : ext) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return ext == ".swf";
}

int RunScan(const ScanOptions& o) {
  Session session(o.answer);
  std::vector<std::string> files;
  for (const std::string& path : o.paths) {
    std::error_code ec;
    if (fs::is_directory(path, ec)) {
      for (auto it = fs::recursive_directory_iterator(path, fs::directory_options::skip_permission_denied, ec);
           !ec && it != fs::recursive_directory_iterator(); it.increment(ec))
        if (it->is_regular_file(ec) && IsSwf(it->path())) files.push_back(it->path().string());
    } else {
      files.push_back(path);
    }
  }
  std::sort(files.begin(), files.end());
  int code = kOk;
  BusySession busy(Text(Txt::BusyScanning));
  for (size_t f = 0; f < files.size(); ++f) {
    SetProgress(static_cast<int>(f * 100 / files.size()));
    const std::string& file = files[f];
    MovieHandle movie;
    const std::string reason = TryLoad(*movie, file);
    ResetErrors();  // a scan reports each file's outcome, not every warning of every file
    if (!reason.empty()) {
      if (o.json) std::cout << nlohmann::ordered_json({{"file", file}, {"error", reason}}).dump() << '\n';
      else std::cout << file << "\terror: " << reason << '\n';
      code = kFailed;
      continue;
    }
    const uint8_t version = Version(*movie);
    List items;
    FindUrlActs(movie.flash, items.list);
    for (int32_t i = 1; i <= items.Count(); ++i) {
      auto* item = items.At<UrlActItem>(i);
      const std::string location = LocationText(item->Location);
      const std::string text = ActionLineText(item->Exp);
      if (!o.json) {
        std::cout << file << '\t' << i << '\t' << location << '\t' << text << '\n';
        continue;
      }
      List data;
      FillUrlDataItems(item->Exp, data.list);
      nlohmann::ordered_json urls = nlohmann::ordered_json::array();
      for (int32_t k = 1; k <= data.Count(); ++k) {
        auto* d = data.At<UrlDataItem>(k);
        if (d->Argument == UrlArg_Url || d->Argument == UrlArg_Target) urls.push_back(UrlDatumDisplayText(d, version));
      }
      std::cout << nlohmann::ordered_json({{"file", file}, {"index", i}, {"location", location}, {"text", text}, {"urls", urls}}).dump()
                << '\n';
    }
    ResetErrors();
  }
  return code;
}

// --- decompile and disasm ---------------------------------------------------------------------

struct ScriptOptions {
  std::string file;
  int32_t location = 0;
  AnswerOption answer;
};

template <class PrintScript>
int EachLocation(const ScriptOptions& o, PrintScript print) {
  Session session(o.answer);
  MovieHandle movie;
  if (!Load(*movie, o.file)) return kFailed;
  List locations;
  ListActScrLocations(movie.flash, locations.list);
  if (o.location != 0 && (o.location < 1 || o.location > locations.Count()))
    return Usage("--location " + std::to_string(o.location) + ": the movie has " + std::to_string(locations.Count()) +
                 " script locations");
  for (int32_t i = 1; i <= locations.Count(); ++i) {
    if (o.location != 0 && i != o.location) continue;
    auto* loc = locations.At<ActScrLocation>(i);
    std::cout << "== " << LocationText(loc) << '\n';
    print(*loc, Version(*movie));
  }
  return kOk;
}

int RunDecompile(const ScriptOptions& o) {
  return EachLocation(o, [](ActScrLocation& loc, uint8_t version) {
    Exp* root = NewExp(nullptr);
    std::vector<std::string> lines;
    MyText* writer = NewObj<MyText>(nullptr, &lines);
    DecodeActSrc(loc.Script, root);
    for (int32_t k = 1; k <= root->Count(); ++k) EKExpStr5(root->Sub(k), writer, version < 5, version);
    FreeObj(writer, nullptr);
    FreeObj(root, nullptr);
    for (const auto& line : lines) std::cout << line << '\n';
  });
}

int RunDisasm(const ScriptOptions& o) {
  return EachLocation(o, [](ActScrLocation& loc, uint8_t version) {
    for (int32_t k = 1; k <= loc.Script->Count(); ++k) {
      const Act* act = loc.Script->ActAt(k);
      std::cout << act->Offset << '\t' << MovieTextToUtf8(ActToStr(act), version) << '\n';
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
    cmd->add_option("FILE", o->files, "The movies")->required();
    cmd->add_option("--from", o->from, "The text (or regular expression) to replace")->required();
    cmd->add_option("--to", o->to, "The replacement ($1 for groups with --regex)")->required();
    cmd->add_flag("--regex", o->regex, "--from is an ECMAScript regular expression");
    cmd->add_option("-o,--output", o->out, "The output file (one movie) or folder (several)");
    cmd->add_flag("--in-place", o->inPlace, "Replace each movie, keeping a backup");
    cmd->add_option("--backup", o->backup, "Suffix of the backup with --in-place ('' for none)");
    cmd->add_flag("--dry-run", o->dryRun, "Report the changes without writing anything");
    cmd->add_flag("--json", o->json, "JSON Lines output");
    cmd->add_flag("--strings", o->strings, "Replace in every string constant of the movies, not only URL action data");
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
