// linkforge info and linkforge save: a movie's summary, and the round trip.
#include <iostream>
#include <memory>

#include "cli/Commands.h"
#include "cli/MovieIo.h"
#include "cli/Output.h"
#include "cli/Session.h"
#include "editing/MovieInfo.h"
#include "foundation/ErrorManager.h"
#include "foundation/TextFormat.h"
#include "movie/Dict.h"
#include "movie/SwfHeader.h"
#include "swfstream/SwfRect.h"
#include "timeline/FrameList.h"
#include "timeline/SwfMovie.h"

namespace lf::cli {

namespace {

// None leaves the switch by break and shares the final return, so a value outside the three
// enumerators also reads as FWS.
const char* Signature(Compression c) {
  switch (c) {
    case Compression::Zlib: return "CWS";
    case Compression::Lzma: return "ZWS";
    case Compression::None: break;
  }
  return "FWS";
}

struct InfoOptions {
  std::string file;
  bool json = false;
  AnswerOption answer;
};

// The session comes first because Load reads through it. When Load fails, the reason is already in
// the log or on standard error, so only the exit code is left to return.
int RunInfo(const InfoOptions& o) {
  Session session(o.answer, o.file, o.json);
  SwfMovie* movie = &MovieForTheRun();
  if (!Load(*movie, o.file, session)) return kFailed;
  const SwfMovie& f = *movie;
  const SwfHeader& h = f.Dict->Header;
  const SwfRect& r = h.FrameSize;
  const auto tags = CountTagsByName(f);
  // The header holds the rate in 256ths of a frame per second: 3200 gives 12.5. Dividing by 256.0
  // rather than 256 keeps the fraction.
  const double rate = h.FrameRate / 256.0;
  if (o.json) {
    // This branch returns before the text listing, so standard output gets either the JSON or the
    // text. The frame size stays in twips here; only the text below converts it.
    JsonWriter j(std::cout, PrettyJson());
    j.BeginObject();
    j.Key("file").String(o.file);
    j.Key("signature").String(Signature(f.Compression));
    j.Key("version").Int(h.Version);
    j.Key("fileLength").Int(h.FileLength);
    j.Key("frameSize").BeginObject();
    j.Key("xmin").Int(r.Xmin).Key("xmax").Int(r.Xmax).Key("ymin").Int(r.Ymin).Key("ymax").Int(r.Ymax);
    j.EndObject();
    j.Key("frameRate").Double(rate);
    j.Key("frameCount").Int(f.Frames->ShownFrameCount());
    j.Key("tags").BeginObject();
    for (const auto& [name, count] : tags) j.Key(name).Int(count);
    j.EndObject();
    j.Key("characters").Int(f.Dict->ChrTagCount());
    j.Key("specialTags").Int(f.Dict->SpecialTagCount());
    j.EndObject().EndDocument();
    return kOk;
  }
  // A pixel is 20 twips, so a stage from 0 to 11000 prints as 550 pixels wide. The version is cast
  // to int because a byte-wide integer would be streamed as a character.
  std::cout << "File:         " << o.file << '\n'
            << "Signature:    " << Signature(f.Compression) << '\n'
            << "Version:      " << int(h.Version) << '\n'
            << "File length:  " << h.FileLength << '\n'
            << "Stage:        " << r.Xmin << ".." << r.Xmax << " x " << r.Ymin << ".." << r.Ymax << " twips ("
            << FloatText((r.Xmax - r.Xmin) / 20.0) << " x " << FloatText((r.Ymax - r.Ymin) / 20.0) << " pixels)\n"
            << "Frame rate:   " << FloatText(rate) << '\n'
            << "Frames:       " << f.Frames->ShownFrameCount() << '\n'
            << "Characters:   " << f.Dict->ChrTagCount() << '\n'
            << "Special tags: " << f.Dict->SpecialTagCount() << '\n'
            << "Tags:\n";
  for (const auto& [name, count] : tags) std::cout << "  " << name << ' ' << count << '\n';
  return kOk;
}

struct SaveOptions {
  std::string file;
  std::string out;
  // Empty when the option is not given, which keeps the compression the movie was loaded with.
  std::string compress;
  AnswerOption answer;
};

// Changes only the loaded movie's compression, then writes it through SaveOrFail. A refused
// compression returns before that call, so OUT is not touched.
int RunSave(const SaveOptions& o) {
  Session session(o.answer, o.file);
  SwfMovie* movie = &MovieForTheRun();
  SwfMovie& f = *movie;
  if (!Load(f, o.file, session)) return kFailed;
  if (o.compress == "zlib") f.Compression = Compression::Zlib;
  else if (o.compress == "lzma") f.Compression = Compression::Lzma;
  else if (o.compress == "none") f.Compression = Compression::None;
  // The check applies only to a compression asked for by option: version 5 with zlib is refused,
  // version 5 with none passes, and a movie saved as loaded is not questioned.
  const int version = f.Dict->Header.Version;
  // Players read zlib bodies from version 6 and LZMA bodies from version 13 on.
  if (!o.compress.empty() && ((f.Compression == Compression::Zlib && version < 6) ||
                              (f.Compression == Compression::Lzma && version < 13))) {
    // Only zlib and LZMA can get here, so whatever is not zlib needs version 13.
    return Failed(o.file + ": " + o.compress + " compression needs SWF version " +
                  (f.Compression == Compression::Zlib ? "6" : "13") + " or later; this movie is version " +
                  std::to_string(version));
  }
  // SaveOrFail reports a problem itself unless the log already tells it; the session then settles
  // the exit code from that result.
  return session.Outcome(SaveOrFail(f, o.out));
}

}  // namespace

// The parser fills the options after this function has returned, so the callback holds a shared
// pointer to keep them alive. exitCode is held by reference and must outlive the parse.
void AddInfoCommand(CLI::App& app, int& exitCode) {
  auto opts = std::make_shared<InfoOptions>();
  CLI::App* cmd = app.add_subcommand("info", "Print a movie's header and what it holds");
  cmd->add_option("FILE", opts->file, "The movie")->required();
  cmd->add_flag("--json", opts->json, "Machine-readable output");
  opts->answer.AddTo(*cmd);
  cmd->callback([opts, &exitCode] { exitCode = RunInfo(*opts); });
}

void AddSaveCommand(CLI::App& app, int& exitCode) {
  auto opts = std::make_shared<SaveOptions>();
  CLI::App* cmd = app.add_subcommand("save", "Load a movie and write it back (replacing OUT if it exists)");
  cmd->add_option("FILE", opts->file, "The movie")->required();
  // A lone "-" sends the movie to standard output, by way of a temporary file.
  cmd->add_option("-o,--output", opts->out, "Where to write it")->required();
  // Other words are refused during the parse, so RunSave can compare against these exact spellings
  // without a fallback.
  cmd->add_option("--compress", opts->compress, "none, zlib or lzma (default: as loaded)")
      ->check(CLI::IsMember({"none", "zlib", "lzma"}));
  opts->answer.AddTo(*cmd);
  cmd->callback([opts, &exitCode] { exitCode = RunSave(*opts); });
}

}  // namespace lf::cli
