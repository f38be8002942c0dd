// What the subcommands print: one row printer with a text form (a row a line, tab-separated,
// line breaks escaped) and a JSON form (a document, or a document a row for JSON Lines), written
// as it goes through a streaming JSON writer: no listing is ever held whole in memory.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <memory>
#include <regex>
#include <ostream>
#include <span>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "foundation/JsonWriter.h"

namespace lf::cli {

// A line break, carriage return or tab inside a text written as an escape, so a row stays a line.
std::string OneLine(std::string_view text);

enum class Format { Text, Json, JsonLines };

// Whether --json output is pretty: on a terminal, yes; piped, one line a document.
bool PrettyJson();

struct Field {
  enum class In { Both, Text, Json };
  // A text made for the row (a temporary) is kept by the field, so that a row built ahead of
  // its printing holds no dangling view.
  using Value = std::variant<std::string_view, std::string, int64_t, bool, const std::vector<std::string>*>;
  Field(std::string_view k, std::string_view v, In i = In::Both) : key(k), value(v), in(i) {}
  Field(std::string_view k, const std::string& v, In i = In::Both) : key(k), value(std::string_view(v)), in(i) {}
  Field(std::string_view k, std::string&& v, In i = In::Both) : key(k), value(std::move(v)), in(i) {}
  Field(std::string_view k, const char* v, In i = In::Both) : key(k), value(std::string_view(v)), in(i) {}
  Field(std::string_view k, int64_t v, In i = In::Both) : key(k), value(v), in(i) {}
  Field(std::string_view k, int v, In i = In::Both) : key(k), value(int64_t{v}), in(i) {}
  Field(std::string_view k, size_t v, In i = In::Both) : key(k), value(static_cast<int64_t>(v)), in(i) {}
  Field(std::string_view k, bool v, In i = In::Both) : key(k), value(v), in(i) {}
  Field(std::string_view k, const std::vector<std::string>* v, In i = In::Both) : key(k), value(v), in(i) {}
  std::string_view key;
  Value value;
  In in;
};

// Rows, possibly with rows of their own (an action's data, a frame's layers). Text: each row a
// line of its text fields, indented two spaces a level. JSON: an object a row, the children in
// an array under their key; Json wraps the rows in one document with a head, JsonLines writes
// each top-level row as a document of its own.
class Listing {
 public:
  Listing(std::ostream& out, Format format);
  ~Listing() { Close(); }
  Listing(const Listing&) = delete;
  Listing& operator=(const Listing&) = delete;
  // Json: the document's head fields and the key of its rows; ignored otherwise.
  void Open(std::initializer_list<Field> head, std::string_view rowsKey);
  void Row(std::span<const Field> fields);
  void Row(std::initializer_list<Field> fields) { Row(std::span<const Field>(fields.begin(), fields.size())); }
  // The rows up to CloseChildren belong to the last row, under key.
  void OpenChildren(std::string_view key);
  void CloseChildren();
  // Ends the document; the destructor does it too.
  void Close();

 private:
  void WriteValue(const Field::Value& value);
  void EndRowObject();
  std::ostream& out_;
  Format format_;
  lf::JsonWriter json_;
  int depth_ = 0;
  std::vector<bool> rowOpen_{false};  // per depth: the last row's object is still open
  bool documentOpen_ = false;
  bool closed_ = false;
};

// --match: the compiled pattern, or a usage error.
struct Match {
  std::unique_ptr<std::regex> pattern;
  std::string error;
  Match(const std::string& command, const std::string& text) {
    if (text.empty()) return;
    try {
      pattern = std::make_unique<std::regex>(text, std::regex::ECMAScript);
    } catch (const std::regex_error& e) {
      error = command + ": --match is not a regular expression: " + e.what();
    }
  }
  bool operator()(const std::string& text) const { return !pattern || std::regex_search(text, *pattern); }
};

}  // namespace lf::cli
