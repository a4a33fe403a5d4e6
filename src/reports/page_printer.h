// The page-drawing facility the printed report is laid out with: fonts, a current line, text
// placed left, right or centred, rules, shading, pictures, page breaks and orientation.
#pragma once

#include <string>

#include "reports/page_document.h"

namespace pelmora {

// Text sizes in inches for a font; the drawing back end measures with the fonts it prints with.
class TTextMetrics {
 public:
  virtual ~TTextMetrics() = default;
  virtual double TextWidth(const TPageFont& font, const std::string& text) const = 0;
  virtual double LineHeight(const TPageFont& font) const = 0;
};

// A stand-in that measures every character as a fixed share of the point size; for layouts
// that need no real font (tests, sizing before a drawing surface exists).
class TFixedTextMetrics : public TTextMetrics {
 public:
  double TextWidth(const TPageFont& font, const std::string& text) const override;
  double LineHeight(const TPageFont& font) const override;
};

// The paper as the printer offers it, in inches, standing in portrait.
struct TPaperSetup {
  double Width = 8.5, Height = 11;  // Letter
  double UnprintableLeft = 0, UnprintableRight = 0, UnprintableTop = 0, UnprintableBottom = 0;
  TPageOrientation Orientation = poPortrait;
};

struct TSectionMargins {
  double Left = 0.75, Right = 0.75, Top = 0.75, Bottom = 0.75;
};

class TPagePrinter {
 public:
  TPagePrinter(const TTextMetrics& metrics, const TPaperSetup& paper);

  // Pages. A page on which nothing was drawn is reused by the next page break, so breaks in a
  // row never leave an empty page.
  void NewPage();
  void SetOrientation(TPageOrientation orientation);  // for the page begun next
  TPageOrientation Orientation() const { return FOrientation; }
  const TPaperSetup& Paper() const { return FPaper; }
  int PageNumber() const { return static_cast<int>(FDocument.Pages.size()); }
  double PageWidth() const;
  double PageHeight() const;

  // The printable section inside the margins.
  void SetMargins(const TSectionMargins& margins) { FMargins = margins; }
  double SectionLeft() const { return FMargins.Left; }
  double SectionRight() const { return PageWidth() - FMargins.Right; }
  double SectionTop() const { return FMargins.Top; }
  double SectionBottom() const { return PageHeight() - FMargins.Bottom; }
  double SectionWidth() const { return SectionRight() - SectionLeft(); }

  // The current line: Y is its baseline.
  double Y() const { return FY; }
  void SetY(double y) { FY = y; }
  void LinesBelowTop(double lines) { FY = SectionTop() + lines * LineHeight(); }
  void LineFeed(double lines = 1) { FY += lines * LineHeight(); }
  double LinesLeft() const { return (SectionBottom() - FY) / LineHeight(); }

  // Font and colour of the texts that follow.
  void SetFont(const TPageFont& font) { FFont = font; }
  const TPageFont& Font() const { return FFont; }
  void SetColour(TPageColour colour) { FColour = colour; }
  double LineHeight() const { return FMetrics.LineHeight(FFont); }
  double TextWidth(const std::string& text) const { return FMetrics.TextWidth(FFont, text); }
  // The width of `characters` capital W: a cell of a fixed-pitch line in any font.
  double SlotWidth(int characters) const;

  void PrintLeft(const std::string& text, double x);
  void PrintCentre(const std::string& text, double x);
  void PrintRight(const std::string& text, double x);
  void Line(double x1, double y1, double x2, double y2, double penWidth);
  void Shade(double left, double top, double right, double bottom);
  void Picture(const TPagePicture& picture);

  TReportDocument& Document() { return FDocument; }
  // The pages drawn; a last page with nothing on it is left out.
  TReportDocument TakeDocument();

 private:
  void Add(TPageItem item);
  void Print(const std::string& text, double x, TPageAlign align);

  const TTextMetrics& FMetrics;
  TPaperSetup FPaper;
  TPageOrientation FOrientation;
  TSectionMargins FMargins;
  TPageFont FFont{"Arial", 10};
  TPageColour FColour = kPageBlack;
  double FY = 0;
  TReportDocument FDocument;
};

}  // namespace pelmora
