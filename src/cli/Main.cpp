// linkforge: the command line over the model library.
#include <CLI/CLI.hpp>
#include <iostream>

#include "foundation/BaseObj.h"
#include "foundation/StatusManager.h"

namespace {

constexpr const char* kVersionText = "Linkforge 2.0";

int Run(int argc, char** argv) {
  CLI::App app{"Linkforge: lists, edits and disables the URL actions of SWF movies.", "linkforge"};
  app.set_version_flag("--version", kVersionText, "Print the version and exit");
  try {
    app.parse(argc, argv);
  } catch (const CLI::ParseError& e) {
    const int code = app.exit(e);
    return code == 0 ? 0 : 2;
  }
  std::cout << app.help();
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  const int code = Run(argc, argv);
  lf::CheckSessionsAtExit();
  lf::CheckObjectCountersAtExit();
  return code;
}
