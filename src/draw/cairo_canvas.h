// The canvas drawn by cairo, its text laid out by pango: one implementation for every output.
#pragma once

#include <cairo.h>
#include <pango/pangocairo.h>

#include "draw/canvas.h"

namespace pelmora {

class TCairoCanvas final : public TCanvas {
 public:
  TCairoCanvas(cairo_t* context, double width, double height, double unitsPerInch);
  ~TCairoCanvas() override;
  TCairoCanvas(const TCairoCanvas&) = delete;
  TCairoCanvas& operator=(const TCairoCanvas&) = delete;

  void SetSize(double width, double height);  // a new page of another size

  double Width() const override { return FWidth; }
  double Height() const override { return FHeight; }
  double UnitsPerInch() const override { return FUnitsPerInch; }

  void SetPen(TColor color, double width) override;
  void SetDash(std::vector<double> dashesAndGaps) override;
  void SetBrush(std::optional<TColor> fill) override;
  void SetFont(const TFont& font) override;
  void SetTextColor(TColor color) override;

  TTextSize MeasureText(std::string_view text) override;
  double Baseline() override;
  void Text(double x, double y, std::string_view text, TTextAlign align) override;

  void Line(TPoint from, TPoint to) override;
  void Polyline(std::span<const TPoint> points) override;
  void Polygon(std::span<const TPoint> points) override;
  void Rectangle(const TRect& rect) override;
  void Ellipse(const TRect& bounds) override;
  void Arc(const TRect& bounds, double startDegrees, double sweepDegrees) override;
  void Pie(const TRect& bounds, double startDegrees, double sweepDegrees) override;

  void DrawPicture(const TPicture& picture, const TRect& target) override;
  void DrawImage(const TImage& image, const TRect& target) override;
  void PushClip(const TRect& rect) override;
  void PopClip() override;

 private:
  void SetSource(TColor color);
  TPoint Snapped(TPoint point) const;
  void FillAndStroke();
  void Stroke();
  void EllipsePath(const TRect& bounds, double startDegrees, double sweepDegrees, bool toCentre);
  void LayOut(std::string_view text);

  cairo_t* FContext;
  PangoLayout* FLayout;
  double FWidth, FHeight, FUnitsPerInch;
  TColor FPenColor, FTextColor;
  double FPenWidth = 1;
  std::vector<double> FDashes;
  std::optional<TColor> FBrush;
  int FClipDepth = 0;
};

}  // namespace pelmora
