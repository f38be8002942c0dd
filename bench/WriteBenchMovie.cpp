// Writes the size benchmarks' movie: linkforge_benchgen SCALE FILE.
#include <fstream>
#include <iostream>
#include <string>

#include "BenchMovie.h"

// Generates the benchmark movie at the given scale and writes it to a file in binary; a wrong
// argument count or a scale below 1 returns 2.
int main(int argc, char** argv) {
  if (argc != 3 || std::stoi(argv[1]) < 1) {
    std::cerr << "usage: linkforge_benchgen SCALE FILE\n";
    return 2;
  }
  const auto movie = lf::bench::BenchMovie(std::stoi(argv[1]));
  std::ofstream(argv[2], std::ios::binary).write(reinterpret_cast<const char*>(movie.data()), static_cast<std::streamsize>(movie.size()));
  return 0;
}
