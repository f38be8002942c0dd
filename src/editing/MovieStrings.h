// Every string constant of a movie with where it sits: the constants of every script, the
// initial texts of edit texts, asset names and addresses, and the ActionScript 3 string tables;
// listed, and rewritten in place.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "platform/TextCodec.h"
#include <vector>

namespace lf {

class SwfMovie;
class Tag;

enum class StringKind { ConstantPool, Push, GetURL, EditText, ExportName, ImportName, ImportUrl, ActionScript3 };

struct MovieString {
  std::string Location;  // "Frame 1", "Editable Text 3", "DoABC in frame 1", …
  StringKind Kind = StringKind::Push;
  std::string Bytes;     // as the movie holds it
  bool Utf8 = false;     // UTF-8 (version 6 and later, and ActionScript 3), else the chosen code page
  bool UrlDatum = false; // also the datum of a URL action
  // Where it lives: a field of the model, or the string table of an ActionScript 3 tag.
  std::string* Field = nullptr;
  Tag* Abc = nullptr;
  uint32_t AbcIndex = 0;  // in that file's pool, from 1
  uint8_t AbcUses = 0;    // how the file uses it (as3::StringUseKind)
  std::string UsedBy;     // an ActionScript 3 call that takes it as its data: "Main/go @31"
};

// The key the command line and JSON use for a kind: "constant pool", "push", "getURL", …
const char* StringKindName(StringKind kind);
// A scheme (http, https, rtmp, ftp, file, javascript, mailto, …) or a path ending in a kind of
// file a movie fetches (.swf .xml .php .asp .flv .mp3 .jpg .txt …), with or without a query.
bool LooksLikeAddress(const std::string& text);

// Every string of the movie, scripts first, in the order of the file.
std::vector<MovieString> ListMovieStrings(SwfMovie& flash);
// The text a person reads (UTF-8; bytes that do not decode as \xNN).
std::string MovieStringText(const MovieString& s, const StringEncoding& movie);

struct StringChange {
  size_t Index = 0;     // into the list the change was made on
  std::string Old, New; // display texts
  std::string Skipped;  // why it was not made; empty when it was
  std::string Note;     // what of it was left as it was, when only a part was changed
};
// Rewrites the strings whose display text `rewrite` changes (it returns nothing for no change);
// a new text the string's encoding cannot hold is skipped. An ActionScript 3 string changes where
// it is a literal; its uses as a name, a namespace or metadata (which the player finds classes and
// methods by) keep the old text unless `names`, and a string with no literal use is skipped unless
// `names`. Nothing is changed when dryRun.
std::vector<StringChange> ReplaceMovieStrings(SwfMovie& flash, std::vector<MovieString>& strings,
                                              const std::function<std::optional<std::string>(const std::string&)>& rewrite,
                                              bool dryRun, bool names = false);
// Gives string `index` the text (UTF-8); the reason when it cannot, "" when it did (or the text
// is the same).
std::string SetMovieString(SwfMovie& flash, std::vector<MovieString>& strings, size_t index, const std::string& text);

}  // namespace lf
