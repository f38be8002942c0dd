/*
 * Splits addresses into scheme and host, and tallies how many movies and calls use each pair.
 * HostTally::AddFile takes one file's calls, gets the parts of each literal url or host through
 * DatumAddress, and finds or adds their entry in counts_ by way of index_. AddFile must be called
 * once per movie, since the movie count goes up by at most one for each call of it. Counts sorts a
 * copy, which leaves the positions held in index_ valid for further files.
 */
#include "collection/Hosts.h"

#include <algorithm>
#include <map>
#include <set>
#include <tuple>

#include "editing/UrlRoles.h"
#include "foundation/TextFormat.h"

namespace lf::collection {

namespace {

bool IsSchemeChar(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '+' || c == '-' || c == '.';
}

std::string HostOf(std::string_view authority) {
  // The user part ends at the last @, so an @ within it does no harm: "a@b@Host:80" gives "host".
  if (const size_t at = authority.rfind('@'); at != std::string_view::npos) authority.remove_prefix(at + 1);
  if (!authority.empty() && authority.front() == '[') {
    // Colons inside brackets belong to the host, so the port is cut after the bracket: "[a:b]:80"
    // gives "[a:b]". Without a closing bracket the whole text is kept.
    const size_t close = authority.find(']');
    return LowerAscii(std::string(authority.substr(0, close == std::string_view::npos ? authority.size() : close + 1)));
  }
  return LowerAscii(std::string(authority.substr(0, authority.find(':'))));
}

}  // namespace

AddressParts SplitAddress(std::string_view a) {
  while (!a.empty() && (a.front() == ' ' || a.front() == '\t')) a.remove_prefix(1);
  while (!a.empty() && (a.back() == ' ' || a.back() == '\t')) a.remove_suffix(1);
  AddressParts out;
  size_t colon = 0;
  while (colon < a.size() && IsSchemeChar(a[colon])) ++colon;
  // A scheme starts with a letter; one letter is a drive ("C:\…"), which the player takes as a path.
  const bool hasScheme = colon >= 2 && colon < a.size() && a[colon] == ':' &&
                         ((a[0] >= 'a' && a[0] <= 'z') || (a[0] >= 'A' && a[0] <= 'Z'));
  if (hasScheme) {
    out.scheme = LowerAscii(std::string(a.substr(0, colon)));
    a.remove_prefix(colon + 1);
  }
  if (a.substr(0, 2) == "//") {
    a.remove_prefix(2);
    // The host ends at the first slash, question mark, hash or backslash, or at the end of the
    // text.
    out.host = HostOf(a.substr(0, a.find_first_of("/?#\\")));
    return out;
  }
  // A scheme without "//" gives neither a host nor a relative path, as with "mailto:". A drive
  // path has no scheme by the test above and so counts as relative.
  out.relative = !hasScheme;
  return out;
}

std::optional<AddressParts> DatumAddress(const ListedDatum& d) {
  // A text that is not a literal is no fixed address, so it is left out of the tally.
  if (!d.literal || d.text.empty()) return std::nullopt;
  if (d.role == UrlArg_Host) {
    // A socket's host: a name, not an address.
    AddressParts out;
    out.host = HostOf(d.text);
    return out;
  }
  if (d.role != UrlArg_Url) return std::nullopt;
  return SplitAddress(d.text);
}

void HostTally::AddFile(const std::vector<ListedCall>& calls) {
  std::set<size_t> inThisFile;
  for (const ListedCall& call : calls) {
    // The two sets hold positions in counts_. A call that names one host twice adds 1 to calls,
    // and three calls to it in one file add 3 to calls but 1 to movies.
    std::set<size_t> inThisCall;
    for (const ListedDatum& d : call.data) {
      const auto address = DatumAddress(d);
      if (!address) continue;
      // The size before the insertion is the position the new entry will take, so a fresh key must
      // be followed at once by its push_back.
      const auto [at, fresh] = index_.emplace(std::make_tuple(address->relative, address->scheme, address->host), counts_.size());
      if (fresh) counts_.push_back({*address, 0, 0});
      if (inThisCall.insert(at->second).second) ++counts_[at->second].calls;
      if (inThisFile.insert(at->second).second) ++counts_[at->second].movies;
    }
  }
}

std::vector<HostCount> HostTally::Counts() const {
  std::vector<HostCount> out = counts_;
  SortHostCounts(out);
  return out;
}

void SortHostCounts(std::vector<HostCount>& counts) {
  std::sort(counts.begin(), counts.end(), [](const HostCount& a, const HostCount& b) {
    // Negated counts put the larger first, and false sorts before true, which puts relative
    // addresses last. Host and scheme settle ties, so the order does not hang on the order of the
    // files.
    return std::make_tuple(a.address.relative, -a.movies, -a.calls, a.address.host, a.address.scheme) <
           std::make_tuple(b.address.relative, -b.movies, -b.calls, b.address.host, b.address.scheme);
  });
}

std::string HostText(const AddressParts& a) {
  if (a.relative) return "(relative)";
  if (a.scheme.empty()) return a.host;
  if (a.host.empty()) return a.scheme + ":";
  return a.scheme + "://" + a.host;
}

}  // namespace lf::collection
