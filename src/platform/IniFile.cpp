// INI files, and where the program keeps its own files.
#include "platform/IniFile.h"

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace lf {

namespace fs = std::filesystem;

namespace {

// The carriage return is in the set because Load reads in binary mode, where a CRLF line keeps its
// \r after getline. A string of blanks alone comes back empty.
std::string Trim(const std::string& s) {
  const auto b = s.find_first_not_of(" \t\r");
  if (b == std::string::npos) return "";
  const auto e = s.find_last_not_of(" \t\r");
  return s.substr(b, e - b + 1);
}

// Keys and sections compare without regard to ASCII case, as the Windows functions did.
bool SameName(const std::string& a, const std::string& b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i]))) return false;
  }
  return true;
}

}  // namespace

bool IniFile::Load(const std::string& path) {
  // Cleared before anything can fail, so a false return leaves no entries of an earlier file.
  sections_.clear();
  std::error_code ec;
  // exists gives false both for a missing file and for a failed lookup, but only the second sets
  // ec. So a missing file returns true with no sections, and a failed lookup returns false.
  if (!fs::exists(path, ec)) return !ec;
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  std::string line;
  // Points into sections_, whose growth can move its elements, so it is set again after each new
  // section. Until the first header it is null and key lines are dropped.
  Section* current = nullptr;
  while (std::getline(in, line)) {
    line = Trim(line);
    // Comment and blank lines are not stored, so a later Save writes the file without them.
    if (line.empty() || line[0] == ';' || line[0] == '#') continue;
    if (line.front() == '[' && line.back() == ']') {
      sections_.emplace_back(Trim(line.substr(1, line.size() - 2)), Section{});
      current = &sections_.back().second;
      continue;
    }
    const auto eq = line.find('=');
    if (!current || eq == std::string::npos) continue;
    // Only the first equals sign splits the line: "a = b=c" gives key "a" and value "b=c".
    current->emplace_back(Trim(line.substr(0, eq)), Trim(line.substr(eq + 1)));
  }
  return !in.bad();
}

bool IniFile::Save(const std::string& path) const {
  std::ostringstream out;
  for (const auto& [name, keys] : sections_) {
    out << '[' << name << "]\n";
    for (const auto& [key, value] : keys) out << key << '=' << value << '\n';
    out << '\n';
  }
  // Written beside and renamed, so that a failed write never leaves half a settings file.
  const std::string temp = path + ".tmp";
  {
    std::ofstream file(temp, std::ios::binary | std::ios::trunc);
    if (!file) return false;
    file << out.str();
    if (!file.flush()) return false;
  }
  std::error_code ec;
  fs::rename(temp, path, ec);
  if (ec) fs::remove(temp, ec);
  return !ec;
}

const std::string* IniFile::Find(const std::string& section, const std::string& key) const {
  for (const auto& [name, keys] : sections_) {
    // A section name can occur twice, since Load adds an entry per header. The search goes on past
    // a section without the key, and the first match in file order wins.
    if (!SameName(name, section)) continue;
    for (const auto& [k, v] : keys) {
      if (SameName(k, key)) return &v;
    }
  }
  return nullptr;
}

bool IniFile::Has(const std::string& section, const std::string& key) const { return Find(section, key) != nullptr; }

std::string IniFile::ReadString(const std::string& section, const std::string& key, const std::string& fallback) const {
  const std::string* v = Find(section, key);
  return v ? *v : fallback;
}

int IniFile::ReadInteger(const std::string& section, const std::string& key, int fallback) const {
  const std::string* v = Find(section, key);
  if (!v) return fallback;
  size_t used = 0;
  // stoi alone accepts leading digits: for "12x" it returns 12 with used at 2, and the size 3 then
  // makes the call throw. An empty value throws inside stoi, and a number outside int raises
  // std::out_of_range there.
  const int n = std::stoi(*v, &used, 10);
  if (used != v->size()) throw std::invalid_argument("'" + *v + "' is not a valid integer value");
  return n;
}

bool IniFile::ReadBool(const std::string& section, const std::string& key, bool fallback) const {
  return ReadInteger(section, key, fallback ? 1 : 0) != 0;
}

void IniFile::WriteString(const std::string& section, const std::string& key, const std::string& value) {
  for (auto& [name, keys] : sections_) {
    if (!SameName(name, section)) continue;
    for (auto& [k, v] : keys) {
      if (SameName(k, key)) {
        v = value;
        return;
      }
    }
    // The key goes into the first section of that name, even if a later duplicate holds it; Find
    // meets this one first, so the new value is the one read back.
    keys.emplace_back(key, value);
    return;
  }
  sections_.emplace_back(section, Section{{key, value}});
}

void IniFile::WriteInteger(const std::string& section, const std::string& key, int value) {
  WriteString(section, key, std::to_string(value));
}

void IniFile::WriteBool(const std::string& section, const std::string& key, bool value) {
  WriteString(section, key, value ? "1" : "0");
}

bool IsReadOnlyFile(const std::string& path) {
  std::error_code ec;
  if (!fs::exists(path, ec)) return false;
  // A file without any write permission bit counts as read-only even for root, as the
  // read-only attribute did for every user.
  const auto perms = fs::status(path, ec).permissions();
  if (ec) return false;
  if ((perms & (fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write)) == fs::perms::none) return true;
  // Mode bits can be set while this process still has no right to write, for instance on another
  // user's file.
  return access(path.c_str(), W_OK) != 0;
}

std::string ProgramFolder() {
  std::error_code ec;
  const fs::path self = fs::read_symlink("/proc/self/exe", ec);
  if (ec) return ".";
  return self.parent_path().string();
}

std::string ProgramFilePath(const std::string& programFolder, const std::string& name) {
  if (access(programFolder.c_str(), W_OK) == 0) return (fs::path(programFolder) / name).string();
  fs::path state;
  // A variable that is set but empty counts as unset.
  if (const char* xdg = std::getenv("XDG_STATE_HOME"); xdg && *xdg) state = xdg;
  else if (const char* home = std::getenv("HOME"); home && *home) state = fs::path(home) / ".local" / "state";
  else state = fs::temp_directory_path();
  state /= "linkforge";
  std::error_code ec;
  fs::create_directories(state, ec);
  return (state / name).string();
}

}  // namespace lf
