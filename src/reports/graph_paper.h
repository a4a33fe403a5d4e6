// The flow^1.85 graph paper of the demand and device graphs: margins, divisions, scales, grid,
// and the lettered points with their legend.
#pragma once

#include <span>
#include <string>
#include <vector>

#include "draw/canvas.h"

namespace pelmora {

// Graph mode bits of the demand and device graphs.
enum TGraphMode { gmColour = 1, gmLabelExtrapolation = 2 };

// Flows per division the scales choose from.
inline constexpr double kDemandFlowSteps[] = {10, 25, 50, 100, 150, 200, 250, 500, 750, 1000};
inline constexpr double kDeviceFlowSteps[] = {10, 25, 50, 100, 250, 500, 750, 1000};

// A pressure span stretched so that each of the divisions is a whole number.
double RoundedPressureRange(double range, int divisions);
// The flow per division for a largest flow; whole hundreds of 500 above the list's end.
double FlowPerDivision(double qmax, int divisions, std::span<const double> steps);

// Positions are in device units, truncated toward zero as the paper is ruled.
struct TGraphPaper {
  int Left = 0, Top = 0, Width = 0, Height = 0, Bottom = 0;
  int FlowDivisions = 3, PressureDivisions = 3;
  double Qmax = 1, Pbot = 0, Prange = 1;
  bool Power185 = true;  // false: a straight flow scale

  int X(double q) const;
  int Y(double p) const;
  double Ptop() const { return Pbot + Prange; }
  TPoint At(double q, double p) const { return {double(X(q)), double(Y(p))}; }
  bool Inside(TPoint pen) const { return pen.X < Left + Width - 1 && pen.Y < Bottom - 1; }
};

int TextWidth(TCanvas& canvas, const std::string& text);
int TextHeight(TCanvas& canvas, const std::string& text);

// Margins and divisions for a canvas of W x H in the canvas's font; the scales are set later.
TGraphPaper LayOutGraphPaper(TCanvas& canvas, double width, double height);
// The flow and pressure grid with their labels and the unit words, in black.
void RuleGraphPaper(TCanvas& canvas, const TGraphPaper& paper, const std::string& flowUnit,
                    const std::string& pressureUnit);

// The state while one graph is drawn: the next marker letter and the legend lines.
struct TGraphMarks {
  TCanvas& Canvas;
  TColor PenColor{};
  double PenWidth = 1;
  TColor TextColor{};
  char Letter = 'A';
  std::vector<std::string> Legend{};

  // The pen of the lines, which also fills the markers, and the colour of their letters.
  void Use(TColor pen, double width, TColor text);
};

// A filled square at the pen position, its letter beside it (horizontal and vertical side each
// -1, 0 or +1) and the legend line "letter) text"; the pen stays where it was.
void MarkGraphPoint(TGraphMarks& marks, const std::string& text, int horizontal, int vertical);
// The legend, black, to the right of the paper.
void DrawGraphLegend(TCanvas& canvas, const TGraphPaper& paper, const std::vector<std::string>& lines);

// "1234.5 gpm at 45.67 psi", the text of every point after the first.
std::string GraphPointText(double flow, double pressure, const std::string& flowUnit, const std::string& pressureUnit);

}  // namespace pelmora
