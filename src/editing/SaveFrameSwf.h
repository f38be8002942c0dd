// One frame of a timeline as a stand-alone movie (declared with the other partial movies).
#pragma once

#include "editing/SaveTagSwf.h"
