#include "editing/UrlListing.h"

#include "actions/PushData.h"
#include "editing/As3Urls.h"
#include "editing/LogText.h"
#include "editing/UrlCalls.h"
#include "movie/Dict.h"
#include "movie/SwfHeader.h"
#include "timeline/SwfMovie.h"

namespace lf {

namespace {

const char* KindName(UrlDataKind k) {
  switch (k) {
    case UrlData_Value: return "value";
    case UrlData_String: return "string";
    default: return "method";
  }
}

const char* MethodName(uint8_t method) {
  switch (method & 3) {
    case 0: return "none";
    case 1: return "get";
    case 2: return "post";
    default: return "both";
  }
}

ListedDatum As1Datum(const UrlDatumRow& d, const StringEncoding& strings) {
  ListedDatum out;
  out.role = d.Argument;
  out.kind = KindName(d.Kind);
  out.text = UrlDatumDisplayText(&d, strings);
  const int type = UrlDatumPushType(&d);
  out.literal = d.Kind == UrlData_String ||
                (d.Kind == UrlData_Value && (type == PushType_String || type == PushType_Constant8 || type == PushType_Constant16));
  out.why = WhyNotTypable(&d);
  out.editable = out.why.empty();
  if (d.Kind == UrlData_Method && d.Method) out.method = MethodName(*d.Method);
  return out;
}

}  // namespace

const char* RoleName(int32_t role) {
  switch (role) {
    case UrlArg_Url: return "url";
    case UrlArg_Target: return "target";
    case UrlArg_Method: return "method";
    case UrlArg_Host: return "host";
    case UrlArg_Port: return "port";
    default: return "other";
  }
}

void ForEachListedCall(const SwfMovie& movie, const DiagnosticSink& sink, const std::function<void(ListedCall&&)>& use) {
  const StringEncoding strings = movie.Dict->Strings();
  int32_t number = 0;
  ForEachUrlAct(&movie, [&](UrlCallRow& item) {
    ListedCall call;
    call.number = ++number;
    call.language = "as1";
    call.location = LocationText(&item.Location);
    call.text = UrlActText(&item);
    for (const UrlDatumRow& d : UrlDataOf(item.Exp.get())) call.data.push_back(As1Datum(d, strings));
    use(std::move(call));
  }, [&](const ScriptLocation& loc, const std::string& reason) {
    ListedCall call;
    call.language = "as1";
    call.location = LocationText(&loc);
    call.error = "the script cannot be decompiled: " + PlainLogText(reason);
    use(std::move(call));
  });
  const auto undecodable = as3::ForEachUrlCall(movie, sink, [&](const as3::MovieUrlCalls& as3, const as3::UrlCall& c) {
    ListedCall call;
    call.number = ++number;
    call.language = "as3";
    call.location = as3::CallLocationText(as3, c);
    call.className = c.className;
    call.methodName = c.methodName;
    call.offset = c.offset;
    call.text = c.text;
    for (const as3::UrlDatum& d : c.data) {
      ListedDatum out;
      out.role = d.role;
      out.kind = d.literal ? "string" : "value";
      out.text = as3::DatumDisplayText(d);
      out.literal = d.literal;
      out.editable = d.Editable();
      out.why = d.why;
      out.name = d.name;
      call.data.push_back(std::move(out));
    }
    use(std::move(call));
  });
  for (const auto& [location, reason] : undecodable) {
    ListedCall call;
    call.language = "as3";
    call.location = location;
    call.error = "the method's code cannot be read: " + reason;
    use(std::move(call));
  }
}

std::vector<ListedCall> ListCalls(const SwfMovie& movie, const DiagnosticSink& sink) {
  std::vector<ListedCall> calls;
  ForEachListedCall(movie, sink, [&](ListedCall&& c) { calls.push_back(std::move(c)); });
  return calls;
}

}  // namespace lf
