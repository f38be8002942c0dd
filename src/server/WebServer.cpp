// Routes, the command thread and the JSON views of the window.
#include "server/WebServer.h"

#include <httplib.h>

#include <sys/socket.h>

#include <atomic>
#include <cerrno>
#include <condition_variable>
#include <deque>
#include <filesystem>
#include <fstream>
#include <functional>
#include <future>
#include <optional>
#include <random>
#include <thread>
#include <variant>

#include "foundation/ErrorManager.h"
#include "foundation/Files.h"
#include "foundation/StatusManager.h"
#include "platform/IniFile.h"
#include "platform/TextCodec.h"
#include "server/EventHub.h"
#include "server/WebAssets.h"
#include "ui/MainWindow.h"

namespace lf::server {

namespace fs = std::filesystem;
using nlohmann::json;

namespace {

// A list's rows go out only when the page has not got them yet (its version differs).
json ListJson(const ListView& v, bool subItems, const json& had) {
  json out = {{"version", v.RowsVersion}, {"count", v.Count()},        {"selected", v.Selected},
              {"top", v.TopIndex},        {"filter", v.Filter()},      {"sortColumn", v.SortColumn()},
              {"descending", v.SortDescending()}};
  if (had.is_number_unsigned() && had.get<unsigned>() == v.RowsVersion) return out;
  json rows = json::array();
  for (const auto& r : v.Rows) {
    json row = {r.Caption, r.Image};
    if (subItems && r.SubItems.empty()) row.push_back("");
    for (size_t k = 0; subItems && k < r.SubItems.size(); ++k) row.push_back(r.SubItems[k]);
    rows.push_back(std::move(row));
  }
  out["rows"] = std::move(rows);
  return out;
}

json SettingsJson(const MainSettings& s) {
  json out = json::object();
  for (const SettingField& f : kSettingFields) std::visit([&](auto member) { out[f.Name()] = s.*member; }, f.Member);
  return out;
}

// Takes the numbers and flags the page names (the layout); a number below a field's least is
// raised to it. Texts (folders, code page, language) change only through their own commands.
void TakeSettings(MainSettings& s, const json& values) {
  for (const SettingField& f : kSettingFields) {
    const auto it = values.find(f.Name());
    if (it == values.end()) continue;
    std::visit(
        [&](auto member) {
          using T = std::remove_reference_t<decltype(s.*member)>;
          if constexpr (std::is_same_v<T, int>) {
            if (it->is_number()) s.*member = std::max(f.Min, it->template get<int>());
          } else if constexpr (std::is_same_v<T, bool>) {
            if (it->is_boolean()) s.*member = it->template get<bool>();
          }
        },
        f.Member);
  }
}

const char* KindName(LogKind kind) {
  switch (kind) {
    case LogKind::Warning: return "warning";
    case LogKind::Error: return "error";
    case LogKind::Answered: return "answered";
  }
  return "error";
}

// What the page shows of the log: the lines of the last command that logged any, or nothing
// since a movie was opened without them.
struct ShownLog {
  unsigned Version = 0;
  std::vector<ErrorLogDialog::Row> Rows;
  int Warnings = 0, Errors = 0;

  void Add(const ErrorLogDialog& log) {
    for (const auto& r : log.Rows) {
      if (Rows.size() >= static_cast<size_t>(kMaxErrorRows)) break;
      Rows.push_back(r);
      Rows.back().No = static_cast<int>(Rows.size());
    }
    Warnings += log.Warnings;
    Errors += log.Errors;
  }
};

json LogJson(const ShownLog& log, const json& had) {
  json out = {{"version", log.Version}, {"warnings", log.Warnings}, {"errors", log.Errors}};
  if (had.is_number_unsigned() && had.get<unsigned>() == log.Version) return out;
  json rows = json::array();
  for (const auto& r : log.Rows) rows.push_back({r.No, r.Text, KindName(r.Kind), r.Plain, r.Code});
  out["rows"] = std::move(rows);
  return out;
}

// had: the rows' versions the page holds, by list, and the log's.
json StateJson(const MainWindow& w, const ShownLog& log, const json& had) {
  const CommandStates& e = w.Enabled;
  const auto held = [&](const char* name) { return had.is_object() && had.contains(name) ? had[name] : json(); };
  const auto list = [&](const char* name, const ListView& v, bool subItems) { return ListJson(v, subItems, held(name)); };
  return {
      {"caption", w.Caption},
      {"modified", w.Modified},
      {"file", w.FileName},
      {"bkgColor", w.BkgColor},
      {"statusText", w.StatusText()},
      {"activePage", w.ActivePage},
      {"encoding", w.EffectiveEncoding()},
      {"language", LanguageCode(CurrentLanguage())},
      {"languageChosen", w.LanguageChosen()},
      {"enabled",
       {{"edit", e.Edit}, {"disable", e.Disable}, {"replace", e.Replace}, {"modify", e.Modify},
        {"changeLayer", e.ChangeLayer}, {"hideLayer", e.HideLayer}, {"editString", e.EditString},
        {"undo", e.Undo}, {"redo", e.Redo}}},
      {"settings", SettingsJson(w.Settings)},
      {"lists",
       {{"actions", list("actions", w.ListActions, true)},
        {"library", list("library", w.ListLibrary, true)},
        {"frames", list("frames", w.ListFrames, false)},
        {"layers", list("layers", w.ListLayers, true)},
        {"strings", list("strings", w.ListStrings, true)},
        {"hosts", list("hosts", w.Collection.Hosts, true)},
        {"calls", list("calls", w.Collection.Calls, true)},
        {"changes", list("changes", w.Collection.Changes, true)}}},
      {"collection",
       {{"folder", w.Collection.Folder}, {"database", w.Collection.Database}, {"movies", w.Collection.Scanned},
        {"errors", w.Collection.Errors}, {"cancelled", w.Collection.Cancelled}, {"plan", w.Collection.HasPlan()}}},
      {"timelines", {{"items", w.ComboTimeline.Items}, {"index", w.ComboTimeline.ItemIndex}}},
      {"preview",
       {{"open", w.Preview.Open}, {"background", w.Preview.Background}, {"play", w.Preview.Play},
        {"version", w.Preview.Version}, {"recreations", w.Preview.Recreations},
        {"enableActions", w.EnableActionsInPreview}}},
      {"log", LogJson(log, held("log"))},
  };
}

json DialogJson(const EditExpDialog& d) {
  json runs = json::array();
  for (const auto& r : d.Script.Runs) runs.push_back({r.start, r.length, r.colour});
  json rows = json::array();
  for (int i = 0; i < d.Data.Count(); ++i) {
    const auto& r = d.Data.Rows[static_cast<size_t>(i)];
    rows.push_back({{"text", r.Caption}, {"image", r.Image}, {"editable", d.CanEditInPlace(i)}, {"method", d.IsMethodRow(i)}});
  }
  return {{"lines", d.Script.Lines}, {"runs", runs},  {"rows", rows},     {"selected", d.Data.Selected},
          {"width", d.Width},        {"height", d.Height}, {"panelHeight", d.PanelHeight}, {"changed", d.Changed}};
}

json SymbolDialogJson(const SelectSymbolDialog& d) {
  json rows = json::array();
  for (const auto& r : d.List.Rows) rows.push_back({r.Caption, r.Image, r.SubItems.empty() ? "" : r.SubItems[0]});
  return {{"caption", d.Caption}, {"rows", rows}, {"selected", d.List.Selected}};
}

View ViewNamed(const std::string& name) {
  if (name == "actions") return View::Urls;
  if (name == "library") return View::Library;
  if (name == "timelines") return View::Timelines;
  if (name == "frames") return View::Frames;
  if (name == "layers") return View::Layers;
  if (name == "strings") return View::Strings;
  if (name == "hosts") return View::Hosts;
  if (name == "calls") return View::Calls;
  if (name == "changes") return View::Changes;
  return View::Other;
}

// What the player's frame loads: its page and script, the player's files and the movie.
bool IsPlayerPath(const std::string& path) {
  return path == "/player.html" || path == "/player.js" || path.starts_with("/ruffle/") || path.starts_with("/api/movie/");
}

// The token of "/ruffle/TOKEN/…", "/m/TOKEN/…" (the page's modules, whose relative imports keep
// it) and "/api/movie/TOKEN", or "".
std::string PathToken(const std::string& path) {
  for (const std::string prefix : {"/ruffle/", "/m/"}) {
    if (path.rfind(prefix, 0) != 0) continue;
    const size_t end = path.find('/', prefix.size());
    if (end != std::string::npos) return path.substr(prefix.size(), end - prefix.size());
  }
  const std::string movie = "/api/movie/";
  return path.rfind(movie, 0) == 0 ? path.substr(movie.size()) : "";
}

// What the browser lets the player's page load: its two scripts, the player's files and the one
// movie (an address without a trailing slash is matched whole, so a name the movie loads,
// resolved beside it, is refused before it is sent), and nothing else, nor any frame or plug-in.
// The player compiles its WebAssembly; nothing is evaluated from text.
std::string PlayerPolicy(const std::string& host, const std::string& token) {
  const std::string own = "http://" + host;
  const std::string player = own + "/ruffle/" + token + "/";
  return "default-src 'none'; script-src " + player + " " + own + "/player.js 'wasm-unsafe-eval'; connect-src " +
         player + " " + own + "/api/movie/" + token +
         "; style-src 'unsafe-inline'; img-src 'none'; media-src 'none'; font-src 'none'; object-src 'none'; "
         "frame-src 'none'; worker-src 'none'; manifest-src 'none'; form-action 'none'; base-uri 'none'; "
         "frame-ancestors " + own + "; sandbox allow-scripts";
}

bool SameToken(const std::string& a, const std::string& b) {
  if (a.size() != b.size()) return false;
  unsigned char diff = 0;
  for (size_t i = 0; i < a.size(); ++i) diff |= static_cast<unsigned char>(a[i] ^ b[i]);
  return diff == 0;
}

// Sized bodies are never compressed: the library's brotli at its highest quality is far slower
// than sending the bytes over loopback.
void Send(httplib::Response& res, std::string body, const std::string& type, int status = 200) {
  res.status = status;
  auto shared = std::make_shared<std::string>(std::move(body));
  res.set_content_provider(shared->size(), type, [shared](size_t offset, size_t length, httplib::DataSink& sink) {
    return sink.write(shared->data() + offset, length);
  });
}

void SendJson(httplib::Response& res, const json& j, int status = 200) { Send(res, Dump(j), "application/json", status); }

}  // namespace

std::string RandomToken() {
  std::random_device rd;
  std::uniform_int_distribution<int> digit(0, 15);
  std::string t;
  for (int i = 0; i < 32; ++i) t += "0123456789abcdef"[digit(rd)];
  return t;
}

struct WebServer::Impl {
  MainWindow& window;
  ServerOptions options;
  // The player's frame has a token of its own, good for its own files and the movie only: a
  // movie playing there with its actions on must not reach the rest of the program.
  const std::string playerToken = RandomToken();
  httplib::Server http;
  EventHub hub;
  BrowserPrompter prompter{hub};
  BrowserStatusSink status{hub};
  int port = -1;
  std::unique_ptr<EditExpDialog> dialog;
  ShownLog log;    // what the page shows
  ShownLog batch;  // what the command running has logged
  bool filesOpened = false;
  std::atomic<bool> cancelRequested{false};  // the long command running is to stop
  // What a long command asks now and then; a new command starts uncancelled.
  std::function<bool()> Cancelled() {
    cancelRequested = false;
    return [this] { return cancelRequested.load(); };
  }
  std::string uploadDir;
  std::thread stopper;  // ends serving after File → Exit was answered

  // The command thread: the only thread that touches the window and the model.
  std::thread worker;
  std::mutex mutex;
  std::condition_variable wake;
  std::deque<std::function<void()>> jobs;
  bool stopping = false;

  Impl(MainWindow& w, ServerOptions o) : window(w), options(std::move(o)) {
    if (options.Token.empty()) options.Token = RandomToken();
  }

  void WorkerLoop() {
    // The window's log: what its commands report, asked through the page.
    DiagnosticLog diagnostics(&prompter);
    const DiagnosticScope reporting(diagnostics);
    SetStatusSink(&status);
    window.OnErrorLog = [this](const ErrorLogDialog& filled) { batch.Add(filled); };
    for (;;) {
      std::function<void()> job;
      {
        std::unique_lock lock(mutex);
        wake.wait(lock, [&] { return stopping || !jobs.empty(); });
        if (jobs.empty()) break;
        job = std::move(jobs.front());
        jobs.pop_front();
      }
      job();
    }
    dialog.reset();
    window.OnErrorLog = nullptr;
    SetStatusSink(nullptr);
  }

  // Runs fn on the command thread and waits for its answer.
  json Run(std::function<json()> fn, json had = json()) {
    auto task = std::make_shared<std::packaged_task<json()>>([this, fn = std::move(fn), had = std::move(had)] {
      const unsigned opened = window.MoviesOpened;
      batch = ShownLog{};
      json out;
      try {
        out = fn();
        if (const SelectSymbolDialog* select = window.SymbolDialog()) out["symbols"] = SymbolDialogJson(*select);
      } catch (const std::exception& e) {
        // A command that aborted has logged why; the page shows the log.
        out = json{{"error", e.what()}};
      }
      // Whatever the command logged is shown, all of it together.
      window.ShowErrorLog();
      if (!batch.Rows.empty() || window.MoviesOpened != opened) {
        batch.Version = log.Version + 1;
        log = std::move(batch);
      }
      out["state"] = StateJson(window, log, had);
      out["dialog"] = dialog ? DialogJson(*dialog) : json();
      return out;
    });
    auto result = task->get_future();
    {
      std::lock_guard lock(mutex);
      if (stopping) return json{{"error", "the program has ended"}};
      jobs.push_back([task] { (*task)(); });
    }
    wake.notify_one();
    return result.get();
  }

  using Handler = json (*)(Impl&, const json&);
  struct CommandEntry {
    const char* Name;
    Handler Run;
    bool NeedsDialog = false;  // a command of the open action dialog
  };
  static const std::vector<CommandEntry> kCommands;

  json Command(const json& req) {
    const std::string name = req.value("cmd", "");
    for (const CommandEntry& c : kCommands) {
      if (name != c.Name) continue;
      if (c.NeedsDialog && !dialog) return {{"ok", false}};
      return c.Run(*this, req);
    }
    return {{"error", "unknown command: " + name}};
  }

  // The first page that connects opens the files named on the command line.
  void OpenStartFiles() {
    if (filesOpened) return;
    filesOpened = true;
    for (const auto& f : options.Files) {
      std::error_code ec;
      if (!fs::exists(f, ec)) continue;
      try {
        window.OpenSwf(f);
      } catch (const std::exception&) {
      }
      ResetErrors();
    }
  }

  bool Allowed(const httplib::Request& req, httplib::Response& res) const {
    const std::string host = req.get_header_value("Host");
    const std::string own1 = "127.0.0.1:" + std::to_string(port);
    const std::string own2 = "localhost:" + std::to_string(port);
    if (host != own1 && host != own2) {
      SendJson(res, {{"error", "foreign host"}}, 403);
      return false;
    }
    const std::string origin = req.get_header_value("Origin");
    if (req.has_header("Origin") && origin != "http://" + own1 && origin != "http://" + own2 && origin != "null") {
      SendJson(res, {{"error", "foreign origin"}}, 403);
      return false;
    }
    std::string token = req.get_param_value("token");
    if (token.empty()) token = req.get_header_value("X-Linkforge-Token");
    // The player's frame is sandboxed: its own requests name the token in their path.
    if (token.empty()) token = PathToken(req.path);
    if (IsPlayerPath(req.path) && SameToken(token, playerToken)) return true;
    // A sandboxed frame's origin is "null": whatever token it shows, it reaches nothing else.
    if (origin == "null") {
      SendJson(res, {{"error", "a sandboxed frame reaches only the player"}}, 403);
      return false;
    }
    if (!SameToken(token, options.Token)) {
      SendJson(res, {{"error", "missing or wrong access token"}}, 401);
      return false;
    }
    return true;
  }

  void Routes() {
    http.set_pre_routing_handler([this](const httplib::Request& req, httplib::Response& res) {
      return Allowed(req, res) ? httplib::Server::HandlerResponse::Unhandled : httplib::Server::HandlerResponse::Handled;
    });
    // Pages name the token in the addresses of what they load.
    // No address, with its token, goes out as a referrer: not even to the player's frame.
    http.set_post_routing_handler([](const httplib::Request&, httplib::Response& res) {
      res.set_header("Referrer-Policy", "no-referrer");
    });
    const auto asset = [this](const std::string& path, const httplib::Request& req, httplib::Response& res) {
      const WebAsset* a = FindWebAsset(path);
      if (!a) return SendJson(res, {{"error", "not found"}}, 404);
      std::string body(a->Body);
      if (path.ends_with(".html")) {
        const auto fill = [&body](const std::string& mark, const std::string& value) {
          for (size_t at; (at = body.find(mark)) != std::string::npos;) body.replace(at, mark.size(), value);
        };
        fill("{{PLAYER_TOKEN}}", playerToken);
        fill("{{TOKEN}}", path == "/player.html" ? playerToken : options.Token);
      }
      // The host is one of the program's own: the request was refused otherwise.
      if (path == "/player.html") res.set_header("Content-Security-Policy", PlayerPolicy(req.get_header_value("Host"), playerToken));
      Send(res, body, std::string(a->Type));
    };
    http.Get("/", [asset](const httplib::Request& req, httplib::Response& res) { asset("/index.html", req, res); });
    http.Get(R"(/([a-z0-9_-]+\.(js|css|html|svg)))",
             [asset](const httplib::Request& req, httplib::Response& res) { asset(req.path, req, res); });
    http.Get(R"(/m/[0-9a-f]+/([a-z0-9_-]+\.js))",
             [asset](const httplib::Request& req, httplib::Response& res) { asset("/" + req.matches[1].str(), req, res); });
    http.Get(R"(/ruffle/[0-9a-f]+/([A-Za-z0-9._-]+))", [](const httplib::Request& req, httplib::Response& res) {
      const std::string name = req.matches[1].str();
      std::ifstream in(fs::path(lf::ProgramFolder()) / "ruffle" / name, std::ios::binary);
      if (!in) return SendJson(res, {{"error", "not found"}}, 404);
      std::string body((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
      res.set_header("Access-Control-Allow-Origin", "*");
      Send(res, std::move(body), name.ends_with(".wasm") ? "application/wasm" : "text/javascript");
    });
    // The page names the version it wants in the query, which keeps the path the policy allows.
    http.Get(R"(/api/movie/[0-9a-f]+)", [this](const httplib::Request&, httplib::Response& res) {
      // Read on the command thread: it is the one that writes the file.
      const json out = Run([this] {
        std::ifstream in(window.Preview.File, std::ios::binary);
        std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        return json{{"bytes", json::binary(std::vector<uint8_t>(bytes.begin(), bytes.end()))}};
      });
      if (!out.contains("bytes")) return SendJson(res, {{"error", "no movie"}}, 404);
      const auto& bytes = out["bytes"].get_binary();
      res.set_header("Access-Control-Allow-Origin", "*");
      res.set_header("Cache-Control", "no-store");
      Send(res, std::string(bytes.begin(), bytes.end()), "application/x-shockwave-flash");
    });
    http.Get("/api/events", [this](const httplib::Request&, httplib::Response& res) {
      res.set_header("Cache-Control", "no-store");
      res.set_chunked_content_provider("text/event-stream", [this](size_t, httplib::DataSink& sink) {
        hub.Serve([&](const std::string& text) { return sink.is_writable() && sink.write(text.data(), text.size()); });
        sink.done();
        return true;
      });
    });
    http.Post("/api/command", [this](const httplib::Request& req, httplib::Response& res) {
      json body = json::parse(req.body, nullptr, false);
      if (body.is_discarded() || !body.is_object()) return SendJson(res, {{"error", "the body is not a JSON object"}}, 400);
      json out;
      try {
        out = Run([this, body] { return Command(body); }, body.value("had", json()));
      } catch (const std::exception& e) {
        return SendJson(res, {{"error", e.what()}}, 400);
      }
      SendJson(res, out);
      if (out.value("ended", false)) Ended();
    });
    // Not a command: it is taken while the command it stops runs.
    http.Post("/api/cancel", [this](const httplib::Request&, httplib::Response& res) {
      cancelRequested = true;
      SendJson(res, {{"ok", true}});
    });
    http.Post("/api/answer", [this](const httplib::Request& req, httplib::Response& res) {
      json body = json::parse(req.body, nullptr, false);
      if (body.is_discarded() || !body.contains("id")) return SendJson(res, {{"error", "no question"}}, 400);
      SendJson(res, {{"ok", hub.Answer(body.value("id", 0), body.value("answer", "no"))}});
    });
    http.Get("/api/files", [](const httplib::Request& req, httplib::Response& res) { SendJson(res, Listing(req)); });
    http.Post("/api/upload", [this](const httplib::Request& req, httplib::Response& res) {
      // Only the file's own name is kept: a dropped file never names a place to write.
      const std::string name = fs::path(req.get_param_value("name")).filename().string();
      if (name.empty() || name == "." || name == "..") return SendJson(res, {{"error", "no file name"}}, 400);
      const std::string path = (fs::path(UploadDir()) / name).string();
      {
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        out.write(req.body.data(), static_cast<std::streamsize>(req.body.size()));
        if (!out) return SendJson(res, {{"error", "cannot store the dropped file"}}, 500);
      }
      SendJson(res, Run([this, path, name] {
        const bool ok = window.OpenCommand(path);
        if (ok) {
          window.FileName = name;
          window.Caption = std::string("Linkforge 2.0 - ") + name;
        }
        return json{{"ok", ok}};
      }));
    });
  }

  std::string UploadDir() {
    if (uploadDir.empty()) {
      std::string tmpl = (fs::temp_directory_path() / "linkforge-dropXXXXXX").string();
      if (mkdtemp(tmpl.data())) uploadDir = tmpl;
      else uploadDir = fs::temp_directory_path().string();
    }
    return uploadDir;
  }

  static json Listing(const httplib::Request& req) {
    std::string dir = req.get_param_value("dir");
    std::error_code ec;
    if (dir.empty() || dir == "*" || !fs::is_directory(dir, ec)) dir = fs::current_path(ec).string();
    const bool all = req.get_param_value("all") == "1";
    json dirs = json::array(), files = json::array();
    for (const auto& entry : fs::directory_iterator(dir, fs::directory_options::skip_permission_denied, ec)) {
      const std::string name = entry.path().filename().string();
      if (name.empty() || name[0] == '.') continue;
      std::error_code e2;
      if (entry.is_directory(e2)) dirs.push_back(name);
      else if (all || (entry.path().extension() == ".swf" || entry.path().extension() == ".SWF")) files.push_back(name);
    }
    std::sort(dirs.begin(), dirs.end());
    std::sort(files.begin(), files.end());
    const fs::path abs = fs::absolute(dir, ec);
    return {{"dir", abs.string()}, {"parent", abs.parent_path().string()}, {"dirs", dirs}, {"files", files}};
  }

  void Ended() {
    hub.Publish("ended", json::object());
    // Stopped from another thread: this one is still answering the request.
    if (stopper.joinable()) return;
    stopper = std::thread([this] {
      std::this_thread::sleep_for(std::chrono::milliseconds(200));
      StopAll();
    });
  }

  void StopAll() {
    {
      std::lock_guard lock(mutex);
      stopping = true;
    }
    wake.notify_all();
    hub.Close();
    http.stop();
  }
};

namespace {
const json kNothing = json::object();
json Ok(bool ok) { return {{"ok", ok}}; }
// A command of the collection: ok, or the problem for the page to show.
json ProblemOr(const std::string& problem) { return problem.empty() ? Ok(true) : json{{"ok", false}, {"problem", problem}}; }
json TextOr(const std::optional<std::string>& text) { return text ? json{{"ok", true}, {"text", *text}} : Ok(false); }
}  // namespace

const std::vector<WebServer::Impl::CommandEntry> WebServer::Impl::kCommands = {
    {"state", [](Impl&, const json&) { return kNothing; }},
    // A page first learns the language it speaks (the browser's counts until one is chosen), then
    // is ready for the movies named on the command line, whose questions it shows in it.
    {"hello", [](Impl& s, const json& r) { return s.window.OfferBrowserLanguage(r.value("language", "")), kNothing; }},
    {"ready", [](Impl& s, const json&) { return s.OpenStartFiles(), kNothing; }},
    {"open", [](Impl& s, const json& r) { return Ok(s.window.OpenCommand(r.at("path").get<std::string>())); }},
    {"openFolder",
     [](Impl& s, const json& r) {
       return ProblemOr(s.window.Collection.OpenFolder(r.at("path").get<std::string>(), r.value("database", ""), s.Cancelled()));
     }},
    {"openDatabase",
     [](Impl& s, const json& r) { return ProblemOr(s.window.Collection.OpenDatabase(r.at("path").get<std::string>())); }},
    {"openCall", [](Impl& s, const json& r) { return Ok(s.window.OpenCollectionCall(r.value("row", -1))); }},
    {"planReplace",
     [](Impl& s, const json& r) { return ProblemOr(s.window.Collection.PlanReplace(r.value("prefix", ""), r.value("rules", ""))); }},
    {"applyReplace", [](Impl& s, const json&) { return ProblemOr(s.window.ApplyCollectionReplace(s.Cancelled())); }},
    {"discardPlan", [](Impl& s, const json&) { return s.window.Collection.DiscardPlan(), kNothing; }},
    {"save", [](Impl& s, const json& r) { return Ok(s.window.SaveCommand(r.at("path").get<std::string>())); }},
    {"select", [](Impl& s, const json& r) { return s.window.SelectRow(ViewNamed(r.value("view", "")), r.value("row", -1)), kNothing; }},
    {"enter", [](Impl& s, const json& r) { return s.window.EnterView(ViewNamed(r.value("view", ""))), kNothing; }},
    {"page", [](Impl& s, const json& r) { return s.window.ShowPage(r.value("page", 0)), kNothing; }},
    {"editAction",
     [](Impl& s, const json&) {
       s.dialog = s.window.EditAction();
       return Ok(s.dialog != nullptr);
     }},
    {"disable", [](Impl& s, const json&) { return Ok(s.window.DisableAction()); }},
    {"addSymbol", [](Impl& s, const json& r) { return Ok(s.window.BeginAddSymbol(r.at("path").get<std::string>()) != nullptr); }},
    {"replaceSymbol",
     [](Impl& s, const json& r) { return Ok(s.window.BeginReplaceSymbol(r.at("path").get<std::string>()) != nullptr); }},
    {"changeLayer", [](Impl& s, const json&) { return Ok(s.window.BeginChangeLayer() != nullptr); }},
    {"symbolSelect", [](Impl& s, const json& r) { return s.window.SelectSymbolRow(r.value("row", -1)), kNothing; }},
    {"symbolFinish", [](Impl& s, const json& r) { return Ok(s.window.FinishSymbolCommand(r.value("ok", false))); }},
    {"modifySymbol", [](Impl& s, const json&) { return TextOr(s.window.BeginModifySymbol()); }},
    {"modifyFinish",
     [](Impl& s, const json& r) { return Ok(s.window.FinishModifySymbol(r.value("ok", false), r.value("text", ""))); }},
    {"hideLayer", [](Impl& s, const json&) { return Ok(s.window.HideLayerCommand()); }},
    {"filter",
     [](Impl& s, const json& r) { return s.window.SetFilter(ViewNamed(r.value("view", "")), r.value("text", "")), kNothing; }},
    {"sort", [](Impl& s, const json& r) { return s.window.SortBy(ViewNamed(r.value("view", "")), r.value("column", -1)), kNothing; }},
    // The action dialog holds parts of the movie that Undo and Redo replace.
    {"undo", [](Impl& s, const json&) { return Ok(!s.dialog && s.window.Undo()); }},
    {"redo", [](Impl& s, const json&) { return Ok(!s.dialog && s.window.Redo()); }},
    {"editString", [](Impl& s, const json&) { return TextOr(s.window.BeginEditString()); }},
    {"editStringFinish",
     [](Impl& s, const json& r) { return Ok(s.window.FinishEditString(r.value("ok", false), r.value("text", ""))); }},
    {"togglePreview", [](Impl& s, const json&) { return s.window.TogglePreview(), kNothing; }},
    {"toggleEnableActions", [](Impl& s, const json&) { return s.window.ToggleEnableActions(), kNothing; }},
    {"background", [](Impl& s, const json& r) { return s.window.SetBackground(r.value("colour", "")), kNothing; }},
    {"encoding", [](Impl& s, const json& r) { return s.window.SetEncoding(r.value("name", "")), kNothing; }},
    {"language",
     [](Impl& s, const json& r) {
       const auto language = ParseLanguage(r.value("code", ""));
       if (language) s.window.ChooseLanguage(*language);
       return Ok(language.has_value());
     }},
    {"settings", [](Impl& s, const json& r) { return TakeSettings(s.window.Settings, r.value("values", json::object())), kNothing; }},
    {"exit",
     [](Impl& s, const json&) {
       if (!s.window.CloseQuery()) return Ok(false);
       return json{{"ok", true}, {"ended", true}};
     }},
    {"dialogEdit", [](Impl& s, const json& r) { return Ok(s.dialog->FinishEdit(r.value("row", -1), r.value("text", ""))); }, true},
    {"dialogSelect", [](Impl& s, const json& r) { return Ok(s.dialog->Data.Select(r.value("row", -1))); }, true},
    {"dialogMethodOpen",
     [](Impl& s, const json& r) {
       const int row = r.value("row", -1);
       const int checked = s.dialog->IsMethodRow(row) ? MethodDialogChecked(s.dialog->MethodFlags(row)) : -2;
       s.window.ShowErrorLog();
       return json{{"ok", checked != -2}, {"checked", checked}};
     },
     true},
    {"dialogMethod",
     [](Impl& s, const json& r) {
       s.dialog->ChooseMethod(r.value("row", -1), MethodDialogResult(r.value("checked", -1)));
       return Ok(true);
     },
     true},
    {"dialogSize",
     [](Impl& s, const json& r) {
       EditExpDialog& d = *s.dialog;
       d.Width = r.value("width", d.Width);
       d.Height = r.value("height", d.Height);
       d.PanelHeight = r.value("panelHeight", d.PanelHeight);
       return Ok(true);
     },
     true},
    {"dialogClose",
     [](Impl& s, const json&) {
       s.window.ActionDialogClosed(*s.dialog);
       s.dialog.reset();
       return Ok(true);
     },
     true},
};

WebServer::WebServer(MainWindow& window, ServerOptions options) : impl_(std::make_unique<Impl>(window, std::move(options))) {
  impl_->Routes();
  impl_->http.new_task_queue = [] { return new httplib::ThreadPool(16); };
}

WebServer::~WebServer() {
  Stop();
  if (impl_->worker.joinable()) impl_->worker.join();
  if (impl_->stopper.joinable()) impl_->stopper.join();
  if (!impl_->uploadDir.empty()) {
    std::error_code ec;
    fs::remove_all(impl_->uploadDir, ec);
  }
}

int WebServer::Bind(std::string& why) {
  // The library's default lets a second program bind the same port (SO_REUSEPORT), and the
  // address then answers one or the other. SO_REUSEADDR alone only allows binding again over
  // connections of an earlier run that are still closing.
  impl_->http.set_socket_options([](int sock) {
    const int yes = 1;
    ::setsockopt(sock, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
  });
  errno = 0;
  impl_->port = impl_->options.Port == 0 ? impl_->http.bind_to_any_port("127.0.0.1")
                                         : (impl_->http.bind_to_port("127.0.0.1", impl_->options.Port) ? impl_->options.Port : -1);
  if (impl_->port < 0) why = errno != 0 ? SystemReason(errno) : "the address cannot be bound";
  return impl_->port;
}

std::string WebServer::Url() const {
  return "http://127.0.0.1:" + std::to_string(impl_->port) + "/?token=" + impl_->options.Token;
}

void WebServer::Run() {
  // The command thread speaks the language the window was given, and changes it there.
  impl_->worker = std::thread([this, language = CurrentLanguage()] {
    SetLanguage(language);
    impl_->WorkerLoop();
  });
  impl_->http.listen_after_bind();
  impl_->StopAll();
  impl_->worker.join();
}

void WebServer::Stop() { impl_->StopAll(); }

}  // namespace lf::server
