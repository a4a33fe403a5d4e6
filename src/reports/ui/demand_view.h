// TfrmDemandView: the "System Demand" window with the hydraulic demand graph above the
// "Pressure Use" pie and the buttons that save them.
#pragma once

#include <QWidget>

#include "reports/graph_input.h"
#include "reports/ui/graph_image.h"

class QPushButton;

namespace pelmora {

class TfrmDemandView : public QWidget {
  Q_OBJECT
 public:
  explicit TfrmDemandView(QWidget* parent = nullptr);

  // The calculation drawn; its engine must outlive its use here (an empty input clears).
  void SetGraphInput(const TGraphInput& input);
  // A hidden window is shown; a visible one is restored and focused.
  void ShowView();
  // Refills the pie and redraws the graph at the image's size.
  void UpdateGraphs();

  void btnSaveGraphClick();
  void btnSaveChartClick();

  TPictureView* DemandImage;
  TPictureView* DemandChart;
  QPushButton* btnSaveChart;
  QPushButton* btnSaveGraph;
  QPushButton* btnClose;
  TGraphFileChooser ChooseFile = ChooseGraphFile;

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  TGraphInput FInput;
  TGraphSaveState FSaveState;
};

}  // namespace pelmora
