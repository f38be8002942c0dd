// The URL action subcommands of one movie: urls, strings, edit, decompile, disasm.
#include <unistd.h>

#include <filesystem>
#include <iostream>
#include <map>
#include <memory>
#include <regex>
#include <set>

#include "actions/Act.h"
#include "actions/ActScript.h"
#include "actions/ListActions.h"
#include "cli/Commands.h"
#include "cli/MovieIo.h"
#include "cli/Output.h"
#include "cli/Session.h"
#include "decompiler/Decompile.h"
#include "decompiler/Exp.h"
#include "editing/As3Scripts.h"
#include "editing/As3Urls.h"
#include "editing/LogText.h"
#include "editing/MovieCensus.h"
#include "editing/MovieStrings.h"
#include "editing/ReplaceText.h"
#include "editing/UrlCalls.h"
#include "editing/UrlListing.h"
#include "foundation/ErrorManager.h"
#include "foundation/StatusManager.h"
#include "foundation/Texts.h"
#include "movie/AbcCode.h"
#include "movie/Tag.h"
#include "movie/TagIDs.h"
#include "platform/TextCodec.h"

namespace lf::cli {

namespace {

namespace fs = std::filesystem;

// Accepts plain decimal digits only, so signs, spaces and an empty text are refused. Nine digits
// at most keep the value within int32_t, as 999999999 is below 2147483647, and stoi cannot throw.
// n is left alone on failure.
bool ParseNumber(const std::string& s, int32_t& n) {
  if (s.empty() || s.size() > 9 || s.find_first_not_of("0123456789") != std::string::npos) return false;
  n = std::stoi(s);
  return true;
}

// --- urls -------------------------------------------------------------------------------------

// A call of the listing and its data; text rows say why an ActionScript 3 datum cannot be edited.
void CallRow(Listing& out, const ListedCall& call) {
  if (!call.error.empty()) {
    // Said in its row, without a number: there is no call of it to edit.
    out.Row({{"", "-", Field::In::Text}, {"language", call.language, Field::In::Json}, {"location", call.location},
             {"error", call.error}});
    return;
  }
  // Only ActionScript 3 calls carry a class, method and offset, so these fields are added just for
  // them, and to JSON alone.
  const bool as3 = call.language == "as3";
  std::vector<Field> head{{"index", call.number}, {"language", call.language, Field::In::Json}, {"location", call.location}};
  if (as3) {
    head.emplace_back("class", call.className, Field::In::Json);
    head.emplace_back("method", call.methodName, Field::In::Json);
    head.emplace_back("offset", call.offset, Field::In::Json);
  }
  head.emplace_back("text", call.text);
  out.Row(head);
  // The data rows belong to the call's row just written, so the array is opened even for a call
  // without data, and closed before the next call.
  out.OpenChildren("data");
  for (size_t k = 0; k < call.data.size(); ++k) {
    const ListedDatum& d = call.data[k];
    // The text form numbers a datum as N.K, the form that edit takes in --set: the second datum of
    // action 3 is "3.2". The number is a temporary, which the field keeps as its own string.
    std::vector<Field> row{{"", std::to_string(call.number) + "." + std::to_string(k + 1), Field::In::Text},
                           {"index", k + 1, Field::In::Json},
                           {"kind", d.kind, Field::In::Json},
                           {"arg", RoleName(d.role)},
                           {"text", d.text}};
    if (!d.method.empty()) row.emplace_back("method", d.method, Field::In::Json);
    row.emplace_back("editable", d.editable, Field::In::Json);
    if (!d.name.empty()) row.emplace_back("name", d.name);
    // The reason goes in a field without a key, for the text form only; JSON readers have the
    // editable flag.
    if (as3 && !d.editable) row.emplace_back("", "(" + d.why + ")", Field::In::Text);
    out.Row(row);
  }
  out.CloseChildren();
}

struct UrlsOptions {
  std::string file, match;
  bool json = false;
  AnswerOption answer;
};

// The pattern is compiled before the session starts or the movie is read, so that a bad one costs
// no loading.
int RunUrls(const UrlsOptions& o) {
  const Match match("urls", o.match);
  if (!match.error.empty()) return Usage(match.error);
  Session session(o.answer, o.file, o.json);
  SwfMovie* movie = &MovieForTheRun();
  if (!Load(*movie, o.file, session)) return kFailed;
  Listing out(std::cout, o.json ? Format::Json : Format::Text);
  out.Open({{"file", o.file}, {"version", int{Version(*movie)}}}, "actions");
  // Calls come one at a time and are printed as they come, so no list of them is built here. The
  // reader's diagnostics go to the log and appear after the listing.
  ForEachListedCall(*movie, LogDiagnostics(), [&](ListedCall&& call) {
    // A call is kept when its own text or any of its data matches, and then shown with all its
    // data. Calls that could not be read pass every pattern, so that a filter does not hide them.
    // Numbers come with the call and do not shift under a filter.
    if (match.pattern && call.error.empty() && !match(call.text) &&
        std::none_of(call.data.begin(), call.data.end(), [&](const ListedDatum& d) { return match(d.text); }))
      return;
    CallRow(out, call);
  });
  return kOk;
}

// --- strings ----------------------------------------------------------------------------------

struct StringsOptions {
  std::string file, match;
  bool json = false, urls = false;
  AnswerOption answer;
};

// Filters on the decoded text, so a pattern is matched against what the listing shows and not
// against the bytes in the movie.
int RunStrings(const StringsOptions& o) {
  const Match match("strings", o.match);
  if (!match.error.empty()) return Usage(match.error);
  Session session(o.answer, o.file, o.json);
  SwfMovie* movie = &MovieForTheRun();
  if (!Load(*movie, o.file, session)) return kFailed;
  const uint8_t version = Version(*movie);
  const StringEncoding encoding = movie->Dict->Strings();
  const auto strings = ListMovieStrings(*movie);
  Listing out(std::cout, o.json ? Format::Json : Format::Text);
  out.Open({{"file", o.file}, {"version", int{version}}}, "strings");
  for (size_t i = 0; i < strings.size(); ++i) {
    const MovieString& s = strings[i];
    const std::string text = MovieStringText(s, encoding);
    const bool address = LooksLikeAddress(text);
    // Both filters must pass. The index printed below is the place in the full list: if only the
    // first and third strings match, the rows are 1 and 3.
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

// Works in stages: every option is parsed and checked against the listing's numbers, then the
// edits are made, then the disabling, and last the changed scripts are written back and the movie
// saved. A failure at any stage before the save returns with no output written.
int RunEdit(const EditOptions& o) {
  Session session(o.answer, o.file);
  SwfMovie* movie = &MovieForTheRun();
  if (!Load(*movie, o.file, session)) return kFailed;
  const StringEncoding strings = movie->Dict->Strings();
  std::vector<UrlCallRow> items = FindUrlActs(movie);
  std::map<int32_t, std::vector<UrlDatumRow>> data;  // the data of each action, by its number
  // Builds an action's data when it is first asked for and returns the same rows afterwards.
  // Pointers into them stay good while others are added, because a std::map does not move its
  // elements.
  auto dataOf = [&](int32_t n) -> std::vector<UrlDatumRow>& {
    auto [at, fresh] = data.try_emplace(n);
    if (fresh) at->second = UrlDataOf(items[static_cast<size_t>(n - 1)].Exp.get());
    return at->second;
  };
  auto as3 = as3::ListMovieUrlCalls(*movie, LogDiagnostics());
  // One numbering covers both kinds: ActionScript 1 actions first, then the ActionScript 3 calls.
  // With 5 and 3 of them, 1 to 5 are items and 6 to 8 are as3.calls[0] to [2].
  const auto as1Count = static_cast<int32_t>(items.size());
  // Parses and checks the range in one step; after a true result n can be used as an index by
  // as3Call and dataOf. dataOf itself takes only numbers up to as1Count.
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
    UrlDatumRow* datum;
    std::string text;
  };
  std::vector<Set> sets;
  std::vector<std::pair<UrlDatumRow*, int>> methods;
  std::set<int32_t> edited, disabled;
  for (const std::string& s : o.sets) {
    // The first '=' ends the address and the first '.' must stand before it, so the text may hold
    // both: "3.2=a.b=c" sets datum 2 of action 3 to "a.b=c", while "3=a.b" is refused. An empty
    // text after '=' is allowed.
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
      // Only remembered here; the literal is changed once all options have been checked. The datum
      // pointer stays valid because as3.calls is not resized.
      as3Sets.push_back({call->script, &datum, s.substr(eq + 1)});
      edited.insert(n);
      continue;
    }
    std::vector<UrlDatumRow>& d = dataOf(n);
    if (k < 1 || static_cast<size_t>(k) > d.size())
      return Usage("--set " + s + ": action " + std::to_string(n) + " has no datum " + std::to_string(k));
    UrlDatumRow* datum = &d[static_cast<size_t>(k - 1)];
    // An empty reason means the datum can be typed over. A send method cannot, being one of a
    // fixed set, so the message points to --method.
    if (std::string why = WhyNotTypable(datum); !why.empty()) {
      if (datum->Kind == UrlData_Method) why += " (use --method)";
      return Usage("--set " + s + ": datum " + std::to_string(n) + "." + std::to_string(k) + " cannot be edited: " + why);
    }
    sets.push_back({datum, s.substr(eq + 1)});
    edited.insert(n);
  }
  // Handles N=none|get|post. Only ActionScript 1 actions can have a send method, so a number above
  // as1Count is refused, as is an action whose data hold no such datum.
  for (const std::string& s : o.methods) {
    const auto eq = s.find('=');
    int32_t n = 0;
    if (eq == std::string::npos || !action(s.substr(0, eq), n)) return Usage("--method " + s + ": expected N=none|get|post");
    const int method = SendMethodNamed(std::string_view(s).substr(eq + 1));
    if (method < 0) return Usage("--method " + s + ": the method is none, get or post");
    if (as3Call(n)) return Usage("--method " + s + ": action " + std::to_string(n) + " has no send method");
    UrlDatumRow* datum = nullptr;
    for (UrlDatumRow& d : dataOf(n))
      if (d.Kind == UrlData_Method) datum = &d;
    if (!datum) return Usage("--method " + s + ": action " + std::to_string(n) + " has no send method");
    methods.emplace_back(datum, method);
    edited.insert(n);
  }
  for (const std::string& s : o.disables) {
    int32_t n = 0;
    if (!action(s, n)) return Usage("--disable " + s + ": no such action in the listing");
    // An action is either edited or disabled, since the edit would be lost with the action. This
    // needs the two loops above to have filled edited already.
    if (edited.count(n)) return Usage("--disable " + s + ": action " + s + " is also edited");
    // A set drops repeats, so an action named twice is disabled once, and it keeps the numbers in
    // ascending order for the reverse walk below.
    disabled.insert(n);
  }
  // The first change to the movie. The encoding is tested here, text by text, so earlier texts may
  // already be set when one fails; only the copy in memory is touched.
  for (const Set& s : sets) {
    if (!SetUrlDatumTyped(s.datum, s.text, strings))
      return Failed("\"" + s.text + "\" cannot be written in the movie's encoding " + strings.Name() +
                    "; nothing was saved");
  }
  for (auto [datum, method] : methods) SetSendMethod(datum, method);
  // Two calls may take one literal (a local set once, a class constant): the last --set for it wins.
  std::map<std::pair<uint32_t, as3::LiteralPlace::Key>, size_t> lastSet;
  // Later entries overwrite earlier ones, leaving the index of the last --set for each literal. If
  // the first and third share one, it maps to 2, and the loop below skips index 0. The script
  // number is part of the key, as places are told apart only within a script.
  for (size_t k = 0; k < as3Sets.size(); ++k) lastSet[{as3Sets[k].script, as3Sets[k].datum->place.Identity()}] = k;
  for (size_t k = 0; k < as3Sets.size(); ++k) {
    const As3Set& s = as3Sets[k];
    if (lastSet[{s.script, s.datum->place.Identity()}] != k) continue;
    std::string bytes;
    // ActionScript 3 strings are UTF-8 whatever code page the movie's older strings use, so the
    // encoding named by strings plays no part here.
    if (!StringEncoding::Utf8().Encode(s.text, bytes)) return Failed("\"" + s.text + "\" is not UTF-8; nothing was saved");
    if (std::string why = as3::SetLiteral(as3.scripts[s.script], s.datum->place, bytes); !why.empty())
      return Failed("\"" + s.text + "\" cannot be set: " + why + "; nothing was saved");
  }
  // From here on the pointers in sets and methods lead nowhere. They have been used up, and the
  // rows made from the actions' expressions go before DisableUrlAct changes those actions.
  data.clear();
  for (int32_t n : disabled)
    if (!as3Call(n)) DisableUrlAct(&items[static_cast<size_t>(n - 1)]);
  // Later calls of a body first: a replacement longer than its call moves what follows it.
  for (auto n = disabled.rbegin(); n != disabled.rend(); ++n) {
    // ActionScript 1 numbers give null here, having been dealt with in the loop before.
    if (const as3::UrlCall* call = as3Call(*n))
      if (std::string why = as3::DisableCall(as3.scripts[call->script], *call); !why.empty())
        return Failed("action " + std::to_string(*n) + " cannot be disabled: " + why + "; nothing was saved");
  }
  // The ActionScript 3 edits were made on the parsed scripts in as3, so they reach the saved movie
  // only through this call, which must come after the last of them and before the save.
  if (std::string why = as3::WriteScripts(as3.scripts); !why.empty()) return Failed(why + "; nothing was saved");
  return session.Outcome(SaveOrFail(*movie, o.out));
}

// --- decompile and disasm ---------------------------------------------------------------------

struct ScriptOptions {
  std::string file;
  int32_t location = 0;
  AnswerOption answer;
};

// Each script location, then, for the whole movie, `after`.
template <class PrintScript>
int EachLocation(const ScriptOptions& o, PrintScript print, const std::function<void(SwfMovie&)>& after = {}) {
  Session session(o.answer, o.file);
  SwfMovie* movie = &MovieForTheRun();
  if (!Load(*movie, o.file, session)) return kFailed;
  std::vector<ScriptLocation> locations = ListScriptLocations(movie);
  const auto count = static_cast<int32_t>(locations.size());
  // The range can be checked only now, as the count comes from the loaded movie.
  if (o.location != 0 && (o.location < 1 || o.location > count))
    return Usage("--location " + std::to_string(o.location) + ": the movie has " + std::to_string(count) +
                 " script locations");
  for (int32_t i = 1; i <= count; ++i) {
    if (o.location != 0 && i != o.location) continue;
    ScriptLocation& loc = locations[static_cast<size_t>(i - 1)];
    std::cout << "== " << LocationText(&loc) << '\n';
    print(loc, Version(*movie), movie->Dict->Strings());
  }
  // after covers what has no location number, so it is left out when one location was asked for.
  if (after && o.location == 0) after(*movie);
  return kOk;
}

int RunDecompile(const ScriptOptions& o) {
  return EachLocation(o, [](ScriptLocation& loc, uint8_t version, const StringEncoding& strings) {
    for (const auto& line : DecompileScript(*loc.Script, version, strings)) std::cout << line << '\n';
  });
}

int RunDisasm(const ScriptOptions& o) {
  return EachLocation(o, [](ScriptLocation& loc, uint8_t, const StringEncoding& strings) {
    // Actions are counted from 1, with Count() included. Each line is the action's offset, a tab
    // and its text, decoded from the movie's encoding for the terminal.
    for (int32_t k = 1; k <= loc.Script->Count(); ++k) {
      const Act* act = loc.Script->ActAt(k);
      std::cout << act->Offset << '\t' << strings.Decode(ActToStr(act)) << '\n';
    }
  }, [](SwfMovie& movie) {
    // The ActionScript 3 method bodies follow, each under its class and method.
    for (const as3::Script& script : as3::ReadScripts(movie, LogDiagnostics())) {
      // Gives each method's owner by method index. A body whose index lies beyond the list is
      // headed "?" and still printed.
      const auto owners = as3::MethodOwners(script.file);
      for (const abc::MethodBody& body : script.file.bodies) {
        std::cout << "== " << TagName(script.tag->TagID) << " in frame " << script.frame << ": "
                  << (body.method < owners.size() ? as3::OwnerLocation(script.file, owners[body.method]) : "?") << '\n';
        const auto instructions = abc::DecodeCode(body.code);
        // A body that cannot be decoded gets one line with the reason and offset, and the listing
        // goes on with the next body.
        if (!instructions) {
          std::cout << "the code cannot be read: " << instructions.error().what << " (at " << instructions.error().offset << ")\n";
          continue;
        }
        for (const abc::Instruction& in : *instructions)
          std::cout << in.offset << '\t' << StringEncoding::Utf8().Decode(abc::InstructionText(script.file, in)) << '\n';
      }
    }
  });
}

}  // namespace

// Registers the commands and runs nothing itself: the parser fills the options object that each
// callback shares, then the callback runs the command and stores its code in exitCode, which must
// therefore outlive the parse.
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
    // --set, --method and --disable may each be given several times; the values are kept as raw
    // text in the order given, and RunEdit parses them, since their numbers mean something only
    // once the movie is read.
    cmd->add_option("--set", o->sets, "N.K=TEXT: datum K of action N takes the text");
    cmd->add_option("--method", o->methods, "N=none|get|post: the send method of action N");
    cmd->add_option("--disable", o->disables, "N: remove action N, keeping its script running");
    o->answer.AddTo(*cmd);
    cmd->callback([o, &exitCode] { exitCode = RunEdit(*o); });
  }
  for (const char* name : {"decompile", "disasm"}) {
    auto o = std::make_shared<ScriptOptions>();
    const bool decompile = std::string(name) == "decompile";
    CLI::App* cmd = app.add_subcommand(name, decompile ? "Print every script of a movie as script text"
                                                       : "Print every script of a movie action by action");
    cmd->add_option("FILE", o->file, "The movie")->required();
    // Optional: without it the field stays 0, which EachLocation takes as every location.
    cmd->add_option("--location", o->location, "Only the script location N (counted from 1)");
    o->answer.AddTo(*cmd);
    cmd->callback([o, decompile, &exitCode] { exitCode = decompile ? RunDecompile(*o) : RunDisasm(*o); });
  }
}

}  // namespace lf::cli
