// The printed report on a Qt printer: preview and print through Qt's print support, every page
// drawn by the report's own drawing code into an image painted on the printer.
#pragma once

#include "reports/report_export.h"

class QPrinter;
class QWidget;

namespace pelmora {

// The paper, orientation and unprintable edges the printer offers, in inches.
TPaperSetup PrinterPaper(const QPrinter& printer);

// Lays the report out for the printer's paper and prints every page in its own orientation.
// False, with the reason in message, when the calculation cannot be reported.
bool PrintReportPages(const TReportContext& context, const TReportGraphs& graphs, QPrinter& printer,
                      std::string* message = nullptr);

// The preview window: 635 pixels at 96 per inch wide (no wider than the screen), the screen's
// height up to 900 pixels, pages at 75 per cent.
void ShowReportPreview(QWidget* parent, const TReportContext& context, const TReportGraphs& graphs, QPrinter& printer);

// The printer dialog, then the report on OK; the printer keeps the orientation chosen there.
bool PrintReportWithDialog(QWidget* parent, const TReportContext& context, const TReportGraphs& graphs,
                           QPrinter& printer);

}  // namespace pelmora
