#include "reports/ui/flow_view.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QSpinBox>
#include <QVBoxLayout>

#include "reports/flow_diagram.h"

namespace pelmora {

namespace {

constexpr int kZoomMin = 10, kZoomMax = 400, kZoomStep = 10, kZoomStart = 100;

}  // namespace

int FlowViewFlags(bool pipeNames, bool headDischarges, bool nodeNames) {
  int flags = fdColour | fdScaledArrows | (pipeNames ? fdPipeNames : fdPipeFlows);
  if (nodeNames) flags |= fdNodeNames;
  if (headDischarges) flags |= fdDischarges;
  return flags;
}

TfrmFlowView::TfrmFlowView(QWidget* parent) : QWidget(parent, Qt::Window) {
  setObjectName("frmFlowView");
  setWindowTitle("Flow Diagram");
  resize(760, 560);
  ScrollBox = new QScrollArea(this);
  ScrollBox->setObjectName("ScrollBox");
  ScrollBox->setBackgroundRole(QPalette::Base);
  QPalette white = ScrollBox->palette();
  white.setColor(QPalette::Base, Qt::white);
  ScrollBox->setPalette(white);
  FlowImage = new TPictureView;
  FlowImage->setObjectName("FlowImage");
  ScrollBox->setWidget(FlowImage);

  ZoomEdit = new QSpinBox(this);
  ZoomEdit->setObjectName("ZoomEdit");
  ZoomEdit->setRange(kZoomMin, kZoomMax);
  ZoomEdit->setSingleStep(kZoomStep);
  ZoomEdit->setValue(kZoomStart);
  ZoomEdit->installEventFilter(this);
  rbFlowRates = new QRadioButton("&Flow Rates", this);
  rbPipeNames = new QRadioButton("&Pipe Names", this);
  cbHeadDischarge = new QCheckBox("Head &Discharge", this);
  cbNodeNames = new QCheckBox("&Node Names", this);
  rbFlowRates->setChecked(true);
  cbHeadDischarge->setChecked(true);
  cbNodeNames->setChecked(true);
  btnSaveGraph = new QPushButton("Save &Graph", this);
  btnClose = new QPushButton("&Close", this);

  auto* controls = new QHBoxLayout;
  controls->addWidget(new QLabel("Zoom", this));
  controls->addWidget(ZoomEdit);
  controls->addWidget(new QLabel("%", this));
  controls->addSpacing(12);
  for (QWidget* choice : std::initializer_list<QWidget*>{rbFlowRates, rbPipeNames, cbHeadDischarge, cbNodeNames})
    controls->addWidget(choice);
  controls->addStretch();
  controls->addWidget(btnSaveGraph);
  controls->addWidget(btnClose);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(ScrollBox, 1);
  layout->addLayout(controls);

  connect(ZoomEdit, &QSpinBox::valueChanged, this, [this] { UpdateGraph(); });
  for (QAbstractButton* choice : std::initializer_list<QAbstractButton*>{rbFlowRates, cbHeadDischarge, cbNodeNames})
    connect(choice, &QAbstractButton::toggled, this, [this] { UpdateGraph(); });
  connect(btnSaveGraph, &QPushButton::clicked, this, [this] { btnSaveGraphClick(); });
  connect(btnClose, &QPushButton::clicked, this, &QWidget::hide);
}

void TfrmFlowView::SetGraphInput(const TGraphInput& input) {
  FInput = input;
  if (isVisible()) UpdateGraph();
}

void TfrmFlowView::ShowView() {
  if (isMinimized()) showNormal();
  show();
  raise();
  activateWindow();
}

int TfrmFlowView::Flags() const {
  return FlowViewFlags(rbPipeNames->isChecked(), cbHeadDischarge->isChecked(), cbNodeNames->isChecked());
}

int TfrmFlowView::Zoom() const { return ZoomEdit->value(); }

void TfrmFlowView::UpdateGraph() {
  std::shared_ptr<const TPicture> diagram = DrawFlowDiagram(FInput, Flags(), logicalDpiX());
  QString reason = NothingToDrawReason(FInput);
  if (!diagram && reason.isEmpty()) reason = "The system has no gridded part with mains to diagram.";
  if (diagram)
    FlowImage->resize(static_cast<int>(diagram->Width() * Zoom() / 100),
                      static_cast<int>(diagram->Height() * Zoom() / 100));
  else
    FlowImage->resize(ScrollBox->viewport()->size());
  FlowImage->SetPicture(std::move(diagram), reason);
}

void TfrmFlowView::btnSaveGraphClick() {
  const TPicture* diagram = FlowImage->Picture();
  if (diagram == nullptr) return;
  SaveGraphWithDialog(this, ChooseFile, FSaveState, "Save flow diagram as ...", diagram,
                      static_cast<int>(diagram->Width()), static_cast<int>(diagram->Height()));
}

// "+" and "-" step the zoom within its limits wherever the focus is, and go no further.
bool TfrmFlowView::StepZoom(int key) {
  if (key != Qt::Key_Plus && key != Qt::Key_Minus) return false;
  ZoomEdit->setValue(ZoomEdit->value() + (key == Qt::Key_Plus ? kZoomStep : -kZoomStep));
  return true;
}

void TfrmFlowView::keyPressEvent(QKeyEvent* event) {
  if (!StepZoom(event->key())) QWidget::keyPressEvent(event);
}

bool TfrmFlowView::eventFilter(QObject* watched, QEvent* event) {
  if (watched == ZoomEdit && event->type() == QEvent::KeyPress && StepZoom(static_cast<QKeyEvent*>(event)->key()))
    return true;
  return QWidget::eventFilter(watched, event);
}

void TfrmFlowView::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  UpdateGraph();
}

}  // namespace pelmora
