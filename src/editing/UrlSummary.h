// Where a URL call goes, in the words of its data: its address, its target and its method, as a
// person reads them beside the call's line. The same for ActionScript 1 and 2 and for
// ActionScript 3, from the roles of the data.
#pragma once

#include <cstdint>
#include <string>

#include "platform/TextCodec.h"

namespace lf {

struct UrlCallRow;
namespace as3 {
struct UrlCall;
}

struct UrlSummary {
  std::string Address;  // the url datum, else the host (allowDomain, XMLSocket.connect)
  std::string Target;
  std::string Method;   // a send method as its dialog names it, or the datum's text
};

// The strings of an ActionScript 1 or 2 call decoded from the movie's encoding.
UrlSummary SummarizeUrlAct(const UrlCallRow& item, const StringEncoding& strings);
UrlSummary SummarizeUrlCall(const as3::UrlCall& call);

}  // namespace lf
