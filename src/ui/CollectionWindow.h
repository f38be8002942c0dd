// The window's Collection page without pixels: a folder (or a database of one) scanned on every
// core, the hosts its movies call with how many movies and calls, the calls of the hosts chosen,
// and a replace of their prefixes shown file by file before it is applied with backups.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "collection/CollectionDb.h"
#include "collection/FileJobs.h"
#include "collection/Hosts.h"
#include "ui/ListView.h"

namespace lf {

class CollectionWindow {
 public:
  // program: the executable whose `worker` subcommand reads the movies.
  explicit CollectionWindow(std::string program = "/proc/self/exe") : program_(std::move(program)) {}
  ~CollectionWindow();
  void UseProgram(std::string program) { program_ = std::move(program); }
  CollectionWindow(const CollectionWindow&) = delete;
  CollectionWindow& operator=(const CollectionWindow&) = delete;

  // Scans every movie under the folder, into the database when one is named (which then reads
  // again only what changed); the status line says which file of how many. "" or the problem;
  // a cancelled scan keeps what it read.
  std::string OpenFolder(const std::string& folder, const std::string& database, const std::function<bool()>& cancelled);
  // Shows what a database of an earlier scan holds, without reading the movies.
  std::string OpenDatabase(const std::string& database);

  // Shows the calls of the hosts of these rows of Hosts (of every host when none).
  void SelectHosts(const std::vector<int>& rows);
  // The lists filled again from what is known, under their filters and in their orders.
  void FillHosts();
  void FillCalls();
  void FillChanges();
  // The movie of a row of Calls, or "".
  std::string FileOfCall(int row) const;

  // The changes that giving the chosen hosts the new prefix (or the rules of a rules file) would
  // make, file by file, in Changes; nothing is written. "" or the problem.
  std::string PlanReplace(const std::string& newPrefix, const std::string& rulesFile);
  // Makes the planned changes, each movie replaced with a backup and read back, then scans the
  // collection again. "" or the problem; a file that could not be written is a row of Changes.
  std::string ApplyReplace(const std::function<bool()>& cancelled);
  bool HasPlan() const { return !planRules_.empty(); }
  // The movies the last replace changed.
  const std::vector<std::string>& Written() const { return written_; }
  // Forgets the plan and its changes, having written nothing.
  void DiscardPlan();

  std::string Folder, Database;
  ListView Hosts;    // host, movies, calls
  ListView Calls;    // file, location, line, address
  ListView Changes;  // file, datum, old, new (or why not)
  int Scanned = 0, Errors = 0;  // movies, and those that cannot be read
  bool Cancelled = false;
  unsigned Version = 0;  // bumped on every change the page redraws

 private:
  struct File {
    std::string path, outcome, message;
    std::vector<ListedCall> calls;
  };
  void Show();
  void AddChange(ListRow row);
  std::string Replace(bool dryRun, const std::function<bool()>& cancelled);
  void DropPlan();
  std::string program_;
  std::vector<File> files_;
  std::vector<collection::HostCount> hosts_;
  std::vector<int> chosenHosts_;
  std::vector<ListRow> changes_;  // what Changes is filled with
  std::string planRules_;  // the rules file of the plan
  bool planOwned_ = false;  // written for the workers from the hosts chosen, removed with the plan
  std::vector<std::string> written_;  // the movies the last replace changed
};

}  // namespace lf
