// ActionScript 3 files assembled in code for tests: a constant pool, one script, method bodies; and
// the DoABC bodies of a real movie file.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "support/SwfBuilder.h"

namespace lf::test {

class AbcBuilder {
 public:
  // Pool entries, by their index in the file (small, so that each is one byte of code).
  uint32_t String(const std::string& s);
  uint32_t Package(const std::string& name);  // a package namespace
  uint32_t QName(const std::string& package, const std::string& name);
  // One byte of code naming an index (indices here stay below 128).
  static uint8_t U30(uint32_t v);

  struct BodySpec {
    uint32_t maxStack = 1;
    Bytes code;
    uint32_t localCount = 1;
  };
  static BodySpec Body(uint32_t maxStack, Bytes code, uint32_t localCount = 1) {
    return {maxStack, std::move(code), localCount};
  }
  // A file with one method a body, the first being the script's initialiser.
  Bytes File(const std::vector<BodySpec>& bodies) const;

 private:
  std::vector<std::string> strings_;
  std::vector<std::pair<uint8_t, uint32_t>> namespaces_;
  std::vector<std::pair<uint32_t, uint32_t>> qnames_;
};

// The ABC files of the DoABC and DoABCDefine tags of a movie file (FWS or CWS), read straight from
// the file's bytes.
std::vector<Bytes> AbcFilesOfMovie(const std::string& path);
// A movie of the given version with these DoABC tag bodies, a SymbolClass naming class 0 of the
// main timeline when `mainClass` is given, and a ShowFrame.
Bytes MovieWithAbc(uint8_t version, const std::vector<Bytes>& abcFiles, const std::string& mainClass = "");

}  // namespace lf::test
