// The subcommands: each adds itself to the application and sets the exit code when it runs.
#pragma once

#include <CLI/CLI.hpp>
#include <functional>

namespace lf::cli {

void AddInfoCommand(CLI::App& app, int& exitCode);
void AddSaveCommand(CLI::App& app, int& exitCode);
void AddUrlCommands(CLI::App& app, int& exitCode);
void AddSymbolCommands(CLI::App& app, int& exitCode);
// `gui`; runDefault starts the window as running without a subcommand does.
void AddGuiCommand(CLI::App& app, int& exitCode, std::function<void()>& runDefault);

}  // namespace lf::cli
