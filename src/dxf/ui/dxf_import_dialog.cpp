#include "dxf/ui/dxf_import_dialog.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFileInfo>
#include <QFontDatabase>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QScreen>
#include <QTimer>
#include <QVBoxLayout>

#include "core/text.h"
#include "core/units.h"
#include "input/zub_file.h"

namespace pelmora {

namespace {

constexpr int kPreviewDelay = 150;  // milliseconds after the last change
constexpr int kLongestName = 8;

// Drawing and size-text units offered: length codes in the order a designer meets them.
constexpr TLengthUnit kUnitCodes[] = {luInch, luFoot, luMillimetre, luCentimetre, luMetre};

QString Q(const std::string& text) { return QString::fromStdString(text); }

std::vector<std::string> CheckedNames(const QListWidget& list) {
  std::vector<std::string> names;
  for (int row = 0; row < list.count(); ++row)
    if (list.item(row)->checkState() == Qt::Checked) names.push_back(list.item(row)->text().toStdString());
  return names;
}

void FillList(QListWidget& list, const std::vector<std::string>& names) {
  list.clear();
  for (const std::string& name : names) {
    auto* item = new QListWidgetItem(Q(name), &list);
    item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable | Qt::ItemIsSelectable);
    item->setCheckState(Qt::Unchecked);
  }
}

QComboBox* UnitBox(QWidget* parent, int code) {
  auto* box = new QComboBox(parent);
  box->setSizeAdjustPolicy(QComboBox::AdjustToContents);
  for (const int unit : kUnitCodes) box->addItem(Q(LengthWord(unit, false)), unit);
  box->setCurrentIndex(std::max(0, box->findData(code)));
  return box;
}

// Invalid entries are shown on yellow, valid ones on the window's colour.
void MarkValid(QLineEdit& edit, bool valid) {
  QPalette palette = edit.palette();
  palette.setColor(QPalette::Base, valid ? QApplication::palette(&edit).color(QPalette::Base) : QColor(Qt::yellow));
  edit.setPalette(palette);
}

bool ValidName(const QString& name) {
  return name.size() <= kLongestName && !name.contains(' ') && !name.contains('\t');
}

// An entry wide enough for about ten characters.
QLineEdit* Edit(QWidget* parent, const QString& pattern) {
  auto* edit = new QLineEdit(parent);
  if (!pattern.isEmpty()) edit->setValidator(new QRegularExpressionValidator(QRegularExpression(pattern), edit));
  edit->setFixedWidth(edit->fontMetrics().horizontalAdvance("0000000000"));
  return edit;
}

}  // namespace

TfrmDxfImport::TfrmDxfImport(const TZubFile& project, TDxfOptions& options, TDxfRemembered& remembered,
                             QWidget* parent)
    : QDialog(parent), FProject(project), FOptions(options), FRemembered(remembered) {
  setObjectName("frmDxfImport");
  setWindowTitle("DXF File Import");
  FPreviewTimer = new QTimer(this);
  FPreviewTimer->setSingleShot(true);
  FPreviewTimer->setInterval(kPreviewDelay);
  connect(FPreviewTimer, &QTimer::timeout, this, &TfrmDxfImport::RebuildPreview);

  auto* top = new QHBoxLayout;
  labelFile = new QLabel(this);
  labelFile->setTextInteractionFlags(Qt::TextSelectableByMouse);
  btnOpen = new QPushButton("&Open new DXF file", this);
  top->addWidget(labelFile, 1);
  top->addWidget(btnOpen);

  auto* middle = new QHBoxLayout;
  middle->addWidget(CreateLists(), 2);
  middle->addWidget(CreateSettings(), 0);
  middle->addWidget(CreatePreview(), 3);

  auto* buttons = new QHBoxLayout;
  btnInsert = new QPushButton("Insert Commands", this);
  btnInsert->setDefault(true);
  btnCancel = new QPushButton("Cancel import", this);
  buttons->addStretch();
  buttons->addWidget(btnInsert);
  buttons->addWidget(btnCancel);

  auto* layout = new QVBoxLayout(this);
  layout->addLayout(top);
  layout->addLayout(middle, 1);
  layout->addLayout(buttons);

  connect(btnOpen, &QPushButton::clicked, this, &TfrmDxfImport::OpenNewFile);
  connect(btnInsert, &QPushButton::clicked, this, &TfrmDxfImport::InsertCommands);
  connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);
  ConnectChanges();
  // 900 by 540, or less on a small screen (1440 by 900 at 150 % leaves 960 by 600).
  const QScreen* screen = parent != nullptr ? parent->screen() : QGuiApplication::primaryScreen();
  const QRect available = screen != nullptr ? screen->availableGeometry() : QRect(0, 0, 900, 600);
  resize(std::min(900, available.width() - 20), std::min(540, available.height() - 60));
}

QWidget* TfrmDxfImport::CreateLists() {
  auto* panel = new QWidget(this);
  auto* grid = new QGridLayout(panel);
  grid->setContentsMargins(0, 0, 0, 0);
  const auto list = [&](QListWidget*& box, const char* name, const char* caption, int row, int column, int span) {
    box = new QListWidget(panel);
    box->setObjectName(name);
    box->setMinimumWidth(100);
    auto* label = new QLabel(caption, panel);
    label->setBuddy(box);
    grid->addWidget(label, 2 * row, column, 1, span);
    grid->addWidget(box, 2 * row + 1, column, 1, span);
  };
  list(ListBoxMains, "ListBoxMains", "&Mains", 0, 0, 1);
  list(ListBoxLines, "ListBoxLines", "&Branchlines", 0, 1, 1);
  list(ListBoxHeads, "ListBoxHeads", "Sprinkler &Heads", 1, 0, 1);
  list(ListBoxDim, "ListBoxDim", "Pipe Si&ze Text", 1, 1, 1);
  list(ListBoxBlock, "ListBoxBlock", "Discharging head b&lock", 2, 0, 2);
  return panel;
}

QWidget* TfrmDxfImport::CreateSettings() {
  auto* panel = new QWidget(this);
  auto* column = new QVBoxLayout(panel);
  column->setContentsMargins(0, 0, 0, 0);

  auto* drawing = new QGroupBox("Drawing", panel);
  auto* form = new QFormLayout(drawing);
  cbDrawingUnits = UnitBox(drawing, FOptions.BaseUnit);
  cbSizeUnits = UnitBox(drawing, FOptions.PipeSizeUnit);
  EditTolerance = Edit(drawing, R"(\d*\.?\d*)");
  EditTolerance->setText(Q(FormatGeneral(FOptions.Tolerance)));
  EditOneQuarter = Edit(drawing, "");
  EditOneQuarter->setText(Q(FOptions.OneQuarter));
  EditOneHalf = Edit(drawing, "");
  EditOneHalf->setText(Q(FOptions.OneHalf));
  EditThreeQuarter = Edit(drawing, "");
  EditThreeQuarter->setText(Q(FOptions.ThreeQuarter));
  cbPolylines = new QCheckBox("Polylines are pipes", drawing);
  cbPolylines->setChecked(FOptions.UseLwPolylines);
  form->addRow("Drawing &units", cbDrawingUnits);
  form->addRow("Size te&xt units", cbSizeUnits);
  form->addRow("End point &tolerance", EditTolerance);
  form->addRow("Text for 1/4", EditOneQuarter);
  form->addRow("Text for 1/2", EditOneHalf);
  form->addRow("Text for 3/4", EditThreeQuarter);
  form->addRow(cbPolylines);

  auto* names = new QGroupBox("Names and elevations", panel);
  auto* nameForm = new QFormLayout(names);
  EditFirstMain = Edit(names, "");
  EditFirstMain->setText("M01");
  EditFirstLine = Edit(names, "");
  EditFirstLine->setText("L01");
  const QString elevation = R"([0-9+\-.'"CMcm ]*)";
  cbForceMainElev = new QCheckBox("Force main elevation to", names);
  EditMainElev = Edit(names, elevation);
  cbForceLineElev = new QCheckBox("Force branchline elevation to", names);
  EditLineElev = Edit(names, elevation);
  nameForm->addRow("First main name", EditFirstMain);
  nameForm->addRow("First branchline name", EditFirstLine);
  nameForm->addRow(cbForceMainElev, EditMainElev);
  nameForm->addRow(cbForceLineElev, EditLineElev);

  auto* heads = new QGroupBox("Heads", panel);
  auto* headForm = new QFormLayout(heads);
  const QString positive = R"(\d*\.?\d*)";
  EditKFactor = Edit(heads, positive);
  EditDischarge = Edit(heads, positive);
  headForm->addRow("Sprinkler head &K-factor", EditKFactor);
  headForm->addRow("Sprinkler head &discharge", EditDischarge);

  column->addWidget(drawing);
  column->addWidget(names);
  column->addWidget(heads);
  column->addStretch();
  return panel;
}

QWidget* TfrmDxfImport::CreatePreview() {
  auto* panel = new QWidget(this);
  auto* column = new QVBoxLayout(panel);
  column->setContentsMargins(0, 0, 0, 0);
  MemoPreview = new QPlainTextEdit(panel);
  MemoPreview->setObjectName("MemoPreview");
  MemoPreview->setReadOnly(true);
  MemoPreview->setLineWrapMode(QPlainTextEdit::NoWrap);
  MemoPreview->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
  auto* label = new QLabel("Imported command &preview", panel);
  label->setBuddy(MemoPreview);
  MemoNotes = new QPlainTextEdit(panel);
  MemoNotes->setObjectName("MemoNotes");
  MemoNotes->setReadOnly(true);
  MemoNotes->setMaximumHeight(5 * MemoNotes->fontMetrics().lineSpacing() + 12);
  MemoNotes->setStyleSheet("color: #a00000;");
  column->addWidget(label);
  column->addWidget(MemoPreview, 1);
  column->addWidget(MemoNotes);
  return panel;
}

void TfrmDxfImport::ConnectChanges() {
  for (QListWidget* list : {ListBoxMains, ListBoxLines, ListBoxHeads, ListBoxDim, ListBoxBlock}) {
    connect(list, &QListWidget::itemChanged, this, &TfrmDxfImport::PreviewSoon);
    connect(list, &QListWidget::itemDoubleClicked, this, [](QListWidgetItem* item) {
      item->setCheckState(item->checkState() == Qt::Checked ? Qt::Unchecked : Qt::Checked);
    });
  }
  for (QLineEdit* edit : {EditTolerance, EditOneQuarter, EditOneHalf, EditThreeQuarter, EditFirstMain, EditFirstLine,
                          EditMainElev, EditLineElev, EditKFactor, EditDischarge})
    connect(edit, &QLineEdit::textChanged, this, &TfrmDxfImport::PreviewSoon);
  for (QCheckBox* box : {cbPolylines, cbForceMainElev, cbForceLineElev})
    connect(box, &QCheckBox::toggled, this, &TfrmDxfImport::PreviewSoon);
  for (QComboBox* box : {cbDrawingUnits, cbSizeUnits})
    connect(box, &QComboBox::currentIndexChanged, this, &TfrmDxfImport::PreviewSoon);
}

void TfrmDxfImport::PreviewSoon() { FPreviewTimer->start(); }

void TfrmDxfImport::CheckNames(QListWidget& list, const std::vector<std::string>& names) {
  for (int row = 0; row < list.count(); ++row) {
    const std::string name = list.item(row)->text().toStdString();
    const bool remembered =
        std::any_of(names.begin(), names.end(), [&](const std::string& other) { return SameText(other, name); });
    list.item(row)->setCheckState(remembered ? Qt::Checked : Qt::Unchecked);
  }
}

bool TfrmDxfImport::OpenDrawing(const QString& fileName) {
  TdxfFile drawing;
  if (!drawing.Open(fileName.toStdString())) {
    FMessage = Q(drawing.Message());
    FDetail = Q(drawing.Detail());
    return false;
  }
  FDrawing = std::move(drawing);
  FMessage.clear();
  FDetail.clear();
  const QSignalBlocker blockers[] = {QSignalBlocker(ListBoxMains), QSignalBlocker(ListBoxLines),
                                     QSignalBlocker(ListBoxHeads), QSignalBlocker(ListBoxDim),
                                     QSignalBlocker(ListBoxBlock)};
  const std::vector<std::string> layers = FDrawing.LayerNames();
  for (QListWidget* list : {ListBoxMains, ListBoxLines, ListBoxHeads, ListBoxDim}) FillList(*list, layers);
  FillList(*ListBoxBlock, FDrawing.BlockNames());
  CheckNames(*ListBoxMains, FRemembered.MainLayers);
  CheckNames(*ListBoxLines, FRemembered.LineLayers);
  CheckNames(*ListBoxHeads, FRemembered.HeadLayers);
  CheckNames(*ListBoxDim, FRemembered.SizeLayers);
  CheckNames(*ListBoxBlock, FRemembered.HeadBlocks);
  cbForceMainElev->setChecked(false);
  cbForceLineElev->setChecked(false);
  EditKFactor->setText(Q(DefaultKFactorText(FProject.Settings.Units.KFactor)));
  EditDischarge->setText(Q(DefaultDischargeText(FProject.Settings.Units.Flow)));
  labelFile->setText(QFileInfo(fileName).absoluteFilePath());
  RebuildPreview();
  return true;
}

TDxfImportChoices TfrmDxfImport::Choices() const {
  TDxfImportChoices choices;
  choices.MainLayers = CheckedNames(*ListBoxMains);
  choices.LineLayers = CheckedNames(*ListBoxLines);
  choices.HeadLayers = CheckedNames(*ListBoxHeads);
  choices.SizeLayers = CheckedNames(*ListBoxDim);
  choices.HeadBlocks = CheckedNames(*ListBoxBlock);
  choices.FirstMainName = EditFirstMain->text().trimmed().toStdString();
  choices.FirstLineName = EditFirstLine->text().trimmed().toStdString();
  choices.ForceMainElevation = cbForceMainElev->isChecked();
  choices.MainElevation = EditMainElev->text().trimmed().toStdString();
  choices.ForceLineElevation = cbForceLineElev->isChecked();
  choices.LineElevation = EditLineElev->text().trimmed().toStdString();
  choices.KFactor = EditKFactor->text().trimmed().toStdString();
  choices.Discharge = EditDischarge->text().trimmed().toStdString();
  return choices;
}

TDxfOptions TfrmDxfImport::Options() const {
  TDxfOptions options = FOptions;
  options.BaseUnit = cbDrawingUnits->currentData().toInt();
  options.PipeSizeUnit = cbSizeUnits->currentData().toInt();
  double tolerance = 0;
  if (ParseFloat(EditTolerance->text().trimmed().toStdString(), tolerance) && tolerance >= 0)
    options.Tolerance = tolerance;
  options.OneQuarter = EditOneQuarter->text().toStdString();
  options.OneHalf = EditOneHalf->text().toStdString();
  options.ThreeQuarter = EditThreeQuarter->text().toStdString();
  options.UseLwPolylines = cbPolylines->isChecked();
  return options;
}

// Colours every entry by its validity; true when all can be used.
bool TfrmDxfImport::ShowValidity() {
  const TDxfChoiceFaults faults = FindChoiceFaults(Choices(), FProject.Settings.Units);
  double tolerance = 0;
  const bool toleranceValid = ParseFloat(EditTolerance->text().trimmed().toStdString(), tolerance) && tolerance >= 0;
  const std::pair<QLineEdit*, bool> entries[] = {
      {EditKFactor, !faults.KFactor && !EditKFactor->text().trimmed().isEmpty()},
      {EditDischarge, !faults.Discharge && !EditDischarge->text().trimmed().isEmpty()},
      {EditMainElev, !faults.MainElevation},
      {EditLineElev, !faults.LineElevation},
      {EditTolerance, toleranceValid},
      {EditFirstMain, ValidName(EditFirstMain->text().trimmed())},
      {EditFirstLine, ValidName(EditFirstLine->text().trimmed())},
  };
  bool all = true;
  for (const auto& [edit, valid] : entries) {
    MarkValid(*edit, valid);
    all = all && valid;
  }
  return all;
}

void TfrmDxfImport::RebuildPreview() {
  FPreviewTimer->stop();
  const bool valid = ShowValidity();
  FResult = ConvertDrawing(FDrawing, Choices(), Options(), FProject);
  QStringList lines;
  for (const std::string& line : FResult.Lines) lines << Q(line);
  MemoPreview->setPlainText(lines.join('\n'));
  QStringList notes;
  if (!FResult.Ok) notes << Q(FResult.Message + (FResult.Detail.empty() ? "" : ": " + FResult.Detail));
  for (const std::string& warning : FResult.Warnings) notes << Q(warning);
  MemoNotes->setPlainText(notes.join('\n'));
  MemoNotes->setVisible(!notes.isEmpty());
  btnInsert->setEnabled(valid && FResult.Ok && !FResult.Lines.empty());
}

void TfrmDxfImport::OpenNewFile() {
  if (!ChooseFile) return;
  const QString fileName = ChooseFile();
  if (fileName.isEmpty() || OpenDrawing(fileName)) return;
  if (ShowError) ShowError(FDetail.isEmpty() ? FMessage : FMessage + "\n" + FDetail);
}

void TfrmDxfImport::InsertCommands() {
  RebuildPreview();
  if (!btnInsert->isEnabled()) return;
  FRemembered = {CheckedNames(*ListBoxMains), CheckedNames(*ListBoxLines), CheckedNames(*ListBoxHeads),
                 CheckedNames(*ListBoxDim), CheckedNames(*ListBoxBlock)};
  FOptions = Options();
  accept();
}

}  // namespace pelmora
