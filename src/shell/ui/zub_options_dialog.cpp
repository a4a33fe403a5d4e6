/*
 * Edits a copy of the program's options across four tabs and hands back a changed copy.
 * Construction builds every page and then LoadControls fills the controls from FOptions; Options()
 * starts again from FOptions and overwrites only what the controls hold. Editor colours are edited
 * in FColours, a working copy that the swatches read and write. The report and DXF check boxes are
 * listed in FBoxes, each paired with a bool member of one of the two option records, and that list
 * drives loading, saving and the report presets alike. CheckEntries marks unusable entries and
 * turns Save off, and the dialog accepts only while Save stays enabled.
 */
#include "shell/ui/zub_options_dialog.h"

#include <QApplication>
#include <QCheckBox>
#include <QColorDialog>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFontDatabase>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QSpinBox>
#include <QTabWidget>
#include <QVBoxLayout>

#include "shell/options_dialog_rules.h"
#include "shell/ui/editor_look.h"

namespace pelmora {

namespace {

constexpr int kHelpContext = 240;
// The stored delay is divided on loading and multiplied on saving: a stored 1500 shows as 15 and
// saves as 1500, while a stored 1550 also shows as 15 and comes back as 1500.
constexpr int kDelayStep = 100;  // the delay is shown in tenths of a second
constexpr int kSwatchSize = 18;

QString Q(const std::string& text) { return QString::fromStdString(text); }

QStringList Lines(const std::vector<std::string>& lines) {
  QStringList list;
  for (const std::string& line : lines) list << Q(line);
  return list;
}

std::vector<std::string> LinesOf(const QPlainTextEdit* memo) {
  std::vector<std::string> lines;
  const QString text = memo->toPlainText();
  // An empty memo gives no lines rather than one empty line; "a\nb" gives two lines, and a
  // trailing newline adds an empty last line.
  if (text.isEmpty()) return lines;
  for (const QString& line : text.split('\n')) lines.push_back(line.toStdString());
  return lines;
}

template <class T>
T* Named(T* widget, const char* name) {
  // Returns the same pointer, so a widget can be created, named and stored in one expression.
  widget->setObjectName(name);
  return widget;
}

QGroupBox* Group(const char* title, QWidget* parent) { return new QGroupBox(title, parent); }

// An entry the check refuses shows its text in the error colour of the options.
void Paint(QWidget* entry, bool valid, TEditorColor error) {
  QPalette palette = entry->palette();
  // A valid entry goes back to the application's text colour; the error colour is resolved by
  // QtColour against the entry's own palette.
  const QColor text = valid ? QApplication::palette().color(QPalette::Text) : QtColour(error, palette);
  // Only the active and inactive groups change, so a disabled entry keeps its usual text colour.
  for (const QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive})
    palette.setColor(group, QPalette::Text, text);
  entry->setPalette(palette);
  entry->setProperty("invalid", !valid);
}

}  // namespace

TfrmZubOptions::TfrmZubOptions(const TQorOptions& options, TPage page, QWidget* parent)
    : QDialog(parent), FOptions(options), FColours(options.Colours) {
  setObjectName("frmZubOptions");
  setWindowTitle("ZUB Options");
  setProperty("helpContext", kHelpContext);
  // Colour picking goes through this function object; a cancelled QColorDialog gives an invalid
  // colour, which becomes no choice, so ChooseSwatchColour keeps the old colour.
  ChooseColour = [](QWidget* owner, const QColor& initial) -> std::optional<QColor> {
    const QColor chosen = QColorDialog::getColor(initial, owner);
    if (!chosen.isValid()) return std::nullopt;
    return chosen;
  };
  auto* layout = new QVBoxLayout(this);
  // Tabs are added in Me, Editor, Reports, DXF order, and both the page passed in and pgEditor in
  // SwatchKey are used as tab indices, so the TPage values must follow this order.
  PageControl1 = Named(new QTabWidget(this), "PageControl1");
  PageControl1->addTab(BuildMePage(), "&Me");
  PageControl1->addTab(BuildEditorPage(), "&Editor");
  PageControl1->addTab(BuildReportsPage(), "&Reports");
  PageControl1->addTab(BuildDxfPage(), "&DXF Files");
  layout->addWidget(PageControl1);
  auto* buttons = new QDialogButtonBox(this);
  btnSave = Named(buttons->addButton("Save Changes", QDialogButtonBox::AcceptRole), "btnSave");
  btnCancel = Named(buttons->addButton("Cancel", QDialogButtonBox::RejectRole), "btnCancel");
  btnHelp = Named(buttons->addButton("Help", QDialogButtonBox::HelpRole), "btnHelp");
  btnSave->setDefault(true);
  // Accepts only when the last CheckEntries left Save enabled; otherwise the dialog stays open.
  connect(buttons, &QDialogButtonBox::accepted, this, [this] {
    if (Valid()) accept();
  });
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  layout->addWidget(buttons);
  // Loading needs every control built, so it follows the page builders, and the requested page is
  // shown only afterwards.
  LoadControls();
  PageControl1->setCurrentIndex(page);
  // Filtering at application level sees key events for every widget, including the focused child,
  // before they arrive; the destructor removes the filter again.
  qApp->installEventFilter(this);
}

TfrmZubOptions::~TfrmZubOptions() { qApp->removeEventFilter(this); }

QWidget* TfrmZubOptions::BuildMePage() {
  auto* page = new QWidget;
  auto* layout = new QGridLayout(page);
  layout->addWidget(new QLabel("Company", page), 0, 0);
  layout->addWidget(new QLabel("System Designer", page), 0, 1);
  MemoCompany = Named(new QPlainTextEdit(page), "MemoCompany");
  MemoDesigner = Named(new QPlainTextEdit(page), "MemoDesigner");
  layout->addWidget(MemoCompany, 1, 0);
  layout->addWidget(MemoDesigner, 1, 1);
  cbCheckForUpdate = Named(new QCheckBox("Automatically check internet for Pelmora updates", page), "cbCheckForUpdate");
  layout->addWidget(cbCheckForUpdate, 2, 0, 1, 2);
  auto* server = new QHBoxLayout;
  server->addWidget(new QLabel("Update server", page));
  editUpdateServer = Named(new QLineEdit(page), "editUpdateServer");
  editUpdateServer->setPlaceholderText("none: updates are not checked");
  server->addWidget(editUpdateServer, 1);
  layout->addLayout(server, 3, 0, 1, 2);
  // Each edit of the server address reruns the check, which can disable Save.
  connect(editUpdateServer, &QLineEdit::textChanged, this, &TfrmZubOptions::CheckEntries);
  return page;
}

QWidget* TfrmZubOptions::BuildEditorPage() {
  auto* page = new QWidget;
  auto* layout = new QHBoxLayout(page);
  QGroupBox* colours = Group("Highlighting Colors", page);
  auto* grid = new QGridLayout(colours);
  const auto& rows = ColourOptions();
  for (size_t i = 0; i < rows.size(); ++i) {
    auto* swatch = Named(new QPushButton(colours), rows[i].Key);
    swatch->setFixedSize(kSwatchSize * 2, kSwatchSize);
    swatch->setAutoFillBackground(true);
    swatch->setFlat(true);
    auto* label = new QLabel(rows[i].Caption, colours);
    label->setBuddy(swatch);
    // Swatches fill columns of seven, each column pair being swatch then label: i = 9 lands in row
    // 2 at columns 2 and 3.
    const int row = static_cast<int>(i % 7), column = static_cast<int>(i / 7) * 2;
    grid->addWidget(swatch, row, column);
    grid->addWidget(label, row, column + 1);
    connect(swatch, &QPushButton::clicked, this, [this, colour = rows[i].Colour] { ChooseSwatchColour(colour); });
    // ShowSwatch indexes FSwatches by colour value, so row i of ColourOptions must carry colour i.
    FSwatches.push_back(swatch);
  }
  auto* restore = Named(new QPushButton("Restore Default Colors", colours), "btnRestoreColors");
  connect(restore, &QPushButton::clicked, this, [this] {
    // Resets only the working copy, then repaints every swatch from it; the stored options are not
    // touched.
    FColours = DefaultEditorColours();
    for (const TColourOption& row : ColourOptions()) ShowSwatch(row.Colour);
  });
  // Row 7 lies below the seven swatch rows of the first column.
  grid->addWidget(restore, 7, 0, 1, 4);
  layout->addWidget(colours);

  auto* right = new QVBoxLayout;
  QGroupBox* popup = Group("Popup Helper", page);
  auto* popupLayout = new QGridLayout(popup);
  cbPopupHelp = Named(new QCheckBox("Enabled", popup), "cbPopupHelp");
  udPopupDelay = Named(new QSpinBox(popup), "udPopupDelay");
  // 5 to 200 tenths, that is 0.5 to 20 seconds.
  udPopupDelay->setRange(5, 200);
  popupLayout->addWidget(cbPopupHelp, 0, 0, 1, 2);
  popupLayout->addWidget(new QLabel("delay time (in tenths)", popup), 1, 0);
  popupLayout->addWidget(udPopupDelay, 1, 1);
  right->addWidget(popup);
  QGroupBox* font = Group("ZUB Editor Font", page);
  auto* fontLayout = new QGridLayout(font);
  cboFont = Named(new QComboBox(font), "cboFont");
  QStringList families = QFontDatabase::families();
  families.sort(Qt::CaseInsensitive);
  cboFont->addItems(families);
  udFontSize = Named(new QSpinBox(font), "udFontSize");
  udFontSize->setRange(8, 24);
  fontLayout->addWidget(cboFont, 0, 0);
  fontLayout->addWidget(new QLabel("size", font), 1, 0);
  fontLayout->addWidget(udFontSize, 1, 1);
  right->addWidget(font);
  right->addStretch(1);
  layout->addLayout(right);
  return page;
}

QCheckBox* TfrmZubOptions::ReportBox(QWidget* parent, const char* name, const char* caption,
                                     bool TReportOptions::*option) {
  auto* box = Named(new QCheckBox(caption, parent), name);
  // Exactly one member pointer is set; LoadControls and Options pick the record by whether Report
  // is non-null.
  FBoxes.push_back({box, option, nullptr});
  return box;
}

QCheckBox* TfrmZubOptions::DxfBox(QWidget* parent, const char* name, const char* caption, bool TDxfOptions::*option) {
  auto* box = Named(new QCheckBox(caption, parent), name);
  // The null Report member sends this box to the DXF record when loading and saving.
  FBoxes.push_back({box, nullptr, option});
  return box;
}

QWidget* TfrmZubOptions::BuildReportsPage() {
  using R = TReportOptions;
  auto* page = new QWidget;
  auto* layout = new QGridLayout(page);
  // Builds a titled group of report boxes and returns its layout, so the Options group can take
  // further widgets after its first boxes.
  const auto group = [&](const char* title, int row, int column,
                         std::vector<std::tuple<const char*, const char*, bool R::*>> boxes) {
    QGroupBox* box = Group(title, page);
    auto* inner = new QVBoxLayout(box);
    for (const auto& [name, caption, option] : boxes) inner->addWidget(ReportBox(box, name, caption, option));
    layout->addWidget(box, row, column);
    return inner;
  };
  group("Node Analysis", 0, 0,
        {{"cbNodePn", "Pn column", &R::RepNodePn},
         {"cbNodePv", "Pv column", &R::RepNodePv},
         {"cbNodeMinQ", "req q column", &R::RepNodeMinQ},
         {"cbRoundValues", "round values", &R::RepRoundValues}});
  group("Pipe Information", 1, 0,
        {{"cbPipeNames", "pipe names", &R::RepPipeNames},
         {"cbPipeElev", "node elevations", &R::RepPipeElev},
         {"cbPipeKFactor", "node k-factors", &R::RepPipeKFactor},
         {"cbPipeBothQ", "q for both nodes", &R::RepPipeBothQ},
         {"cbPipeMaterial", "material codes", &R::RepPipeMaterial},
         {"cbPipePressureSummary", "comprehensive pressure summary", &R::RepPipePressureSummary},
         {"cbPipeVelocity", "velocity pressure", &R::RepPipeVelocity},
         {"cbPipeDarcy", "Darcy information", &R::RepPipeDarcy}});
  group("Sections", 0, 1,
        {{"cbSummary", "summary page", &R::RepSummary},
         {"cbHydraulicGraph", "demand graph", &R::RepHydraulicGraph},
         {"cbSupplyAnalysis", "supply analysis", &R::RepSupplyAnalysis},
         {"cbNodeInfo", "node analysis", &R::RepNodeInfo},
         {"cbPipeInfo", "pipe information", &R::RepPipeInfo},
         {"cbFlowDiagram", "flow diagram", &R::RepFlowDiagram},
         {"cbDeviceGraph", "device graphs", &R::RepDeviceGraph},
         {"cbEquivKInfo", "equiv. K-factor information", &R::RepEquivKInfo}});
  QVBoxLayout* options = group("Options", 1, 1,
                               {{"cbColor", "use color", &R::RepColor},
                                {"cbShadeLines", "shade lines", &R::RepShadeLines},
                                {"cbSortNodes", "sort nodes", &R::RepSortNodes}});
  // The layout was installed on the group box, so its parent widget is that box, and the radios
  // and later boxes become its children.
  QWidget* box = options->parentWidget();
  // The three radios share one parent, so Qt's automatic exclusivity lets only one be checked.
  rbPipeNoSort = Named(new QRadioButton("do not sort pipe", box), "rbPipeNoSort");
  rbPipeSort = Named(new QRadioButton("sort pipe", box), "rbPipeSort");
  rbPipeGroup = Named(new QRadioButton("group pipe by path", box), "rbPipeGroup");
  for (QRadioButton* radio : {rbPipeNoSort, rbPipeSort, rbPipeGroup}) options->addWidget(radio);
  // These boxes follow the radios within the same Options group.
  for (const auto& [name, caption, option] : std::vector<std::tuple<const char*, const char*, bool R::*>>{
           {"cbNotePipe", "pipe comments", &R::RepNotePipe},
           {"cbNoteNode", "node comments", &R::RepNoteNode},
           {"cbNoGraphRotation", "no rotate graphs", &R::RepNoGraphRotation},
           {"cbExtendHydGraph", "extend graph", &R::RepExtendHydGraph},
           {"cbGraphCustomTitles", "device graph title", &R::RepGraphCustomTitles},
           {"cbMaxVelocity", "max velocity", &R::RepMaxVelocity},
           {"cbSmallMargins", "small margins", &R::RepSmallMargins}})
    options->addWidget(ReportBox(box, name, caption, option));
  auto* presets = new QHBoxLayout;
  auto* nfpa = Named(new QPushButton("Set NFPA style report", page), "btnNfpaStyle");
  auto* zub = Named(new QPushButton("Set ZUB style report", page), "btnZubStyle");
  // Presets change only the boxes that ReportPresets lists; the radios are left alone.
  connect(nfpa, &QPushButton::clicked, this, [this] { ApplyPreset(true); });
  connect(zub, &QPushButton::clicked, this, [this] { ApplyPreset(false); });
  presets->addWidget(nfpa);
  presets->addWidget(zub);
  presets->addStretch(1);
  layout->addLayout(presets, 2, 0, 1, 2);
  return page;
}

QWidget* TfrmZubOptions::BuildDxfPage() {
  auto* page = new QWidget;
  auto* layout = new QGridLayout(page);
  QGroupBox* characters = Group("Special Characters", page);
  auto* form = new QGridLayout(characters);
  editQuarter = Named(new QLineEdit(characters), "editQuarter");
  editHalf = Named(new QLineEdit(characters), "editHalf");
  editThreeQuarter = Named(new QLineEdit(characters), "editThreeQuarter");
  int row = 0;
  // Each fraction entry is rechecked on every edit, since an empty one disables Save.
  for (const auto& [caption, edit] : {std::pair{"1/4", editQuarter}, std::pair{"1/2", editHalf},
                                      std::pair{"3/4", editThreeQuarter}}) {
    form->addWidget(new QLabel(caption, characters), row, 0);
    form->addWidget(edit, row++, 1);
    connect(edit, &QLineEdit::textChanged, this, &TfrmZubOptions::CheckEntries);
  }
  layout->addWidget(characters, 0, 0);

  QGroupBox* drawing = Group("Drawing properties", page);
  auto* drawingLayout = new QGridLayout(drawing);
  cboBaseUnit = Named(new QComboBox(drawing), "cboBaseUnit");
  cboPipeSizeUnit = Named(new QComboBox(drawing), "cboPipeSizeUnit");
  for (QComboBox* units : {cboBaseUnit, cboPipeSizeUnit})
    for (const char* entry : kDxfUnitEntries) units->addItem(entry);
  editTolerance = Named(new QLineEdit(drawing), "editTolerance");
  // The validator admits only digits and dots, so text such as "1.2.3" or an empty entry can still
  // be typed; ToleranceOf decides in CheckEntries whether it is usable.
  editTolerance->setValidator(new QRegularExpressionValidator(QRegularExpression("[0-9.]*"), editTolerance));
  connect(editTolerance, &QLineEdit::textChanged, this, &TfrmZubOptions::CheckEntries);
  drawingLayout->addWidget(new QLabel("drawing unit", drawing), 0, 0);
  drawingLayout->addWidget(cboBaseUnit, 0, 1);
  drawingLayout->addWidget(new QLabel("pipe-size unit", drawing), 1, 0);
  drawingLayout->addWidget(cboPipeSizeUnit, 1, 1);
  drawingLayout->addWidget(new QLabel("line end point tolerance", drawing), 2, 0);
  drawingLayout->addWidget(editTolerance, 2, 1);
  drawingLayout->addWidget(DxfBox(drawing, "cbUseLwPolylines", "Include lightweight polylines", &TDxfOptions::UseLwPolylines),
                           3, 0, 1, 2);
  layout->addWidget(drawing, 1, 0);

  QGroupBox* updating = Group("DXF File Updating", page);
  auto* updatingLayout = new QVBoxLayout(updating);
  for (const auto& [name, caption, option] : std::vector<std::tuple<const char*, const char*, bool TDxfOptions::*>>{
           {"cbAddNodeNames", "add node names", &TDxfOptions::AddNodeNames},
           {"cbAddPipeNames", "add pipe names", &TDxfOptions::AddPipeNames},
           {"cbUpdateSizeText", "update pipe size text", &TDxfOptions::UpdateSizeText},
           {"cbAddNodeDischarge", "add calculated node discharge text", &TDxfOptions::AddNodeDischarge},
           {"cbAddPipeFlow", "add calculated pipe flow rate text", &TDxfOptions::AddPipeFlow},
           {"cbAddFlowArrow", "add pipe flow direction arrows", &TDxfOptions::AddFlowArrow},
           {"cbNoFlowVertLine", "Suppress flow information on vertical lines", &TDxfOptions::NoFlowVertLine}})
    updatingLayout->addWidget(DxfBox(updating, name, caption, option));
  layout->addWidget(updating, 0, 1, 2, 1);
  return page;
}

void TfrmZubOptions::LoadControls() {
  const TQorOptions& o = FOptions;
  // The stored lines are joined with newlines for the memo; LinesOf splits them back when saving.
  MemoCompany->setPlainText(Lines(o.Report.Company).join('\n'));
  MemoDesigner->setPlainText(Lines(o.Report.Designer).join('\n'));
  cbCheckForUpdate->setChecked(o.CheckForUpdate);
  // setText fires textChanged, so CheckEntries runs while later entries are still unloaded and can
  // leave Save off; the call at the end settles it.
  editUpdateServer->setText(Q(o.UpdateServer));
  for (const TColourOption& row : ColourOptions()) ShowSwatch(row.Colour);
  cbPopupHelp->setChecked(o.Editor.PopupHelp);
  udPopupDelay->setValue(o.Editor.PopupDelay / kDelayStep);
  // A saved family missing from the system is inserted at the top so setCurrentText can select it.
  if (cboFont->findText(Q(o.Font)) < 0) cboFont->insertItem(0, Q(o.Font));
  cboFont->setCurrentText(Q(o.Font));
  udFontSize->setValue(o.FontSize);
  // Each box reads its bool through its member pointer; then the radio for the stored pipe order
  // is checked: by name to "sort pipe", by path to "group pipe by path", anything else to "do not
  // sort pipe".
  for (const TBox& box : FBoxes) box.Box->setChecked(box.Report ? o.Report.*box.Report : o.Dxf.*box.Dxf);
  (o.Report.RepSortPipes == psByName ? rbPipeSort : o.Report.RepSortPipes == psByPath ? rbPipeGroup : rbPipeNoSort)
      ->setChecked(true);
  editQuarter->setText(Q(o.Dxf.OneQuarter));
  editHalf->setText(Q(o.Dxf.OneHalf));
  editThreeQuarter->setText(Q(o.Dxf.ThreeQuarter));
  // DxfUnitEntry turns a stored unit code into a combo index, and DxfUnitCode turns it back in
  // Options.
  cboBaseUnit->setCurrentIndex(DxfUnitEntry(o.Dxf.BaseUnit));
  cboPipeSizeUnit->setCurrentIndex(DxfUnitEntry(o.Dxf.PipeSizeUnit));
  editTolerance->setText(Q(ToleranceText(o.Dxf.Tolerance)));
  CheckEntries();
}

TQorOptions TfrmZubOptions::Options() const {
  // Starts from the options the dialog opened with, so fields that no control shows keep their
  // values.
  TQorOptions o = FOptions;
  o.Report.Company = LinesOf(MemoCompany);
  o.Report.Designer = LinesOf(MemoDesigner);
  o.CheckForUpdate = cbCheckForUpdate->isChecked();
  // Spaces around the server address are dropped before it is stored.
  o.UpdateServer = editUpdateServer->text().trimmed().toStdString();
  o.Colours = FColours;
  o.Editor.PopupHelp = cbPopupHelp->isChecked();
  o.Editor.PopupDelay = udPopupDelay->value() * kDelayStep;
  o.Font = cboFont->currentText().toStdString();
  o.FontSize = udFontSize->value();
  for (const TBox& box : FBoxes) (box.Report ? o.Report.*box.Report : o.Dxf.*box.Dxf) = box.Box->isChecked();
  // Maps the checked radio back: "sort pipe" to psByName, "group pipe by path" to psByPath,
  // otherwise psInputOrder.
  o.Report.RepSortPipes = rbPipeSort->isChecked() ? psByName : rbPipeGroup->isChecked() ? psByPath : psInputOrder;
  o.Dxf.OneQuarter = editQuarter->text().toStdString();
  o.Dxf.OneHalf = editHalf->text().toStdString();
  o.Dxf.ThreeQuarter = editThreeQuarter->text().toStdString();
  o.Dxf.BaseUnit = DxfUnitCode(cboBaseUnit->currentIndex());
  o.Dxf.PipeSizeUnit = DxfUnitCode(cboPipeSizeUnit->currentIndex());
  // An unreadable tolerance becomes 1.0; such text also keeps Save disabled.
  o.Dxf.Tolerance = ToleranceOf(editTolerance->text().toStdString()).value_or(1.0);
  return o;
}

// Save's enabled state holds the result of the last CheckEntries.
bool TfrmZubOptions::Valid() const { return btnSave->isEnabled(); }

// A fraction text may not be empty: the options file cannot keep an empty one.
void TfrmZubOptions::CheckEntries() {
  // The error colour comes from the options the dialog opened with, not from FColours, so picking
  // a new error colour here does not repaint the entries.
  const TEditorColor error = FOptions.Colours[ecError];
  bool valid = true;
  // Each entry is painted even after an earlier one failed, and valid turns false if any check
  // fails.
  const auto check = [&](QWidget* entry, bool ok) {
    Paint(entry, ok, error);
    valid = valid && ok;
  };
  check(editUpdateServer, IsUpdateServerAddress(editUpdateServer->text().toStdString()));
  for (QLineEdit* fraction : {editQuarter, editHalf, editThreeQuarter}) check(fraction, !fraction->text().trimmed().isEmpty());
  check(editTolerance, ToleranceOf(editTolerance->text().toStdString()).has_value());
  btnSave->setEnabled(valid);
}

void TfrmZubOptions::ShowSwatch(TEditorColour colour) {
  QPushButton* swatch = FSwatches[colour];
  QPalette palette = swatch->palette();
  // Both the Button palette role and a style sheet carry the colour, each resolved against the
  // application palette.
  palette.setColor(QPalette::Button, QtColour(FColours[colour], QApplication::palette()));
  swatch->setPalette(palette);
  swatch->setStyleSheet(QString("background-color: %1; border: 1px solid gray;")
                            .arg(QtColour(FColours[colour], QApplication::palette()).name()));
}

void TfrmZubOptions::ChooseSwatchColour(TEditorColour colour) {
  // The picker opens at the current colour; a cancelled pick returns early and changes nothing.
  const std::optional<QColor> chosen = ChooseColour(this, QtColour(FColours[colour], QApplication::palette()));
  if (!chosen) return;
  // The chosen colour is converted back into the options' own colour form before it is stored.
  FColours[colour] = OptionsColour(*chosen);
  ShowSwatch(colour);
}

void TfrmZubOptions::ApplyPreset(bool nfpa) {
  // Each preset is matched to its check box by member pointer; DXF boxes have a null Report and
  // never match, and boxes without a preset stay as they are.
  for (const TReportPreset& preset : ReportPresets())
    for (const TBox& box : FBoxes)
      if (box.Report == preset.Option) box.Box->setChecked(nfpa ? preset.Nfpa : preset.Zub);
}

bool TfrmZubOptions::SwatchKey(const QKeyEvent* event) const {
  // Only on the Editor page and only with Alt alone; Alt together with Shift or Control passes
  // through.
  if (PageControl1->currentIndex() != pgEditor || event->modifiers() != Qt::AltModifier) return false;
  for (const TColourOption& row : ColourOptions())
    if (row.AltLetter != '\0' && event->key() == Qt::Key_A + (row.AltLetter - 'A')) return true;
  return false;
}

// With the Editor page showing, Alt and a swatch's letter opens its colour dialog, ahead of the
// page tabs' own letters (Alt+M is also the Me page's).
bool TfrmZubOptions::eventFilter(QObject* watched, QEvent* event) {
  // Installed on the application, the filter sees events for every object; only key events for
  // widgets in this dialog's window are considered.
  const bool key = event->type() == QEvent::ShortcutOverride || event->type() == QEvent::KeyPress;
  auto* widget = qobject_cast<QWidget*>(watched);
  if (!key || widget == nullptr || widget->window() != this) return QDialog::eventFilter(watched, event);
  auto* press = static_cast<QKeyEvent*>(event);
  if (!SwatchKey(press)) return QDialog::eventFilter(watched, event);
  // Accepting and consuming the shortcut override stops the tab's shortcut from firing and makes
  // Qt deliver the key as a KeyPress, which opens the colour dialog below.
  if (event->type() == QEvent::ShortcutOverride) {
    event->accept();
    return true;
  }
  // Each row with the pressed letter opens its colour dialog, in list order.
  for (const TColourOption& row : ColourOptions())
    if (press->key() == Qt::Key_A + (row.AltLetter - 'A')) ChooseSwatchColour(row.Colour);
  // The key press is consumed, so no widget receives it.
  return true;
}

}  // namespace pelmora
