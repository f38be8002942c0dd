// Finding URL actions and changing them.
#include "editing/UrlCalls.h"

#include <algorithm>
#include <unordered_map>
#include <vector>

#include "actions/ActIDs.h"
#include "actions/ActScript.h"
#include "actions/ActionTags.h"
#include "actions/FieldActions.h"
#include "actions/ListActions.h"
#include "actions/NewAct.h"
#include "chartags/AssetTags.h"
#include "chartags/ButtonConditions.h"
#include "chartags/ButtonRecords.h"
#include "chartags/ButtonTags.h"
#include "chartags/FontTags.h"
#include "chartags/TextTags.h"
#include "decompiler/Decoder.h"
#include "decompiler/DecompUtil.h"
#include "decompiler/Decompile.h"
#include "decompiler/Exp.h"
#include "editing/MovieStrings.h"
#include "editing/TagNames.h"
#include "foundation/PtrList.h"
#include "foundation/TextFormat.h"
#include "foundation/Texts.h"
#include "movie/Dict.h"
#include "movie/SwfHeader.h"
#include "movie/TagIDs.h"
#include "platform/TextCodec.h"
#include "swfstream/CXForm.h"
#include "swfstream/SwfMatrix.h"
#include "swfstream/SwfRect.h"
#include "timeline/ClipActions.h"
#include "timeline/DisplayList.h"
#include "timeline/DisplayTags.h"
#include "timeline/Frame.h"
#include "timeline/FrameList.h"
#include "timeline/SpriteTags.h"
#include "timeline/SwfMovie.h"

namespace lf {

namespace {

// Hands at(location) the location of a script held in `held`. With `copies`, a script without
// actions (held as bytes, or empty) stays so, and its location has no script.
template <class At>
void AtHeld(ScriptLocation& location, HeldScript& held, bool copies, At& at) {
  location.Held = &held;
  // Held is set in both cases, so that a visitor who finds no Script can still read one with
  // Held->ReadCopy, as EachDecodedScript does. Without copies, Actions() is called for every
  // script.
  location.Script = copies && !held.HasActions() ? nullptr : held.Actions();
  at(location);
}

// Hands at(location) the location of each script of a timeline's frames, in order: DoAction
// scripts and the clip actions of placements.
template <class At>
void EachTimelineLocation(SwfMovie& movie, FrameList& frames, DefineSpriteTag* sprite, bool copies, At at) {
  for (int32_t i = 1; i <= frames.Count(); ++i) {
    Frame* frame = frames.FrameAt(i);
    for (int32_t t = 1; t <= frame->Count(); ++t) {
      Tag* tag = frame->TagAt(t);
      // A fresh location for each tag, so that nothing set for one tag, such as its clip action,
      // carries over to the next.
      ScriptLocation proto;
      proto.Movie = &movie;
      proto.FrameList = &frames;
      proto.Frame = frame;
      proto.FrameIndex = i;
      proto.Sprite = sprite;
      proto.Dict = movie.Dict.get();
      // The code first: a cast of every tag of a large movie costs more than it finds. The cast
      // stays, for a tag of a script's code kept as its bytes.
      const uint16_t code = tag->TagID;
      if (code == TagID_DoInitAction) {
        if (auto* init = dynamic_cast<DoInitActionTag*>(tag)) {
          proto.Kind = LocInitAction;
          proto.Tag = init;
          AtHeld(proto, init->Held(), copies, at);
        }
      } else if (code == TagID_DoAction) {
        if (auto* action = dynamic_cast<DoActionTag*>(tag)) {
          proto.Kind = sprite ? LocSpriteFrame : LocFrame;
          AtHeld(proto, action->Held(), copies, at);
        }
      } else if (auto* po2 = code == TagID_PlaceObject2 || code == TagID_PlaceObject3 ? dynamic_cast<PlaceObject2Tag*>(tag) : nullptr;
                 po2 && (po2->Flags & PO2_HasClipActions)) {
        proto.Kind = sprite ? LocSpriteClip : LocClip;
        proto.Tag = po2;
        proto.Dict = po2->Dict;
        for (int32_t c = 1; c <= po2->ClipActions()->Count(); ++c) {
          proto.ClipAction = po2->ClipActions()->Action(c);
          // One location serves all clip actions of the placement. AtHeld sets Held and Script
          // anew each time, which drops a pointer to a temporary copy that the visitor may have
          // left in Script.
          AtHeld(proto, proto.ClipAction->Held(), copies, at);
        }
      }
    }
  }
}

// The same for the whole movie: its timeline, then the dictionary's buttons and sprites.
template <class At>
void EachLocation(const SwfMovie& constMovie, bool copies, At at) {
  // The locations point into the movie for an edit to change it.
  auto& movie = const_cast<SwfMovie&>(constMovie);
  lf::Dict* dict = movie.Dict.get();
  // The main timeline comes first, then buttons and sprites in dictionary order. A change of this
  // order would renumber what FindUrlActs and ForEachUrlAct report.
  EachTimelineLocation(movie, *movie.Frames, nullptr, copies, at);
  for (int32_t i = 1; i <= dict->ChrTagCount(); ++i) {
    Tag* tag = dict->ChrTag(i);
    ScriptLocation proto;
    proto.Movie = &movie;
    proto.Dict = dict;
    proto.Tag = tag;
    const uint16_t code = tag->TagID;  // first, as above
    if (auto* b1 = code == TagID_DefineButton ? dynamic_cast<DefineButtonTag*>(tag) : nullptr) {
      proto.Kind = LocButton;
      AtHeld(proto, b1->Held(), copies, at);
    } else if (auto* b2 = code == TagID_DefineButton2 ? dynamic_cast<DefineButton2Tag*>(tag) : nullptr) {
      proto.Kind = LocButtonCond;
      for (int32_t c = 1; c <= b2->Conditions.Count(); ++c) {
        proto.Condition = b2->Conditions.Record(c);
        AtHeld(proto, proto.Condition->Held(), copies, at);
      }
    } else if (auto* sprite = code == TagID_DefineSprite ? dynamic_cast<DefineSpriteTag*>(tag) : nullptr) {
      EachTimelineLocation(movie, *sprite->Frames, sprite, copies, at);
    }
  }
}

// Gives the ID the character has now, found by key. Placed as 7 and since renumbered to 9, it
// reads "9"; no longer in the dictionary, it reads "?7"; a placement without a key reads "65535".
std::string PlacedSymbol(const ScriptLocation& loc) {
  const auto* po2 = dynamic_cast<const PlaceObject2Tag*>(loc.Tag);
  if (!po2 || !po2->PlacedKey) return "65535";
  const int32_t id = loc.Dict ? loc.Dict->ChrIDOfKey(po2->PlacedKey) : -1;
  if (id == -1) return std::string(1, '?').append(std::to_string(po2->PlacedChrID));
  return std::to_string(static_cast<uint16_t>(id));
}

// IDs are 16-bit and can arrive signed: -1 gives "65535" and -32768 gives "32768". LocationText
// relies on the first for a missing tag.
std::string Unsigned(int32_t id) { return std::to_string(static_cast<uint16_t>(id)); }

// The sprite a DoInitAction sets up: its current ID, or "?" and the ID read when it is gone.
std::string InitSymbol(const ScriptLocation& loc) {
  const auto* init = dynamic_cast<const DoInitActionTag*>(loc.Tag);
  if (!init) return "65535";
  const int32_t id = loc.Dict && init->Sprite.Key ? loc.Dict->ChrIDOfKey(init->Sprite.Key) : -1;
  if (id == -1) return "?" + Unsigned(init->Sprite.ID);
  return Unsigned(id);
}

// GetURL and GetURL2 are URL calls by their action alone; a method call counts by its name and
// arguments. A node without an action is none.
bool IsUrlCall(const Exp& node) {
  const Act* act = node.Act;
  return act && (act->ActionID == ActID_GetURL || act->ActionID == ActID_GetUrl2 || IsUrlMethodCall(node));
}

// Adds the item of a URL call whose node (without a parent) it takes.
void AddItem(Owned<Exp> call, const ScriptLocation& loc, std::vector<UrlCallRow>& out) {
  UrlCallRow& item = out.emplace_back();
  item.Exp = std::move(call);
  item.Location = loc;
  switch (loc.Kind) {
    case LocButton:
    case LocButtonCond: item.Shown = loc.Tag; break;
    default: item.Shown = loc.Frame; break;
  }
  // The owner is the timeline that holds the frame: the movie for main-timeline kinds, the sprite
  // for those inside one. Buttons get none, as they are shown by their tag.
  if (loc.Kind == LocFrame || loc.Kind == LocClip || (loc.Kind == LocInitAction && !loc.Sprite)) {
    if (loc.FrameList && loc.Movie) item.Owner = loc.Movie;
  }
  if (loc.Kind == LocSpriteFrame || loc.Kind == LocSpriteClip || (loc.Kind == LocInitAction && loc.Sprite))
    item.Owner = loc.Sprite;
}

// Adds an item for each URL call under node, in order, with a copy of the call's node; with
// `take`, with the node itself, taken out of the tree (for a tree that goes once they are used).
void Walk(Exp& node, const ScriptLocation& loc, std::vector<UrlCallRow>& out, bool take) {
  // k moves on only when sub k stays in the tree. Take removes it and the next sub slides into its
  // place, so stepping as well would skip that one. A call that was found is not searched further,
  // so a call nested in its arguments gets no row of its own.
  for (int32_t k = 1; k <= node.Count();) {
    Exp& sub = *node.Sub(k);
    if (sub.Mark == kMarkCopy) {
      ++k;
    } else if (!IsUrlCall(sub)) {
      Walk(sub, loc, out, take);
      ++k;
    } else if (take) {
      AddItem(node.Take<Exp>(k), loc, out);
    } else {
      AddItem(CopyExp(&sub), loc, out);
      ++k;
    }
  }
}

// Of node, field and method just one is set, as the kind says: node for a value, field for a
// string, method for a send method.
void AddDatum(std::vector<UrlDatumRow>& list, UrlDataKind kind, int32_t argument, Exp* node, std::string* field,
              uint8_t* method) {
  list.push_back({kind, node, field, method, argument});
}

// Whether sub k of the node names a variable, member, function or method rather than holding
// a value: such a text is never the address itself.
bool IsNameOperand(uint16_t id, int32_t k) {
  switch (id) {
    case ActID_GetVariable:
    case ActID_GetMember:
    case ActID_CallFunc:
    case ActID_CallMethod:
    case ActID_NewObject:
    case ActID_NewMethod: return k == 1;
    default: return false;
  }
}

bool IsNumberValue(const Exp& node) {
  const int type = ExpPushType(&node);
  return type == PushType_Integer || type == PushType_Double || type == PushType_Float;
}

// The role of argument `index` (from 0) of a fetching method call, from the method's signature.
int32_t MethodArgumentRole(const Exp& call, int32_t index) {
  // Sub 1 is the method's name and sub 2 its object; arguments begin at sub 3, hence Count() - 2
  // of them. Names are compared in lower case.
  const std::string name = LowerAscii(GetExpStr(call.Sub(1)));
  const int32_t arguments = call.Count() - 2;
  static const std::unordered_map<std::string, std::vector<int32_t>> kSignatures = {
      {"geturl", {UrlArg_Url, UrlArg_Target, UrlArg_Method}},
      {"loadmovie", {UrlArg_Url, UrlArg_Method}},
      {"loadvariables", {UrlArg_Url, UrlArg_Method}},
      {"load", {UrlArg_Url}},
      {"send", {UrlArg_Url, UrlArg_Target, UrlArg_Method}},
      {"sendandload", {UrlArg_Url, UrlArg_Other, UrlArg_Method}},
      {"loadclip", {UrlArg_Url, UrlArg_Target}},
      {"loadsound", {UrlArg_Url}},
      {"loadpolicyfile", {UrlArg_Url}},
      {"download", {UrlArg_Url}},
      {"upload", {UrlArg_Url}},
      {"play", {UrlArg_Url}},
  };
  if (name == "allowdomain" || name == "allowinsecuredomain") return UrlArg_Host;
  if (name == "connect") {
    // XMLSocket.connect(host, port); NetConnection.connect(url, …).
    const bool socket = arguments == 2 && IsNumberValue(*call.Sub(4));
    // A number as the second of two arguments marks a socket: connect("host", 443) gives a host
    // and a port, while any other connect gives a url first and other data after it.
    if (socket) return index == 0 ? UrlArg_Host : UrlArg_Port;
    return index == 0 ? UrlArg_Url : UrlArg_Other;
  }
  const auto it = kSignatures.find(name);
  // An argument past the end of the signature has no role of its own: for loadMovie, index 0 is
  // the url, 1 the method, and 2 falls to UrlArg_Other. So does any argument of a name not in the
  // table.
  if (it == kSignatures.end() || index >= static_cast<int32_t>(it->second.size())) return UrlArg_Other;
  return it->second[static_cast<size_t>(index)];
}

// Adds the data under node, in the order the line of script prints them; role is the part of
// the call the node stands in (-1: the call itself).
void VisitData(Exp& node, int32_t role, std::vector<UrlDatumRow>& list) {
  const uint16_t id = node.Act ? node.Act->ActionID : 0xFFFF;
  const int32_t n = node.Count();
  // A role below 0 marks the call itself, where subs get roles by position; further down, subs
  // inherit the role of the argument they belong to, names excepted.
  const bool call = role < 0;
  auto subRole = [&](int32_t k, int32_t inherited) { return IsNameOperand(id, k) ? int32_t{UrlArg_Other} : inherited; };
  if (id == ActID_CallMethod) {
    for (int32_t k = 1; k <= n; ++k)
      VisitData(*node.Sub(k), call ? (k >= 3 ? MethodArgumentRole(node, k - 3) : int32_t{UrlArg_Other}) : subRole(k, role),
                list);
  } else {
    // Apart from method calls, the subs are visited from last to first, which is the order in
    // which the script line prints them.
    for (int32_t k = n; k >= 1; --k) {
      // GetURL2 counts roles from the last sub: with two subs, sub 2 has role 0 and sub 1 role 1.
      // Other actions count from the first.
      const int32_t r = !call ? subRole(k, role) : id == ActID_GetUrl2 ? n - k : k - 1;
      VisitData(*node.Sub(k), r, list);
    }
  }
  if (id == ActID_GetURL) {
    auto* get = static_cast<GetURLAct*>(node.Act);
    AddDatum(list, UrlData_String, UrlArg_Url, nullptr, &get->URL, nullptr);
    AddDatum(list, UrlData_String, UrlArg_Target, nullptr, &get->Target, nullptr);
  } else if (id == ActID_Push && ExpPushType(&node) != PushType_Register) {
    // A register read is a name, not a value the movie holds here.
    AddDatum(list, UrlData_Value, role, &node, nullptr, nullptr);
  } else if (id == ActID_GetUrl2) {
    AddDatum(list, UrlData_Method, UrlArg_Method, nullptr, nullptr, &static_cast<GetURL2Act*>(node.Act)->Method);
  }
}

}  // namespace

namespace {

// Decodes each script in turn and hands visit(root, location) its tree, which is gone before the
// next script is decoded: the trees share one arena's memory. A script read into a copy (see
// EachTimelineLocation) is made in that arena too. A script that cannot be read or decoded goes
// to failed(location, reason), and the next one is decoded.
template <class Visit, class Failed>
void EachDecodedScript(const SwfMovie& movie, bool copies, Visit visit, Failed failed) {
  ArenaOwner decoding;
  EachLocation(movie, copies, [&](ScriptLocation& loc) {
    // The previous tree and copy are gone by now, being locals of the last run of this lambda, so
    // Rewind may reuse their memory.
    decoding.Get().Rewind();
    ArenaScope scope(&decoding.Get());
    // copy is declared before root and so outlives it: the tree points at actions of the script it
    // was decoded from.
    Owned<ActScript> copy;
    Owned<Exp> root(NewExp(nullptr));
    try {
      // Script is null here for a script without actions when copies is set. The copy dies at the
      // end of this run, so visit must not keep loc.Script.
      if (!loc.Script && loc.Held) {
        copy = loc.Held->ReadCopy();
        loc.Script = copy.get();
      }
      DecodeScript(loc.Script, root.get());
    } catch (const MyException& e) {
      // The try covers reading and decoding; an exception from visit is not caught here and ends
      // the whole walk.
      failed(loc, std::string(e.what()));
      return;
    }
    visit(*root, loc);
  });
}

// The log's line for a script that a listing leaves out.
void WarnUndecodable(const ScriptLocation& loc, const std::string& reason) {
  Warning("FindUrlActs:" + LocationText(&loc) + " cannot be decoded (" + reason + ")");
}

}  // namespace

std::vector<ScriptLocation> ListScriptLocations(const SwfMovie* movie) {
  std::vector<ScriptLocation> list;
  if (movie) EachLocation(*movie, false, [&](const ScriptLocation& at) { list.push_back(at); });
  return list;
}

// Without a dictionary the version is taken to be 5.
uint8_t LocationSwfVersion(const ScriptLocation* location) {
  return location && location->Dict ? location->Dict->Version() : 5;
}

StringEncoding LocationStrings(const ScriptLocation* location) {
  return location && location->Dict ? location->Dict->Strings() : StringEncoding(kDefaultCodePage);
}

std::string UrlActText(const UrlCallRow* item) {
  return ActionLineText(item->Exp.get(), LocationStrings(&item->Location));
}

// Builds the text from the parts the kind has set, for example "Button 12, on Release" or
// "MovieClip 5, Frame 3". A missing tag or sprite shows as 65535, since -1 goes through Unsigned.
std::string LocationText(const ScriptLocation* loc) {
  if (!loc) return "?";
  const std::string frame = std::to_string(static_cast<uint32_t>(loc->FrameIndex));
  const std::string events = loc->ClipAction ? ClipEventText(loc->ClipAction->EventFlags) : "";
  switch (loc->Kind) {
    case LocFrame: return "Frame " + frame;
    case LocButton: return "Button " + Unsigned(loc->Tag ? loc->Tag->ChrID() : -1) + ", on Release";
    case LocButtonCond:
      return "Button " + Unsigned(loc->Tag ? loc->Tag->ChrID() : -1) + ", on " +
             (loc->Condition ? ButtonCondText(loc->Condition->Condition) : "");
    case LocClip: return "Frame " + frame + ", ClipAction for Symbol " + PlacedSymbol(*loc) + ", on " + events;
    case LocSpriteFrame: return "MovieClip " + Unsigned(loc->Sprite ? loc->Sprite->ChrID() : -1) + ", Frame " + frame;
    case LocSpriteClip:
      return "MovieClip " + Unsigned(loc->Sprite ? loc->Sprite->ChrID() : -1) + ", Frame " + frame +
             ", ClipAct for Symbol " + PlacedSymbol(*loc) + ", on " + events;
    case LocInitAction: return "InitAction for Symbol " + InitSymbol(*loc);
    default: return "?";
  }
}

// Each script's tree is gone when the next is decoded, so the rows carry copies of the calls.
// Their Location points into the movie, where DisableUrlAct makes its change.
std::vector<UrlCallRow> FindUrlActs(const SwfMovie* movie) {
  std::vector<UrlCallRow> list;
  if (!movie) return list;
  // The calls found live in an arena of their own, which the last of them takes with it.
  ArenaOwner found;
  EachDecodedScript(
      *movie, false,
      [&](Exp& root, const ScriptLocation& loc) {
        // Makes the copies in found, not in the decoding arena, which is rewound before the next
        // script.
        ArenaScope scope(&found.Get());
        Walk(root, loc, list, false);
      },
      WarnUndecodable);
  return list;
}

// Hands over the calls one script at a time, so that one tree is held in memory. A row is good
// only during use: its node lies in the decoding arena, and its Location.Script may be a copy that
// goes with the script.
void ForEachUrlAct(const SwfMovie* movie, const std::function<void(UrlCallRow&)>& use,
                   const std::function<void(const ScriptLocation&, const std::string&)>& undecodable) {
  if (!movie) return;
  EachDecodedScript(
      *movie, true,
      [&](Exp& root, const ScriptLocation& loc) {
        std::vector<UrlCallRow> found;
        Walk(root, loc, found, true);
        for (UrlCallRow& call : found) use(call);
      },
      [&](const ScriptLocation& loc, const std::string& reason) {
        if (undecodable) undecodable(loc, reason);
        else WarnUndecodable(loc, reason);
      });
}

namespace {

bool IsStringValue(const Exp& node) {
  const int type = ExpPushType(&node);
  return type == PushType_String || type == PushType_Constant8 || type == PushType_Constant16;
}

// LocalConnection.connect(name) and .send(name, method, …) take a connection's name, which
// reaches no address; a written name that looks like no address is taken for one.
bool NamesAConnection(const Exp& call) {
  // Only a written text can be judged. A variable or computed argument gives false, so the call
  // stays in the list.
  if (call.Count() < 3 || !IsStringValue(*call.Sub(3))) return false;
  const std::string text = GetExpStr(call.Sub(3));
  return text.find('/') == std::string::npos && !LooksLikeAddress(text);
}

}  // namespace

bool IsUrlMethodCall(const Exp& node) {
  if (!node.Act || node.Act->ActionID != ActID_CallMethod || node.Count() < 2) return false;
  const std::string name = LowerAscii(GetExpStr(node.Sub(1)));
  if (name == "send") return !NamesAConnection(node);
  for (const char* known : {"geturl", "loadmovie", "loadvariables", "load", "sendandload", "loadclip", "loadsound",
                            "loadpolicyfile", "allowdomain", "allowinsecuredomain", "download", "upload"})
    if (name == known) return true;
  // NetStream.play(url) and NetConnection.connect(url) or XMLSocket.connect(host, port); a
  // movie clip's play() takes no argument, and connect(null) fetches nothing.
  if (name == "play" || name == "connect") {
    if (node.Kind < 1 || node.Count() < 3) return false;
    const int type = ExpPushType(node.Sub(3));
    // A first argument that is null, undefined, a Boolean or a number is refused; a text, a
    // register or a computed value (type below 0) passes, as it may hold an address.
    if (type >= 0 && !IsStringValue(*node.Sub(3)) && type != PushType_Register) return false;
    const bool socket = node.Count() == 4 && IsNumberValue(*node.Sub(4));
    // play passes here, and so does connect("host", 443) because of its number. connect with a
    // lone name such as "chat" is refused if the name looks like no address.
    return name == "play" || socket || !NamesAConnection(node);
  }
  return false;
}

// The tree is not changed here, but the rows point into it so that SetUrlDatum can write through
// them; the call must outlive the rows. A null call gives an empty list.
std::vector<UrlDatumRow> UrlDataOf(const Exp* call) {
  std::vector<UrlDatumRow> data;
  if (call) VisitData(*const_cast<Exp*>(call), -1, data);
  return data;
}

// The low two bits hold the method: 0x41 reads as 1, GET. The value 3 is shown between question
// marks.
std::string SendMethodText(uint8_t method) {
  switch (method & 3) {
    case 0: return Text(Txt::MethodNone);
    case 1: return Text(Txt::MethodGet);
    case 2: return Text(Txt::MethodPost);
    default: return "?GET+POST?";
  }
}

std::string UrlDataText(const UrlDatumRow* item) {
  if (!item) return "?";
  switch (item->Kind) {
    case UrlData_Value: return GetExpStr(item->Node);
    case UrlData_String: return item->Field ? *item->Field : "?";
    case UrlData_Method: return item->Method ? SendMethodText(*item->Method) : "?";
  }
  return "?";
}

// A push action can hold several values, and Kind is the number of this node's, from 1. A node of
// another action, or with a number outside the push, gives null.
PushData* UrlDatumValue(const UrlDatumRow* item) {
  if (!item || item->Kind != UrlData_Value || !item->Node) return nullptr;
  auto* push = dynamic_cast<PushAct*>(item->Node->Act);
  if (!push || item->Node->Kind < 1 || item->Node->Kind > push->Count()) return nullptr;
  return push->Item(item->Node->Kind);
}

int UrlDatumPushType(const UrlDatumRow* item) {
  const PushData* value = UrlDatumValue(item);
  return value ? value->PushType : -1;
}

// An empty answer means that the datum can be typed. A push type of -1 means that no pushed value
// stands behind the datum, as with a variable or a sum.
std::string WhyNotTypable(const UrlDatumRow* item) {
  if (!item) return "no datum";
  if (item->Kind == UrlData_Method) return "a send method";
  if (item->Kind == UrlData_String) return item->Field ? "" : "no text of the movie";
  const int type = UrlDatumPushType(item);
  if (type == PushType_Register) return "a register";
  if (type == PushType_Constant16) return "a 16-bit constant-pool value";
  if (type < 0) return "a computed value";
  return "";
}

bool CanTypeUrlDatum(const UrlDatumRow* item) { return WhyNotTypable(item).empty(); }

std::string UrlDatumDisplayText(const UrlDatumRow* item, const StringEncoding& strings) {
  const std::string text = UrlDataText(item);
  // A send method's text is the program's own, not bytes of the movie, and so is not decoded.
  return item && item->Kind == UrlData_Method ? text : strings.Decode(text);
}

bool SetUrlDatumTyped(UrlDatumRow* item, const std::string& utf8, const StringEncoding& strings) {
  if (item && item->Kind == UrlData_Method) return SetUrlDatum(item, utf8);
  std::string bytes;
  // The text is encoded into a buffer of its own first: one the encoding cannot hold gives false
  // and leaves the datum as it was.
  if (!strings.Encode(utf8, bytes)) return false;
  return SetUrlDatum(item, bytes);
}

bool SetUrlDatum(UrlDatumRow* item, const std::string& text) {
  if (!item) return false;
  switch (item->Kind) {
    case UrlData_Value: {
      Exp* node = item->Node;
      auto* push = node ? dynamic_cast<PushAct*>(node->Act) : nullptr;
      if (!push || node->Kind < 1 || node->Kind > push->Count()) return false;
      PushData* value = push->Item(node->Kind);
      // Building a fresh value and moving it in replaces the type along with the text, so nothing
      // of the old number or index is left.
      auto replaceByString = [&] {
        PushData fresh = PushData::OfType(PushType_String);
        fresh.Str = text;
        *value = std::move(fresh);
      };
      switch (value->PushType) {
        case PushType_String: value->Str = text; return true;
        case PushType_Float:
        case PushType_Double:
        case PushType_Integer: {
          double v;
          const bool number = TextToNumber(text, v);
          // An integer takes only whole numbers that fit.
          const bool whole = number && v >= INT32_MIN && v <= INT32_MAX && v == static_cast<double>(static_cast<int64_t>(v));
          // For an integer value, "12" is stored as 12, while "1.5" and "3000000000" (over
          // INT32_MAX) turn the value into a string. A float or double takes any number. The range
          // is tested before the cast to int64_t above, because a cast out of range would be
          // undefined.
          if (!number || (value->PushType == PushType_Integer && !whole)) {
            replaceByString();
          } else if (value->PushType == PushType_Float) {
            value->Float = static_cast<float>(v);
          } else if (value->PushType == PushType_Double) {
            value->Double = v;
          } else {
            value->Integer = static_cast<int32_t>(v);
          }
          return true;
        }
        case PushType_Null:
        case PushType_Undefined:
        case PushType_Boolean:
        // A pool index becomes a string of its own; the pool entry is left alone, because other
        // pushes may refer to it.
        case PushType_Constant8:
          replaceByString();
          return true;
        default:
          return false;  // a register, a 16-bit constant index: cannot be edited
      }
    }
    case UrlData_String:
      if (!item->Field) return false;
      *item->Field = text;
      return true;
    case UrlData_Method: {
      if (!item->Method) return false;
      // The method's short name, or its text in either language; anything else sends nothing.
      const std::string lower = LowerAscii(text);
      auto is = [&lower](Txt key) {
        return lower == LowerAscii(TextIn(Language::Chinese, key)) || lower == LowerAscii(TextIn(Language::English, key));
      };
      const int named = SendMethodNamed(lower);
      // The short name goes first, then the display texts. "post" gives 2; an unknown word gives
      // 0.
      SetSendMethod(item, named >= 0 ? named : is(Txt::MethodGet) ? 1 : is(Txt::MethodPost) ? 2 : 0);
      return true;
    }
  }
  return false;
}

// Replaces the low two bits and keeps the rest: 0x41 with method 2 becomes 0x42.
void SetSendMethod(UrlDatumRow* item, int method) {
  if (!item || !item->Method) return;
  *item->Method = static_cast<uint8_t>((*item->Method & ~3) | (method & 3));
}

// Expects the word in lower case; -1 lets a caller tell an unknown word from "none", which is 0.
int SendMethodNamed(std::string_view word) {
  if (word == "none") return 0;
  if (word == "get") return 1;
  if (word == "post") return 2;
  return -1;
}

// Takes the call's action out of the script and evens out the stack. If the location has no
// script, or the action is not found in it, nothing happens.
void DisableUrlAct(UrlCallRow* item) {
  if (!item || !item->Exp || !item->Location.Script) return;
  Act* act = item->Exp->Act;
  ActScript* script = item->Location.Script;
  const int32_t p = script->IndexOf(act);
  if (p == 0) return;
  const uint16_t id = act->ActionID;
  const int32_t arguments = item->Exp->Kind;
  Owned<PtrList> referrers = MakeOwned<PtrList>();
  // What refers to the call is collected while it still stands in the script, before the inserts
  // below shift positions.
  script->FindReferrers(act, referrers.get());
  // Keep the stack as the call left it: pop what it consumed, push what it produced.
  int32_t at = p + 1;
  if (id == ActID_CallMethod) {
    // The call takes its arguments plus three more values: their count, the object and the name.
    // Two arguments make five pops. The undefined pushed after them stands in for the result,
    // which later actions expect on the stack.
    for (int32_t k = 0; k < std::max(arguments, 0) + 3; ++k) script->InsertNew(NewAct(ActID_Pop, script), at++);
    Owned<PushAct> push = MakeChild<PushAct>(script);
    push->Items.push_back(PushData::OfType(PushType_Undefined));
    script->InsertNew(std::move(push), at++);
  } else if (id == ActID_GetUrl2) {
    // GetURL2 takes the url and the target and leaves no result. GetURL uses no stack, so it needs
    // no replacement at all.
    for (int k = 0; k < 2; ++k) script->InsertNew(NewAct(ActID_Pop, script), at++);
  }
  // What led to the call leads to what replaces it (or to what followed it).
  script->RelinkReferrers(act, script->ActAt(p + 1), referrers.get());
  // Deleted last: the inserts all went in after p, so p is still the call, and what referred to it
  // has been relinked by now.
  script->DeleteObj(p);
}

int UrlActImage(const UrlCallRow* item) {
  if (item && (item->Location.Kind == LocButton || item->Location.Kind == LocButtonCond) &&
      item->Location.Tag)
    return TagKindImage(item->Location.Tag->TagID);
  return kFrameIcon;
}

// --- library and timeline entries ---

lf::Tag* LayerItem::Character() const {
  if (!Dict) return nullptr;
  if (Record) return Dict->TagOfKey(Record->Character.Key);
  if (Snapshot) return (Snapshot->Flags & PO2_HasCharacter) ? Dict->TagOfKey(Snapshot->ChrKey) : nullptr;
  return nullptr;
}

namespace {
// A movie string of the tag's movie, decoded for a person.
std::string Shown(const Tag* tag, const std::string& bytes) {
  return (tag && tag->Dict ? tag->Dict->Strings() : StringEncoding(kDefaultCodePage)).Decode(bytes);
}
}  // namespace

// Gives the kind and ID, then the export name and the import name in brackets where the tag has
// them, for example "Button 12 [start]".
std::string SymbolText(const Tag* tag) {
  if (!tag) return "?";
  std::string text = TagKindName(tag->TagID) + " " + Unsigned(tag->ChrID());
  if (tag->Dict)
    if (auto* exported = dynamic_cast<const ExportAssetsTag*>(tag->Dict->FindRelatedTag(TagID_ExportAssets, tag->GetChrKey())))
      text += " [" + Shown(tag, exported->Name) + "]";
  if (auto* imported = dynamic_cast<const ImportAssetsTag*>(tag)) text += " [" + Shown(tag, imported->Name) + "]";
  return text;
}

std::string SymbolInfoText(const Tag* tag) {
  if (!tag) return "";
  if (auto* font = dynamic_cast<const DefineFontTag*>(tag)) {
    std::string text = std::to_string(font->GlyphCount()) + " outline(s)";
    // The name of this kind of font comes from a related DefineFontInfo tag, if there is one.
    // DefineFont2 below carries its name itself.
    if (tag->Dict)
      if (auto* info = dynamic_cast<const DefineFontInfoTag*>(tag->Dict->FindRelatedTag(TagID_DefineFontInfo, tag->GetChrKey())))
        text += ", " + Shown(tag, info->GetFontName());
    return text;
  }
  if (auto* font2 = dynamic_cast<const DefineFont2Tag*>(tag))
    return std::to_string(font2->GlyphCount()) + " outline(s), " + Shown(tag, font2->FontName);
  if (auto* edit = dynamic_cast<const DefineEditTextTag*>(tag)) return Quoted(Shown(tag, edit->InitialText));
  if (auto* imported = dynamic_cast<const ImportAssetsTag*>(tag)) return Shown(tag, imported->URL);
  return "";
}

std::vector<SymbolItem> SymbolItems(const SwfMovie* movie) {
  std::vector<SymbolItem> list;
  if (!movie) return list;
  for (int32_t i = 1; i <= movie->Dict->ChrTagCount(); ++i) list.push_back({movie->Dict->ChrTag(i)});
  return list;
}

std::vector<TimelineItem> TimelineItems(SwfMovie* movie) {
  std::vector<TimelineItem> list;
  if (!movie) return list;
  // The movie's own timeline is first; buttons and sprites follow in dictionary order. A tag whose
  // class does not match its code is left out.
  list.push_back({movie});
  for (int32_t i = 1; i <= movie->Dict->ChrTagCount(); ++i) {
    Tag* tag = movie->Dict->ChrTag(i);
    if (tag->TagID == TagID_DefineButton || tag->TagID == TagID_DefineButton2) {
      if (auto* button = dynamic_cast<ButtonTag*>(tag)) list.push_back({button});
    } else if (tag->TagID == TagID_DefineSprite) {
      if (auto* sprite = dynamic_cast<DefineSpriteTag*>(tag)) list.push_back({sprite});
    }
  }
  return list;
}

// Fills in what the owner has. A button or a null pointer leaves frames and dict unset, which
// callers must test for; a sprite without a dictionary gets frames but no bounds.
FramesStage StageOf(const TimelineOwner& owner) {
  FramesStage stage;
  stage.frames = FramesOf(owner);
  if (auto* const* movie = std::get_if<SwfMovie*>(&owner); movie && *movie) {
    stage.dict = (*movie)->Dict.get();
    stage.rect.Assign(&stage.dict->Header.FrameSize);
  } else if (auto* const* sprite = std::get_if<DefineSpriteTag*>(&owner); sprite && *sprite) {
    stage.dict = (*sprite)->Dict;
    if (stage.dict) (*sprite)->GetBounds(stage.rect);
  }
  return stage;
}

FrameList* FramesOf(const TimelineOwner& owner) {
  if (auto* const* movie = std::get_if<SwfMovie*>(&owner)) return *movie ? (*movie)->Frames.get() : nullptr;
  if (auto* const* sprite = std::get_if<DefineSpriteTag*>(&owner)) return *sprite ? (*sprite)->Frames.get() : nullptr;
  return nullptr;
}

Tag* TimelineTag(const TimelineOwner& owner) {
  if (auto* const* sprite = std::get_if<DefineSpriteTag*>(&owner)) return *sprite;
  return ButtonOf(owner);
}

ButtonTag* ButtonOf(const TimelineOwner& owner) {
  auto* const* button = std::get_if<ButtonTag*>(&owner);
  return button ? *button : nullptr;
}

std::string TimelineText(const TimelineItem* item) {
  if (!item) return "?";
  if (auto* const* movie = std::get_if<SwfMovie*>(&item->Timeline)) return *movie ? Text(Txt::MainTimeline) : "?";
  const Tag* tag = TimelineTag(item->Timeline);
  return tag ? SymbolText(tag) : "?";
}

std::vector<FrameItem> FrameItems(const TimelineItem* timeline) {
  std::vector<FrameItem> list;
  if (!timeline) return list;
  if (FrameList* frames = FramesOf(timeline->Timeline)) {
    for (int32_t f = 1; f <= frames->Count(); ++f) list.push_back({frames->FrameAt(f), timeline->Timeline});
  } else if (ButtonTag* button = ButtonOf(timeline->Timeline)) {
    for (int32_t r = 1; r <= button->Records()->Count(); ++r) list.push_back({button->Records()->Record(r), timeline->Timeline});
  }
  return list;
}

std::string FrameText(const FrameItem* item) {
  if (!item) return "?";
  if (auto* const* frame = std::get_if<Frame*>(&item->Row); frame && *frame)
    return "Frame " + std::to_string((*frame)->FrameNo());
  if (auto* const* record = std::get_if<ButtonRecord*>(&item->Row); record && *record)
    return ButtonStateText((*record)->ButtonStates);
  return "?";
}

std::vector<LayerItem> LayerItems(const FrameItem* frameItem) {
  std::vector<LayerItem> list;
  if (!frameItem) return list;
  if (auto* const* record = std::get_if<ButtonRecord*>(&frameItem->Row)) {
    if (!*record) return list;
    LayerItem& item = list.emplace_back();
    item.Record = *record;
    item.Owner = frameItem->Owner;
    item.Dict = (*record)->Dict;
    // The bounds stay empty here; SaveButRecSwf takes them from the button.
    item.Rect.Set(0, 0, 0, 0);
    return list;
  }
  Frame* frame = std::get<Frame*>(frameItem->Row);
  if (!frame) return list;
  const FramesStage stage = StageOf(frameItem->Owner);
  // IndexOf counts from 1 and gives 0 for a frame that is not in this timeline; the list is then
  // empty.
  const int32_t position = stage.frames ? stage.frames->IndexOf(frame) : 0;
  if (position > 0 && stage.dict) {
    // GotoFrame moves the timeline's one shared layer list to this frame, so the list read below
    // is what the frame shows.
    stage.frames->GotoFrame(position);
    for (int32_t l = 1; l <= stage.frames->LayerList()->Count(); ++l) {
      LayerItem& item = list.emplace_back();
      // A copy of the layer, because the next GotoFrame changes the list that LayerAt reads from.
      item.Snapshot = *stage.frames->LayerList()->LayerAt(l);
      item.Owner = frameItem->Owner;
      item.Dict = stage.dict;
      item.Rect.Assign(&stage.rect);
    }
  }
  return list;
}

std::string LayerText(const LayerItem* item) {
  if (!item) return "?";
  // A key of 0 gives the text for no symbol; a key without a tag gives ", ?", as SymbolText
  // answers null with "?".
  auto symbol = [item](lf::ChrKey key) {
    return key ? ", " + SymbolText(item->Dict ? item->Dict->TagOfKey(key) : nullptr) : Text(Txt::NoSymbol);
  };
  if (const ButtonRecord* record = item->Record)
    return "Layer" + std::to_string(record->PlaceDepth) + symbol(record->Character.Key);
  if (const std::optional<Layer>& layer = item->Snapshot) {
    std::string text = "Layer" + std::to_string(layer->Depth);
    if (layer->Flags & PO2_HasCharacter) text += symbol(layer->ChrKey);
    return text;
  }
  return "?";
}

std::string LayerInfoText(const LayerItem* item) {
  if (!item) return "?";
  if (const ButtonRecord* record = item->Record) {
    std::string text = record->PlaceMatrix.TranslateText() + " " + record->PlaceMatrix.MatrixText();
    if (record->Button2) text.append(1, ' ').append(record->ColorTransform.CXFormText());
    return text;
  }
  if (const std::optional<Layer>& layer = item->Snapshot)
    return layer->PositionText() + " " + layer->ColorText() + " " + layer->TransformText();
  return "?";
}

// -1 stands for no icon, when the layer has no character or its tag is gone.
int LayerImage(const LayerItem* item) {
  const Tag* chr = item ? item->Character() : nullptr;
  return chr ? TagKindImage(chr->TagID) : -1;
}

}  // namespace lf
