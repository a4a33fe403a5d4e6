/*
 * Replays a page's recorded items on a canvas by visiting each item with TPageDrawing, which
 * multiplies page inches by the canvas's units per inch. The same canvas fonts measure text for
 * layout through TCanvasTextMetrics, which keeps each size in inches once it is found.
 */
#include "reports/report_drawing.h"

#include <algorithm>

namespace pelmora {

namespace {

constexpr double kPenPoints = 0.5;  // one unit of the report's pen widths

// Bits 16 to 23, 8 to 15 and 0 to 7 of the colour become the three components in that order.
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
    // The recorded Y is the baseline, so the canvas's baseline offset is subtracted, and Align
    // indexes left, centre and right in that order.
    FCanvas.Text(text.X * FScale, text.Y * FScale - FCanvas.Baseline(), text.Text, kAligns[text.Align]);
  }
  void operator()(const TPageLine& line) {
    // Pen widths count half-points: width 4 is 2 points, which is 2/72 inch, then scaled to canvas
    // units.
    FCanvas.SetPen(CanvasColour(kPageBlack), line.PenWidth * kPenPoints * FScale / 72);
    FCanvas.Line({line.X1 * FScale, line.Y1 * FScale}, {line.X2 * FScale, line.Y2 * FScale});
  }
  void operator()(const TPageShade& shade) {
    FCanvas.SetPen(CanvasColour(shade.Colour), 0);
    FCanvas.SetBrush(CanvasColour(shade.Colour));
    FCanvas.Rectangle(Rect(shade.Left, shade.Top, shade.Right, shade.Bottom));
    // Clearing the brush keeps later shapes from being filled.
    FCanvas.SetBrush(std::nullopt);
  }
  void operator()(const TPagePicture& picture) {
    if (FPictures == nullptr) return;
    FPictures->Draw(picture, FCanvas, Rect(picture.Left, picture.Top, picture.Right, picture.Bottom));
  }

 private:
  TRect Rect(double left, double top, double right, double bottom) const {
    // Returns left, top, width and height, and a reversed edge gives zero size rather than a
    // negative one.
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

double TCanvasTextMetrics::Measured(const TPageFont& font, const std::string& text, bool height) const {
  // The key joins family, size, flags, width-or-height and the text, so each combination is
  // measured only once.
  std::string key = font.Family + '\t' + std::to_string(font.Points) + (font.Bold ? "b" : "") +
                    (font.Underline ? "u" : "") + (height ? "h" : "w") + '\t' + text;
  const auto [found, added] = FSizes.try_emplace(std::move(key), 0.0);
  if (added) {
    FCanvas.SetFont(CanvasFont(font));
    const TTextSize size = FCanvas.MeasureText(text);
    found->second = (height ? size.Height : size.Width) / FCanvas.UnitsPerInch();
  }
  return found->second;
}

double TCanvasTextMetrics::TextWidth(const TPageFont& font, const std::string& text) const {
  return Measured(font, text, false);
}

// A line's height is the measured height of "W" in that font.
double TCanvasTextMetrics::LineHeight(const TPageFont& font) const { return Measured(font, "W", true); }

void DrawReportPage(const TReportPage& page, TCanvas& canvas, TReportPictures* pictures) {
  TPageDrawing drawing(canvas, pictures);
  for (const TPageItem& item : page.Items) std::visit(drawing, item);
}

}  // namespace pelmora
