#include "reports/report_file.h"

#include <filesystem>

#include "core/text.h"
#include "reports/report_export.h"
#include "reports/text_report.h"

namespace pelmora {

TReportFormat ReportFormatOf(const std::string& fileName) {
  const std::string extension = LowerCase(std::filesystem::path(fileName).extension().string());
  if (extension == ".pdf") return rfPdf;
  if (extension == ".html" || extension == ".htm") return rfHtml;
  return rfText;
}

bool WriteReportFile(const TReportContext& context, const std::string& fileName, const TReportGraphs& graphs,
                     std::string* message) {
  switch (ReportFormatOf(fileName)) {
    case rfText: return WriteTextReport(context, fileName, message);
    case rfHtml: return SaveReportHtml(context, fileName, graphs, message);
    case rfPdf: return SaveReportPdf(context, fileName, graphs, message);
  }
  return false;
}

}  // namespace pelmora
