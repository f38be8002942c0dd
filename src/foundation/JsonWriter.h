// JSON written as it is produced, never held as a document: listings of any size stream out.
#pragma once

#include <cstdint>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

namespace lf {

// Pretty (two spaces a level) or compact (one line). Strings are UTF-8; a byte that starts no
// UTF-8 sequence is written as U+FFFD, so that the output is always valid JSON.
class JsonWriter {
 public:
  JsonWriter(std::ostream& out, bool pretty) : out_(out), pretty_(pretty) {}
  ~JsonWriter() { Flush(); }
  JsonWriter(const JsonWriter&) = delete;
  JsonWriter& operator=(const JsonWriter&) = delete;
  JsonWriter& BeginObject() { return Open('{'); }
  JsonWriter& EndObject() { return Close('}'); }
  JsonWriter& BeginArray() { return Open('['); }
  JsonWriter& EndArray() { return Close(']'); }
  JsonWriter& Key(std::string_view key);
  JsonWriter& String(std::string_view text);
  JsonWriter& Int(int64_t n);
  JsonWriter& Bool(bool b);
  JsonWriter& Double(double d);
  // Ends a document with a line break; the document reaches the stream.
  void EndDocument() {
    text_ += '\n';
    Flush();
  }
  // What is written so far reaches the stream (it goes in pieces of some kilobytes otherwise).
  void Flush();

 private:
  JsonWriter& Open(char bracket);
  JsonWriter& Close(char bracket);
  void BeforeValue();
  void NewLine();
  void Put(std::string_view text) {
    text_ += text;
    if (text_.size() >= kPiece) Flush();
  }
  static constexpr size_t kPiece = 16384;
  std::ostream& out_;
  std::string text_;  // written, not yet in the stream: one stream write per piece
  bool pretty_;
  std::vector<int> counts_;  // values written at each open level
  bool afterKey_ = false;
};

}  // namespace lf
