// linkforge: the command line over the model library.
#include <CLI/CLI.hpp>
#include <algorithm>
#include <cstdlib>
#include <iostream>
#include <optional>
#include <utility>
#include <vector>

#include "cli/Commands.h"
#include "cli/Session.h"
#include "foundation/Texts.h"

namespace {

constexpr const char* kVersionText = "Linkforge 2.0";

// The language of the environment: LC_ALL, then LC_MESSAGES, then LANG.
lf::Language EnvironmentLanguage() {
  for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
    const char* value = std::getenv(name);
    if (value && *value) return lf::LanguageOfLocale(value);
  }
  return lf::Language::English;
}

size_t EditDistance(const std::string& a, const std::string& b) {
  std::vector<size_t> row(b.size() + 1);
  for (size_t j = 0; j <= b.size(); ++j) row[j] = j;
  for (size_t i = 1; i <= a.size(); ++i) {
    size_t diagonal = row[0];
    row[0] = i;
    for (size_t j = 1; j <= b.size(); ++j) {
      const size_t above = row[j];
      row[j] = std::min({row[j] + 1, row[j - 1] + 1, diagonal + (a[i - 1] == b[j - 1] ? 0 : 1)});
      diagonal = above;
    }
  }
  return row[b.size()];
}

// The subcommand of that name, or null.
CLI::App* Subcommand(CLI::App& app, const std::string& name) {
  for (CLI::App* sub : app.get_subcommands([](CLI::App*) { return true; }))
    if (sub->get_name() == name) return sub;
  return nullptr;
}

// What `help X` shows below the options of X.
const std::pair<const char*, const char*> kExamples[] = {
    {"info", "linkforge info --answer yes-to-all movie.swf"},
    {"save", "linkforge save movie.swf -o copy.swf --compress zlib"},
    {"urls", "linkforge urls movie.swf --match example\\.com"},
    {"strings", "linkforge strings movie.swf --urls"},
    {"edit", "linkforge edit movie.swf -o new.swf --set 1.1=http://example.org/ --disable 3"},
    {"replace", "linkforge replace collection/ --from http://old.example.com --to https://new.example.com -o fixed/"},
    {"scan", "linkforge scan collection/ --json > urls.jsonl"},
    {"hosts", "linkforge hosts --db collection.db --match old-host"},
    {"decompile", "linkforge decompile movie.swf --location 2"},
    {"disasm", "linkforge disasm movie.swf --location 2"},
    {"library", "linkforge library movie.swf --json"},
    {"timelines", "linkforge timelines movie.swf"},
    {"add-symbol", "linkforge add-symbol movie.swf --from lib.swf --symbol 12 -o new.swf"},
    {"replace-symbol", "linkforge replace-symbol movie.swf --symbol 3 --from lib.swf --with 12 -o new.swf"},
    {"modify-symbol", "linkforge modify-symbol movie.swf --symbol 7 --text \"Hello\" -o new.swf"},
    {"change-layer", "linkforge change-layer movie.swf --timeline 1 --frame 1 --layer 2 --symbol 5 -o new.swf"},
    {"hide-layer", "linkforge hide-layer movie.swf --timeline 1 --frame 3 --layer 1 -o new.swf"},
    {"export", "linkforge export movie.swf --symbol 12 -o part.swf"},
    {"gui", "linkforge gui movie.swf --port 8080 --no-browser"},
    {"help", "linkforge help edit"},
};

// The name among candidates nearest to word: a prefix of one, or a few letters off; "" if none.
std::string Nearest(const std::string& word, const std::vector<std::string>& candidates) {
  std::string nearest;
  size_t best = std::max<size_t>(2, word.size() / 3) + 1;
  for (const std::string& candidate : candidates) {
    const size_t distance = candidate.rfind(word, 0) == 0 ? 0 : EditDistance(word, candidate);
    if (distance < best) best = distance, nearest = candidate;
  }
  return nearest;
}

// The long options that a command takes: its own, and the program's, which may follow it.
std::vector<std::string> LongOptions(const CLI::App& app, const CLI::App& command) {
  std::vector<std::string> names;
  for (const CLI::App* owner : {&command, &app})
    for (const CLI::Option* option : owner->get_options())
      for (const std::string& name : option->get_lnames()) names.push_back("--" + name);
  names.push_back("--help");
  return names;
}

// "linkforge: urls: no option --jsn (did you mean --json?)", or 0 when every option is known.
int UnknownOption(CLI::App& app, CLI::App& command, int argc, char** argv, int first) {
  const std::vector<std::string> known = LongOptions(app, command);
  for (int i = first; i < argc; ++i) {
    const std::string word = argv[i];
    if (word == "--") break;
    if (word.rfind("--", 0) != 0) continue;
    const std::string name = word.substr(0, word.find('='));
    if (std::find(known.begin(), known.end(), name) != known.end()) continue;
    const std::string nearest = Nearest(name, known);
    std::cerr << "linkforge: " << command.get_name() << ": no option " << name
              << (nearest.empty() ? "" : " (did you mean " + nearest + "?)") << "\nRun linkforge help "
              << command.get_name() << " for its options.\n";
    return lf::cli::kUsage;
  }
  return 0;
}

// "linkforge: no subcommand urlz (did you mean urls?)" and the list of subcommands.
int UnknownSubcommand(CLI::App& app, const std::string& name) {
  std::vector<std::string> names;
  for (const CLI::App* sub : app.get_subcommands([](CLI::App*) { return true; })) names.push_back(sub->get_name());
  const std::string nearest = Nearest(name, names);
  std::cerr << "linkforge: no subcommand " << name << (nearest.empty() ? "" : " (did you mean " + nearest + "?)")
            << "\n\nSubcommands:\n";
  for (const CLI::App* sub : app.get_subcommands([](CLI::App*) { return true; })) {
    std::string padded = sub->get_name();
    padded.resize(std::max<size_t>(padded.size() + 2, 16), ' ');
    std::cerr << "  " << padded << sub->get_description() << '\n';
  }
  return lf::cli::kUsage;
}

int Run(int argc, char** argv) {
  CLI::App app{"Linkforge: lists, edits and disables the URL actions of SWF movies (versions 1 to 8; later "
               "versions open and save with their ActionScript 3 kept as it is).",
               "linkforge"};
  app.set_version_flag("--version", kVersionText, "Print the version and exit");
  std::string lang;
  app.add_option("--lang", lang, "en or zh: the language of the texts (default: from LANG)")
      ->check(CLI::IsMember({"en", "zh"}));
  // Options of the program may also follow the subcommand (`linkforge urls f.swf --lang zh`).
  app.fallthrough();
  int exitCode = lf::cli::kOk;
  lf::cli::AddInfoCommand(app, exitCode);
  lf::cli::AddSaveCommand(app, exitCode);
  lf::cli::AddUrlCommands(app, exitCode);
  lf::cli::AddCollectionCommands(app, exitCode);
  lf::cli::AddSymbolCommands(app, exitCode);
  std::function<void()> runWindow;
  lf::cli::AddGuiCommand(app, exitCode, runWindow, lang);
  std::string topic;
  CLI::App* help = app.add_subcommand("help", "Print the subcommands, or the options of one");
  help->add_option("SUBCOMMAND", topic, "The subcommand");
  help->callback([&] {
    // The program's own help: App::help would describe the help subcommand that is running.
    if (topic.empty()) std::cout << app.get_formatter()->make_help(&app, "linkforge", CLI::AppFormatMode::Normal);
    else if (CLI::App* sub = Subcommand(app, topic)) std::cout << sub->help("linkforge");
    else exitCode = UnknownSubcommand(app, topic);
  });
  for (const auto& [name, example] : kExamples)
    if (CLI::App* sub = Subcommand(app, name)) sub->footer(std::string("Example:\n  ") + example);
  app.require_subcommand(0, 1);
  // The first word that is no option names the subcommand.
  for (int i = 1; i < argc; ++i) {
    const std::string word = argv[i];
    if (word == "--lang") ++i;
    if (word.empty() || word[0] == '-') continue;
    CLI::App* sub = Subcommand(app, word);
    if (!sub) return UnknownSubcommand(app, word);
    if (const int refused = UnknownOption(app, *sub, argc, argv, i + 1)) return refused;
    break;
  }
  // The language is chosen before the subcommands run, which is during the parse.
  app.parse_complete_callback([&] {
    lf::SetLanguage(lang.empty() ? EnvironmentLanguage() : *lf::ParseLanguage(lang));
  });
  try {
    app.parse(argc, argv);
  } catch (const CLI::ParseError& e) {
    const int code = app.exit(e);
    return code == 0 ? lf::cli::kOk : lf::cli::kUsage;
  } catch (const std::exception& e) {
    // A command that a refused question or a fault stopped: its log went to standard error as
    // its session ended; the reason closes it.
    return lf::cli::Failed(std::string("stopped: ") + e.what());
  }
  if (app.get_subcommands().empty()) runWindow();
  return exitCode;
}

}  // namespace

int main(int argc, char** argv) {
  // Standard output is buffered: listings of many rows are written in large blocks.
  std::ios::sync_with_stdio(false);
  try {
    return Run(argc, argv);
  } catch (const std::exception& e) {
    std::cerr << "linkforge: stopped: " << e.what() << '\n';
  } catch (...) {
    std::cerr << "linkforge: stopped by an unknown fault\n";
  }
  return lf::cli::kFailed;
}
