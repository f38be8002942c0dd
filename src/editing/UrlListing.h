// A movie's calls that fetch or send, of both languages, as plain values numbered as every front
// end numbers them: what a collection scan keeps of a movie, and what a listing prints.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "foundation/Result.h"

namespace lf {

class SwfMovie;

struct ListedDatum {
  int32_t role = 0;      // UrlArgIndex
  std::string kind;      // "string" (a text the movie writes), "value" (computed or pushed), "method"
  std::string text;      // for a person (UTF-8)
  bool literal = false;  // the text is the movie's own string, not an expression
  bool editable = false;
  std::string why;     // why it cannot be edited, when it cannot
  std::string name;    // ActionScript 3: the name it reached the call through
  std::string method;  // a send method: "none", "get", "post", "both"
};

struct ListedCall {
  int32_t number = 0;    // the N of N.K; 0 for a script that could not be read
  std::string language;  // "as1" (ActionScript 1 and 2) or "as3"
  std::string location;
  std::string className, methodName;  // ActionScript 3
  int64_t offset = -1;                // ActionScript 3: the call's offset in its method's code
  std::string text;                   // the line of script
  std::string error;                  // a script that could not be read: why (no number, no data)
  std::vector<ListedDatum> data;
};

// Hands each call of the movie to `use` in the order of the listing, ActionScript 1 and 2 first;
// scripts that cannot be read come as calls with an error, after the calls of their language.
void ForEachListedCall(const SwfMovie& movie, const DiagnosticSink& sink, const std::function<void(ListedCall&&)>& use);
std::vector<ListedCall> ListCalls(const SwfMovie& movie, const DiagnosticSink& sink);

// "url", "target", "method", "host", "port", "other".
const char* RoleName(int32_t role);

}  // namespace lf
