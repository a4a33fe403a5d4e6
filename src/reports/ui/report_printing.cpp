#include "reports/ui/report_printing.h"

#include <QGuiApplication>
#include <QImage>
#include <QPageLayout>
#include <QPainter>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QScreen>

#include <algorithm>
#include <exception>

#include "draw/picture.h"
#include "reports/report_drawing.h"

namespace pelmora {

namespace {

constexpr double kImageDotsPerInch = 200;  // fine enough for print, small enough for memory
constexpr double kPreviewZoom = 0.75;

QPageLayout::Orientation QtOrientation(TPageOrientation orientation) {
  return orientation == poLandscape ? QPageLayout::Landscape : QPageLayout::Portrait;
}

// The page drawn at the image resolution, whole, as Qt's image of the same pixels.
QImage PageImage(const TReportPage& page, TReportPictures* pictures) {
  TPicture picture(page.Width * kImageDotsPerInch, page.Height * kImageDotsPerInch, kImageDotsPerInch);
  picture.Canvas().SetPen({255, 255, 255}, 0);
  picture.Canvas().SetBrush(TColor{255, 255, 255});
  picture.Canvas().Rectangle({0, 0, picture.Width(), picture.Height()});
  DrawReportPage(page, picture.Canvas(), pictures);
  const TImage image = picture.Render(static_cast<int>(picture.Width()), static_cast<int>(picture.Height()));
  return QImage(image.Pixels.data(), image.Width, image.Height, image.Stride, QImage::Format_ARGB32_Premultiplied)
      .copy();
}

void SetMessage(std::string* message, const std::string& text) {
  if (message != nullptr) *message = text;
}

}  // namespace

TPaperSetup PrinterPaper(const QPrinter& printer) {
  const QPageLayout layout = printer.pageLayout();
  const QSizeF paper = layout.pageSize().size(QPageSize::Inch);
  const QMarginsF unprintable = layout.minimumMargins();
  const double toInches = 1 / 72.0;  // minimum margins are in the layout's units, points by default
  TPaperSetup setup;
  setup.Width = paper.width();
  setup.Height = paper.height();
  setup.Orientation = layout.orientation() == QPageLayout::Landscape ? poLandscape : poPortrait;
  setup.UnprintableLeft = unprintable.left() * toInches;
  setup.UnprintableRight = unprintable.right() * toInches;
  setup.UnprintableTop = unprintable.top() * toInches;
  setup.UnprintableBottom = unprintable.bottom() * toInches;
  return setup;
}

bool PrintReportPages(const TReportContext& context, const TReportGraphs& graphs, QPrinter& printer,
                      std::string* message) {
  TReportDocument document;
  try {
    TPicture scratch(1, 1, 72);
    const TCanvasTextMetrics metrics(scratch.Canvas());
    document = LayOutReport(context, metrics, PrinterPaper(printer), graphs.FlowDiagram);
  } catch (const std::exception& error) {
    SetMessage(message, error.what());
    return false;
  }
  const QPageLayout::Orientation chosen = printer.pageLayout().orientation();
  printer.setFullPage(true);
  QPainter painter;
  for (size_t i = 0; i < document.Pages.size(); ++i) {
    const TReportPage& page = document.Pages[i];
    printer.setPageOrientation(QtOrientation(page.Orientation));
    if (i == 0 ? !painter.begin(&printer) : !printer.newPage()) {
      SetMessage(message, "The printer did not accept the report.");
      return false;
    }
    const QRect target = printer.pageLayout().fullRectPixels(printer.resolution());
    painter.drawImage(target, PageImage(page, graphs.Pictures));
  }
  painter.end();
  printer.setFullPage(false);
  printer.setPageOrientation(chosen);
  return true;
}

void ShowReportPreview(QWidget* parent, const TReportContext& context, const TReportGraphs& graphs, QPrinter& printer) {
  QPrintPreviewDialog preview(&printer, parent);
  preview.setWindowTitle("Report Preview");
  const QScreen* screen = parent != nullptr && parent->screen() != nullptr ? parent->screen()
                                                                           : QGuiApplication::primaryScreen();
  const QRect available = screen->availableGeometry();
  const int width = std::min(available.width(), static_cast<int>(635 * screen->logicalDotsPerInch() / 96));
  preview.resize(width, std::min(available.height(), 900));
  QObject::connect(&preview, &QPrintPreviewDialog::paintRequested,
                   [&](QPrinter* target) { PrintReportPages(context, graphs, *target); });
  if (auto* pages = preview.findChild<QPrintPreviewWidget*>()) pages->setZoomFactor(kPreviewZoom);
  preview.exec();
}

bool PrintReportWithDialog(QWidget* parent, const TReportContext& context, const TReportGraphs& graphs,
                           QPrinter& printer) {
  QPrintDialog dialog(&printer, parent);
  dialog.setWindowTitle("Print Report");
  if (dialog.exec() != QDialog::Accepted) return false;
  return PrintReportPages(context, graphs, printer);
}

}  // namespace pelmora
