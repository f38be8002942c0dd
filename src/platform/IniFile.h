// What a Windows INI file gave: sections of key=value lines, read whole and written whole.
#pragma once

#include <map>
#include <string>
#include <vector>

namespace lf {

class IniFile {
 public:
  // Reads the file; false when it exists but cannot be read. A missing file reads as empty.
  bool Load(const std::string& path);
  // Writes every section; false when the file could not be written.
  bool Save(const std::string& path) const;

  bool Has(const std::string& section, const std::string& key) const;
  std::string ReadString(const std::string& section, const std::string& key, const std::string& fallback) const;
  // A value that is not a whole number raises std::invalid_argument, as a failed read did.
  int ReadInteger(const std::string& section, const std::string& key, int fallback) const;
  bool ReadBool(const std::string& section, const std::string& key, bool fallback) const;
  void WriteString(const std::string& section, const std::string& key, const std::string& value);
  void WriteInteger(const std::string& section, const std::string& key, int value);
  void WriteBool(const std::string& section, const std::string& key, bool value);

 private:
  using Section = std::vector<std::pair<std::string, std::string>>;
  const std::string* Find(const std::string& section, const std::string& key) const;
  std::vector<std::pair<std::string, Section>> sections_;  // in file order
};

// True when the file exists and is marked read-only (no write permission bit) or this process
// may not write it.
bool IsReadOnlyFile(const std::string& path);

// The folder of the running program.
std::string ProgramFolder();
// Where a file of the program folder lives: there when the folder is writable, else in the
// user's state folder ($XDG_STATE_HOME/linkforge, default ~/.local/state/linkforge).
std::string ProgramFilePath(const std::string& programFolder, const std::string& name);

}  // namespace lf
