#include "ui/CollectionWindow.h"

#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>

#include "collection/CollectionScan.h"
#include "collection/RewriteRules.h"
#include "foundation/Files.h"
#include "foundation/Texts.h"

namespace lf {

namespace {

using namespace collection;

WorkerSettings Workers(const std::string& program, const std::string& job, std::vector<std::string> options) {
  options.insert(options.end(), {"--answer", "yes-to-all"});
  return {WorkerCommand(program, CurrentLanguage() == Language::Chinese ? "zh" : "en", job, options), 0, 60};
}

// "http://Old.Example.com" of "http://Old.Example.com:80/a": the address up to its path, as written.
std::string SchemeAndAuthority(const std::string& address) {
  size_t start = address.find("//");
  if (start == std::string::npos) return "";
  start += 2;
  const size_t end = address.find_first_of("/?#\\", start);
  return address.substr(0, end == std::string::npos ? address.size() : end);
}

std::string RegexEscaped(const std::string& text) {
  std::string out;
  for (char c : text) {
    if (std::string_view("\\^$.|?*+()[]{}/").find(c) != std::string_view::npos) out.push_back('\\');
    out.push_back(c);
  }
  return out;
}

bool IsChosen(const AddressParts& a, const std::vector<HostCount>& hosts, const std::vector<int>& chosen) {
  for (int i : chosen) {
    const AddressParts& h = hosts[static_cast<size_t>(i)].address;
    if (h.relative == a.relative && h.scheme == a.scheme && h.host == a.host) return true;
  }
  return false;
}

}  // namespace

std::string CollectionWindow::OpenFolder(const std::string& folder, const std::string& database,
                                         const std::function<bool()>& cancelled) {
  std::error_code ec;
  if (!std::filesystem::is_directory(folder, ec)) return folder + ": " + Text(Txt::NotAFolder);
  std::string problem;
  std::optional<CollectionDb> db;
  if (!database.empty()) {
    db = CollectionDb::Open(database, CollectionDb::Mode::ReadWrite, problem);
    if (!db) return problem;
  }
  Folder = folder;
  Database = database;
  const auto paths = PathsOf(MovieFiles({folder}));
  std::vector<File> files;
  int64_t rows = 0;
  Errors = 0;
  problem = ScanCollection(paths, Workers(program_, "scan", {}), db ? &*db : nullptr, [&](size_t i, FileScan&& scan) {
    ShowFileProgress(Txt::BusyScanning, i, paths.size(), scan.path, rows += static_cast<int64_t>(scan.calls.size()));
    Errors += StillFails(scan);
    files.push_back({scan.path, OutcomeName(scan.outcome), scan.message, std::move(scan.calls)});
  }, cancelled);
  Cancelled = cancelled && cancelled();
  if (!problem.empty()) return problem;
  if (db && !Cancelled) {
    db->MarkGone({folder}, paths, problem);
    // The unchanged movies' calls are the database's.
    std::set<std::string> here;
    for (const std::string& p : paths) here.insert(DatabasePath(p));
    files.clear();
    for (auto& f : db->Files(problem))
      if (here.count(f.path)) files.push_back({f.path, f.outcome, f.message, std::move(f.calls)});
  }
  files_ = std::move(files);
  Scanned = static_cast<int>(files_.size());
  Show();
  return problem;
}

std::string CollectionWindow::OpenDatabase(const std::string& database) {
  std::string problem;
  auto db = CollectionDb::Open(database, CollectionDb::Mode::ReadOnly, problem);
  if (!db) return problem;
  Folder.clear();
  Database = database;
  files_.clear();
  Errors = 0;
  for (auto& f : db->Files(problem)) {
    if (f.outcome == "gone") continue;
    Errors += f.outcome != "ok";
    files_.push_back({f.path, f.outcome, f.message, std::move(f.calls)});
  }
  Scanned = static_cast<int>(files_.size());
  Cancelled = false;
  Show();
  return problem;
}

void CollectionWindow::Show() {
  HostTally tally;
  for (const File& f : files_) tally.AddFile(f.calls);
  hosts_ = tally.Counts();
  chosenHosts_.clear();
  FillHosts();
  FillCalls();
}

void CollectionWindow::FillHosts() {
  Hosts.Clear();
  for (const HostCount& h : hosts_) Hosts.Add({HostText(h.address), {std::to_string(h.movies), std::to_string(h.calls)}});
  Hosts.Sort();
  ++Version;
}

void CollectionWindow::SelectHosts(const std::vector<int>& rows) {
  chosenHosts_.clear();
  for (int row : rows) {
    if (row < 0 || row >= Hosts.Count()) continue;
    // By its text, whatever order the rows are shown in.
    const std::string& text = Hosts.Rows[static_cast<size_t>(row)].Caption;
    for (size_t i = 0; i < hosts_.size(); ++i)
      if (HostText(hosts_[i].address) == text) chosenHosts_.push_back(static_cast<int>(i));
  }
  FillCalls();
}

void CollectionWindow::FillCalls() {
  Calls.Clear();
  for (size_t f = 0; f < files_.size(); ++f) {
    for (size_t c = 0; c < files_[f].calls.size(); ++c) {
      const ListedCall& call = files_[f].calls[c];
      std::string address;
      bool chosen = chosenHosts_.empty();
      for (const ListedDatum& d : call.data) {
        const auto parts = DatumAddress(d);
        if (!parts) continue;
        if (address.empty()) address = d.text;
        chosen = chosen || IsChosen(*parts, hosts_, chosenHosts_);
      }
      if (!chosen || call.number == 0) continue;
      Calls.Add({files_[f].path, {call.location, call.text, address}});
    }
  }
  Calls.Sort();
  ++Version;
}

void CollectionWindow::AddChange(ListRow row) {
  changes_.push_back(row);
  Changes.Add(std::move(row));
}

void CollectionWindow::FillChanges() {
  Changes.Clear();
  for (const ListRow& row : changes_) Changes.Add(row);
  Changes.Sort();
  ++Version;
}

std::string CollectionWindow::FileOfCall(int row) const {
  if (row < 0 || row >= Calls.Count()) return "";
  return Calls.Rows[static_cast<size_t>(row)].Caption;
}

std::string CollectionWindow::PlanReplace(const std::string& newPrefix, const std::string& rulesFile) {
  std::string problem;
  if (!rulesFile.empty()) {
    if (!RewriteRules::Load(rulesFile, problem)) return problem;
    planRules_ = rulesFile;
    planOwned_ = false;
  } else {
    if (chosenHosts_.empty()) return Text(Txt::ChooseHosts);
    // Each host as its movies write it, up to where its path starts: never a longer host that
    // begins alike.
    std::set<std::string> prefixes;
    for (const File& f : files_)
      for (const ListedCall& call : f.calls)
        for (const ListedDatum& d : call.data)
          if (const auto parts = DatumAddress(d); parts && !parts->relative && IsChosen(*parts, hosts_, chosenHosts_))
            if (std::string p = SchemeAndAuthority(d.text); !p.empty()) prefixes.insert(p);
    if (prefixes.empty()) return Text(Txt::NoHostToReplace);
    std::string replacement;
    for (char c : newPrefix) replacement += c == '$' ? "$$" : std::string(1, c);
    std::string rules;
    for (const std::string& p : prefixes) rules += "re:^" + RegexEscaped(p) + "(?=[/?#:\\\\]|$)\t" + replacement + "\n";
    if (!RewriteRules::Parse(rules, "rules", problem)) return problem;
    const std::string name = MakeTemporaryFile("linkforge-rules", problem);
    if (name.empty()) return problem;
    std::ofstream out(name, std::ios::binary);
    out << rules;
    out.close();
    if (!out) return name + ": " + SystemReason(errno);
    DropPlan();
    planRules_ = name;
    planOwned_ = true;
  }
  return Replace(true, {});
}

std::string CollectionWindow::ApplyReplace(const std::function<bool()>& cancelled) {
  if (planRules_.empty()) return "";
  std::string problem = Replace(false, cancelled);
  DropPlan();
  if (!problem.empty()) return problem;
  // What the movies hold now.
  const std::vector<std::string> changed = written_;
  std::optional<CollectionDb> db;
  if (!Database.empty()) db = CollectionDb::Open(Database, CollectionDb::Mode::ReadWrite, problem);
  if (!problem.empty()) return problem;
  std::map<std::string, size_t> at;
  for (size_t i = 0; i < files_.size(); ++i) at[files_[i].path] = i;
  problem = ScanCollection(changed, Workers(program_, "scan", {}), db ? &*db : nullptr, [&](size_t, FileScan&& scan) {
    if (auto it = at.find(scan.path); it != at.end())
      files_[it->second] = {scan.path, OutcomeName(scan.outcome), scan.message, std::move(scan.calls)};
  }, cancelled);
  Show();
  return problem;
}

std::string CollectionWindow::Replace(bool dryRun, const std::function<bool()>& cancelled) {
  std::vector<std::string> paths;
  for (const File& f : files_) {
    // With hosts chosen, only the movies that call them.
    bool calls = chosenHosts_.empty() || !planOwned_;
    for (const ListedCall& call : f.calls)
      for (const ListedDatum& d : call.data)
        if (const auto parts = DatumAddress(d); parts && IsChosen(*parts, hosts_, chosenHosts_)) calls = true;
    if (calls && f.outcome != "error" && f.outcome != "gone") paths.push_back(f.path);
  }
  std::vector<std::string> options{"--rules", planRules_, "--in-place", "--backup", kBackupSuffix};
  if (dryRun) options.push_back("--dry-run");
  Changes.Clear();
  changes_.clear();
  written_.clear();
  std::optional<CollectionDb> db;
  std::string problem;
  if (!dryRun && !Database.empty()) {
    db = CollectionDb::Open(Database, CollectionDb::Mode::ReadWrite, problem);
    if (!db) return problem;
  }
  int64_t rows = 0;
  problem = ReplaceInCollection(paths, std::vector<ReplaceTarget>(paths.size()), Workers(program_, "replace", options),
                                db ? &*db : nullptr, [&](size_t i, FileReplace&& r) {
    ShowFileProgress(Txt::BusyReplacing, i, paths.size(), r.path, rows += static_cast<int64_t>(r.changes.size()));
    if (r.written) written_.push_back(r.path);
    if (r.outcome != Outcome::Read) {
      AddChange({r.path, {"", "", Text(Txt::NotWritten) + std::string(": ") + r.message}});
      return;
    }
    for (const TextChange& c : r.changes)
      AddChange({r.path, c.Skipped.empty() ? std::vector<std::string>{c.Datum, c.Old, c.New}
                                             : std::vector<std::string>{c.Datum, c.Old, Text(Txt::Skipped) + std::string(": ") + c.Skipped}});
  }, cancelled);
  Changes.Sort();
  ++Version;
  return problem;
}

void CollectionWindow::DiscardPlan() {
  DropPlan();
  changes_.clear();
  Changes.Clear();
  ++Version;
}

void CollectionWindow::DropPlan() {
  if (planOwned_ && !planRules_.empty()) std::remove(planRules_.c_str());
  planRules_.clear();
  planOwned_ = false;
}

CollectionWindow::~CollectionWindow() { DropPlan(); }

}  // namespace lf
