// The symbol and layer subcommands: library, timelines, add-symbol, replace-symbol,
// modify-symbol, change-layer, hide-layer, export.
#include <iostream>
#include <memory>

#include "chartags/AssetTags.h"
#include "chartags/ButtonRecords.h"
#include "chartags/ButtonTags.h"
#include "chartags/TextTags.h"
#include "cli/Commands.h"
#include "cli/MovieIo.h"
#include "cli/Output.h"
#include "cli/Session.h"
#include "editing/AddReplaceSym.h"
#include "editing/SaveTagSwf.h"
#include "editing/TagNames.h"
#include "editing/UrlCalls.h"
#include "foundation/ErrorManager.h"
#include "movie/Dict.h"
#include "movie/TagList.h"
#include "platform/TextCodec.h"
#include "timeline/DisplayList.h"
#include "timeline/Frame.h"

namespace lf::cli {

namespace {

// The first character with the ID, as the dictionary's lookups find it.
Tag* Symbol(SwfMovie& movie, int32_t id) {
  // Options that were not given hold -1, which ends here as null, like any number outside 16 bits.
  // The cast keeps the low 16 bits, so ID 40000 is looked up as -25536, the signed form in which
  // the dictionary takes IDs.
  if (id < 0 || id > 65535) return nullptr;
  return movie.Dict->TagOfKey(movie.Dict->KeyOfChrID(static_cast<int16_t>(id)));
}

// Runs an operation that reports through the error log (printed when the command ends); false
// when it was refused.
template <class Operation>
bool Run(Operation op) {
  // Only MyException counts as a refusal; any other exception goes on to the caller. The operation
  // may have run in part when this returns false, so callers return without saving.
  try {
    op();
    return true;
  } catch (const MyException&) {
    return false;
  }
}

// --- library and timelines --------------------------------------------------------------------

struct ListOptions {
  std::string file;
  bool json = false;
  AnswerOption answer;
};

// Lists the symbols in the order SymbolItems gives them. The text form shows index, text and info;
// the ID, tag ID and kind go to JSON alone. The session is built before the movie is loaded, so
// that problems met while reading land in its log.
int RunLibrary(const ListOptions& o) {
  Session session(o.answer, o.file, o.json);
  SwfMovie* movie = &MovieForTheRun();
  if (!Load(*movie, o.file, session)) return kFailed;
  const std::vector<SymbolItem> symbols = SymbolItems(movie);
  // Declared after the session and so destroyed before it: the JSON document is closed before the
  // session's destructor prints the log.
  Listing out(std::cout, o.json ? Format::Json : Format::Text);
  out.Open({{"file", o.file}}, "symbols");
  for (int32_t i = 1; i <= static_cast<int32_t>(symbols.size()); ++i) {
    // Rows count from 1 and the vector from 0. The ID is cast to uint16_t for the row because
    // ChrID is signed: a stored -25536 is shown as 40000, the number that Symbol accepts.
    const Tag* tag = symbols[static_cast<size_t>(i - 1)].Tag;
    out.Row({{"index", i},
             {"id", int{static_cast<uint16_t>(tag->ChrID())}, Field::In::Json},
             {"tagId", int{tag->TagID}, Field::In::Json},
             {"kind", TagKindName(tag->TagID), Field::In::Json},
             {"text", SymbolText(tag)},
             {"info", SymbolInfoText(tag)}});
  }
  return kOk;
}

// Tests the alternatives of the variant in turn; whatever is neither the movie itself nor a button
// is reported as a sprite, so a new alternative would need its own test here.
const char* TimelineKind(const TimelineItem* item) {
  if (std::holds_alternative<SwfMovie*>(item->Timeline)) return "main";
  if (std::holds_alternative<ButtonTag*>(item->Timeline)) return "button";
  return "sprite";
}

// Walks timelines, frames and layers as three nested levels of rows. The numbers it prints are
// those that Address takes back, since both build their lists with TimelineItems, FrameItems and
// LayerItems and count from 1.
int RunTimelines(const ListOptions& o) {
  Session session(o.answer, o.file, o.json);
  SwfMovie* movie = &MovieForTheRun();
  if (!Load(*movie, o.file, session)) return kFailed;
  const std::vector<TimelineItem> timelines = TimelineItems(movie);
  Listing out(std::cout, o.json ? Format::Json : Format::Text);
  out.Open({{"file", o.file}}, "timelines");
  for (int32_t t = 1; t <= static_cast<int32_t>(timelines.size()); ++t) {
    const TimelineItem* timeline = &timelines[static_cast<size_t>(t - 1)];
    out.Row({{"index", t}, {"kind", TimelineKind(timeline), Field::In::Json}, {"text", TimelineText(timeline)}});
    const std::vector<FrameItem> frames = FrameItems(timeline);
    // Children attach to the last row written, so this must follow the timeline's row at once, and
    // each OpenChildren needs its CloseChildren before the next row of the level above.
    out.OpenChildren("frames");
    for (int32_t f = 1; f <= static_cast<int32_t>(frames.size()); ++f) {
      const FrameItem* frame = &frames[static_cast<size_t>(f - 1)];
      // The text form shows the whole address: layer 1 of frame 3 of timeline 2 is "2.3.1", which
      // is typed as --timeline 2 --frame 3 --layer 1. JSON gives only the index within the parent,
      // as the nesting tells the rest.
      const std::string number = std::to_string(t) + "." + std::to_string(f);
      out.Row({{"", number, Field::In::Text}, {"index", f, Field::In::Json}, {"text", FrameText(frame)}});
      const std::vector<LayerItem> layers = LayerItems(frame);
      out.OpenChildren("layers");
      for (int32_t l = 1; l <= static_cast<int32_t>(layers.size()); ++l) {
        const LayerItem* layer = &layers[static_cast<size_t>(l - 1)];
        out.Row({{"", number + "." + std::to_string(l), Field::In::Text},
                 {"index", l, Field::In::Json},
                 {"text", LayerText(layer)},
                 {"info", LayerInfoText(layer)}});
      }
      out.CloseChildren();
    }
    out.CloseChildren();
  }
  return kOk;
}

// --- symbols ----------------------------------------------------------------------------------

struct SymbolOptions {
  std::string file, from, out, text;
  // -1 stands for an ID that was not given; 0 would not do, because Symbol accepts it as an ID.
  int32_t symbol = -1, with = -1;
  AnswerOption answer;
};

// Loads both movies, finds the symbol in the other one and copies it into the first, which alone
// is saved. The target is loaded first, and if that fails the other is not read.
int RunAddSymbol(const SymbolOptions& o) {
  Session session(o.answer, o.file);
  SwfMovie* movie = &MovieForTheRun();
  SwfMovie* other = &MovieForTheRun();
  if (!Load(*movie, o.file, session) || !Load(*other, o.from, session)) return kFailed;
  Tag* symbol = Symbol(*other, o.symbol);
  if (!symbol) return Usage(o.from + " has no symbol " + std::to_string(o.symbol));
  const Tag* added = nullptr;
  // A refusal leaves its reason in the log, which the session prints on return. On success the new
  // symbol is announced before saving, because saving empties the movie that the added tag belongs
  // to; with "-" the line goes to standard error, as standard output carries the movie.
  if (!Run([&] { added = AddSymbolFrom(*other, *symbol, *movie); })) return kFailed;
  (o.out == "-" ? std::cerr : std::cout) << "added " << SymbolText(added) << '\n';
  // The save runs first, being the argument, so Outcome also sees damage logged while saving. It
  // gives kRepaired only if the save itself returned kOk.
  return session.Outcome(SaveOrFail(*movie, o.out));
}

// The two IDs belong to different movies: --symbol is looked up in FILE and --with in the --from
// movie. Each is checked on its own, so that the message names the movie that lacks it.
int RunReplaceSymbol(const SymbolOptions& o) {
  Session session(o.answer, o.file);
  SwfMovie* movie = &MovieForTheRun();
  SwfMovie* other = &MovieForTheRun();
  if (!Load(*movie, o.file, session) || !Load(*other, o.from, session)) return kFailed;
  Tag* old = Symbol(*movie, o.symbol);
  if (!old) return Usage(o.file + " has no symbol " + std::to_string(o.symbol));
  Tag* with = Symbol(*other, o.with);
  if (!with) return Usage(o.from + " has no symbol " + std::to_string(o.with));
  if (!Run([&] { ReplaceSymbolFrom(*other, *with, *movie, *old); })) return kFailed;
  return session.Outcome(SaveOrFail(*movie, o.out));
}

// Changes one text in place. The tag must exist and be of a kind that ModifiableText accepts
// before anything is written to it.
int RunModifySymbol(const SymbolOptions& o) {
  Session session(o.answer, o.file);
  SwfMovie* movie = &MovieForTheRun();
  if (!Load(*movie, o.file, session)) return kFailed;
  Tag* tag = Symbol(*movie, o.symbol);
  if (!tag) return Usage(o.file + " has no symbol " + std::to_string(o.symbol));
  std::string current;
  // Called for its verdict; the text it puts in current is not used.
  if (!ModifiableText(tag, current)) return Usage("symbol " + std::to_string(o.symbol) + " is neither an edit text nor an import");
  // The movie's own encoding decides whether the text can be stored. On failure the command ends
  // before SaveOrFail, so no output file is written.
  if (const StringEncoding strings = movie->Dict->Strings(); !SetModifiableText(*tag, o.text, strings)) {
    return Failed("\"" + o.text + "\" cannot be written in the movie's encoding " + strings.Name() +
                  "; nothing was saved");
  }
  return session.Outcome(SaveOrFail(*movie, o.out));
}

// --- layers -----------------------------------------------------------------------------------

struct LayerOptions {
  std::string file, out;
  // The listing counts from 1, so 0 means that a timeline, frame or layer was not given. A
  // symbol's ID may be 0, hence -1 for it.
  int32_t timeline = 0, frame = 0, layer = 0, symbol = -1;
  bool actions = false;
  AnswerOption answer;
};

// The entries a T/F/L address names, filled from the movie.
struct Address {
  std::vector<TimelineItem> timelines;
  std::vector<FrameItem> frames;
  std::vector<LayerItem> layers;
  TimelineItem* timeline = nullptr;
  FrameItem* frame = nullptr;
  LayerItem* layer = nullptr;
  std::string error;

  // Resolves the address level by level, each list built from the entry chosen above it, and stops
  // at the first number out of range with error set and the deeper pointers null. Check error
  // before using any pointer. The pointers lead into this object's own vectors, so a copy would
  // still point into the original.
  Address(SwfMovie& movie, int32_t t, int32_t f, int32_t l) {
    timelines = TimelineItems(&movie);
    if (t < 1 || static_cast<size_t>(t) > timelines.size()) {
      error = "the movie has " + std::to_string(timelines.size()) + " timelines";
      return;
    }
    timeline = &timelines[static_cast<size_t>(t - 1)];
    frames = FrameItems(timeline);
    if (f < 1 || static_cast<size_t>(f) > frames.size()) {
      error = "timeline " + std::to_string(t) + " has " + std::to_string(frames.size()) + " frames";
      return;
    }
    frame = &frames[static_cast<size_t>(f - 1)];
    // Layer 0 is no error: the address then names the whole frame and layer stays null, which
    // RunExport accepts and RunLayerOperation refuses.
    if (l == 0) return;
    layers = LayerItems(frame);
    // Negative numbers are caught by the first test, before the cast to size_t would make them
    // huge.
    if (l < 1 || static_cast<size_t>(l) > layers.size()) {
      error = "frame " + std::to_string(t) + "." + std::to_string(f) + " has " + std::to_string(layers.size()) + " layers";
      return;
    }
    layer = &layers[static_cast<size_t>(l - 1)];
  }
};

// Serves both change-layer and hide-layer: they share the loading, the address and the saving, and
// differ only in what is done to the layer.
int RunLayerOperation(const LayerOptions& o, bool change) {
  Session session(o.answer, o.file);
  SwfMovie* movie = &MovieForTheRun();
  if (!Load(*movie, o.file, session)) return kFailed;
  Address at(*movie, o.timeline, o.frame, o.layer);
  if (!at.error.empty()) return Usage(at.error);
  // --layer 0 satisfies the command line's required option but names no layer, so it is turned
  // down here.
  if (!at.layer) return Usage("--layer is required");
  if (change) {
    Tag* symbol = Symbol(*movie, o.symbol);
    if (!symbol) return Usage(o.file + " has no symbol " + std::to_string(o.symbol));
    // The replacement comes from the same movie, so nothing has to be copied in; a refusal ends
    // the command unsaved, with its reason in the log.
    if (!Run([&] { ChangeLayerSymbol(*at.layer, *symbol); })) return kFailed;
  } else {
    HideLayer(*at.layer);
  }
  return session.Outcome(SaveOrFail(*movie, o.out));
}

// Writes a partial movie to out ("-": standard output).
template <class Write>
int Exported(const std::string& out, Write write) {
  // The reason is in the error log, printed when the command ends; a missing character is named
  // here too, with the file as the user gave it.
  auto attempt = [&write, &out](const std::string& file) -> std::string {
    // An empty string means success, as ToStandardOutput expects of the function it runs.
    // Exceptions are turned into messages here so that both ways of writing report alike.
    try {
      write(file);
      return "";
    } catch (const IncompletePartialMovie& incomplete) {
      // The message uses out and not file, because for "-" file is a temporary name that means
      // nothing to the user.
      return (out == "-" ? "standard output" : out) + ": " + MissingCharactersText(incomplete.Missing);
    } catch (const MyException&) {
      return out + ": the partial movie was not written";
    }
  };
  const std::string problem = out == "-" ? ToStandardOutput(attempt) : attempt(out);
  // The log often holds the reason already, so FailedUnlessLogged prints the problem only when the
  // log does not tell it, and returns kFailed either way.
  return problem.empty() ? kOk : FailedUnlessLogged(problem);
}

// Exports one of three things: a symbol when --symbol is given, a layer when the address has one,
// otherwise the whole frame. The movie is only read from, so the exit code comes from Exported and
// not from Outcome.
int RunExport(const LayerOptions& o) {
  Session session(o.answer, o.file);
  SwfMovie* movie = &MovieForTheRun();
  if (!Load(*movie, o.file, session)) return kFailed;
  // Scripts are dropped unless asked for, so the --actions flag is turned round for the save
  // functions.
  const bool strip = !o.actions;
  // Any ID from 0 up means --symbol was given, and a timeline beside it would leave two things to
  // export.
  if (o.symbol >= 0) {
    if (o.timeline != 0) return Usage("give either --symbol or --timeline");
    Tag* symbol = Symbol(*movie, o.symbol);
    if (!symbol) return Usage(o.file + " has no symbol " + std::to_string(o.symbol));
    return Exported(o.out, [&](const std::string& file) { SaveTagSwf(symbol, file, true, strip); });
  }
  if (o.timeline == 0 || o.frame == 0) return Usage("give --symbol, or --timeline and --frame");
  Address at(*movie, o.timeline, o.frame, o.layer);
  if (!at.error.empty()) return Usage(at.error);
  // The null layer left by --layer 0, or by no --layer, selects the frame.
  const PreviewEntry entry = at.layer ? PreviewEntry(at.layer) : PreviewEntry(at.frame);
  return Exported(o.out, [&](const std::string& file) { SavePreviewSwf(entry, file, strip); });
}

}  // namespace

// Each subcommand gets its own options object, held by a shared_ptr that its callback copies. That
// keeps the object alive after this function returns, while the parser fills it and then runs the
// callback. exitCode is held by reference and must outlive the app's parsing.
void AddSymbolCommands(CLI::App& app, int& exitCode) {
  for (const char* name : {"library", "timelines"}) {
    auto o = std::make_shared<ListOptions>();
    // Compared as a std::string, since == on two const char* would compare addresses. The result
    // is captured by value, so each callback keeps the answer for its own name.
    const bool library = std::string(name) == "library";
    CLI::App* cmd = app.add_subcommand(name, library ? "List the symbols of a movie"
                                                     : "List the timelines of a movie with their frames and layers");
    cmd->add_option("FILE", o->file, "The movie")->required();
    cmd->add_flag("--json", o->json, "Machine-readable output");
    o->answer.AddTo(*cmd);
    cmd->callback([o, library, &exitCode] { exitCode = library ? RunLibrary(*o) : RunTimelines(*o); });
  }
  {
    auto o = std::make_shared<SymbolOptions>();
    CLI::App* cmd = app.add_subcommand("add-symbol", "Copy a symbol, with what it needs, from another movie");
    cmd->add_option("FILE", o->file, "The movie")->required();
    cmd->add_option("--from", o->from, "The other movie")->required();
    cmd->add_option("--symbol", o->symbol, "The symbol's ID in the other movie")->required();
    cmd->add_option("-o,--output", o->out, "Where to write the movie")->required();
    o->answer.AddTo(*cmd);
    cmd->callback([o, &exitCode] { exitCode = RunAddSymbol(*o); });
  }
  {
    auto o = std::make_shared<SymbolOptions>();
    CLI::App* cmd = app.add_subcommand("replace-symbol", "Replace a symbol by one of another movie");
    cmd->add_option("FILE", o->file, "The movie")->required();
    cmd->add_option("--symbol", o->symbol, "The ID of the symbol to replace")->required();
    cmd->add_option("--from", o->from, "The other movie")->required();
    cmd->add_option("--with", o->with, "The ID of the new symbol in the other movie")->required();
    cmd->add_option("-o,--output", o->out, "Where to write the movie")->required();
    o->answer.AddTo(*cmd);
    cmd->callback([o, &exitCode] { exitCode = RunReplaceSymbol(*o); });
  }
  {
    auto o = std::make_shared<SymbolOptions>();
    CLI::App* cmd = app.add_subcommand("modify-symbol", "Change the text of an edit text or the URL of an import");
    cmd->add_option("FILE", o->file, "The movie")->required();
    cmd->add_option("--symbol", o->symbol, "The symbol's ID")->required();
    cmd->add_option("--text", o->text, "The new text")->required();
    cmd->add_option("-o,--output", o->out, "Where to write the movie")->required();
    o->answer.AddTo(*cmd);
    cmd->callback([o, &exitCode] { exitCode = RunModifySymbol(*o); });
  }
  for (const char* name : {"change-layer", "hide-layer"}) {
    auto o = std::make_shared<LayerOptions>();
    const bool change = std::string(name) == "change-layer";
    CLI::App* cmd = app.add_subcommand(name, change ? "Show another symbol in a layer" : "Hide a layer");
    cmd->add_option("FILE", o->file, "The movie")->required();
    cmd->add_option("--timeline", o->timeline, "T of the timelines listing")->required();
    cmd->add_option("--frame", o->frame, "F of the timelines listing")->required();
    cmd->add_option("--layer", o->layer, "L of the timelines listing")->required();
    // Only change-layer takes a symbol; for hide-layer the field stays -1 and RunLayerOperation
    // does not look at it.
    if (change) cmd->add_option("--symbol", o->symbol, "The ID of the symbol to show")->required();
    cmd->add_option("-o,--output", o->out, "Where to write the movie")->required();
    o->answer.AddTo(*cmd);
    cmd->callback([o, change, &exitCode] { exitCode = RunLayerOperation(*o, change); });
  }
  {
    auto o = std::make_shared<LayerOptions>();
    CLI::App* cmd = app.add_subcommand("export", "Write a symbol, a frame or a layer as a movie of its own");
    cmd->add_option("FILE", o->file, "The movie")->required();
    // None of the selecting options is required by the parser, because which are needed depends on
    // the others; RunExport sorts that out from the defaults left in place.
    cmd->add_option("--symbol", o->symbol, "The symbol's ID");
    cmd->add_option("--timeline", o->timeline, "T of the timelines listing");
    cmd->add_option("--frame", o->frame, "F of the timelines listing");
    cmd->add_option("--layer", o->layer, "L of the timelines listing");
    cmd->add_option("-o,--output", o->out, "The partial movie to write")->required();
    cmd->add_flag("--actions", o->actions, "Keep the scripts (by default each is replaced by stop)");
    o->answer.AddTo(*cmd);
    cmd->callback([o, &exitCode] { exitCode = RunExport(*o); });
  }
}

}  // namespace lf::cli
