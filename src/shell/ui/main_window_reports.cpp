// The printed report from the main window: preview, print, and saving it as PDF or web pages.
#include <QFileInfo>
#include <QPrinter>
#include <QStatusBar>

#include "engine/calc_engine.h"
#include "input/zub_file.h"
#include "reports/html_report.h"
#include "reports/report_export.h"
#include "reports/report_graphs.h"
#include "reports/ui/report_printing.h"
#include "shell/file_names.h"
#include "shell/qor_options.h"
#include "shell/ui/main_window.h"

namespace pelmora {

namespace {

constexpr const char* kHtmlFilter = "Web Page (HTML) (*.html *.htm)";
constexpr const char* kPdfFilter = "pdf files (*.pdf)";

QString Q(const std::string& text) { return QString::fromStdString(text); }

}  // namespace

bool TQORJrForm::ReportAvailable() const { return !FCalculating && FEngine != nullptr && FEngine->FCalcOK; }

QPrinter& TQORJrForm::ReportPrinter() {
  if (!FReportPrinter) FReportPrinter = std::make_unique<QPrinter>(QPrinter::HighResolution);
  return *FReportPrinter;
}

// Runs a report job on the last calculation with the report options in force.
bool TQORJrForm::WithReport(const std::function<bool(const TReportContext&, const TReportGraphs&)>& job) {
  if (!ReportAvailable()) return false;
  const TReportContext context{*FEngine, *FProject, FEngine->FMaterials ? *FEngine->FMaterials : Materials(),
                               QorOptions().Report, EquivKCalculations(*FProject), ""};
  const TReportGraphSet graphs(context);
  return job(context, graphs.Graphs());
}

void TQORJrForm::ReportPreview() {
  WithReport([this](const TReportContext& context, const TReportGraphs& graphs) {
    ShowReportPreview(this, context, graphs, ReportPrinter());
    return true;
  });
}

bool TQORJrForm::ReportPrint() {
  return WithReport([this](const TReportContext& context, const TReportGraphs& graphs) {
    return PrintReportWithDialog(this, context, graphs, ReportPrinter());
  });
}

// The dialog starts in the report folder with the last report's name; the folder is kept even
// when the overwrite question is answered No.
QString TQORJrForm::ChooseReportFile(const char* title, const char* filter, const char* extension) {
  if (!ReportAvailable()) return {};
  const QString fileName =
      FDialogs.SaveFile(this, title, Q(SaveProposal(FReportFolder, FReportName)), filter, extension);
  if (fileName.isEmpty()) return {};
  FReportFolder = QFileInfo(fileName).absolutePath().toStdString();
  FReportName = QFileInfo(fileName).completeBaseName().toStdString();
  return RefuseProjectFile(fileName) ? fileName : QString();
}

bool TQORJrForm::SaveReportAsPdf() {
  const QString fileName = ChooseReportFile("Save Report as PDF", kPdfFilter, "pdf");
  if (fileName.isEmpty() || !ConfirmOverwrite(fileName)) return false;
  return WithReport([&](const TReportContext& context, const TReportGraphs& graphs) {
    std::string message;
    if (!SaveReportPdf(context, fileName.toStdString(), graphs, &message)) {
      FDialogs.ShowError(this, QString("The PDF report was not saved.\n%1:\n%2").arg(fileName, Q(message)));
      return false;
    }
    statusBar()->showMessage("Report saved as " + fileName);
    return true;
  });
}

// Pages go beside the chosen file as NAME1.html, NAME2.html ..., pictures into the sub-folder NAME.
bool TQORJrForm::SaveReportAsHtml() {
  const QString fileName = ChooseReportFile("Save Report as Web Page", kHtmlFilter, "html");
  if (fileName.isEmpty()) return false;
  const THtmlReportFiles files = HtmlReportFiles(fileName.toStdString());
  if (!ConfirmOverwrite(Q(files.PageFile(1)))) return false;
  return WithReport([&](const TReportContext& context, const TReportGraphs& graphs) {
    std::string message;
    if (!SaveReportHtml(context, fileName.toStdString(), graphs, &message)) {
      FDialogs.ShowError(this, QString("The HTML report was not saved.\n%1:\n%2").arg(fileName, Q(message)));
      return false;
    }
    statusBar()->showMessage("Report saved as " + Q(files.PageFile(1)));
    return true;
  });
}

}  // namespace pelmora
