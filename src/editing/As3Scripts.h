// The ActionScript 3 files of a movie as the model holds them, each with its tag, and the changes
// made to their strings: a literal alone, or every literal use of a string.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "decompiler/As3Expressions.h"
#include "foundation/Result.h"
#include "movie/AbcFile.h"

namespace lf {

class SwfMovie;
class Tag;

namespace as3 {

// How the file uses a string: as a literal of code or a default value, as the name of something,
// a namespace, in metadata, in debug information; and how many times in all.
enum StringUseKind : uint8_t { UseLiteral = 1, UseName = 2, UseNamespace = 4, UseMetadata = 8, UseDebug = 16 };
struct StringUse {
  uint32_t count = 0;
  uint8_t kinds = 0;
};
// One ABC file of the movie, with the tag that holds it.
struct Script {
  Tag* tag = nullptr;
  int32_t frame = 0;            // of the main timeline, from 1
  std::vector<uint8_t> prefix;  // what the tag's body holds before the file (DoABC: flags, name)
  abc::AbcFile file;
  bool changed = false;
  std::vector<uint32_t> changedBodies;  // checked again before the file is written

  // How the file uses each string and which string has which bytes, made on the first change and
  // kept up to date by the changes, so that many changes cost no more than one reading each.
  std::vector<StringUse> uses;
  std::unordered_map<std::string_view, uint32_t> stringOfBytes;
  bool indexed = false;
};

// Every ABC file of the movie that reads whole, viewing its tag's bytes; one that does not is kept
// as it is, and said to the sink with its tag and frame.
std::vector<Script> ReadScripts(const SwfMovie& movie, const DiagnosticSink& sink);
// Puts the changed files back into their tags, and reads them again from there; the reason when a
// changed body fails the check, in which case nothing is written. A file views its tag's bytes:
// any other Script of the same tag is out of date once this one is written.
std::string WriteScripts(std::vector<Script>& scripts);

// By the string's index in the pool.
std::vector<StringUse> StringUses(const abc::AbcFile& file);
// "literal", "name, namespace", …
std::string StringUseText(uint8_t kinds);

// Gives the literal the new bytes. The pool's string is rewritten when nothing else uses it;
// otherwise the literal alone is pointed at a string with the new bytes, and its body encoded
// anew. The reason when it cannot, else "".
std::string SetLiteral(Script& script, const LiteralPlace& place, const std::string& bytes);
// The body's code from its instructions, its branches and handlers moved to match.
std::string EncodeBodyAnew(abc::AbcFile& file, abc::MethodBody& body, const std::vector<abc::Instruction>& code);

// Gives every literal use of the string (code and default values) the new bytes; its uses as a
// name, namespace or metadata keep the old ones unless `allUses`, when the pool's entry itself is
// rewritten. The reason when it cannot, else "".
std::string SetStringLiterals(Script& script, uint32_t string, const std::string& bytes, bool allUses);

}  // namespace as3
}  // namespace lf
