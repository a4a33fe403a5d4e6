// Saving the calculation report as the file's extension asks: ".pdf", ".html" or ".htm", else text.
#pragma once

#include <string>

#include "reports/report_context.h"
#include "reports/report_export.h"

namespace pelmora {

enum TReportFormat { rfText, rfHtml, rfPdf };
TReportFormat ReportFormatOf(const std::string& fileName);

// False, with the reason naming the file or folder in message, when the calculation cannot be
// reported or a file cannot be written; no file is then left half written.
bool WriteReportFile(const TReportContext& context, const std::string& fileName, const TReportGraphs& graphs,
                     std::string* message);

}  // namespace pelmora
