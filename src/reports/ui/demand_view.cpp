#include "reports/ui/demand_view.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

#include "reports/graph_paper.h"
#include "reports/graph_pictures.h"

namespace pelmora {

namespace {

constexpr int kButtonColumnWidth = 128;  // at 96 pixels per inch
constexpr int kScreenMode = gmColour | gmLabelExtrapolation;

// Graph pictures are measured in points, so that their Arial 12 shows at 12 points on the screen.
double Points(int pixels, double pixelsPerInch) { return pixels * 72.0 / pixelsPerInch; }

}  // namespace

TfrmDemandView::TfrmDemandView(QWidget* parent) : QWidget(parent, Qt::Window) {
  setObjectName("frmDemandView");
  setWindowTitle("System Demand");
  resize(720, 640);
  DemandImage = new TPictureView(this);
  DemandImage->setObjectName("DemandImage");
  DemandImage->setToolTip("hydraulic demand graph");
  DemandImage->setMinimumSize(200, 150);
  DemandChart = new TPictureView(this);
  DemandChart->setObjectName("DemandChart");
  DemandChart->setMinimumSize(200, 120);
  btnSaveChart = new QPushButton("Save &Chart", this);
  btnSaveGraph = new QPushButton("Save &Graph", this);
  btnClose = new QPushButton("&Close", this);

  auto* buttons = new QVBoxLayout;
  for (QPushButton* button : {btnSaveChart, btnSaveGraph, btnClose}) buttons->addWidget(button);
  buttons->addStretch();
  auto* buttonColumn = new QWidget(this);
  buttonColumn->setLayout(buttons);
  buttonColumn->setFixedWidth(kButtonColumnWidth * logicalDpiX() / 96);
  auto* lower = new QHBoxLayout;
  lower->addWidget(DemandChart, 1);
  lower->addWidget(buttonColumn);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(DemandImage, 3);
  layout->addLayout(lower, 2);

  connect(DemandImage, &TPictureView::Resized, this, [this] {
    if (isVisible()) UpdateGraphs();
  });
  connect(btnSaveGraph, &QPushButton::clicked, this, [this] { btnSaveGraphClick(); });
  connect(btnSaveChart, &QPushButton::clicked, this, [this] { btnSaveChartClick(); });
  connect(btnClose, &QPushButton::clicked, this, &QWidget::hide);
}

void TfrmDemandView::SetGraphInput(const TGraphInput& input) {
  FInput = input;
  if (isVisible()) UpdateGraphs();
}

void TfrmDemandView::ShowView() {
  if (isMinimized()) showNormal();
  show();
  raise();
  activateWindow();
}

void TfrmDemandView::UpdateGraphs() {
  const double ppi = logicalDpiX();
  const QString reason = NothingToDrawReason(FInput);
  std::shared_ptr<const TPicture> graph = DemandGraphPicture(
      FInput, Points(DemandImage->width(), ppi), Points(DemandImage->height(), ppi), kScreenMode);
  DemandImage->SetPicture(std::move(graph), reason);
  std::shared_ptr<const TPicture> chart =
      PressureUsePicture(FInput, Points(DemandChart->width(), ppi), Points(DemandChart->height(), ppi));
  DemandChart->SetPicture(std::move(chart), reason);
}

void TfrmDemandView::btnSaveGraphClick() {
  SaveGraphWithDialog(this, ChooseFile, FSaveState, "Save hydraulic demand graph as ...", DemandImage->Picture(),
                      DemandImage->width(), DemandImage->height());
}

void TfrmDemandView::btnSaveChartClick() {
  SaveGraphWithDialog(this, ChooseFile, FSaveState, "Save pressure chart as ...", DemandChart->Picture(),
                      DemandChart->width(), DemandChart->height());
}

void TfrmDemandView::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  UpdateGraphs();
}

}  // namespace pelmora
