// Small whole movies built in code: the bundled sample and its companions.
#pragma once

#include "support/SwfBuilder.h"

namespace lf::test {

// URL actions in a frame (one with a GBK host name), a clip action, both button kinds and a
// sprite with a script (SWF 5, white background).
Bytes SampleMovie();
// A bitmap (1), a shape filled with it (2, exported as "logo"), an edit text (3) and an import
// (4): IDs that collide with the sample's.
Bytes OtherMovie();
// A red 100-pixel square (1) placed at (200, 150) on a white 550 × 400 stage; the frame's
// script sets _root._alpha to 0.
Bytes ColourMovie();
// The same, whose script first loads a movie and variables by relative names, then hides the
// movie.
Bytes LoaderMovie();
// One shape placed once, no actions.
Bytes PlainMovie();

}  // namespace lf::test
