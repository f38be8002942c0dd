// Writes the blank movie the preview shows when nothing is selected: one empty frame on a
// 550 × 400 stage, written by the program's own movie writer.
#include <iostream>

#include "editing/SaveTagSwf.h"
#include "foundation/BaseObj.h"
#include "foundation/ErrorManager.h"
#include "swfstream/SwfRect.h"
#include "timeline/SwfMovie.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::cerr << "usage: linkforge_blank FILE\n";
    return 2;
  }
  int code = 0;
  auto movie = lf::MakeOwned<lf::SwfMovie>();
  lf::SwfRect stage;
  try {
    stage.Set(0, 550 * 20, 0, 400 * 20);
    lf::StartPartialMovie(*movie, *movie->Dict, stage);
    movie->SaveToFile(argv[1], true);
  } catch (const lf::MyException& e) {
    std::cerr << "linkforge_blank: " << argv[1] << ": " << e.what() << '\n';
    code = 1;
  }
  return code;
}
