// The one drawing surface every graph, diagram and report page paints on, in device units.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace pelmora {

class TPicture;
class TImage;

struct TColor {
  uint8_t R = 0, G = 0, B = 0;
  friend bool operator==(const TColor&, const TColor&) = default;
};

struct TFont {
  std::string Family = "Arial";
  double Points = 10;  // at the canvas's units per inch
  bool Bold = false;
  bool Italic = false;
  bool Underline = false;
};

struct TPoint {
  double X = 0, Y = 0;
  friend bool operator==(const TPoint&, const TPoint&) = default;
};

struct TRect {
  double X = 0, Y = 0, Width = 0, Height = 0;
};

struct TTextSize {
  double Width = 0, Height = 0;  // Height is the font's line height, not the ink of the text
};

// Where the given x lies on the text: at its start, its middle or its end.
enum class TTextAlign { Left, Centre, Right };

// The abstract canvas: y grows downwards; text is placed by the top of its line. The pen draws
// lines and outlines, the brush fills polygons, rectangles, ellipses and pie slices.
class TCanvas {
 public:
  virtual ~TCanvas() = default;

  virtual double Width() const = 0;
  virtual double Height() const = 0;
  virtual double UnitsPerInch() const = 0;  // how font points become device units

  virtual void SetPen(TColor color, double width) = 0;  // width 0: no outlines
  virtual void SetDash(std::vector<double> dashesAndGaps) = 0;  // empty: solid lines
  virtual void SetBrush(std::optional<TColor> fill) = 0;        // nullopt: shapes are not filled
  virtual void SetFont(const TFont& font) = 0;
  virtual void SetTextColor(TColor color) = 0;

  virtual TTextSize MeasureText(std::string_view text) = 0;
  virtual double Baseline() = 0;  // from the top of a text line to its baseline, current font
  virtual void Text(double x, double y, std::string_view text, TTextAlign align = TTextAlign::Left) = 0;

  virtual void Line(TPoint from, TPoint to) = 0;
  virtual void Polyline(std::span<const TPoint> points) = 0;
  virtual void Polygon(std::span<const TPoint> points) = 0;
  virtual void Rectangle(const TRect& rect) = 0;
  virtual void Ellipse(const TRect& bounds) = 0;
  // Angles in degrees, counter-clockwise from three o'clock, as on a chart.
  virtual void Arc(const TRect& bounds, double startDegrees, double sweepDegrees) = 0;
  virtual void Pie(const TRect& bounds, double startDegrees, double sweepDegrees) = 0;

  virtual void DrawPicture(const TPicture& picture, const TRect& target) = 0;  // stretched
  virtual void DrawImage(const TImage& image, const TRect& target) = 0;        // stretched
  virtual void PushClip(const TRect& rect) = 0;
  virtual void PopClip() = 0;

  // A pen position for drawings that are described as moves and lines.
  void MoveTo(TPoint at) { FPenPosition = at; }
  void LineTo(TPoint to) {
    Line(FPenPosition, to);
    FPenPosition = to;
  }
  TPoint PenPosition() const { return FPenPosition; }

 private:
  TPoint FPenPosition;
};

}  // namespace pelmora
