/*
 * Prints listings row by row, as tab-separated lines or as JSON written straight to the stream. A
 * caller uses Open, then Row, with OpenChildren and CloseChildren around rows that belong to the
 * row just written; Close or the destructor ends what is still open. In JSON a row's object stays
 * open after Row returns, so that children can still be put into it, and the next Row,
 * CloseChildren or Close ends it. The depth and the per-depth open flags carry this state between
 * calls.
 */
#include "cli/Output.h"

#include <unistd.h>


namespace lf::cli {

std::string OneLine(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (char c : text) {
    if (c == '\n') out += "\\n";
    else if (c == '\r') out += "\\r";
    else if (c == '\t') out += "\\t";
    else out += c;
  }
  return out;
}

bool PrettyJson() { return isatty(STDOUT_FILENO) != 0; }

// --- Listing ----------------------------------------------------------------------------------

Listing::Listing(std::ostream& out, Format format) : out_(out), format_(format), json_(out, PrettyJson()) {}

namespace {
// The text of a string value, held or viewed; null for the other kinds.
const std::string_view* TextOf(const Field::Value& value, std::string_view& held) {
  if (auto* s = std::get_if<std::string_view>(&value)) return s;
  // The view is stored in the caller's variable because the returned pointer must outlive this
  // function.
  if (auto* s = std::get_if<std::string>(&value)) return &(held = *s);
  return nullptr;
}
}  // namespace

void Listing::WriteValue(const Field::Value& value) {
  std::string_view held;
  if (auto* s = TextOf(value, held)) json_.String(*s);
  else if (auto* n = std::get_if<int64_t>(&value)) json_.Int(*n);
  else if (auto* b = std::get_if<bool>(&value)) json_.Bool(*b);
  else {
    json_.BeginArray();
    // A list is held by pointer, not copied: it must not be null and must live until its row is
    // printed.
    for (const std::string& item : *std::get<const std::vector<std::string>*>(value)) json_.String(item);
    json_.EndArray();
  }
}

void Listing::Open(std::initializer_list<Field> head, std::string_view rowsKey) {
  if (format_ != Format::Json) return;
  json_.BeginObject();
  for (const Field& f : head) {
    json_.Key(f.key);
    WriteValue(f.value);
  }
  json_.Key(rowsKey).BeginArray();
  documentOpen_ = true;
}

// At the top level of JSON Lines the end of the row is also the end of a document; a child row
// only closes its object.
void Listing::EndRowObject() {
  if (!rowOpen_[depth_]) return;
  rowOpen_[depth_] = false;
  json_.EndObject();
  if (format_ == Format::JsonLines && depth_ == 0) json_.EndDocument();
}

void Listing::Row(std::span<const Field> fields) {
  if (format_ == Format::Text) {
    for (int i = 0; i < depth_; ++i) out_ << "  ";
    bool first = true;
    for (const Field& f : fields) {
      // Skipped before the tab is considered, so a leading field for JSON alone leaves no stray
      // tab.
      if (f.in == Field::In::Json) continue;
      if (!first) out_ << '\t';
      first = false;
      std::string_view held;
      if (auto* s = TextOf(f.value, held)) out_ << OneLine(*s);
      else if (auto* n = std::get_if<int64_t>(&f.value)) out_ << *n;
      else if (auto* b = std::get_if<bool>(&f.value)) out_ << (*b ? "yes" : "no");
      else
        for (const std::string& item : *std::get<const std::vector<std::string>*>(f.value)) out_ << OneLine(item) << ' ';
    }
    out_ << '\n';
    return;
  }
  EndRowObject();
  json_.BeginObject();
  for (const Field& f : fields) {
    if (f.in == Field::In::Text) continue;
    json_.Key(f.key);
    WriteValue(f.value);
  }
  rowOpen_[depth_] = true;
}

void Listing::OpenChildren(std::string_view key) {
  ++depth_;
  // The flags grow by one on first reaching a level and are reused later. CloseChildren has left
  // the reused flag false.
  if (rowOpen_.size() <= static_cast<size_t>(depth_)) rowOpen_.push_back(false);
  if (format_ == Format::Text) return;
  json_.Key(key).BeginArray();
}

void Listing::CloseChildren() {
  if (format_ != Format::Text) {
    // The last child must be closed before its array, and while the depth still points at its
    // level.
    EndRowObject();
    json_.EndArray();
  }
  --depth_;
}

void Listing::Close() {
  if (closed_) return;
  // Set first, so that the destructor after an explicit Close does nothing.
  closed_ = true;
  if (format_ == Format::Text) return;
  while (depth_ > 0) CloseChildren();
  EndRowObject();
  if (documentOpen_) {
    json_.EndArray().EndObject();
    json_.EndDocument();
  }
}

}  // namespace lf::cli
