// The colours of the graphs, the pie and the flow diagram.
#pragma once

#include "draw/canvas.h"

namespace pelmora::graph_colors {

// A colour taken part of the way to white, in whole numbers as the screen does it.
constexpr TColor Lightened(TColor c, int percent) {
  auto channel = [percent](int v) { return static_cast<uint8_t>(v + (255 - v) * percent / 100); };
  return {channel(c.R), channel(c.G), channel(c.B)};
}

constexpr TColor kBlack{0, 0, 0};
constexpr TColor kWhite{255, 255, 255};
constexpr TColor kGrey{128, 128, 128};
constexpr TColor kBlue{0, 0, 255};
constexpr TColor kLightBlue = Lightened(kBlue, 50);  // (127, 127, 255)
constexpr TColor kRed{255, 0, 0};
constexpr TColor kDarkRed{128, 0, 0};
constexpr TColor kGreen{0, 128, 0};
constexpr TColor kYellow{255, 255, 0};
constexpr TColor kSkyBlue{166, 202, 240};

}  // namespace pelmora::graph_colors
