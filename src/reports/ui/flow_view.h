// TfrmFlowView: the "Flow Diagram" window: the diagram of the calculation's grid at a zoom, with
// flow rates or pipe names, head discharges and node names.
#pragma once

#include <QWidget>

#include "reports/graph_input.h"
#include "reports/ui/graph_image.h"

class QCheckBox;
class QPushButton;
class QRadioButton;
class QScrollArea;
class QSpinBox;

namespace pelmora {

// The diagram's flags for the window's choices.
int FlowViewFlags(bool pipeNames, bool headDischarges, bool nodeNames);

class TfrmFlowView : public QWidget {
  Q_OBJECT
 public:
  explicit TfrmFlowView(QWidget* parent = nullptr);

  // The calculation drawn; its engine must outlive its use here (an empty input clears).
  void SetGraphInput(const TGraphInput& input);
  // A hidden window is shown; a visible one is restored and focused.
  void ShowView();
  // Redraws the diagram and sizes the image to it at the zoom.
  void UpdateGraph();
  int Flags() const;
  int Zoom() const;

  void btnSaveGraphClick();

  QScrollArea* ScrollBox;
  TPictureView* FlowImage;
  QSpinBox* ZoomEdit;
  QRadioButton* rbFlowRates;
  QRadioButton* rbPipeNames;
  QCheckBox* cbHeadDischarge;
  QCheckBox* cbNodeNames;
  QPushButton* btnSaveGraph;
  QPushButton* btnClose;
  TGraphFileChooser ChooseFile = ChooseGraphFile;

 protected:
  void showEvent(QShowEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  bool StepZoom(int key);

  TGraphInput FInput;
  TGraphSaveState FSaveState;
};

}  // namespace pelmora
