// What a datum of a URL call is to the call, from the call's signature: the same roles for
// ActionScript 1 and 2 and for ActionScript 3.
#pragma once

#include <cstdint>

namespace lf {

enum UrlArgIndex : int32_t {
  UrlArg_Url = 0,
  UrlArg_Target = 1,
  UrlArg_Method = 2,
  UrlArg_Other = 3,
  UrlArg_Host = 4,
  UrlArg_Port = 5,
};
// The roles whose texts are where a call goes: what scan reports and replace rewrites.
inline bool IsAddressRole(int32_t argument) {
  return argument == UrlArg_Url || argument == UrlArg_Target || argument == UrlArg_Host;
}

}  // namespace lf
