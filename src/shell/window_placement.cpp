#include "shell/window_placement.h"

#include <algorithm>

namespace pelmora {

namespace {

// One direction: a window reaching past the desktop's far edge moves back, not past the near
// edge; one that then starts at the near edge takes the desktop's whole extent.
void FitInto(int& start, int& extent, int desktop) {
  if (start + extent > desktop) start = std::max(0, desktop - extent);
  if (start == 0) extent = std::min(extent, desktop);
}

}  // namespace

std::optional<TWindowPlacement> PlacementOnDesktop(const TWindowPlacement& stored, int desktopWidth, int desktopHeight) {
  if (stored.Width <= 0 || stored.Height <= 0 || stored.Left < 0 || stored.Top < 0) return std::nullopt;
  TWindowPlacement placement = stored;
  FitInto(placement.Left, placement.Width, desktopWidth);
  FitInto(placement.Top, placement.Height, desktopHeight);
  return placement;
}

}  // namespace pelmora
