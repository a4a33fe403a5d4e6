#include "shell/ui/file_options_dialog.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStyle>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QTabWidget>
#include <QVBoxLayout>

#include "core/names.h"
#include "input/zub_file.h"
#include "materials/materials.h"
#include "shell/qor_options.h"

namespace pelmora {

namespace {

QString Q(const std::string& text) { return QString::fromStdString(text); }

const QColor kInvalidColour(Qt::yellow);

// The system texts of the "Design Information", "Drawing Information" and "Water Flow Test"
// groups, with their labels and hints.
struct TSystemText {
  int Group;
  TSystemInfoField Field;
  const char* Label;
  const char* Hint;
};
const char* const kSystemGroups[] = {"Design Information", "Drawing Information", "Water Flow Test"};
const std::vector<TSystemText>& SystemTexts() {
  static const std::vector<TSystemText> texts{
      {0, siDensity, "Density", "design density or pressure (ESFR, etc.)"},
      {0, siRemoteArea, "Area of application", "calculated area of water discharge"},
      {0, siHeadArea, "Coverage per sprinkler", ""},
      {0, siInsideHose, "Inside hose stream", ""},
      {0, siOutsideHose, "Outside hose stream", ""},
      {0, siRackDemand, "In rack demand", ""},
      {0, siVolume, "Volume of system", ""},
      {1, siDrawingNumber, "Drawing num.", ""},
      {1, siRemoteAreaNumber, "Remote area num.", ""},
      {1, siRemoteAreaLocation, "Remote area location", ""},
      {2, siFlowTestDate, "Date", ""},
      {2, siFlowTestLocation, "location", ""},
      {2, siFlowTestSource, "source", ""}};
  return texts;
}

// The captions of the name seeds, in seed order.
const std::array<const char*, nsCount> kSeedLabels{"first crossmain", "second crossmain", "first branchline",
                                                   "second branchline", "first pipe drop",
                                                   "first branchline riser nipple"};

std::vector<std::string> Lines(const QPlainTextEdit* memo) {
  std::vector<std::string> lines;
  if (memo->toPlainText().isEmpty()) return lines;
  for (const QString& line : memo->toPlainText().split('\n')) lines.push_back(line.toStdString());
  return lines;
}

void SetLines(QPlainTextEdit* memo, const std::vector<std::string>& lines) {
  QStringList texts;
  for (const std::string& line : lines) texts << Q(line);
  memo->setPlainText(texts.join('\n'));
}

// A disabled entry keeps the style's look.
void Paint(QWidget* control, bool valid) {
  QPalette palette = control->palette();
  for (const QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive})
    palette.setColor(group, QPalette::Base, valid ? control->style()->standardPalette().color(QPalette::Base)
                                                  : kInvalidColour);
  control->setPalette(palette);
}

QComboBox* ListOf(QWidget* parent, const std::vector<const char*>& entries, bool editable) {
  auto* box = new QComboBox(parent);
  for (const char* entry : entries) box->addItem(entry);
  box->setEditable(editable);
  if (editable) box->setInsertPolicy(QComboBox::NoInsert);
  return box;
}

QPlainTextEdit* MemoIn(QGroupBox* group, const char* hint) {
  auto* memo = new QPlainTextEdit(group);
  memo->setToolTip(hint);
  memo->setTabChangesFocus(true);
  auto* layout = new QVBoxLayout(group);
  layout->addWidget(memo);
  return memo;
}

QCheckBox* Check(QWidget* parent, const char* caption, const char* name, const char* hint = "") {
  auto* box = new QCheckBox(caption, parent);
  box->setObjectName(name);
  box->setToolTip(hint);
  return box;
}

}  // namespace

TFormFileOptions::TFormFileOptions(QWidget* parent) : QDialog(parent) {
  setObjectName("FormFileOptions");
  setWindowTitle("File Properties");
  ShowMessage = [this](const QString& text) { QMessageBox::information(this, "File Properties", text); };
  auto* layout = new QVBoxLayout(this);
  PageControl = new QTabWidget(this);
  PageControl->setObjectName("PageControl");
  PageControl->addTab(CreateProjectPage(), "&Project");
  PageControl->addTab(CreateSystemPage(), "&System");
  PageControl->addTab(CreateCalculationsPage(), "&Calculations");
  PageControl->addTab(CreateNamingPage(), "&Naming");
  layout->addWidget(PageControl, 1);
  layout->addWidget(CreateBottomPanel());
  CheckEntries();
}

QWidget* TFormFileOptions::CreateProjectPage() {
  auto* page = new QWidget;
  auto* grid = new QGridLayout(page);
  const auto memo = [page](const char* caption, const char* hint, const char* name) {
    auto* group = new QGroupBox(caption, page);
    QPlainTextEdit* edit = MemoIn(group, hint);
    edit->setObjectName(name);
    return std::pair{group, edit};
  };
  const auto place = [grid](std::pair<QGroupBox*, QPlainTextEdit*> box, int row, int column) {
    grid->addWidget(box.first, row, column);
    return box.second;
  };
  MemoProject = place(memo("Project", "project name and address, contract num, ect", "MemoProject"), 0, 0);
  MemoContract =
      place(memo("Under contract with", "general contractor name, address, and telephone", "MemoContract"), 0, 1);
  MemoAHJ = place(memo("Authority having jurisdiction", "AHJ name, address, and telephone", "MemoAHJ"), 1, 0);
  MemoNotes = place(memo("Notes", "notes such as storage arrangement, special application details, etc", "MemoNotes"),
                    1, 1);
  MemoDesigner = place(memo("System Designer [Overrides ZUB Options setting]", "", "MemoDesigner"), 2, 0);
  MemoCompany = place(memo("Company [Overrides ZUB Options setting]", "", "MemoCompany"), 2, 1);
  auto* header = new QGroupBox("Report Header", page);
  EditRepHeader = new QLineEdit(header);
  EditRepHeader->setObjectName("EditRepHeader");
  EditRepHeader->setToolTip("enter one line to show in the header of every report page except the summary page");
  (new QVBoxLayout(header))->addWidget(EditRepHeader);
  grid->addWidget(header, 3, 0, 1, 2);
  return page;
}

QWidget* TFormFileOptions::CreateSystemPage() {
  auto* page = new QWidget;
  auto* grid = new QGridLayout(page);
  std::array<QFormLayout*, 3> forms{};
  for (int group = 0; group < 3; ++group) {
    auto* box = new QGroupBox(kSystemGroups[group], page);
    forms[group] = new QFormLayout(box);
    grid->addWidget(box, group == 0 ? 0 : group - 1, group == 0 ? 0 : 1, group == 0 ? 2 : 1, 1);
  }
  cbOccupancy = ListOf(page, OccupancyChoices(), true);
  cbOccupancy->setObjectName("cbOccupancy");
  cbSystemType = ListOf(page, SystemTypeChoices(), true);
  cbSystemType->setObjectName("cbSystemType");
  forms[0]->addRow("Occupancy classification", cbOccupancy);
  forms[0]->addRow("Type of system", cbSystemType);
  for (const TSystemText& text : SystemTexts()) {
    auto* edit = new QLineEdit(page);
    edit->setToolTip(text.Hint);
    SystemEdits[text.Field] = edit;
    forms[text.Group]->addRow(text.Label, edit);
  }
  auto* heads = new QGroupBox("Type of sprinklers calculated", page);
  MemoHead = MemoIn(heads, "sprinkler head details (make, model, k-factor, temp, etc.)");
  MemoHead->setObjectName("MemoHead");
  grid->addWidget(heads, 2, 0, 1, 2);
  auto* riser = new QHBoxLayout;
  riser->addWidget(new QLabel("Enter \"bottom of riser\" / \"guage C\" node name for an accurate hydraulic graph", page));
  EditBaseOfRiser = NameEdit(page, "");
  EditBaseOfRiser->setObjectName("EditBaseOfRiser");
  riser->addWidget(EditBaseOfRiser);
  riser->addStretch();
  grid->addLayout(riser, 3, 0, 1, 2);
  return page;
}

QWidget* TFormFileOptions::CreateCalculationsPage() {
  auto* page = new QWidget;
  auto* grid = new QGridLayout(page);
  grid->addWidget(CreateUnitsGroup(page), 0, 0, 2, 1);
  auto* options = new QGroupBox("Calculation Options", page);
  auto* optionsLayout = new QVBoxLayout(options);
  rbDemand = new QRadioButton("Demand calculation", options);
  rbDemand->setObjectName("rbDemand");
  rbDemand->setToolTip("calculate to meet minimum flow requirements");
  rbSource = new QRadioButton("Source calculation", options);
  rbSource->setObjectName("rbSource");
  rbSource->setToolTip("calculate using entire water source.  May fall short of or exceed minimum flow requirements.");
  cbGravity = Check(options, "0.434 psi/ft gravity constant", "cbGravity");
  for (QWidget* control : std::initializer_list<QWidget*>{rbDemand, rbSource, cbGravity})
    optionsLayout->addWidget(control);
  grid->addWidget(options, 0, 1);
  auto* advanced = new QGroupBox("Advanced Calculation Options", page);
  auto* advancedLayout = new QVBoxLayout(advanced);
  cbVelocity = Check(advanced, "use velocity pressures", "cbVelocity");
  cbMaterialFittings =
      Check(advanced, "Use material specific fitting equiv lengths when available", "cbMaterialFittings");
  cbFittingK = Check(advanced, "Use fitting 'K' instead of equiv lengths when available", "cbFittingK");
  for (QWidget* control : std::initializer_list<QWidget*>{cbVelocity, cbMaterialFittings, cbFittingK})
    advancedLayout->addWidget(control);
  grid->addWidget(advanced, 1, 1);
  grid->addWidget(CreateFormulaGroups(page), 2, 0);
  grid->addWidget(CreateLiquidGroup(page), 2, 1);
  return page;
}

QWidget* TFormFileOptions::CreateUnitsGroup(QWidget* parent) {
  auto* column = new QWidget(parent);
  auto* layout = new QVBoxLayout(column);
  layout->setContentsMargins(0, 0, 0, 0);
  auto* units = new QGroupBox("Units", column);
  auto* form = new QFormLayout(units);
  const auto list = [&](const char* label, const char* name, const TCodeList& codes, uint8_t TUnitSet::*code,
                        QFormLayout* into) {
    QComboBox* box = ListOf(units, codes.Entries, false);
    box->setObjectName(name);
    into->addRow(label, box);
    FUnitControls.push_back({box, &codes, code});
    connect(box, &QComboBox::currentIndexChanged, this, [this] {
      if (!FLoading) FUnitsChanged = true;
    });
    return box;
  };
  cbUnitLength = list("Pipe Length", "cbUnitLength", LengthList(), &TUnitSet::Length, form);
  cbUnitSize = list("Pipe Size", "cbUnitSize", LengthList(), &TUnitSet::Size, form);
  cbUnitElev = list("Elevation", "cbUnitElev", LengthList(), &TUnitSet::Elevation, form);
  cbUnitPressure = list("Pressure", "cbUnitPressure", PressureList(), &TUnitSet::Pressure, form);
  cbUnitFlow = list("Flow", "cbUnitFlow", FlowList(), &TUnitSet::Flow, form);
  cbUnitK = list("K-factor", "cbUnitK", KFactorList(), &TUnitSet::KFactor, form);
  layout->addWidget(units);

  auto* headArea = new QGroupBox("BS EN 12845 Mode", column);
  auto* headForm = new QFormLayout(headArea);
  cbHeadArea = Check(headArea, "Enabled", "cbHeadArea");
  headForm->addRow(cbHeadArea);
  cbUnitHeadArea = list("Head Area unit", "cbUnitHeadArea", HeadAreaList(), &TUnitSet::HeadArea, headForm);
  cbUnitDensity = list("Density unit", "cbUnitDensity", DensityList(), &TUnitSet::Density, headForm);
  LabelHeadArea = qobject_cast<QLabel*>(headForm->labelForField(cbUnitHeadArea));
  LabelDensity = qobject_cast<QLabel*>(headForm->labelForField(cbUnitDensity));
  connect(cbHeadArea, &QCheckBox::toggled, this, &TFormFileOptions::EnableHeadAreaLists);
  layout->addWidget(headArea);
  cbConvert = Check(column, "Convert values when unit selection changes", "cbConvert",
                    "convert values in data file when checked");
  cbConvert->setChecked(true);
  layout->addWidget(cbConvert);
  layout->addStretch();
  return column;
}

QWidget* TFormFileOptions::CreateFormulaGroups(QWidget* parent) {
  auto* formula = new QGroupBox("Friction Loss Formula", parent);
  auto* layout = new QVBoxLayout(formula);
  rbHazen = new QRadioButton("Hazen-Williams", formula);
  rbHazen->setObjectName("rbHazen");
  rbDarcy = new QRadioButton("Darcy-Weisbach", formula);
  rbDarcy->setObjectName("rbDarcy");
  layout->addWidget(rbHazen);
  layout->addWidget(rbDarcy);
  auto* factor = new QGroupBox(" f  (Darcy-Weisbach)", formula);
  auto* factorLayout = new QVBoxLayout(factor);
  rbColebrook = new QRadioButton(FrictionFactorList().Entries[0], factor);
  rbSerghide = new QRadioButton(FrictionFactorList().Entries[1], factor);
  rbNfpa750 = new QRadioButton(FrictionFactorList().Entries[2], factor);
  rbColebrook->setChecked(true);
  for (QRadioButton* button : {rbColebrook, rbSerghide, rbNfpa750}) factorLayout->addWidget(button);
  layout->addWidget(factor);
  return formula;
}

QWidget* TFormFileOptions::CreateLiquidGroup(QWidget* parent) {
  auto* group = new QGroupBox("Liquid (Darcy-Weisbach)", parent);
  auto* layout = new QGridLayout(group);
  cbLiquid = new QComboBox(group);
  cbLiquid->setObjectName("cbLiquid");
  btnEditLiquids = new QPushButton("Edit Liquids", group);
  btnEditLiquids->setObjectName("btnEditLiquids");
  cbAdjustK = Check(group, "adjust sprinkler head k-factors for liquid", "cbAdjustK");
  EditMultiplier = new QLineEdit(group);
  EditMultiplier->setObjectName("EditMultiplier");
  // Digits, signs and the decimal separator; a sign is let in so that the colour can say why.
  EditMultiplier->setValidator(new QRegularExpressionValidator(QRegularExpression("[0-9+\\-.]*"), EditMultiplier));
  btnCalcAdjustment = new QPushButton("Calculate adjustment", group);
  btnCalcAdjustment->setObjectName("btnCalcAdjustment");
  layout->addWidget(cbLiquid, 0, 0, 1, 2);
  layout->addWidget(btnEditLiquids, 1, 1);
  layout->addWidget(cbAdjustK, 2, 0, 1, 2);
  layout->addWidget(new QLabel("K-factor adjustment multiplier", group), 3, 0);
  layout->addWidget(EditMultiplier, 3, 1);
  layout->addWidget(btnCalcAdjustment, 4, 1);
  connect(EditMultiplier, &QLineEdit::textChanged, this, &TFormFileOptions::CheckEntries);
  connect(btnCalcAdjustment, &QPushButton::clicked, this, &TFormFileOptions::btnCalcAdjustmentClick);
  connect(btnEditLiquids, &QPushButton::clicked, this, &TFormFileOptions::btnEditLiquidsClick);
  return group;
}

QWidget* TFormFileOptions::CreateNamingPage() {
  auto* page = new QWidget;
  auto* layout = new QVBoxLayout(page);
  auto* group = new QGroupBox("Names for pipes and nodes created by \"Main\", \"Line\", \"Tree\" and similar commands",
                              page);
  auto* form = new QFormLayout(group);
  for (int seed = 0; seed < nsCount; ++seed) {
    SeedEdits[seed] = NameEdit(group, "enter similar names so ZUB can guess meaningful name progressions");
    SeedEdits[seed]->setObjectName(QString("EditSeed%1").arg(seed));
    form->addRow(kSeedLabels[seed], SeedEdits[seed]);
  }
  layout->addWidget(group);
  layout->addStretch();
  return page;
}

QLineEdit* TFormFileOptions::NameEdit(QWidget* parent, const QString& hint) {
  auto* edit = new QLineEdit(parent);
  edit->setMaxLength(static_cast<int>(kMaxNameLength));
  edit->setToolTip(hint);
  edit->setFixedWidth(edit->fontMetrics().horizontalAdvance(QString(10, 'B')));
  connect(edit, &QLineEdit::textChanged, this, &TFormFileOptions::CheckEntries);
  return edit;
}

QWidget* TFormFileOptions::CreateBottomPanel() {
  auto* panel = new QWidget(this);
  auto* layout = new QHBoxLayout(panel);
  layout->setContentsMargins(0, 0, 0, 0);
  auto* checks = new QVBoxLayout;
  cbAlwaysShowDialog = Check(panel, "Always show this dialog with new file", "cbAlwaysShowDialog",
                             "always show with a new file and when ZUB begins");
  cbMakeDefault = Check(panel, "Use these settings as default for new files", "cbMakeDefault",
                        "use all currents settings as default for new files");
  checks->addWidget(cbAlwaysShowDialog);
  checks->addWidget(cbMakeDefault);
  layout->addLayout(checks, 1);
  btnSave = new QPushButton("Save Changes", panel);
  btnSave->setObjectName("btnSave");
  btnSave->setToolTip("save all file options");
  btnSave->setDefault(true);
  btnCancel = new QPushButton("Cancel", panel);
  btnCancel->setObjectName("btnCancel");
  btnCancel->setToolTip("do not save changed file options");
  layout->addWidget(btnSave);
  layout->addWidget(btnCancel);
  connect(btnSave, &QPushButton::clicked, this, &TFormFileOptions::btnSaveClick);
  connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);
  return panel;
}

TMaterials& TFormFileOptions::Database() const { return FMaterials != nullptr ? *FMaterials : Materials(); }

void TFormFileOptions::FillLiquids() {
  const int previous = cbLiquid->currentIndex();
  cbLiquid->clear();
  for (const TLiquid& liquid : Database().Liquids) cbLiquid->addItem(Q(liquid.Name));
  cbLiquid->setCurrentIndex(previous < cbLiquid->count() ? previous : -1);
}

void TFormFileOptions::Prepare(TZubFile& project, TQorOptions& options, TFileOptionsPage page) {
  FProject = &project;
  FOptions = &options;
  FLoading = true;
  FillLiquids();
  LoadControls(LoadFileProperties(project));
  cbAlwaysShowDialog->setChecked(options.AlwaysShowFileProperties);
  cbMakeDefault->setChecked(options.FilePropDefaultSettings);
  FOldUnits = project.Settings.Units;
  FUnitsChanged = false;
  FLoading = false;
  EnableHeadAreaLists();
  btnEditLiquids->setEnabled(static_cast<bool>(EditLiquids));
  if (page != fpLastShown) PageControl->setCurrentIndex(page);
  CheckEntries();
}

void TFormFileOptions::LoadControls(const TFileProperties& properties) {
  SetLines(MemoProject, properties.Project);
  SetLines(MemoContract, properties.Contract);
  SetLines(MemoAHJ, properties.AHJ);
  SetLines(MemoNotes, properties.Notes);
  SetLines(MemoDesigner, properties.DesignerOR);
  SetLines(MemoCompany, properties.CompanyOR);
  EditRepHeader->setText(Q(properties.RepHeader));
  cbOccupancy->setEditText(Q(properties.SystemInfo[siOccupancy]));
  cbSystemType->setEditText(Q(properties.SystemInfo[siSystemType]));
  for (const auto& [field, edit] : SystemEdits) edit->setText(Q(properties.SystemInfo[field]));
  SetLines(MemoHead, properties.Head);
  EditBaseOfRiser->setText(Q(properties.BaseOfRiser));

  const TCalcSettings& settings = properties.Settings;
  for (const TUnitControl& unit : FUnitControls) unit.Box->setCurrentIndex(unit.List->EntryOf(settings.Units.*unit.Code));
  cbHeadArea->setChecked(settings.HeadArea);
  (settings.SourceCalculation ? rbSource : rbDemand)->setChecked(true);
  cbGravity->setChecked(settings.Gravity434);
  cbVelocity->setChecked(settings.UseVelocityPressure);
  cbMaterialFittings->setChecked(settings.Fittings.MaterialFittings);
  cbFittingK->setChecked(settings.Fittings.UseFittingK);
  // Hazen-Williams leaves the factor group as it was, ready for a switch to Darcy-Weisbach.
  if (settings.FrictionMethod == fmHazenWilliams) {
    rbHazen->setChecked(true);
  } else {
    rbDarcy->setChecked(true);
    const std::array<QRadioButton*, 3> factors{rbColebrook, rbSerghide, rbNfpa750};
    factors[FrictionFactorList().EntryOf(settings.FrictionMethod)]->setChecked(true);
  }
  cbLiquid->setCurrentIndex(Database().FindLiquid(settings.Liquid.Name));
  cbAdjustK->setChecked(settings.KForLiquid.Adjust);
  EditMultiplier->setText(Q(properties.Multiplier));
  for (int seed = 0; seed < nsCount; ++seed) SeedEdits[seed]->setText(Q(properties.NameSeeds[seed]));
}

TFileProperties TFormFileOptions::Properties() const {
  TFileProperties properties;
  properties.Project = Lines(MemoProject);
  properties.Contract = Lines(MemoContract);
  properties.AHJ = Lines(MemoAHJ);
  properties.Notes = Lines(MemoNotes);
  properties.DesignerOR = Lines(MemoDesigner);
  properties.CompanyOR = Lines(MemoCompany);
  properties.RepHeader = EditRepHeader->text().toStdString();
  properties.SystemInfo[siOccupancy] = cbOccupancy->currentText().toStdString();
  properties.SystemInfo[siSystemType] = cbSystemType->currentText().toStdString();
  for (const auto& [field, edit] : SystemEdits) properties.SystemInfo[field] = edit->text().toStdString();
  properties.Head = Lines(MemoHead);
  properties.BaseOfRiser = EditBaseOfRiser->text().toStdString();

  TCalcSettings& settings = properties.Settings;
  if (FProject != nullptr) settings = FProject->Settings;  // the liquid and what the dialog does not show
  for (const TUnitControl& unit : FUnitControls)
    settings.Units.*unit.Code = static_cast<uint8_t>(unit.List->CodeOf(unit.Box->currentIndex()));
  settings.HeadArea = cbHeadArea->isChecked();
  settings.SourceCalculation = rbSource->isChecked();
  settings.Gravity434 = cbGravity->isChecked();
  settings.UseVelocityPressure = cbVelocity->isChecked();
  settings.Fittings.MaterialFittings = cbMaterialFittings->isChecked();
  settings.Fittings.UseFittingK = cbFittingK->isChecked();
  const int factor = rbSerghide->isChecked() ? 1 : rbNfpa750->isChecked() ? 2 : 0;
  settings.FrictionMethod =
      rbDarcy->isChecked() ? static_cast<TFrictionMethod>(FrictionFactorList().CodeOf(factor)) : fmHazenWilliams;
  settings.KForLiquid.Adjust = cbAdjustK->isChecked();
  const int liquid = cbLiquid->currentIndex();
  if (liquid >= 0 && liquid < static_cast<int>(Database().Liquids.size())) properties.Chosen = Database().Liquids[liquid];
  properties.Multiplier = EditMultiplier->text().toStdString();
  for (int seed = 0; seed < nsCount; ++seed) properties.NameSeeds[seed] = SeedEdits[seed]->text().toStdString();
  return properties;
}

bool TFormFileOptions::ConvertValues() const { return cbConvert->isChecked(); }

void TFormFileOptions::EnableHeadAreaLists() {
  const bool enabled = cbHeadArea->isChecked();
  for (QWidget* control : std::initializer_list<QWidget*>{cbUnitHeadArea, cbUnitDensity, LabelHeadArea, LabelDensity})
    control->setEnabled(enabled);
}

void TFormFileOptions::CheckEntries() {
  bool all = true;
  const auto check = [&all](QWidget* entry, bool valid) {
    Paint(entry, valid);
    all = all && valid;
  };
  check(EditMultiplier, MultiplierValid(EditMultiplier->text().toStdString()));
  check(EditBaseOfRiser, SeedNameValid(EditBaseOfRiser->text().toStdString()));
  for (QLineEdit* edit : SeedEdits) check(edit, SeedNameValid(edit->text().toStdString()));
  btnSave->setEnabled(all);
}

// The project, the options and, when asked, the new-project defaults take the dialog's values;
// the caller converts the text when the units changed.
void TFormFileOptions::btnSaveClick() {
  if (FProject == nullptr || FOptions == nullptr || !btnSave->isEnabled()) return;
  FOptions->AlwaysShowFileProperties = cbAlwaysShowDialog->isChecked();
  FOptions->FilePropDefaultSettings = cbMakeDefault->isChecked();
  StoreFileProperties(Properties(), *FProject);
  if (cbMakeDefault->isChecked()) MakeFileDefaults(*FProject, FOptions->FileDefaults);
  accept();
}

void TFormFileOptions::btnCalcAdjustmentClick() {
  const int liquid = cbLiquid->currentIndex();
  if (liquid < 0 || liquid >= static_cast<int>(Database().Liquids.size())) {
    ShowMessage("Please select a liquid first.");
    return;
  }
  const std::string multiplier = AdjustmentMultiplier(Database().Liquids[liquid]);
  if (!multiplier.empty()) EditMultiplier->setText(Q(multiplier));
}

// The editor's changes are dropped unless it closed with OK; the liquid chosen then goes into
// the project at once, so that Cancel here keeps it.
void TFormFileOptions::btnEditLiquidsClick() {
  if (!EditLiquids) return;
  if (!EditLiquids(cbLiquid->currentText().toStdString())) Database().LoadFromFile("\\ZUB20.PIT", false);
  FillLiquids();
  const int liquid = cbLiquid->currentIndex();
  if (FProject != nullptr && liquid >= 0) FProject->Settings.Liquid = Database().Liquids[liquid];
}

}  // namespace pelmora
