// linkforge: the command line over the model library.
#include <CLI/CLI.hpp>
#include <iostream>

#include "cli/Commands.h"
#include "cli/Session.h"
#include "foundation/BaseObj.h"
#include "foundation/StatusManager.h"

namespace {

constexpr const char* kVersionText = "Linkforge 2.0";

int Run(int argc, char** argv) {
  CLI::App app{"Linkforge: lists, edits and disables the URL actions of SWF movies.", "linkforge"};
  app.set_version_flag("--version", kVersionText, "Print the version and exit");
  int exitCode = lf::cli::kOk;
  lf::cli::AddInfoCommand(app, exitCode);
  lf::cli::AddSaveCommand(app, exitCode);
  lf::cli::AddUrlCommands(app, exitCode);
  lf::cli::AddSymbolCommands(app, exitCode);
  std::function<void()> runWindow;
  lf::cli::AddGuiCommand(app, exitCode, runWindow);
  std::string topic;
  CLI::App* help = app.add_subcommand("help", "Print the options of a subcommand");
  help->add_option("SUBCOMMAND", topic, "The subcommand");
  help->callback([&] {
    if (topic.empty()) {
      std::cout << app.help();
      return;
    }
    try {
      std::cout << app.get_subcommand(topic)->help();
    } catch (const CLI::OptionNotFound&) {
      std::cerr << "linkforge: no subcommand " << topic << '\n';
      exitCode = lf::cli::kUsage;
    }
  });
  app.require_subcommand(0, 1);
  try {
    app.parse(argc, argv);
  } catch (const CLI::ParseError& e) {
    const int code = app.exit(e);
    return code == 0 ? lf::cli::kOk : lf::cli::kUsage;
  }
  if (app.get_subcommands().empty()) runWindow();
  return exitCode;
}

}  // namespace

int main(int argc, char** argv) {
  const int code = Run(argc, argv);
  lf::CheckSessionsAtExit();
  lf::CheckObjectCountersAtExit();
  return code;
}
