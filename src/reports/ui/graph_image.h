// What the graph windows share: a view that paints a recorded picture stretched over itself, and
// saving a picture as SVG, PNG or JPEG through a save dialog that remembers its folder.
#pragma once

#include <QString>
#include <QWidget>
#include <functional>
#include <memory>
#include <string>

#include "draw/picture.h"
#include "reports/graph_input.h"

namespace pelmora {

// Paints its picture stretched over the whole widget, rendered by cairo only where Qt asks for
// paint, so that a large zoom never needs one huge bitmap. Without a picture it shows the reason.
class TPictureView : public QWidget {
  Q_OBJECT
 public:
  explicit TPictureView(QWidget* parent = nullptr);

  void SetPicture(std::shared_ptr<const TPicture> picture, const QString& reasonWhenNone = {});
  const TPicture* Picture() const { return FPicture.get(); }
  // The widget as it stands, rendered into an image of its own size.
  QImage Rendered() const;

 signals:
  void Resized();

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  std::shared_ptr<const TPicture> FPicture;
  QString FReason;
};

// Why a graph window has nothing to draw; empty when it has.
QString NothingToDrawReason(const TGraphInput& input);

// The picture drawn into an image of the given pixel size.
QImage PictureImage(const TPicture& picture, int width, int height);

// Writes the picture as the name's extension says: .svg as drawn, .png a bitmap of
// width x height pixels, .jpg (.jpeg) a JPEG of quality 95 made from that bitmap. Through the
// safe writer; false with a message naming the file when it cannot.
bool SaveGraphPicture(const TPicture& picture, int width, int height, const QString& fileName, QString& message);

// Asks for a file name: title, the proposal (folder and name without extension); an empty
// string when cancelled. Replaceable, so that tests answer without a dialog.
using TGraphFileChooser = std::function<QString(QWidget* parent, const QString& title, const QString& proposal)>;
QString ChooseGraphFile(QWidget* parent, const QString& title, const QString& proposal);

// The save dialog's memory: the folder used last (the current folder until then) and the name.
struct TGraphSaveState {
  QString Folder;
  QString Name;
  QString Proposal() const;
  void Remember(const QString& fileName);
};

// The whole save: the dialog, the file, a message box on failure; the window takes the focus
// back. False when cancelled or not written.
bool SaveGraphWithDialog(QWidget* window, const TGraphFileChooser& choose, TGraphSaveState& state,
                         const QString& title, const TPicture* picture, int width, int height);

}  // namespace pelmora
