// `linkforge gui`: the window, served to a browser on this machine.
#include <pthread.h>
#include <spawn.h>
#include <unistd.h>

#include <csignal>
#include <cstdlib>
#include <iostream>
#include <memory>
#include <thread>

#include "cli/Commands.h"
#include "cli/Session.h"
#include "foundation/Texts.h"
#include "platform/IniFile.h"
#include "server/WebServer.h"
#include "ui/MainWindow.h"

// Runs the program's window as a local web server and shows it in a browser. RunGui blocks the
// stop signals, binds the port, prints the address, opens a browser if wanted and serves until
// stopped, while a second thread waits for the signals. The command's callback and the default
// action both end in RunGui and store its result as the exit code.
extern char** environ;

namespace lf::cli {

namespace {

struct GuiOptions {
  std::string lang;
  std::vector<std::string> files;
  int port = 0;
  bool noBrowser = false;
};

// True means that the program was started, not that it went well. The pointers in argv borrow the
// strings of args, and the list must end with a null.
bool Spawn(const std::vector<std::string>& args) {
  std::vector<char*> argv;
  for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  pid_t pid;
  return posix_spawnp(&pid, argv[0], nullptr, nullptr, argv.data(), environ) == 0;
}

bool OnPath(const std::string& name) {
  const char* path = std::getenv("PATH");
  if (!path) return false;
  std::string dirs = path;
  // For "/bin:/usr/bin" start goes 0, 5, 14; the last is past the length of 13 and ends the loop.
  for (size_t start = 0; start <= dirs.size();) {
    size_t end = dirs.find(':', start);
    if (end == std::string::npos) end = dirs.size();
    const std::string file = dirs.substr(start, end - start) + "/" + name;
    if (access(file.c_str(), X_OK) == 0) return true;
    start = end + 1;
  }
  return false;
}

// Opens the page as an app window of a Chromium-family browser placed like the program's own
// window, else in the default browser.
void OpenBrowser(const std::string& url, const MainSettings& s) {
  // With neither display variable set there is no screen to open a window on; the printed address
  // is then all the user gets.
  if (!std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY")) return;
  for (const char* browser : {"chromium", "chromium-browser", "google-chrome", "google-chrome-stable", "microsoft-edge", "brave-browser"}) {
    if (!OnPath(browser)) continue;
    if (Spawn({browser, "--app=" + url, "--window-position=" + std::to_string(s.Left) + "," + std::to_string(s.Top),
               "--window-size=" + std::to_string(s.Width) + "," + std::to_string(s.Height)}))
      return;
  }
  if (OnPath("xdg-open")) Spawn({"xdg-open", url});
}

int RunGui(const GuiOptions& o) {
  // Ctrl+C and SIGTERM end serving in order, so that the settings are written.
  sigset_t stopSignals;
  sigemptyset(&stopSignals);
  sigaddset(&stopSignals, SIGINT);
  sigaddset(&stopSignals, SIGTERM);
  sigaddset(&stopSignals, SIGUSR1);
  // Blocked before this function starts its own thread, which inherits the mask: sigwait needs the
  // signals blocked, and an unblocked SIGINT would end the process at once.
  pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);
  std::signal(SIGCHLD, SIG_IGN);  // browsers we start are never waited for

  const std::string folder = ProgramFolder();
  // Declared before the server that refers to it, and so destroyed after it.
  MainWindow window(folder, ProgramFilePath(folder, "lkf20.ini"));
  if (const auto language = ParseLanguage(o.lang)) window.StartInLanguage(*language);
  server::WebServer web(window, {o.port, o.files, ""});
  // Has to come before the address is printed: with port 0 the real port is known only once bound.
  if (std::string why; web.Bind(why) < 0) {
    std::cerr << "linkforge: cannot listen on 127.0.0.1:" << o.port << ": " << why
              << (o.port != 0 ? " (choose another port with --port, or --port 0 for any free one)" : "") << '\n';
    return kFailed;
  }
  // endl flushes, as the address must be seen before Run blocks.
  std::cout << "Linkforge 2.0: " << web.Url() << std::endl;
  if (!o.noBrowser) OpenBrowser(web.Url(), window.Settings);

  std::thread signals([&] {
    int sig = 0;
    sigwait(&stopSignals, &sig);
    if (sig != SIGUSR1) web.Stop();
  });
  web.Run();
  // When Run ends without a stop signal, the thread still sits in sigwait and join would hang.
  // SIGUSR1 wakes it, and it then skips Stop.
  pthread_kill(signals.native_handle(), SIGUSR1);
  signals.join();
  return kOk;
}

}  // namespace

void AddGuiCommand(CLI::App& app, int& exitCode, std::function<void()>& runDefault, const std::string& lang) {
  auto o = std::make_shared<GuiOptions>();
  CLI::App* cmd = app.add_subcommand("gui", "Start the window in the browser (the default)");
  cmd->add_option("FILE", o->files, "Movies to open");
  cmd->add_option("--port", o->port, "Port on 127.0.0.1 (0: any free port)")->check(CLI::Range(0, 65535));
  cmd->add_flag("--no-browser", o->noBrowser, "Only print the address");
  // lang is still empty when the command is added, so it is held by reference and copied when the
  // command runs. It and exitCode must outlive the parse.
  cmd->callback([o, &exitCode, &lang] {
    o->lang = lang;
    exitCode = RunGui(*o);
  });
  // Port and noBrowser keep their defaults: any free port, and a browser is opened.
  runDefault = [&exitCode, &lang] { exitCode = RunGui(GuiOptions{lang, {}}); };
}

}  // namespace lf::cli
