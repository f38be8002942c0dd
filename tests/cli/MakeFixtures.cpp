// Writes the movies that the command-line tests and `make run` use into a folder:
//   sample.swf   URL actions in a frame, a clip action, both button kinds and a sprite (SWF 5)
//   damaged.swf  the same movie cut short
//   other.swf    a bitmap, a shape filled with it, an edit text and an import, IDs 1 to 4
//   plain.swf    a movie without actions
//   colour.swf   a red square on a white stage
//   loader.swf   the same, loading another movie and variables by relative names
#include <iostream>
#include <string>

#include "support/SampleMovies.h"
#include "support/Streams.h"

using namespace lf::test;

int main(int argc, char** argv) {
  if (argc != 2) {
    std::cerr << "usage: linkforge_fixtures FOLDER\n";
    return 2;
  }
  const std::string dir = argv[1];
  const Bytes sample = SampleMovie();
  WriteFile(dir + "/sample.swf", sample);
  WriteFile(dir + "/damaged.swf", Bytes(sample.begin(), sample.begin() + static_cast<long>(sample.size() / 2)));
  WriteFile(dir + "/other.swf", OtherMovie());
  WriteFile(dir + "/plain.swf", PlainMovie());
  WriteFile(dir + "/colour.swf", ColourMovie());
  WriteFile(dir + "/loader.swf", LoaderMovie());
  return 0;
}
