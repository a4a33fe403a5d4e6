#include "reports/ui/graph_image.h"

#include <QBuffer>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QImageWriter>
#include <QMessageBox>
#include <QPaintEvent>
#include <QPainter>
#include <stdexcept>

#include "core/safe_file.h"

namespace pelmora {

namespace {

constexpr int kJpegQuality = 95;
const char* const kGraphFilters[] = {"SVG picture (*.svg)", "bitmap (*.png)", "JPEG (*.jpg *.jpeg)"};
const char* const kGraphSuffixes[] = {"svg", "png", "jpg"};

std::string JpegBytes(const QImage& image) {
  // JPEG has no transparency: the picture is laid on white first.
  QImage opaque(image.size(), QImage::Format_RGB32);
  opaque.fill(Qt::white);
  QPainter(&opaque).drawImage(0, 0, image);
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  QImageWriter writer(&buffer, "jpg");
  writer.setQuality(kJpegQuality);
  if (!writer.write(opaque)) throw std::runtime_error("the JPEG could not be made: " + writer.errorString().toStdString());
  return bytes.toStdString();
}

}  // namespace

TPictureView::TPictureView(QWidget* parent) : QWidget(parent) {
  setAttribute(Qt::WA_OpaquePaintEvent);
}

void TPictureView::SetPicture(std::shared_ptr<const TPicture> picture, const QString& reasonWhenNone) {
  FPicture = std::move(picture);
  FReason = reasonWhenNone;
  update();
}

QString NothingToDrawReason(const TGraphInput& input) {
  if (input.Engine == nullptr) return "Nothing to draw: calculate the project first (F4).";
  if (!input.Calculated()) return "Nothing to draw: the last calculation did not succeed.";
  return {};
}

QImage PictureImage(const TPicture& picture, int width, int height) {
  const TImage image = picture.Render(std::max(1, width), std::max(1, height));
  return QImage(image.Pixels.data(), image.Width, image.Height, image.Stride, QImage::Format_ARGB32_Premultiplied)
      .copy();
}

// Only the exposed part is rendered: a picture of that part with the whole one stretched into it.
void TPictureView::paintEvent(QPaintEvent* event) {
  QPainter painter(this);
  const QRect exposed = event->rect();
  painter.fillRect(exposed, Qt::white);
  if (!FPicture || width() <= 0 || height() <= 0) {
    painter.drawText(rect(), Qt::AlignCenter | Qt::TextWordWrap, FReason);
    return;
  }
  const qreal ratio = devicePixelRatioF();
  TPicture part(exposed.width(), exposed.height(), 72);
  part.Canvas().DrawPicture(*FPicture, {-double(exposed.x()), -double(exposed.y()), double(width()), double(height())});
  QImage image = PictureImage(part, qRound(exposed.width() * ratio), qRound(exposed.height() * ratio));
  image.setDevicePixelRatio(ratio);
  painter.drawImage(exposed.topLeft(), image);
}

QImage TPictureView::Rendered() const {
  return FPicture ? PictureImage(*FPicture, width(), height()) : QImage();
}

void TPictureView::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  emit Resized();
}

bool SaveGraphPicture(const TPicture& picture, int width, int height, const QString& fileName, QString& message) {
  const QString suffix = QFileInfo(fileName).suffix().toLower();
  try {
    std::string bytes;
    if (suffix == "svg")
      bytes = picture.SvgBytes();
    else if (suffix == "png")
      bytes = picture.PngBytes(picture.Width() > 0 ? width / picture.Width() : 1);
    else if (suffix == "jpg" || suffix == "jpeg")
      bytes = JpegBytes(PictureImage(picture, width, height));
    else {
      message = "Cannot save \"" + fileName + "\": the name must end in .svg, .png or .jpg.";
      return false;
    }
    WriteFileSafely(fileName.toStdString(), bytes);
  } catch (const std::exception& error) {
    message = QString::fromStdString(error.what());
    return false;
  }
  return true;
}

QString ChooseGraphFile(QWidget* parent, const QString& title, const QString& proposal) {
  QFileDialog dialog(parent, title, proposal);
  dialog.setAcceptMode(QFileDialog::AcceptSave);
  QStringList filters;
  for (const char* filter : kGraphFilters) filters << filter;
  dialog.setNameFilters(filters);
  dialog.selectNameFilter(filters.front());
  dialog.setDefaultSuffix(kGraphSuffixes[0]);
  // A name typed without extension takes the one of the filter chosen.
  QObject::connect(&dialog, &QFileDialog::filterSelected, &dialog, [&dialog, filters](const QString& filter) {
    dialog.setDefaultSuffix(kGraphSuffixes[std::max<qsizetype>(0, filters.indexOf(filter))]);
  });
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return {};
  return dialog.selectedFiles().front();
}

QString TGraphSaveState::Proposal() const {
  const QString folder = Folder.isEmpty() ? QDir::currentPath() : Folder;
  return Name.isEmpty() ? folder : QDir(folder).filePath(Name);
}

void TGraphSaveState::Remember(const QString& fileName) {
  const QFileInfo file(fileName);
  Folder = file.absolutePath();
  Name = file.completeBaseName();
}

bool SaveGraphWithDialog(QWidget* window, const TGraphFileChooser& choose, TGraphSaveState& state,
                         const QString& title, const TPicture* picture, int width, int height) {
  if (picture == nullptr) return false;
  const QString fileName = choose(window, title, state.Proposal());
  if (fileName.isEmpty()) return false;
  state.Remember(fileName);
  QString message;
  const bool saved = SaveGraphPicture(*picture, width, height, fileName, message);
  if (!saved) QMessageBox::warning(window, "Error", message);
  window->activateWindow();
  return saved;
}

}  // namespace pelmora
