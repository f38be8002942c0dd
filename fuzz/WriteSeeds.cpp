// Writes the fuzz targets' seed inputs: linkforge_fuzz_seeds FOLDER [MOVIE...].
#include <iostream>
#include <string>
#include <vector>

#include "fuzz/FuzzTargets.h"

int main(int argc, char** argv) {
  if (argc < 2) {
    std::cerr << "usage: linkforge_fuzz_seeds FOLDER [MOVIE...]\n";
    return 2;
  }
  lf::fuzz::WriteSeeds(argv[1], std::vector<std::string>(argv + 2, argv + argc));
  return 0;
}
