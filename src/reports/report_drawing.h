// Recorded report pages drawn on the canvas, measured with the canvas's own fonts.
#pragma once

#include <string>
#include <unordered_map>

#include "draw/canvas.h"
#include "reports/page_printer.h"

namespace pelmora {

// Text sizes as the canvas will print them; the canvas's font is changed while measuring. A
// report measures the same cells and slots again and again, so every size is kept once found.
class TCanvasTextMetrics : public TTextMetrics {
 public:
  explicit TCanvasTextMetrics(TCanvas& canvas) : FCanvas(canvas) {}
  double TextWidth(const TPageFont& font, const std::string& text) const override;
  double LineHeight(const TPageFont& font) const override;

 private:
  double Measured(const TPageFont& font, const std::string& text, bool height) const;

  TCanvas& FCanvas;
  mutable std::unordered_map<std::string, double> FSizes;
};

// Draws the graphs that the pages place: the demand graph, a device graph or a flow diagram tile.
class TReportPictures {
 public:
  virtual ~TReportPictures() = default;
  virtual void Draw(const TPagePicture& picture, TCanvas& canvas, const TRect& target) = 0;
};

TFont CanvasFont(const TPageFont& font);

// The page on a canvas whose units are the page's inches times the canvas's units per inch.
// Without pictures the graphs' places stay empty.
void DrawReportPage(const TReportPage& page, TCanvas& canvas, TReportPictures* pictures);

}  // namespace pelmora
