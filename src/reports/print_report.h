// The calculation report laid out on pages (summary, graphs, supply, nodes, pipes, codes, flow
// diagram, devices) for preview, printer, PDF and HTML alike.
#pragma once

#include "reports/page_document.h"
#include "reports/page_printer.h"
#include "reports/report_context.h"

namespace pelmora {

// The size of the whole flow diagram in screen pixels at 96 per inch; zero when it has no content.
struct TFlowDiagramExtent {
  double Width = 0, Height = 0;
};

// Draws the whole report through the printer and records the section start pages in its
// document. Throws TReportError when the calculation cannot be reported.
void PrintReport(const TReportContext& context, TPagePrinter& printer, const TFlowDiagramExtent& flowDiagram = {});

// The report's pages on the given paper, measured with metrics.
TReportDocument LayOutReport(const TReportContext& context, const TTextMetrics& metrics, const TPaperSetup& paper = {},
                             const TFlowDiagramExtent& flowDiagram = {});

// The footer line of every page but the summary.
std::string ReportFooterText();

}  // namespace pelmora
