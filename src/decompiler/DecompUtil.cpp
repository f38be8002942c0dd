// Decompiler queries and name tables.
#include "decompiler/DecompUtil.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string_view>
#include <unordered_set>

#include "actions/ActIDs.h"
#include "actions/ListActions.h"
#include "decompiler/Exp.h"
#include "foundation/ErrorManager.h"
#include "foundation/TextFormat.h"

namespace lf {

namespace {

// Answers questions about expression nodes for the decoder and the printer, and holds two tables
// of names. A pushed value is identified by a push action together with the node's Kind, so the
// number, text and type queries all go through that pair and return -1 or "?" when it doesn't lead
// to a value. The pattern tests and the parenthesis rule look at action IDs and build on the push
// type queries. Nothing here changes a node or an action. The position of a name in the first
// table is its property number, so entries must not be reordered.
constexpr std::array<const char*, 22> kPropertyNames = {
    "_x",        "_y",          "_xscale",       "_yscale",     "_currentframe", "_totalframes",
    "_alpha",    "_visible",    "_width",        "_height",     "_rotation",     "_target",
    "_framesloaded", "_name",   "_droptarget",   "_url",        "_highquality",  "_focusrect",
    "_soundbuftime", "_quality", "_xmouse",      "_ymouse"};

// Looked up through the lowercased set built in IsKnownName, so mixed case and repeated entries
// such as "concat" or "shift" do no harm here.
constexpr const char* kKnownNames[] = {
    "this", "_root", "_parent", "getversion", "infinity", "isfinite", "isnan", "maxscroll", "scroll",
    "parsefloat", "parseint", "escape", "unescape", "updateafterevent", "array", "boolean", "color", "date",
    "key", "math", "mouse", "movieclip", "number", "object", "selection", "sound", "string", "xml",
    "xmlsocket", "concat", "join", "length", "pop", "push", "reverse", "shift", "slice", "sort", "spike",
    "tostring", "unshift", "valueof", "getrgb", "gettransform", "setrgb", "settransform", "getdate",
    "getday", "getfullyear", "gethours", "getmilliseconds", "getminutes", "getmonth", "getseconds",
    "gettime", "gettimezoneoffset", "getutcdate", "getutcday", "getutcfullyear", "getutchours",
    "getutcmilliseconds", "getutcminutes", "getutcmonth", "getutcseconds", "getyear", "setdate",
    "setfullyear", "sethours", "setmilliseconds", "setminutes", "setmonth", "setseconds", "settime",
    "setutcdate", "setutcfullyear", "setutchours", "setutcmilliseconds", "setutcminutes", "setutcmonths",
    "setutcseconds", "setyear", "utc", "backspace", "capslock", "control", "deletekey", "down", "end",
    "enter", "getascii", "getcode", "home", "insert", "isdown", "istoggled", "left", "pgdn", "pgup",
    "right", "shift", "space", "tab", "up", "abs", "acos", "asin", "atan", "atan2", "ceil", "cos", "exp",
    "floor", "ln10", "ln2", "log", "log10e", "log2e", "max", "min", "pi", "pow", "random", "round", "sin",
    "sqrt", "sqrt1_2", "sqrt2", "tan", "hide", "show", "attachmovie", "duplicatemovieclip", "getbounds",
    "getbytesloaded", "getbytestotal", "geturl", "globaltolocal", "gotoandplay", "gotoandstop", "hittest",
    "loadmovie", "loadvariables", "localtoglobal", "nextframe", "play", "prevframe", "removemovieclip",
    "startdrag", "stop", "stopdrag", "swapdepths", "unloadmovie", "max_value", "min_value", "nan",
    "negative_infinity", "positive_infinity", "valueof", "getbeginindex", "getcaretindex", "getendindex",
    "getfocus", "setfocus", "setselection", "attachsound", "getpan", "gettransform", "getvolume", "setpan",
    "settransform", "setvolume", "start", "charat", "charcodeat", "concat", "fromcharcode", "indexof",
    "lastindexof", "split", "substr", "substring", "tolowercase", "touppercase", "appendchild", "attributes",
    "childnodes", "clonenode", "createelement", "createtextnode", "docTypeDecl", "firstchild",
    "haschildnodes", "insertbefore", "lastchild", "load", "loaded", "nextsibling", "nodename", "nodetype",
    "nodevalue", "onload", "parentnode", "parsexml", "previoussibling", "removenode", "send", "sendandload",
    "status", "xmlDecl", "close", "connect", "onclose", "onconnect", "onxml"};
// Counts the entries as written, repeats included, so adding or removing a name means changing
// this number too.
static_assert(std::size(kKnownNames) == 214);

// Kind is the 1-based index of the value within its push action, so several nodes can share one
// action: Kind 2 on a push of three values picks the second. The result points into the action and
// isn't owned by the caller.
const PushData* ValueOf(const Exp* node) {
  if (!node || !node->IsValueNode()) return nullptr;
  const auto* push = dynamic_cast<const PushAct*>(node->Act);
  if (!push || node->Kind < 1 || node->Kind > push->Count()) return nullptr;
  return push->Item(node->Kind);
}

}  // namespace

// Since -1 can also be a real pushed number, valid is what tells success from failure. A node that
// isn't a push fails silently; a push whose Kind is out of range also logs a warning.
double GetExpValD(const Exp* node, bool& valid) {
  valid = false;
  if (!node || !node->IsValueNode()) return -1;
  const PushData* value = ValueOf(node);
  if (!value) {
    Warning("GetExpValD:error");
    return -1;
  }
  valid = true;
  return value->GetNumber();
}

int32_t GetExpInt(const Exp* node, bool& valid) {
  const double v = RoundEven(GetExpValD(node, valid));
  // The range is tested before the cast because converting an out-of-range double to an integer is
  // undefined in C++. NaN and the infinities are rejected here as well.
  if (!valid || !std::isfinite(v) || v < INT32_MIN || v > INT32_MAX) {
    valid = false;
    return -1;
  }
  return static_cast<int32_t>(v);
}

// Drops the validity flag, so a caller can't tell a pushed -1 from a failure.
int32_t GetExpInt(const Exp* node) {
  bool valid;
  return GetExpInt(node, valid);
}

// SameExp relies on the "?" result to recognise nodes without a pushed value.
std::string GetExpStr(const Exp* node) {
  if (!node || !node->IsValueNode()) return "?";
  const PushData* value = ValueOf(node);
  if (!value) {
    Warning("GetExpStr:error");
    return "?";
  }
  return value->ValueText();
}

// A null action also gives -1, because dynamic_cast of a null pointer yields null.
int PushType(const Act* act, int32_t n) {
  const auto* push = dynamic_cast<const PushAct*>(act);
  if (!push) return -1;
  if (n < 1 || n > push->Count()) {
    Warning("PushType:error");
    return -1;
  }
  return push->Item(n)->PushType;
}

int ExpPushType(const Exp* node) {
  if (!node || !node->IsValueNode()) return -1;
  return PushType(node->Act, node->Kind);
}

// Actions listed here print without parentheses; an unlisted action, a null node or a node without
// an action gets them.
bool NeedPar(const Exp* node) {
  if (!node || !node->Act) return true;
  switch (node->Act->ActionID) {
    case ActID_StringLength: case ActID_ToInteger: case ActID_GetVariable: case ActID_GetProperty:
    case ActID_RandomNumber: case ActID_MBStringLength: case ActID_CharToAscii: case ActID_AsciiToChar:
    case ActID_GetTime: case ActID_MBCharToAscii: case ActID_MBAsciiToChar: case ActID_CallFunc:
    case ActID_NewObject: case ActID_InitArray: case ActID_InitObject: case ActID_TypeOf:
    case ActID_TargetPath: case ActID_ToNumber: case ActID_ToString: case ActID_GetMember:
    case ActID_Increment: case ActID_Decrement: case ActID_CallMethod: case ActID_DefineFunction:
    case ActID_DefineFunction2: case ActID_CastOp:
    case ActID_If:
      return false;
    case ActID_Push: {
      const int type = ExpPushType(node);
      // The lower bound matters: ExpPushType gives -1 for a bad index, and such a node is put in
      // parentheses.
      return !(type >= 0 && type <= PushType_Constant16);
    }
    default:
      return true;
  }
}

// Explicit parameters are searched first, then the preloaded variables. With a scope that is null
// or another kind of action, the result is the plain "r:" form.
std::string RegisterName(const Act* scope, int registerNo) {
  if (const auto* f = dynamic_cast<const DefineFunction2Act*>(scope)) {
    for (const auto& p : f->Params)
      if (p.Register == registerNo && p.Register != 0) return p.Name;
    // Preloaded variables take registers from 1 in this order.
    int next = 1;
    // Only variables whose flag is set use up a register. With Flags 0x0041, "this" takes register
    // 1 and "_root" register 2, so asking for 2 skips past "this" and returns "_root". The order
    // of the pairs therefore decides the numbering.
    for (auto [flag, name] : {std::pair{0x0001, "this"}, std::pair{0x0004, "arguments"}, std::pair{0x0010, "super"},
                              std::pair{0x0040, "_root"}, std::pair{0x0080, "_parent"}, std::pair{0x0100, "_global"}}) {
      // A clear flag must leave next unchanged, or every later name would shift by one register.
      if (!(f->Flags & flag)) continue;
      if (next++ == registerNo) return name;
    }
  }
  return "r:" + std::to_string(registerNo);
}

// The count must be exactly one, so a push that includes the register among other values doesn't
// match.
bool ISRestoreRegNo(const Act* act, int registerNo) {
  const auto* push = dynamic_cast<const PushAct*>(act);
  if (!push || push->Count() != 1) return false;
  const PushData* v = push->Item(1);
  return v->PushType == PushType_Register && v->Byte == registerNo;
}

bool ISEnumerateEqualsNull(const Exp* node) {
  if (!node || !node->Act || node->Count() < 2) return false;
  if (node->Act->ActionID != ActID_Equals && node->Act->ActionID != ActID_Equals2) return false;
  const Exp* a = node->Sub(1);
  const Exp* b = node->Sub(2);
  // Operands can be placeholder nodes without an action, and isEnum below dereferences Act.
  if (!a->Act || !b->Act) return false;
  auto isNull = [](const Exp* e) { return ExpPushType(e) == PushType_Null; };
  auto isEnum = [](const Exp* e) { return e->Act->ActionID == ActID_Enumerate || e->Act->ActionID == ActID_Enumerate2; };
  // The null may stand on either side of the comparison.
  return (isNull(a) && isEnum(b)) || (isNull(b) && isEnum(a));
}

// Numbers count from 0, so 4 gives "_currentframe"; a negative number or one from 22 up gives the
// fallback text with the number in it.
std::string PropertyName(int32_t no) {
  if (no >= 0 && no < static_cast<int32_t>(kPropertyNames.size())) return kPropertyNames[static_cast<size_t>(no)];
  return "_unknown propery#" + std::to_string(no);
}

bool IsPropertyName(const std::string& text) {
  const std::string lower = LowerAscii(text);
  // Only the input is lowercased, so a table entry containing a capital letter would never match.
  return std::any_of(kPropertyNames.begin(), kPropertyNames.end(), [&](const char* n) { return lower == n; });
}

bool IsKnownName(const std::string& text) {
  // Built once, on the first call, and reused by later ones.
  static const std::unordered_set<std::string> names = [] {
    std::unordered_set<std::string> set;
    for (const char* n : kKnownNames) set.insert(LowerAscii(n));
    return set;
  }();
  return names.count(LowerAscii(text)) > 0;
}

}  // namespace lf
