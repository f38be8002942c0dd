// The subcommands: each adds itself to the application and sets the exit code when it runs.
#pragma once

#include <CLI/CLI.hpp>
#include <functional>
#include <string>

namespace lf::cli {

void AddInfoCommand(CLI::App& app, int& exitCode);
void AddSaveCommand(CLI::App& app, int& exitCode);
void AddUrlCommands(CLI::App& app, int& exitCode);
void AddCollectionCommands(CLI::App& app, int& exitCode);
void AddSymbolCommands(CLI::App& app, int& exitCode);
// `gui`; runDefault starts the window as running without a subcommand does. lang is the
// program's --lang ("" when not given), which the window then takes over its settings and the
// browser's language.
void AddGuiCommand(CLI::App& app, int& exitCode, std::function<void()>& runDefault, const std::string& lang);

}  // namespace lf::cli
