// The graph pages of the printed report: demand graph, flow diagram tiles and device graphs.
#include <algorithm>
#include <cmath>

#include "reports/print_layout.h"

namespace pelmora {

namespace {

// Flow diagram extents are in screen pixels; section sizes in inches are multiplied by this before
// comparing.
constexpr double kScreenPixelsPerInch = 96;
constexpr double kScaleAllowance = 1.25;  // a picture up to this much larger is scaled down onto one page
// Tile counts are taken for 10% more than the diagram, so the tiles' shares add up to more than
// the whole and neighbouring tiles overlap.
constexpr double kTileOverlap = 1.1;

// Pages across one direction of the flow diagram and whether the picture is scaled down.
struct TTiling {
  int Count = 1;
  bool Scaled = false;
};

// For example, with an area of 1000, a size of 1200 goes on one scaled page, while 1500 exceeds
// 1250 and needs ceil(1650 / 1000) = 2 unscaled pages.
TTiling TileDirection(double size, double area) {
  if (size <= area) return {1, false};
  if (size <= area * kScaleAllowance) return {1, true};
  return {static_cast<int>(std::ceil(size * kTileOverlap / area)), false};
}

// This is the count if every tile is scaled down by kScaleAllowance; for example, size 2000 and
// area 1000 give ceil(2200 / 1250) = 2.
int ScaledTiles(double size, double area) {
  return std::max(1, static_cast<int>(std::ceil(size * kTileOverlap / (area * kScaleAllowance))));
}

}  // namespace

// A picture from the current line to the section's right edge and one line above its bottom.
TPagePicture TReportLayout::PictureBelow(TPictureKind kind) const {
  TPagePicture picture;
  picture.Kind = kind;
  picture.Left = FPrinter.SectionLeft();
  picture.Top = FPrinter.Y();
  picture.Right = FPrinter.SectionRight();
  // The bottom is kept one line above the section bottom.
  picture.Bottom = FPrinter.SectionBottom() - FPrinter.LineHeight();
  picture.Colour = FOptions.RepColor;
  return picture;
}

void TReportLayout::PrintDemandGraph() {
  Record(rsHydraulicGraph);
  PageHeaderAndFooter();
  FPrinter.SetFont(ArialFont(16, true, true));
  FPrinter.LinesBelowTop(3);
  Title("Hydraulic Demand Graph");
  FPrinter.LineFeed(2);
  FPrinter.Picture(PictureBelow(pkDemandGraph));
}

void TReportLayout::PrintFlowDiagram() {
  // An empty extent prints no flow diagram pages and records no section.
  if (FFlowDiagram.Width <= 0 || FFlowDiagram.Height <= 0) return;
  FPrinter.SetFont(ArialFont(16, true, true));
  const double areaWidth = FPrinter.SectionWidth() * kScreenPixelsPerInch;
  // Six lines of the section height are kept free for the header and the title.
  const double areaHeight =
      (FPrinter.SectionBottom() - FPrinter.SectionTop() - 6 * FPrinter.LineHeight()) * kScreenPixelsPerInch;
  TTiling across = TileDirection(FFlowDiagram.Width, areaWidth);
  TTiling down = TileDirection(FFlowDiagram.Height, areaHeight);
  const int scaledAcross = ScaledTiles(FFlowDiagram.Width, areaWidth);
  const int scaledDown = ScaledTiles(FFlowDiagram.Height, areaHeight);
  // If scaling saves pages in either direction, both directions are scaled so the picture keeps
  // one scale; size 2000 against area 1000 drops from 3 unscaled tiles to 2 scaled.
  if (scaledAcross < across.Count || scaledDown < down.Count) {
    across = {std::min(across.Count, scaledAcross), true};
    down = {std::min(down.Count, scaledDown), true};
  }
  const double scale = across.Scaled || down.Scaled ? kScaleAllowance : 1;
  // The share of the diagram that one tile shows, in each direction.
  const double shareX = areaWidth * scale / FFlowDiagram.Width;
  const double shareY = areaHeight * scale / FFlowDiagram.Height;
  const int tiles = across.Count * down.Count;
  int tile = 0;
  for (int row = 1; row <= down.Count; ++row)
    for (int column = 1; column <= across.Count; ++column) {
      StartPage();
      // Only the first tile's page is recorded as the section start.
      if (tile == 0) Record(rsFlowDiagram);
      ++tile;
      FPrinter.SetFont(ArialFont(16, true, true));
      FPrinter.LinesBelowTop(3);
      Title("Flow Diagram ( " + std::to_string(tile) + " of " + std::to_string(tiles) + " )");
      FPrinter.LineFeed();
      TPagePicture picture = PictureBelow(pkFlowDiagram);
      // Tile centres are spaced evenly, so edge tiles can reach past 0 or 1; for example, 2 tiles
      // across with a share of 0.625 make the first run from -0.0625 to 0.5625.
      const double centreX = (column - 0.5) / across.Count, centreY = (row - 0.5) / down.Count;
      picture.FromX = centreX - shareX / 2;
      picture.ToX = centreX + shareX / 2;
      picture.FromY = centreY - shareY / 2;
      picture.ToY = centreY + shareY / 2;
      FPrinter.Picture(picture);
    }
}

void TReportLayout::PrintDeviceGraphs() {
  const TCalcEngine& engine = FContext.Engine;
  bool first = true;
  for (size_t index = 0; index < engine.FSpecials.size(); ++index) {
    const TSpecial& device = *engine.FSpecials[index];
    // Devices of kind skWater get no graph page.
    if (device.Kind == skWater) continue;
    // The first graph uses the page GraphPageBreak already started; each later graph starts its
    // own.
    if (!first) FPrinter.NewPage();
    ApplyMargins();
    if (first) Record(rsDevices);
    first = false;
    PageHeaderAndFooter();
    FPrinter.SetFont(ArialFont(16, true, true));
    FPrinter.LinesBelowTop(3);
    Title(FOptions.RepGraphCustomTitles && !device.Comment.empty() ? device.Comment : device.Name);
    FPrinter.LineFeed();
    FPrinter.SetFont(ArialFont(12));
    const std::string pipe = device.Owner != nullptr ? device.Owner->Name : "";
    FPrinter.PrintCentre("located in pipe \"" + pipe + "\"", FPrinter.PageWidth() / 2);
    FPrinter.LineFeed();
    TPagePicture picture = PictureBelow(pkDeviceGraph);
    // The device is identified by its index in FSpecials, which still counts the skipped water
    // devices.
    picture.Device = static_cast<int>(index);
    FPrinter.Picture(picture);
  }
}

}  // namespace pelmora
