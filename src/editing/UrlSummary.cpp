// The address, target and method of a URL call.
#include "editing/UrlSummary.h"

#include "editing/As3Urls.h"
#include "editing/UrlCalls.h"

namespace lf {

namespace {

// Takes one datum: the first of each role counts, and a url wins over a host.
void Take(UrlSummary& summary, int32_t role, const std::string& text, bool& haveUrl) {
  switch (role) {
    case UrlArg_Url:
      if (!haveUrl) summary.Address = text;
      haveUrl = true;
      break;
    case UrlArg_Host:
      if (!haveUrl && summary.Address.empty()) summary.Address = text;
      break;
    case UrlArg_Target:
      if (summary.Target.empty()) summary.Target = text;
      break;
    case UrlArg_Method:
      if (summary.Method.empty()) summary.Method = text;
      break;
    default: break;
  }
}

}  // namespace

UrlSummary SummarizeUrlAct(const UrlCallRow& item, const StringEncoding& strings) {
  UrlSummary summary;
  bool haveUrl = false;
  for (const UrlDatumRow& d : UrlDataOf(item.Exp.get())) Take(summary, d.Argument, UrlDatumDisplayText(&d, strings), haveUrl);
  return summary;
}

UrlSummary SummarizeUrlCall(const as3::UrlCall& call) {
  UrlSummary summary;
  bool haveUrl = false;
  for (const as3::UrlDatum& d : call.data) Take(summary, d.role, as3::DatumDisplayText(d), haveUrl);
  return summary;
}

}  // namespace lf
