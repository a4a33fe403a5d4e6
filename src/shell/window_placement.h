// Where the main window opens: the placement kept in the options, brought back onto the desktop.
#pragma once

#include <optional>

#include "shell/qor_options.h"

namespace pelmora {

// The stored placement when its width and height are above 0 and its left and top are 0 or
// more, moved back inside a desktop of that size (a window wider than the desktop gets its
// width); none when nothing usable is stored.
std::optional<TWindowPlacement> PlacementOnDesktop(const TWindowPlacement& stored, int desktopWidth, int desktopHeight);

}  // namespace pelmora
