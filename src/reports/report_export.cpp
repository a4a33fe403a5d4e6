/*
 * Lays out the report with canvas text metrics, then either draws each page into a PDF with an
 * outline of the section start pages, or hands the pages to the HTML writer with pictures rendered
 * as PNGs. The save functions turn any std::exception into false and, when a message pointer is
 * given, store its text there.
 */
#include "reports/report_export.h"

#include <map>
#include <stdexcept>

#include "core/safe_file.h"
#include "draw/pdf_document.h"
#include "draw/picture.h"
#include "reports/html_report.h"
#include "reports/report_drawing.h"

namespace pelmora {

namespace {

constexpr double kPointsPerInch = 72;
constexpr double kScreenPixelsPerInch = 96;

void SetMessage(std::string* message, const std::string& text) {
  if (message != nullptr) *message = text;
}

void AddOutline(TPdfDocument& pdf, const TSectionPages& pages) {
  std::map<int, int> ids;  // outline entry to the document's id
  const std::vector<TOutlineEntry> outline = BuildReportOutline(pages);
  for (size_t i = 0; i < outline.size(); ++i) {
    const TOutlineEntry& entry = outline[i];
    // A parent is found by its index among the entries already added, so parents must come before
    // their children, and a negative parent means top level.
    const int parent = entry.Parent < 0 ? TPdfDocument::OutlineRoot : ids[entry.Parent];
    ids[static_cast<int>(i)] = pdf.AddOutline(entry.Title, entry.Page, parent);
  }
}

// A picture drawn at screen resolution for a web page.
std::string PicturePng(TReportPictures* pictures, const TPagePicture& placed, int width, int height) {
  // Without pictures the web page gets no image bytes.
  if (pictures == nullptr) return "";
  TPicture picture(width, height, kScreenPixelsPerInch);
  pictures->Draw(placed, picture.Canvas(), {0, 0, static_cast<double>(width), static_cast<double>(height)});
  return picture.PngBytes();
}

}  // namespace

TReportDocument LayOutDrawnReport(const TReportContext& context, const TReportGraphs& graphs) {
  // A 1 by 1 picture at 72 per inch is used only for its canvas, to measure text.
  TPicture scratch(1, 1, kPointsPerInch);
  const TCanvasTextMetrics metrics(scratch.Canvas());
  return LayOutReport(context, metrics, TPaperSetup{}, graphs.FlowDiagram);
}

std::string ReportPdfBytes(const TReportContext& context, const TReportGraphs& graphs) {
  const TReportDocument document = LayOutDrawnReport(context, graphs);
  // front() needs at least one page. The first page sizes the PDF, and every later page is added
  // at its own size.
  const TReportPage& first = document.Pages.front();
  TPdfDocument pdf(first.Width * kPointsPerInch, first.Height * kPointsPerInch);
  for (size_t i = 0; i < document.Pages.size(); ++i) {
    const TReportPage& page = document.Pages[i];
    if (i > 0) pdf.NewPage(page.Width * kPointsPerInch, page.Height * kPointsPerInch);
    DrawReportPage(page, pdf.Canvas(), graphs.Pictures);
  }
  AddOutline(pdf, document.StartPages);
  return pdf.Finish();
}

bool SaveReportPdf(const TReportContext& context, const std::string& fileName, const TReportGraphs& graphs,
                   std::string* message) {
  try {
    WriteFileSafely(fileName, ReportPdfBytes(context, graphs));
  } catch (const std::exception& error) {
    SetMessage(message, error.what());
    return false;
  }
  return true;
}

bool SaveReportHtml(const TReportContext& context, const std::string& fileName, const TReportGraphs& graphs,
                    std::string* message) {
  try {
    const TReportDocument document = LayOutDrawnReport(context, graphs);
    const auto pictures = [&graphs](const TPagePicture& placed, int width, int height) {
      return PicturePng(graphs.Pictures, placed, width, height);
    };
    // The writer's own result is returned, and only exceptions are turned into false here.
    return WriteHtmlReport(document, fileName, pictures, message);
  } catch (const std::exception& error) {
    SetMessage(message, error.what());
    return false;
  }
}

}  // namespace pelmora
