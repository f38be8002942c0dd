// Writes the size benchmarks' movie: linkforge_benchgen [--as3] SCALE FILE.
#include <fstream>
#include <iostream>
#include <string>

#include "BenchMovie.h"

// Writes a generated movie of the requested kind and scale to a file, and returns 2 with a usage
// line when the arguments do not fit.
int main(int argc, char** argv) {
  const bool as3 = argc == 4 && std::string(argv[1]) == "--as3";
  // Drops the option, so SCALE and FILE are argv[1] and argv[2] in both forms.
  if (as3) ++argv, --argc;
  if (argc != 3 || std::stoi(argv[1]) < 1) {
    std::cerr << "usage: linkforge_benchgen [--as3] SCALE FILE\n";
    return 2;
  }
  const auto movie = as3 ? lf::bench::BenchAs3Movie(std::stoi(argv[1])) : lf::bench::BenchMovie(std::stoi(argv[1]));
  std::ofstream(argv[2], std::ios::binary).write(reinterpret_cast<const char*>(movie.data()), static_cast<std::streamsize>(movie.size()));
  return 0;
}
