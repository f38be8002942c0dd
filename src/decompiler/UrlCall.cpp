// URL calls: getURL, fscommand, loadMovie, loadVariables, print and their variants, told apart
// by prefixes of the URL and target and by the flag bits.
#include <algorithm>

#include "actions/ActIDs.h"
#include "actions/FieldActions.h"
#include "decompiler/DecompUtil.h"
#include "decompiler/Exp.h"
#include "decompiler/PrintContext.h"
#include "decompiler/ScriptWriter.h"

namespace lf {

namespace {

// Turns a decoded GetURL or GetURL2 action into the script call that it stands for. The plain
// action carries its URL and target as strings, so their prefixes settle the call. GetURL2 takes
// both as expressions, so its flag bits are read along with any sign found at the start of a
// literal or joined on by a concatenation. The form chosen first then decides the name, the order
// of the arguments and which sign is cut off before printing.
constexpr const char* kCommandSign = "fscommand:";
constexpr const char* kLevelSign = "_level";
constexpr const char* kPrintSign = "print:";
constexpr const char* kBitmapSign = "printasbitmap:";

// Only s is lowered, so with ignoreCase the prefix must itself be in lower case.
bool StartsWith(const std::string& s, const std::string& prefix, bool ignoreCase = false) {
  if (s.size() < prefix.size()) return false;
  for (size_t k = 0; k < prefix.size(); ++k) {
    char c = s[k];
    if (ignoreCase && c >= 'A' && c <= 'Z') c = static_cast<char>(c + 32);
    if (c != prefix[k]) return false;
  }
  return true;
}

std::string From(const std::string& s, size_t n) { return s.size() > n ? s.substr(n) : std::string(); }

// How a sign was found on an operand: 0 not, 1 as the start of a literal, 2 as the left side
// of a concatenation.
int Sign(const Exp* operand, const char* sign, bool ignoreCase = false) {
  // Sub(2) is the left side, as operands count back from the last one pushed. For "_level" + n the
  // sign is Sub(2) and n is Sub(1), which the caller then prints alone.
  if (operand->Act && operand->Act->ActionID == ActID_StringAdd && operand->Count() >= 2 &&
      GetExpStr(operand->Sub(2)) == sign)
    return 2;
  return StartsWith(GetExpStr(operand), sign, ignoreCase) ? 1 : 0;
}

// Maps what follows the print sign to the box argument: "print:#bmax" leaves "#bmax" and gives
// "bmax", while a bare "print:" gives "bmovie". Other text passes through as it is.
std::string BoundingBox(const std::string& rest) {
  if (rest.empty()) return "bmovie";
  if (rest == "#bframe") return "bframe";
  if (rest == "#bmax") return "bmax";
  return rest;
}

enum class Form { GetURL, LoadVariables, Fscommand, Print, PrintAsBitmap, LoadMovie, UnloadMovie };

}  // namespace

void PrintContext::PrintUrlCall(const Exp* node) {
  if (!node || !node->Act) return PrintError(PrintFault::NoUrlCall, true);
  const Act* act = node->Act;
  if (act->ActionID == ActID_GetURL) {
    const auto* get = static_cast<const GetURLAct*>(act);
    const std::string& u = get->URL;
    const std::string& t = get->Target;
    const bool command = StartsWith(u, kCommandSign, true);
    const bool level = !command && StartsWith(t, kLevelSign);
    // With target "_level2", the URL "a.swf" gives loadMovieNum and an empty URL gives
    // unloadMovieNum. In both cases only the "2" after the six characters of the sign is printed
    // as the target.
    const char* name = command ? "fscommand" : !level ? "getURL" : !u.empty() ? "loadMovieNum" : "unloadMovieNum";
    Write(name, kBlue);
    Write(" (");
    if (command) PrintString(From(u, 10), false);
    else if (!level || !u.empty()) PrintString(u, false);
    if (!t.empty()) {
      if (!level) {
        Write(", ");
        PrintString(t, false);
      } else {
        if (!u.empty()) Write(", ");
        PrintString(From(t, 6), true);
      }
    }
    Write(")");
    return EndStatement();
  }
  if (act->ActionID != ActID_GetUrl2) return PrintError(PrintFault::NotAUrlCall, true);

  // The low two bits are the send method (0 none, 1 GET, 2 POST); 0x80 marks loadVariables and
  // 0x40 a load into a clip.
  const uint8_t m = static_cast<const GetURL2Act*>(act)->Method;
  const int method = m & 3;
  const Exp* target = node->Count() >= 1 ? node->Sub(1) : nullptr;
  const Exp* url = node->Count() >= 2 ? node->Sub(2) : nullptr;
  if (!target || !target->Act || !url || (method == 0 && !(m & 0x80) && !url->Act)) return PrintError(PrintFault::UrlCallIncomplete, true);
  try {
    const std::string t = GetExpStr(target);
    const std::string u = GetExpStr(url);
    Form form = Form::GetURL;
    int urlRef = 0, levelRef = 0, printRef = 0;
    // The order matters: 0x80 wins over any sign in the URL, and the fscommand and print signs
    // count only when no variables are sent. What is left is a movie call if the target is a level
    // or 0x40 is set, otherwise getURL.
    if (m & 0x80) {
      form = Form::LoadVariables;
      levelRef = Sign(target, kLevelSign);
    } else if (method == 0 && (urlRef = Sign(url, kCommandSign, true))) {
      form = Form::Fscommand;
    } else if (method == 0 && (printRef = Sign(url, kPrintSign))) {
      form = Form::Print;
      levelRef = Sign(target, kLevelSign);
    } else if (method == 0 && (printRef = Sign(url, kBitmapSign))) {
      form = Form::PrintAsBitmap;
      levelRef = Sign(target, kLevelSign);
    } else if (Sign(target, kLevelSign) || (m & 0x40)) {
      // An empty URL means unload only without a send method; with GET or POST it stays a load.
      form = !u.empty() || method != 0 ? Form::LoadMovie : Form::UnloadMovie;
      levelRef = Sign(target, kLevelSign);
    }
    const bool num = levelRef != 0;
    const char* name = "getURL";
    switch (form) {
      case Form::GetURL: break;
      case Form::LoadVariables: name = num ? "loadVariablesNum" : "loadVariables"; break;
      case Form::Fscommand: name = "fscommand"; break;
      case Form::Print: name = num ? "printNum" : "print"; break;
      case Form::PrintAsBitmap: name = num ? "printAsBitmapNum" : "printAsBitmap"; break;
      case Form::LoadMovie: name = num ? "loadMovieNum" : "loadMovie"; break;
      case Form::UnloadMovie: name = num ? "unloadMovieNum" : "unloadMovie"; break;
    }
    Write(name, kBlue);
    Write(" (");
    // The target clip or level, by how its level sign was found.
    auto targetArgument = [&] {
      if (levelRef == 1) PrintString(From(t, 6), true);
      else if (levelRef == 2) PrintExp(target->Sub(1));
      else PrintExp(target);
    };
    switch (form) {
      case Form::GetURL:
      case Form::LoadVariables:
      case Form::LoadMovie: PrintExp(url); break;
      case Form::Fscommand:
        if (urlRef == 1) PrintString(From(u, 10), false);
        else PrintExp(url->Sub(1));
        break;
      case Form::Print:
      case Form::PrintAsBitmap: targetArgument(); break;
      case Form::UnloadMovie: break;
    }
    // An empty target is dropped, except when GET or POST follows, which must stay the third
    // argument.
    if (!t.empty() || method != 0) {
      switch (form) {
        case Form::GetURL:
        case Form::Fscommand:
          Write(", ");
          PrintExp(target);
          break;
        case Form::LoadVariables:
        case Form::LoadMovie:
          Write(", ");
          targetArgument();
          break;
        case Form::Print:
        case Form::PrintAsBitmap:
          Write(", ");
          // The target was already written as the first argument, so the second is the box; 6 and
          // 14 are the lengths of the two print signs.
          PrintString(printRef == 2 ? "bmovie" : BoundingBox(From(u, form == Form::Print ? 6 : 14)), false);
          break;
        case Form::UnloadMovie: targetArgument(); break;
      }
    }
    if (method == 1) Write(", \"GET\"", kGrey);
    if (method == 2) Write(", \"POST\"", kGrey);
    Write(")");
    EndStatement();
  } catch (const std::exception&) {
    // What was written before the throw is not taken back here; the error mark follows it.
    PrintError(PrintFault::UrlCallIncomplete, true);
  }
}

}  // namespace lf
