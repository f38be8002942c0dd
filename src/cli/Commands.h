// The subcommands: each adds itself to the application and sets the exit code when it runs.
#pragma once

#include <CLI/CLI.hpp>

namespace lf::cli {

void AddInfoCommand(CLI::App& app, int& exitCode);
void AddSaveCommand(CLI::App& app, int& exitCode);
void AddUrlCommands(CLI::App& app, int& exitCode);
void AddSymbolCommands(CLI::App& app, int& exitCode);

}  // namespace lf::cli
