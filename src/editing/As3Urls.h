// The calls of a movie's ActionScript 3 that fetch or send: found by class and method, one row a
// call with its data and their roles; and the changes: a literal rewritten, a call disabled.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "decompiler/As3Expressions.h"
#include "editing/As3Scripts.h"
#include "editing/UrlRoles.h"

namespace lf {

class SwfMovie;

namespace as3 {

struct UrlDatum {
  int32_t role = UrlArg_Other;
  std::string text;       // a literal's bytes (UTF-8), or the expression it is computed from
  bool literal = false;   // a string the file writes
  std::string name;       // the name it reached the call through: "local u", "Main.API", "this.url"
  LiteralPlace place;     // where it is written, when it can be changed
  std::string why;        // why it cannot be changed here, when it cannot
  bool Editable() const { return literal && place.kind != LiteralPlace::Kind::None; }
};
// The datum for a person: a literal's bytes decoded (UTF-8, bytes that do not decode as \xNN), an
// expression as written.
std::string DatumDisplayText(const UrlDatum& datum);

struct UrlCall {
  uint32_t script = 0;       // which of the movie's ABC files
  uint32_t body = 0;         // its index in that file's bodies
  std::string location;      // "Main/onClick", "Main$cinit", "script 0 init"
  std::string className, methodName;  // the location's parts: "Main" and "onClick"
  uint32_t instruction = 0;  // the call's index in the decoded code
  uint32_t offset = 0;       // and its offset
  std::string text;          // one line of ActionScript 3
  std::vector<UrlDatum> data;
};

// The calls of one file, in the order of its bodies and their code; a body whose code does not
// decode is said to `undecodable` with its location and the reason.
struct UrlCallListing {
  std::vector<UrlCall> calls;
  std::vector<std::pair<std::string, std::string>> undecodable;  // location, reason
};
UrlCallListing FindUrlCalls(const abc::AbcFile& file, uint32_t script);

// The URL calls of all of a movie's ActionScript 3, numbered after one another in the order of
// the files, with the files they are in.
struct MovieUrlCalls {
  std::vector<Script> scripts;
  std::vector<UrlCall> calls;
  std::vector<std::pair<std::string, std::string>> undecodable;  // location, reason
};
MovieUrlCalls ListMovieUrlCalls(const SwfMovie& movie, const DiagnosticSink& sink);
// The same, for a reader that only looks: each call is handed to `use` as it is found and
// forgotten after, so that a large movie's listing is never held whole (`movie` holds only the
// files). Returns the bodies that could not be read: location, reason.
std::vector<std::pair<std::string, std::string>> ForEachUrlCall(
    const SwfMovie& movie, const DiagnosticSink& sink, const std::function<void(const MovieUrlCalls& movie, const UrlCall& call)>& use);
// The location of a call as the listings show it: "DoABC in frame 1: Main/onClick @12" when the
// movie has several files, else "Main/onClick @12".
std::string CallLocationText(const MovieUrlCalls& movie, const UrlCall& call);

// Replaces the call by code that leaves the stack as the call would: its operands popped and,
// for a call that leaves a value, undefined pushed; padded to the call's length when shorter.
// Calls of one body are disabled last first, since a longer replacement moves what follows.
std::string DisableCall(Script& script, const UrlCall& call);

}  // namespace as3
}  // namespace lf
