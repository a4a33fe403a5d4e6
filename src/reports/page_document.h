// The printed report as recorded pages: placed texts, rules, shading and graph pictures in inches.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <variant>
#include <vector>

namespace pelmora {

enum TPageOrientation { poPortrait, poLandscape };

struct TPageFont {
  std::string Family;  // "Arial" or "Courier New"; the drawing maps them to the fonts at hand
  double Points = 10;
  bool Bold = false;
  bool Underline = false;
};

using TPageColour = uint32_t;  // 0xRRGGBB
inline constexpr TPageColour kPageBlack = 0x000000;
inline constexpr TPageColour kPageBlue = 0x0000FF;
inline constexpr TPageColour kPageShade = 0xC0C0C0;

enum TPageAlign { taLeft, taCentre, taRight };

// X is the left end, the centre or the right end by Align; Y is the baseline.
struct TPageText {
  double X = 0, Y = 0;
  std::string Text;
  TPageFont Font;
  TPageAlign Align = taLeft;
  TPageColour Colour = kPageBlack;
};

struct TPageLine {
  double X1 = 0, Y1 = 0, X2 = 0, Y2 = 0;
  double PenWidth = 1;  // in the facility's pen units: 1 a hairline, 4 a rule
};

struct TPageShade {
  double Left = 0, Top = 0, Right = 0, Bottom = 0;
  TPageColour Colour = kPageShade;
};

enum TPictureKind { pkDemandGraph, pkDeviceGraph, pkFlowDiagram };

// A graph stretched into a rectangle of the page. A flow diagram tile shows the part of the
// whole diagram between the fractions From and To of its width and height.
struct TPagePicture {
  TPictureKind Kind = pkDemandGraph;
  int Device = -1;  // index in the engine's FSpecials for a device graph
  double Left = 0, Top = 0, Right = 0, Bottom = 0;
  double FromX = 0, FromY = 0, ToX = 1, ToY = 1;
  bool Colour = true;
};

using TPageItem = std::variant<TPageText, TPageLine, TPageShade, TPagePicture>;

struct TReportPage {
  TPageOrientation Orientation = poPortrait;
  double Width = 8.5, Height = 11;  // inches, as the page stands
  std::vector<TPageItem> Items;
};

// The sections whose start pages the report records, in outline order.
enum TReportSection {
  rsSummary,
  rsHydraulicGraph,
  rsWaterAnalysis,
  rsFourHeadAnalysis,
  rsNodeAnalysis,
  rsPipeInformation,
  rsMaterials,
  rsFlowDiagram,
  rsDevices,
  rsSectionCount
};
const char* SectionTitle(TReportSection section);

// Page number (from 1) per section, -1 when the section was not printed.
using TSectionPages = std::array<int, rsSectionCount>;

struct TOutlineEntry {
  std::string Title;
  int Page = 0;
  int Parent = -1;  // index of the parent entry, -1 for a top-level entry
};

// One entry per printed section in outline order; "Materials" is a child of "Pipe Information"
// when that entry exists.
std::vector<TOutlineEntry> BuildReportOutline(const TSectionPages& pages);

struct TReportDocument {
  std::vector<TReportPage> Pages;
  TSectionPages StartPages{};
};

}  // namespace pelmora
