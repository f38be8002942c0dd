// The local web interface: serves the page, turns requests into the main window's commands,
// runs them one at a time on the command thread, and streams events to the page.
#pragma once

#include <memory>
#include <string>
#include <vector>

namespace lf {
class MainWindow;
}

namespace lf::server {

struct ServerOptions {
  int Port = 0;                    // 0: any free port
  std::vector<std::string> Files;  // opened once the page has connected
  std::string Token;               // empty: a random one
};

class WebServer {
 public:
  WebServer(MainWindow& window, ServerOptions options);
  ~WebServer();
  WebServer(const WebServer&) = delete;
  WebServer& operator=(const WebServer&) = delete;

  // Binds 127.0.0.1 without sharing the port with another program; the port, or -1 with the
  // operating system's reason in why.
  int Bind(std::string& why);
  // The address with the access token.
  std::string Url() const;
  // Serves until Stop or File → Exit.
  void Run();
  // Ends serving from any thread (Ctrl+C).
  void Stop();

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

// A random token of 32 hexadecimal digits.
std::string RandomToken();

}  // namespace lf::server
