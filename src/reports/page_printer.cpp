/*
 * Records the report as pages of drawing items. TPagePrinter holds a current baseline Y, a font, a
 * colour and an orientation, and each drawing call appends one item to the last page using that
 * state. The constructor opens the first page. NewPage reuses a last page that is still empty, and
 * TakeDocument drops a trailing empty page. TFixedTextMetrics estimates sizes from the point size
 * alone.
 */
#include "reports/page_printer.h"

#include <utility>

namespace pelmora {

namespace {

constexpr double kPointsPerInch = 72;
// Average advance of a proportional face and the advance of a fixed-pitch one, per point size.
constexpr double kProportionalAdvance = 0.55;
constexpr double kFixedAdvance = 0.6;
constexpr double kLineSpacing = 1.15;

bool FixedPitch(const TPageFont& font) { return font.Family.find("Courier") != std::string::npos; }

}  // namespace

double TFixedTextMetrics::TextWidth(const TPageFont& font, const std::string& text) const {
  const double advance = FixedPitch(font) ? kFixedAdvance : kProportionalAdvance;
  // Width is characters × advance × points / 72. For example, ten Courier characters at 10 pt give
  // 10 × 0.6 × 10 / 72 ≈ 0.83 in. The size counts bytes, not glyphs.
  return static_cast<double>(text.size()) * advance * font.Points / kPointsPerInch;
}

// For example, 10 pt gives 11.5 / 72 ≈ 0.16 in per line.
double TFixedTextMetrics::LineHeight(const TPageFont& font) const { return font.Points * kLineSpacing / kPointsPerInch; }

TPagePrinter::TPagePrinter(const TTextMetrics& metrics, const TPaperSetup& paper)
    : FMetrics(metrics), FPaper(paper), FOrientation(paper.Orientation) {
  NewPage();
}

void TPagePrinter::NewPage() {
  // The orientation and size are set again even on a reused page, so a SetOrientation made between
  // breaks still applies to it.
  if (FDocument.Pages.empty() || !FDocument.Pages.back().Items.empty()) FDocument.Pages.emplace_back();
  TReportPage& page = FDocument.Pages.back();
  page.Orientation = FOrientation;
  page.Width = PageWidth();
  page.Height = PageHeight();
  // Each page restarts the current line at the top margin.
  FY = SectionTop();
}

void TPagePrinter::SetOrientation(TPageOrientation orientation) { FOrientation = orientation; }

// In landscape the paper's width and height swap.
double TPagePrinter::PageWidth() const { return FOrientation == poPortrait ? FPaper.Width : FPaper.Height; }

double TPagePrinter::PageHeight() const { return FOrientation == poPortrait ? FPaper.Height : FPaper.Width; }

double TPagePrinter::SlotWidth(int characters) const {
  // A zero or negative count gives width 0.
  return characters <= 0 ? 0 : TextWidth(std::string(static_cast<size_t>(characters), 'W'));
}

void TPagePrinter::PrintLeft(const std::string& text, double x) { Print(text, x, taLeft); }
void TPagePrinter::PrintCentre(const std::string& text, double x) { Print(text, x, taCentre); }
void TPagePrinter::PrintRight(const std::string& text, double x) { Print(text, x, taRight); }

void TPagePrinter::Print(const std::string& text, double x, TPageAlign align) {
  // Empty text adds no item, so it never keeps a page from being reused.
  if (text.empty()) return;
  Add(TPageText{x, FY, text, FFont, align, FColour});
}

void TPagePrinter::Line(double x1, double y1, double x2, double y2, double penWidth) {
  Add(TPageLine{x1, y1, x2, y2, penWidth});
}

void TPagePrinter::Shade(double left, double top, double right, double bottom) {
  Add(TPageShade{left, top, right, bottom, kPageShade});
}

void TPagePrinter::Picture(const TPagePicture& picture) { Add(picture); }

void TPagePrinter::Add(TPageItem item) { FDocument.Pages.back().Items.push_back(std::move(item)); }

TReportDocument TPagePrinter::TakeDocument() {
  // At least one page is always kept, even when it is empty.
  if (FDocument.Pages.size() > 1 && FDocument.Pages.back().Items.empty()) FDocument.Pages.pop_back();
  return std::move(FDocument);
}

}  // namespace pelmora
