// The printed report saved as a PDF document with its outline or as web pages with pictures.
#pragma once

#include <string>

#include "reports/print_report.h"

namespace pelmora {

class TReportPictures;  // reports/report_drawing.h; the canvas stays out of this header

// What the pages need from the graphs: their drawing and the flow diagram's size.
struct TReportGraphs {
  TReportPictures* Pictures = nullptr;  // none: the graphs' places stay empty
  TFlowDiagramExtent FlowDiagram;
};

// The report's pages measured with the fonts the drawing prints with (Letter paper).
TReportDocument LayOutDrawnReport(const TReportContext& context, const TReportGraphs& graphs);

// The PDF's bytes: every page, then the outline from the section start pages. Throws
// TReportError when the calculation cannot be reported.
std::string ReportPdfBytes(const TReportContext& context, const TReportGraphs& graphs);

// False, with the reason naming the file or folder in message, when the calculation cannot be
// reported or a file cannot be written; no file is left half written.
bool SaveReportPdf(const TReportContext& context, const std::string& fileName, const TReportGraphs& graphs,
                   std::string* message);
bool SaveReportHtml(const TReportContext& context, const std::string& fileName, const TReportGraphs& graphs,
                    std::string* message);

}  // namespace pelmora
