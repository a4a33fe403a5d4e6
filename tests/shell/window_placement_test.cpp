// The main window's stored placement brought onto the desktop.
#include <gtest/gtest.h>

#include <vector>

#include "shell/window_placement.h"

namespace pelmora {
namespace {

TEST(WindowPlacement, StoredPlacementIsKeptOnTheDesktop) {
  struct TCase {
    TWindowPlacement Stored;
    bool Applied;
    TWindowPlacement Expected;
  };
  const std::vector<TCase> cases{
      {{100, 50, 800, 600}, true, {100, 50, 800, 600}},
      {{0, 0, 0, 0}, false, {}},             // nothing stored
      {{-10, 50, 800, 600}, false, {}},      // off the left edge
      {{100, 50, 800, 0}, false, {}},
      {{1500, 50, 800, 600}, true, {1120, 50, 800, 600}},   // past the right edge: moved back
      {{100, 700, 800, 600}, true, {100, 480, 800, 600}},   // past the bottom edge
      {{300, 0, 2500, 600}, true, {0, 0, 1920, 600}},       // wider than the desktop
      {{0, 0, 800, 600}, true, {0, 0, 800, 600}},
  };
  for (const TCase& c : cases) {
    const auto placed = PlacementOnDesktop(c.Stored, 1920, 1080);
    ASSERT_EQ(placed.has_value(), c.Applied) << c.Stored.Left << "," << c.Stored.Top;
    if (!placed) continue;
    EXPECT_EQ(placed->Left, c.Expected.Left);
    EXPECT_EQ(placed->Top, c.Expected.Top);
    EXPECT_EQ(placed->Width, c.Expected.Width);
    EXPECT_EQ(placed->Height, c.Expected.Height);
  }
}

}  // namespace
}  // namespace pelmora
