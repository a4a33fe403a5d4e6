#include "reports/report_drawing.h"

#include <algorithm>

namespace pelmora {

namespace {

constexpr double kPenPoints = 0.5;  // one unit of the report's pen widths

TColor CanvasColour(TPageColour colour) {
  return {static_cast<uint8_t>(colour >> 16), static_cast<uint8_t>(colour >> 8), static_cast<uint8_t>(colour)};
}

class TPageDrawing {
 public:
  TPageDrawing(TCanvas& canvas, TReportPictures* pictures)
      : FCanvas(canvas), FPictures(pictures), FScale(canvas.UnitsPerInch()) {}

  void operator()(const TPageText& text) {
    FCanvas.SetFont(CanvasFont(text.Font));
    FCanvas.SetTextColor(CanvasColour(text.Colour));
    static const TTextAlign kAligns[] = {TTextAlign::Left, TTextAlign::Centre, TTextAlign::Right};
    FCanvas.Text(text.X * FScale, text.Y * FScale - FCanvas.Baseline(), text.Text, kAligns[text.Align]);
  }
  void operator()(const TPageLine& line) {
    FCanvas.SetPen(CanvasColour(kPageBlack), line.PenWidth * kPenPoints * FScale / 72);
    FCanvas.Line({line.X1 * FScale, line.Y1 * FScale}, {line.X2 * FScale, line.Y2 * FScale});
  }
  void operator()(const TPageShade& shade) {
    FCanvas.SetPen(CanvasColour(shade.Colour), 0);
    FCanvas.SetBrush(CanvasColour(shade.Colour));
    FCanvas.Rectangle(Rect(shade.Left, shade.Top, shade.Right, shade.Bottom));
    FCanvas.SetBrush(std::nullopt);
  }
  void operator()(const TPagePicture& picture) {
    if (FPictures == nullptr) return;
    FPictures->Draw(picture, FCanvas, Rect(picture.Left, picture.Top, picture.Right, picture.Bottom));
  }

 private:
  TRect Rect(double left, double top, double right, double bottom) const {
    return {left * FScale, top * FScale, std::max(0.0, right - left) * FScale, std::max(0.0, bottom - top) * FScale};
  }

  TCanvas& FCanvas;
  TReportPictures* FPictures;
  double FScale;
};

}  // namespace

TFont CanvasFont(const TPageFont& font) {
  TFont canvasFont;
  canvasFont.Family = font.Family;
  canvasFont.Points = font.Points;
  canvasFont.Bold = font.Bold;
  canvasFont.Underline = font.Underline;
  return canvasFont;
}

double TCanvasTextMetrics::TextWidth(const TPageFont& font, const std::string& text) const {
  FCanvas.SetFont(CanvasFont(font));
  return FCanvas.MeasureText(text).Width / FCanvas.UnitsPerInch();
}

double TCanvasTextMetrics::LineHeight(const TPageFont& font) const {
  FCanvas.SetFont(CanvasFont(font));
  return FCanvas.MeasureText("W").Height / FCanvas.UnitsPerInch();
}

void DrawReportPage(const TReportPage& page, TCanvas& canvas, TReportPictures* pictures) {
  TPageDrawing drawing(canvas, pictures);
  for (const TPageItem& item : page.Items) std::visit(drawing, item);
}

}  // namespace pelmora
