// Writes the fuzz targets' seed inputs: linkforge_fuzz_seeds FOLDER.
#include <iostream>

#include "fuzz/FuzzTargets.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::cerr << "usage: linkforge_fuzz_seeds FOLDER\n";
    return 2;
  }
  lf::fuzz::WriteSeeds(argv[1]);
  return 0;
}
