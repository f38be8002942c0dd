// Plain English for the error log.
#include "editing/LogText.h"

#include <array>
#include <cctype>
#include <string_view>

#include "foundation/ErrorManager.h"
#include "movie/TagIDs.h"

namespace lf {

namespace {

// What follows a rule's prefix in the log text: dropped, or kept after the plain words.
enum class Tail { Drop, Keep };

// RuleFor takes the first rule whose prefix fits, so a prefix that extends another one must stand
// before it in the table. With Tail::Drop the plain words replace the whole text, and whatever
// followed the prefix is lost.
struct Rule {
  std::string_view prefix;  // the start of the log's text
  // With Tail::Keep the rest of the text is joined on directly, so these words must bring their
  // own closing space, as in "cannot read ".
  std::string_view plain;
  Tail tail = Tail::Drop;
  // Read only for a line whose end records a yes. It completes "answered yes: ", so it is worded
  // as a clause: "answered yes: the tag is dropped".
  std::string_view onYes = "went on";  // what going on did, for a question answered Yes
};

// The texts met when reading, decompiling and writing movies; any other keeps its words, without
// its code.
constexpr std::array kRules{
    Rule{"File not found: ", "file not found: ", Tail::Keep},
    Rule{"BitStream.LoadFile:File not found ", "file not found: ", Tail::Keep},
    Rule{"BitStream.LoadFile:Error loading ", "cannot read ", Tail::Keep},
    Rule{"Error reading ", "cannot read ", Tail::Keep},
    Rule{"Error copying ", "cannot copy ", Tail::Keep},
    Rule{"BitStream.SaveFile:Error creating ", "cannot create ", Tail::Keep},
    Rule{"BitStream.SaveFile:Error saving ", "cannot write ", Tail::Keep},
    Rule{"not a SWF file", "not a SWF movie: it starts with neither FWS, CWS nor ZWS"},
    Rule{"SWF signature not found", "the SWF signature is damaged"},
    Rule{"file truncated or damaged at byte ", "the file is cut short or damaged at byte ",
         Tail::Keep},
    Rule{"Flash.LoadFromFile:Error decompressing ", "the compressed movie is damaged", Tail::Drop,
         "what could be decompressed is read"},
    Rule{"Flash.ImportFrom:Frame count>65535", "the movie declares more than 65,535 frames"},
    Rule{"Movie.ImportFrom:Frame count changed",
         "the header's frame count differs from the frames the timeline holds"},
    Rule{"Movie.ImportFrom:End tag missing",
         "the timeline ends without its End tag; the save adds it"},
    Rule{"Frame.ImportFrom:Error importing tag", "the tag cannot be read", Tail::Drop, "the tag is dropped"},
    Rule{"Frame.ImportFrom:Unexpected EndTag found",
         "an End tag stands inside the timeline; it is dropped"},
    Rule{"Tag.ImportFrom:Error importing tag body", "the tag's data cannot be read whole", Tail::Drop,
         "the tag is kept as it was read"},
    Rule{"Tag.ImportFrom:Possible parse error, adjusting for tag length",
         "the tag's data does not match its declared length; reading goes on after the declared "
         "end"},
    Rule{"BitStream:End of data", "the data ends early"},
    Rule{"BitStream:Invalid position", "a declared length runs past the end of the data"},
    Rule{"NewTag:Unknown TagID ", "a tag of unknown code is kept as it is: code ", Tail::Keep},
    Rule{"NewAct:Unknown ActionID", "an action of unknown code is kept as it is"},
    Rule{"Act.ImportFrom:Error importing action", "an action cannot be read"},
    Rule{"Act.ImportFrom:Possible parse error, adjusting for action length",
         "an action's data does not match its declared length"},
    Rule{"Script.ImportFrom:Error importing action", "an action of the script cannot be read", Tail::Drop,
         "the script is kept as it was read"},
    Rule{"PushAct.ImportBodyFrom:error importing push data",
         "the values of a Push action cannot be read"},
    Rule{"Unknown push data type", "a Push action holds a value of unknown type"},
    Rule{"ClipActionList.ImportFrom:clip actions cut short", "the clip actions are cut short"},
    Rule{"ClipActsList.ImportFrom:error importing ClipActions", "the clip actions cannot be read"},
    Rule{"ClipAction.ImportFrom:record ends before its key code",
         "a clip action ends before its key code"},
    Rule{"ASWCList.ImportFrom:error importing ASWC",
         "the actions of a button's condition cannot be read"},
    Rule{"FillStyleXList.ImportFrom:error importing style", "a fill style cannot be read"},
    Rule{"MorphFillStyleList.ImportFrom:error importing style",
         "a fill style of a morph shape cannot be read"},
    Rule{"TextRecXList.ImportFrom:error importing text record", "a text record cannot be read"},
    Rule{"SoundEnvLst.ImportFrom:error importing sound envelope",
         "a sound envelope cannot be read"},
    Rule{"ReadFilterList:unknown filter ", "a filter of unknown kind: ", Tail::Keep},
    Rule{"Exp.Push:creating dummy expression",
         "a script uses a value that was never pushed; it shows as an empty value"},
    Rule{"DecodeBlock:an error occured ", "an action cannot be decompiled: ", Tail::Keep},
    Rule{"DecodeBlock:unhandled action ", "an action has no script form: ", Tail::Keep},
    Rule{"DecodeActSrc:script too complex to decode", "the script is too complex to decompile"},
    Rule{"IF block:Stack changed",
         "an if block leaves the stack changed; its script text may be inexact"},
    Rule{"IFELSE block:Stack changed",
         "an else block leaves the stack changed; its script text may be inexact"},
    Rule{"WHILE block:Stack changed",
         "a loop leaves the stack changed; its script text may be inexact"},
    Rule{"FORIN block:Stack changed",
         "a for-in loop leaves the stack changed; its script text may be inexact"},
    Rule{"Try block:Stack changed",
         "a try block leaves the stack changed; its script text may be inexact"},
    Rule{"Warning:ErrorCount>MaxError", "many problems were found"},
    Rule{"More than 5 MB memory will be allocated", "more than 5 MB of memory is needed"},
    Rule{"Overwrite existing file ", "overwrite ", Tail::Keep},
    Rule{"Flash.SaveToFile:Error compressing", "the movie cannot be compressed"},
    Rule{"Flash.SaveToFile:Error writing the header", "the movie's header cannot be written"},
    Rule{"Flash.ExportTo:File length>4 GB", "the movie would be larger than 4 GB"},
    Rule{"Flash.ExportTo:Frame count>65535", "the movie would have more than 65,535 frames"},
    Rule{"Dict.ExportVirtualTagTo: tag not in dictionary",
         "a character that is used is not in the movie"},
};

// The size test must come first: for a shorter s the unsigned subtraction would wrap and substr
// would throw.
bool EndsWith(std::string_view s, std::string_view tail) {
  return s.size() >= tail.size() && s.substr(s.size() - tail.size()) == tail;
}

// 5312 as "5,312".
std::string Grouped(int64_t n) {
  std::string digits = std::to_string(n);
  // Works from the right so that a comma put in does not move the places still to come: "1234567"
  // becomes "1234,567" at i = 4, then "1,234,567" at i = 1. The index is signed because it starts
  // at or below zero for three digits or fewer, which skips the loop. A minus sign would count as
  // a digit, so n must not be negative.
  for (int i = static_cast<int>(digits.size()) - 3; i > 0; i -= 3)
    digits.insert(static_cast<size_t>(i), ",");
  return digits;
}

// A frame of zero or less and a negative tag, outer tag or byte count as not known and are left
// out. The outer tag and the byte are said only along with a tag. A full place reads "frame 3, tag
// X in Y at byte 5,312"; with neither frame nor tag the result is empty, which PlainLogLine takes
// as no place.
std::string PlaceText(const LogPlace& p) {
  std::string where;
  if (p.frame > 0) where = "frame " + std::to_string(p.frame);
  if (p.tag >= 0) {
    if (!where.empty()) where += ", ";
    where += "tag " + TagName(static_cast<uint16_t>(p.tag));
    if (p.outerTag >= 0) where += " in " + TagName(static_cast<uint16_t>(p.outerTag));
    if (p.byte >= 0) where += " at byte " + Grouped(p.byte);
  }
  return where;
}

// The pointer leads into the constant table, so it stays valid; null means no rule fits. A text
// shorter than a prefix simply compares unequal.
const Rule* RuleFor(const std::string& text) {
  for (const Rule& r : kRules)
    if (text.compare(0, r.prefix.size(), r.prefix) == 0) return &r;
  return nullptr;
}

}  // namespace

// Returns the code without its colon, or "" when there is none. PlainLogText uses the length of
// the result to cut the text, so the code must be returned exactly as it stands in the line.
std::string LogLineCode(const std::string& line) {
  const size_t colon = line.find(':');
  if (colon == std::string::npos || colon == 0) return "";
  const std::string code = line.substr(0, colon);
  // A code is one word of letters, digits and points that starts with a capital: "Tag.ImportFrom",
  // "DecodeBlock"; not a file's name.
  if (!std::isupper(static_cast<unsigned char>(code[0]))) return "";
  // A space is enough to refuse the word: "Error reading x: y" has no code. The casts to unsigned
  // char matter because the character tests are undefined for negative values, which bytes outside
  // ASCII can be.
  for (char c : code)
    if (!(std::isalnum(static_cast<unsigned char>(c)) || c == '.' || c == '_')) return "";
  return code;
}

// The table is asked first because many of its prefixes begin with a code; stripping the code
// first would keep them from matching. A text with neither rule nor code comes back unchanged.
std::string PlainLogText(const std::string& text) {
  if (const Rule* r = RuleFor(text)) {
    std::string plain(r->plain);
    if (r->tail == Tail::Keep) plain += text.substr(r->prefix.size());
    return plain;
  }
  // "FindUrlActs:Frame 2 cannot be decoded (reason)": the reason in plain words too.
  if (text.rfind("FindUrlActs:", 0) == 0) {
    const size_t open = text.find(" cannot be decoded (");
    // When either part is absent, the text falls through and only loses its code like others.
    if (open != std::string::npos && EndsWith(text, ")")) {
      const size_t from = open + std::string_view(" cannot be decoded (").size();
      // The 12 is the length of "FindUrlActs:", so for "FindUrlActs:Frame 2 cannot be decoded
      // (BitStream:End of data)" the name is "Frame 2" and the reason becomes "the data ends
      // early". The last 1 taken off is the closing bracket. The reason is shorter than the text,
      // so the recursion ends.
      return "the script of " + text.substr(12, open - 12) + " cannot be decompiled (" +
             PlainLogText(text.substr(from, text.size() - from - 1)) +
             "); its calls are not listed";
    }
  }
  const std::string code = LogLineCode(text);
  if (code.empty()) return text;
  std::string rest = text.substr(code.size() + 1);
  while (!rest.empty() && rest[0] == ' ') rest.erase(0, 1);
  // A reference written while its character is gone, whatever record writes it.
  if (rest.rfind("recovering ", 0) == 0)
    return "a reference to a character that the movie does not hold is written with the ID it was read with";
  return rest;
}

// Finds a log text that stands behind other words, trying the start and then the place after each
// ": ". "cannot save: BitStream:End of data" has no match at 0 but one at 13, and becomes "cannot
// save: the data ends early". The words before the match are kept; without a match the message
// returns whole.
std::string PlainMessage(const std::string& message) {
  for (size_t at = 0;;) {
    const std::string rest = message.substr(at);
    if (RuleFor(rest) || !LogLineCode(rest).empty()) return message.substr(0, at) + PlainLogText(rest);
    const size_t next = message.find(": ", at);
    if (next == std::string::npos) return message;
    at = next + 2;
  }
}

namespace {

// The ends the log gives its lines: a kind, or a question's answer; with what going on did said
// after an answer of yes ("" to take the rule's own words).
struct LineEnd {
  // An outcome that ends in a space is unfinished: PlainLogLine tests for that space and adds what
  // going on did. An outcome without it is complete.
  std::string_view suffix, outcome;
};
constexpr std::array kLineEnds{
    LineEnd{". [Warning]", ""},
    LineEnd{". [Critical Error]", ""},
    LineEnd{", continue? [Yes]", "answered yes: "},
    LineEnd{", continue? [YesToAll]", "answered yes to all: "},
    LineEnd{", continue? [No]", "answered no: stopped"},
    LineEnd{", continue? [NoToAll]", "answered no to all: stopped"},
};

const LineEnd* EndOf(const std::string& line) {
  for (const LineEnd& e : kLineEnds)
    if (EndsWith(line, e.suffix)) return &e;
  return nullptr;
}

}  // namespace

// Takes off one known end at most; a line without one is returned as it is.
std::string LoggedText(const std::string& line) {
  const LineEnd* end = EndOf(line);
  return end ? line.substr(0, line.size() - end->suffix.size()) : line;
}

std::string PlainLogLine(int32_t no) {
  // The end must go before the rules are applied, or a rule with Tail::Keep would carry ".
  // [Warning]" into the plain text. The end itself is therefore looked up in the uncut line.
  const std::string line = LoggedText(ErrorLine(no));
  const LineEnd* end = EndOf(ErrorLine(no));
  std::string outcome(end ? end->outcome : "");
  if (!outcome.empty() && outcome.back() == ' ') {
    const Rule* r = RuleFor(line);
    // "Frame.ImportFrom:Error importing tag, continue? [Yes]" gives "the tag cannot be read
    // (answered yes: the tag is dropped)". A text without a rule says "went on".
    outcome += r ? r->onYes : "went on";
  }
  // Warnings and critical errors have an empty outcome and so get no brackets.
  if (!outcome.empty()) outcome = " (" + outcome + ")";
  const std::string text = PlainLogText(line);
  const std::string where = PlaceText(ErrorEntry(no).place);
  return (where.empty() ? "" : where + ": ") + text + outcome;
}

}  // namespace lf
