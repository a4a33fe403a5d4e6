// The program options every new project interprets and sorts its results with, set from the
// user's options at start-up.
#pragma once

#include "input/zub_file.h"

namespace pelmora {

TRunOptions& RunDefaults();

}  // namespace pelmora
