// linkforge: the command line over the model library.
#include <CLI/CLI.hpp>
#include <cstdlib>
#include <iostream>
#include <optional>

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

// "linkforge: no subcommand urlz (did you mean urls?)" and the list of subcommands.
int UnknownSubcommand(CLI::App& app, const std::string& name) {
  std::string nearest;
  size_t best = std::max<size_t>(2, name.size() / 3) + 1;
  for (const CLI::App* sub : app.get_subcommands([](CLI::App*) { return true; })) {
    const std::string& candidate = sub->get_name();
    const size_t distance = candidate.rfind(name, 0) == 0 ? 0 : EditDistance(name, candidate);
    if (distance < best) best = distance, nearest = candidate;
  }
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
  lf::cli::AddSymbolCommands(app, exitCode);
  std::function<void()> runWindow;
  lf::cli::AddGuiCommand(app, exitCode, runWindow, lang);
  std::string topic;
  CLI::App* help = app.add_subcommand("help", "Print the subcommands, or the options of one");
  help->add_option("SUBCOMMAND", topic, "The subcommand");
  help->callback([&] {
    // The program's own help: App::help would describe the help subcommand that is running.
    if (topic.empty()) std::cout << app.get_formatter()->make_help(&app, "linkforge", CLI::AppFormatMode::Normal);
    else if (CLI::App* sub = Subcommand(app, topic)) std::cout << sub->help();
    else exitCode = UnknownSubcommand(app, topic);
  });
  app.require_subcommand(0, 1);
  // The first word that is no option names the subcommand.
  for (int i = 1; i < argc; ++i) {
    const std::string word = argv[i];
    if (word == "--lang") ++i;
    if (word.empty() || word[0] == '-') continue;
    if (!Subcommand(app, word)) return UnknownSubcommand(app, word);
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
