// Where a collection's addresses go: the scheme and host of each address a call takes, and the
// number of movies and calls for each.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include "editing/UrlListing.h"

namespace lf::collection {

struct AddressParts {
  std::string scheme;  // lowercase, "" for an address without one
  std::string host;    // lowercase, "" for an address without one ("mailto:…", a relative path)
  bool relative = false;  // a path the player resolves against the movie's own address
};
// The parts of an address as a call takes it: "http://User@WWW.Example.com:8080/a" is http and
// www.example.com; "//cdn.example.com/x" has a host and no scheme; "images/a.jpg" is relative.
AddressParts SplitAddress(std::string_view address);
// The address parts of a datum: only the literal urls and hosts a call takes, none otherwise.
std::optional<AddressParts> DatumAddress(const ListedDatum& datum);

struct HostCount {
  AddressParts address;
  int64_t movies = 0, calls = 0;
};

// Counts the hosts of scanned files: each file's calls in turn.
class HostTally {
 public:
  void AddFile(const std::vector<ListedCall>& calls);
  // Most movies first, then by host and scheme; relative addresses last.
  std::vector<HostCount> Counts() const;

 private:
  std::vector<HostCount> counts_;
  std::map<std::tuple<bool, std::string, std::string>, size_t> index_;  // positions in counts_
};
// Sorts as HostTally::Counts does.
void SortHostCounts(std::vector<HostCount>& counts);
// "http://www.example.com", "mailto:", "www.example.com" (a host without a scheme), "(relative)".
std::string HostText(const AddressParts& address);

}  // namespace lf::collection
