// The URL actions of a movie: where each script sits, which calls fetch or send to a URL, their
// editable data, and the three changes: a datum, the send method, disabling the call.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "decompiler/Exp.h"
#include "editing/UrlRoles.h"
#include "foundation/ObjList.h"
#include "platform/TextCodec.h"
#include "swfstream/SwfRect.h"
#include "timeline/DisplayList.h"

namespace lf {

class PushData;

class ButtonCondition;
class ActScript;
struct ButtonRecord;
class ButtonTag;
class ClipAction;
class DefineSpriteTag;
class Dict;
class HeldScript;
class SwfMovie;
class Frame;
class FrameList;
class Tag;

enum LocKind : uint8_t {
  LocNone = 0,
  LocFrame,
  LocButton,
  LocButtonCond,
  LocClip,
  LocSpriteFrame,
  LocSpriteClip,
  LocInitAction,
};

// Where a script sits: pointers into the movie, which must outlive it.
struct ScriptLocation {
  LocKind Kind = LocNone;
  ActScript* Script = nullptr;
  HeldScript* Held = nullptr;  // where the script is held
  lf::Dict* Dict = nullptr;
  lf::Tag* Tag = nullptr;  // the button tag, the PlaceObject2 of a clip action, or the DoInitAction
  ButtonCondition* Condition = nullptr;
  lf::FrameList* FrameList = nullptr;
  lf::Frame* Frame = nullptr;
  int32_t FrameIndex = 0;
  lf::ClipAction* ClipAction = nullptr;
  DefineSpriteTag* Sprite = nullptr;
  SwfMovie* Movie = nullptr;
};

// A timeline of the movie: one of frames (the movie's own, or a sprite's), or a button's records
// (one for each state).
using TimelineOwner = std::variant<SwfMovie*, DefineSpriteTag*, ButtonTag*>;

// A timeline of frames with what its frames are shown in: the dictionary, and the stage (the
// movie's frame size, or the sprite's bounds). Nothing for a button's.
struct FramesStage {
  FrameList* frames = nullptr;
  lf::Dict* dict = nullptr;
  SwfRect rect;
};
FramesStage StageOf(const TimelineOwner& owner);
// Its frames alone, without measuring the stage; null for a button's.
FrameList* FramesOf(const TimelineOwner& owner);
// The tag whose timeline it is: the sprite or the button; null for the movie's own.
Tag* TimelineTag(const TimelineOwner& owner);
ButtonTag* ButtonOf(const TimelineOwner& owner);

// A URL call of ActionScript 1 or 2, found in a script of the movie.
struct UrlCallRow {
  Owned<lf::Exp> Exp;  // a copy of the call's node
  ScriptLocation Location;
  // What shows it: the frame its script runs in, with the timeline that has the frame, or the
  // button whose script it is.
  std::variant<std::monostate, lf::Frame*, lf::Tag*> Shown;
  std::optional<TimelineOwner> Owner;  // the movie or the sprite, with a frame
};

enum UrlDataKind : uint16_t { UrlData_Value = 1, UrlData_String = 2, UrlData_Method = 3 };

// One datum of a URL call: where in the call's tree its text or byte is, which the row points into
// (the tree must outlive it).
struct UrlDatumRow {
  UrlDataKind Kind = UrlData_Value;
  // The datum: a value node, a GetURL string field, or a GetURL2 method byte.
  lf::Exp* Node = nullptr;
  std::string* Field = nullptr;
  uint8_t* Method = nullptr;
  int32_t Argument = UrlArg_Other;
};

// Every script's place, with its actions (made now for a script held as bytes).
std::vector<ScriptLocation> ListScriptLocations(const SwfMovie* movie);
std::string LocationText(const ScriptLocation* location);
// The SWF version of the movie the script is in.
uint8_t LocationSwfVersion(const ScriptLocation* location);
// How the strings of the movie the script is in are written.
StringEncoding LocationStrings(const ScriptLocation* location);
// The URL action's line of script.
std::string UrlActText(const UrlCallRow* item);
std::vector<UrlCallRow> FindUrlActs(const SwfMovie* movie);
// Hands `use` each URL call of the movie in the order of FindUrlActs, for a reader that only
// looks: a script the movie holds as bytes is read into a copy, and the call and its script last
// only until `use` returns. Changing them changes nothing in the movie. A script that cannot be
// decoded goes to `undecodable` with the reason, or without one to the log, and the listing goes
// on; FindUrlActs logs it.
void ForEachUrlAct(const SwfMovie* movie, const std::function<void(UrlCallRow&)>& use,
                   const std::function<void(const ScriptLocation&, const std::string& reason)>& undecodable = {});
// A method call that fetches or sends: getURL, load, loadClip, loadSound, NetStream.play(url)…
bool IsUrlMethodCall(const Exp& node);
// The data of a URL call in the order its line of script prints them.
std::vector<UrlDatumRow> UrlDataOf(const Exp* call);
// The datum as the data list shows it (movie strings are the file's bytes).
std::string UrlDataText(const UrlDatumRow* item);
// Applies an edited text (movie strings: the file's bytes); true when the movie changed.
bool SetUrlDatum(UrlDatumRow* item, const std::string& text);
void SetSendMethod(UrlDatumRow* item, int method);
// The send method a word names: "none" 0, "get" 1, "post" 2; -1 for any other word.
int SendMethodNamed(std::string_view word);
// The pushed value behind a value datum, or null when it is not one.
PushData* UrlDatumValue(const UrlDatumRow* item);
// The push type behind a value datum, or -1 when it is not a pushed value.
int UrlDatumPushType(const UrlDatumRow* item);
// Why a person may not type a new text for the datum ("a register", "a send method", …), or ""
// when they may: strings, and pushed values other than registers and 16-bit constant-pool
// references (a method is chosen, not typed).
std::string WhyNotTypable(const UrlDatumRow* item);
bool CanTypeUrlDatum(const UrlDatumRow* item);
// The datum for a person: movie strings decoded from the movie's encoding.
std::string UrlDatumDisplayText(const UrlDatumRow* item, const StringEncoding& strings);
// Applies a text typed in UTF-8; false, changing nothing, when the movie's encoding cannot hold
// it or the datum does not take it.
bool SetUrlDatumTyped(UrlDatumRow* item, const std::string& utf8, const StringEncoding& strings);
void DisableUrlAct(UrlCallRow* item);

// --- library and timeline entries ---


struct SymbolItem {
  lf::Tag* Tag = nullptr;
};

struct TimelineItem {
  TimelineOwner Timeline;
};

struct FrameItem {
  std::variant<lf::Frame*, ButtonRecord*> Row;  // a frame, or a button's state
  TimelineOwner Owner;
};

// A layer of a frame as the timeline shows it there: a snapshot of the display list's layer, or
// the button record of a button's state.
struct LayerItem {
  // The character the layer shows, or null.
  lf::Tag* Character() const;

  std::optional<Layer> Snapshot;  // none for a button record
  ButtonRecord* Record = nullptr;  // null for a frame's layer
  TimelineOwner Owner;
  lf::Dict* Dict = nullptr;
  SwfRect Rect;  // the stage of the layer's timeline
};

// Row texts; the movie strings in them are decoded for a person.
std::string SymbolText(const Tag* tag);
std::string SymbolInfoText(const Tag* tag);
std::vector<SymbolItem> SymbolItems(const SwfMovie* movie);
std::vector<TimelineItem> TimelineItems(SwfMovie* movie);
std::vector<FrameItem> FrameItems(const TimelineItem* timeline);
std::vector<LayerItem> LayerItems(const FrameItem* frame);
std::string TimelineText(const TimelineItem* item);
std::string FrameText(const FrameItem* item);
std::string LayerText(const LayerItem* item);
std::string LayerInfoText(const LayerItem* item);
int LayerImage(const LayerItem* item);

// The icon of a URL action row.
int UrlActImage(const UrlCallRow* item);
// The texts of the send methods, by the two low bits.
std::string SendMethodText(uint8_t method);

}  // namespace lf
