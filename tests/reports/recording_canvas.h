// A canvas that keeps what was drawn, with a fixed-pitch font of 7 x 14 units, for checks by hand.
#pragma once

#include <string>
#include <vector>

#include "draw/canvas.h"

namespace pelmora {

// Records each drawing call as plain data in public vectors, so tests can check coordinates and
// colours. Text measures 7 units per character and 14 high whatever the font, so layouts can be
// predicted by hand.
class TRecordingCanvas final : public TCanvas {
 public:
  struct TText {
    double X, Y;
    std::string Text;
    TColor Colour;
  };
  struct TShape {
    TRect Bounds;
    TColor Fill;
  };
  struct TLine {
    TPoint From, To;
    TColor Colour;
    double Width;
    bool Dashed;
  };
  std::vector<TText> Texts;
  std::vector<TShape> Squares;  // filled rectangles
  std::vector<TLine> Lines;
  std::vector<std::vector<TPoint>> Polygons;
  int Ellipses = 0;

  TRecordingCanvas(double width, double height) : FWidth(width), FHeight(height) {}
  double Width() const override { return FWidth; }
  double Height() const override { return FHeight; }
  double UnitsPerInch() const override { return 72; }
  // Pen, dash and text colour are only remembered here and copied into each later line or text, so
  // they must be set before drawing.
  void SetPen(TColor color, double width) override { FPen = color, FPenWidth = width; }
  // Any non-empty dash pattern counts as dashed; the pattern itself is dropped.
  void SetDash(std::vector<double> dashes) override { FDashed = !dashes.empty(); }
  void SetBrush(std::optional<TColor> fill) override { FBrush = fill; }
  void SetFont(const TFont&) override {}
  void SetTextColor(TColor color) override { FText = color; }
  TTextSize MeasureText(std::string_view text) override { return {7.0 * double(text.size()), 14}; }
  double Baseline() override { return 11; }
  void Text(double x, double y, std::string_view text, TTextAlign align) override {
    const double width = MeasureText(text).Width;
    // The stored X is the left edge after alignment: centring "abc" (width 21) at x = 100 records
    // 89.5, and right alignment records 79.
    x -= align == TTextAlign::Centre ? width / 2 : align == TTextAlign::Right ? width : 0;
    Texts.push_back({x, y, std::string(text), FText});
  }
  void Line(TPoint from, TPoint to) override { Lines.push_back({from, to, FPen, FPenWidth, FDashed}); }
  // Each segment is recorded as a separate line; fewer than two points record nothing.
  void Polyline(std::span<const TPoint> points) override {
    for (size_t i = 1; i < points.size(); ++i) Line(points[i - 1], points[i]);
  }
  void Polygon(std::span<const TPoint> points) override { Polygons.emplace_back(points.begin(), points.end()); }
  // Only filled rectangles are recorded; a rectangle drawn with no brush leaves no trace.
  void Rectangle(const TRect& rect) override {
    if (FBrush) Squares.push_back({rect, *FBrush});
  }
  void Ellipse(const TRect&) override { ++Ellipses; }
  void Arc(const TRect&, double, double) override {}
  void Pie(const TRect&, double, double) override {}
  void DrawPicture(const TPicture&, const TRect&) override {}
  void DrawImage(const TImage&, const TRect&) override {}
  void PushClip(const TRect&) override {}
  void PopClip() override {}

  // Returns the first exact match, or nullptr when none matches.
  const TText* FindText(const std::string& text) const {
    for (const TText& t : Texts)
      if (t.Text == text) return &t;
    return nullptr;
  }

 private:
  double FWidth, FHeight;
  TColor FPen{}, FText{};
  double FPenWidth = 1;
  bool FDashed = false;
  std::optional<TColor> FBrush;
};

}  // namespace pelmora
