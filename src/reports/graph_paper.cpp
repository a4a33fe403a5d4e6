#include "reports/graph_paper.h"

#include <algorithm>
#include <cctype>
#include <cmath>

#include "core/units.h"
#include "reports/graph_colors.h"

namespace pelmora {

namespace gc = graph_colors;

double RoundedPressureRange(double range, int divisions) {
  if (divisions >= range) return divisions;
  if (2 * divisions >= range) return 2 * divisions;
  return 5.0 * divisions * std::ceil(range / (5.0 * divisions));
}

double FlowPerDivision(double qmax, int divisions, std::span<const double> steps) {
  const double s = std::trunc(qmax / divisions) + 1;
  for (double step : steps)
    if (step >= s) return step;
  return 500 * (std::trunc(qmax / (500.0 * divisions)) + 1);
}

int TGraphPaper::X(double q) const {
  const double share = Qmax > 0 && q > 0 ? q / Qmax : 0;
  return Left + static_cast<int>(Power185 ? std::pow(share, 1.85) * Width : Width * share);
}

int TGraphPaper::Y(double p) const { return Bottom - static_cast<int>((p - Pbot) * Height / Prange); }

int TextWidth(TCanvas& canvas, const std::string& text) {
  return static_cast<int>(std::lround(canvas.MeasureText(text).Width));
}

int TextHeight(TCanvas& canvas, const std::string& text) {
  return static_cast<int>(std::lround(canvas.MeasureText(text).Height));
}

TGraphPaper LayOutGraphPaper(TCanvas& canvas, double width, double height) {
  TGraphPaper paper;
  const int lineHeight = TextHeight(canvas, "Ap"), zeroHeight = TextHeight(canvas, "0");
  paper.Left = TextWidth(canvas, "00000 A");
  paper.Top = lineHeight;
  paper.Width = static_cast<int>(width) - paper.Left - TextWidth(canvas, " (A) A) 9999.0 gpm at 45.55 psi");
  paper.Height = static_cast<int>(height) - lineHeight - 3 * zeroHeight;
  paper.Bottom = paper.Top + paper.Height;
  paper.FlowDivisions = std::max(3, static_cast<int>(std::floor(paper.Width / (1.5 * TextWidth(canvas, "000000")))));
  paper.PressureDivisions = std::max(3, static_cast<int>(std::floor(paper.Height / (3.0 * zeroHeight))));
  return paper;
}

namespace {

std::string Capitals(std::string word) {
  for (char& c : word) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return word;
}

// Vertical lines at every division, minor ticks at fifths of the first two and tenths of the rest.
void RuleFlows(TCanvas& canvas, const TGraphPaper& paper, const std::string& flowUnit) {
  const int nx = paper.FlowDivisions;
  const auto at = [&](double divisions) { return paper.X(divisions / nx * paper.Qmax); };
  // The first divisions crowd together on this paper: a label that would run into the one
  // before it is left out rather than printed over it.
  double labelsEnd = -1e9;
  for (int i = 0; i <= nx; ++i) {
    const int x = at(i);
    canvas.Line({double(x), double(paper.Top)}, {double(x), double(paper.Bottom)});
    const std::string label = FormatGeneral(i * paper.Qmax / nx);
    const double halfWidth = TextWidth(canvas, label) / 2.0;
    if (x - halfWidth < labelsEnd) continue;
    canvas.Text(x, paper.Bottom + TextHeight(canvas, label) / 2, label, TTextAlign::Centre);
    labelsEnd = x + halfWidth + TextWidth(canvas, " ");
  }
  for (int i = 0; i < nx; ++i) {
    const int parts = i < 2 ? 5 : 10;
    for (int k = 1; k < parts; ++k) {
      const int x = at(i + double(k) / parts);
      canvas.Line({double(x), double(paper.Bottom)}, {double(x), double(paper.Bottom - 5)});
    }
  }
  const std::string word = Capitals(flowUnit);
  const TTextSize size = canvas.MeasureText(word);
  canvas.Text(paper.Left + (paper.Width - size.Width) / 2, paper.Bottom + std::trunc(1.5 * size.Height), word);
}

// Lines at every division, ticks at fifths; labels from the bottom up; the unit word upright.
void RulePressures(TCanvas& canvas, const TGraphPaper& paper, const std::string& pressureUnit) {
  const int steps = 5 * paper.PressureDivisions;
  const int zeroWidth = TextWidth(canvas, "0");
  for (int l = 0; l <= steps; ++l) {
    const int y = paper.Top + static_cast<int>(static_cast<double>(l) * paper.Height / steps);
    const int end = l % 5 == 0 ? paper.Left + paper.Width - 1 : paper.Left + 5;
    canvas.Line({double(paper.Left), double(y)}, {double(end), double(y)});
    if (l % 5 != 0) continue;
    const std::string label = FormatGeneral(paper.Pbot + l * paper.Prange / steps);
    const int labelY = paper.Bottom - 1 - static_cast<int>(static_cast<double>(l) * paper.Height / steps);
    canvas.Text(paper.Left - zeroWidth, labelY - TextHeight(canvas, label) / 2, label, TTextAlign::Right);
  }
  const std::string word = Capitals(pressureUnit);
  const int letterHeight = TextHeight(canvas, "A");
  const int x = TextWidth(canvas, "A");
  double y = paper.Top + (paper.Height - static_cast<double>(word.size()) * letterHeight) / 2;
  for (char letter : word) {
    canvas.Text(x, y, std::string(1, letter));
    y += letterHeight;
  }
}

}  // namespace

void RuleGraphPaper(TCanvas& canvas, const TGraphPaper& paper, const std::string& flowUnit,
                    const std::string& pressureUnit) {
  canvas.SetPen(gc::kBlack, 1);
  canvas.SetDash({});
  canvas.SetTextColor(gc::kBlack);
  RuleFlows(canvas, paper, flowUnit);
  RulePressures(canvas, paper, pressureUnit);
}

void TGraphMarks::Use(TColor pen, double width, TColor text) {
  PenColor = pen;
  PenWidth = width;
  TextColor = text;
  Canvas.SetPen(pen, width);
  Canvas.SetTextColor(text);
}

void MarkGraphPoint(TGraphMarks& marks, const std::string& text, int horizontal, int vertical) {
  TCanvas& canvas = marks.Canvas;
  const TPoint at = canvas.PenPosition();
  const int a = TextWidth(canvas, "(A)") / 4, b = TextHeight(canvas, "(A)") / 4;
  canvas.SetBrush(marks.PenColor);
  canvas.SetPen(marks.PenColor, 0);
  canvas.Rectangle({at.X - b, at.Y - b, 2.0 * b, 2.0 * b});
  canvas.SetBrush(std::nullopt);
  canvas.SetPen(marks.PenColor, marks.PenWidth);
  const double x = horizontal < 0 ? at.X - 6 * a - 3 : horizontal > 0 ? at.X + 2 * a : at.X - 2 * a;
  const double y = vertical < 0 ? at.Y - 7 * b : vertical > 0 ? at.Y + 2 * b : at.Y - 2 * b;
  canvas.SetTextColor(marks.TextColor);
  canvas.Text(x, y, std::string("(") + marks.Letter + ")");
  marks.Legend.push_back(std::string(1, marks.Letter) + ") " + text);
  canvas.MoveTo(at);
  ++marks.Letter;
}

void DrawGraphLegend(TCanvas& canvas, const TGraphPaper& paper, const std::vector<std::string>& lines) {
  canvas.SetTextColor(gc::kBlack);
  const int x = paper.Left + paper.Width + TextWidth(canvas, " (A) ");
  const int lineHeight = TextHeight(canvas, "Ap");
  for (size_t i = 0; i < lines.size(); ++i) canvas.Text(x, paper.Top + 2 + static_cast<double>(i) * lineHeight, lines[i]);
}

std::string GraphPointText(double flow, double pressure, const std::string& flowUnit, const std::string& pressureUnit) {
  return FormatFloat("0.#", flow) + " " + flowUnit + " at " + FormatFloat("0.##", pressure) + " " + pressureUnit;
}

}  // namespace pelmora
