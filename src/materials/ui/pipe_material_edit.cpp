/*
 * Edits pipe materials: a description, two integer C factors, two roughnesses and a grid of inside
 * diameters in inches and millimetres. As in the fitting editor, each finished field or grid edit
 * is stored at once through StoreCurrent. A selection change stores first unless a problem is
 * showing. Material 0 is listed but read-only: its fields are disabled, its grid takes no edits,
 * and StoreCurrent skips it. New codes are checked against every material, added, and selected
 * after a refill.
 */
#include "materials/ui/pipe_material_edit.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/units.h"
#include "materials/material_checks.h"
#include "materials/ui/number_keys.h"
#include "materials/ui/size_grid.h"

namespace pelmora {

namespace {

// These are the grid columns for inches and millimetres, shared by ShowMaterial and ReadFields.
constexpr int kInchColumn = 1;
constexpr int kMmColumn = 2;

QString Q(const std::string& text) { return QString::fromStdString(text); }

// Zero is shown as an empty field.
QString NumberText(double value) { return value == 0 ? "" : Q(FormatGeneral(value)); }

// The C factor fields use the integer filter, and the roughness fields allow decimals.
QLineEdit* NumberEdit(bool decimals, QWidget* parent) {
  auto* edit = new QLineEdit(parent);
  edit->installEventFilter(new TNumberKeyFilter(decimals, edit));
  return edit;
}

}  // namespace

TfrmPipeMaterialEdit::TfrmPipeMaterialEdit(TMaterials& database, int diameterUnit, TMaterialEditorDialogs dialogs,
                                           QWidget* parent)
    : TDatabaseEditor(database, std::move(dialogs), parent) {
  setWindowTitle("Pipe Material Editor");
  lbMaterials = new QListWidget(this);
  lbMaterials->setToolTip("select pipe material for editing");
  btnNew = new QPushButton("Create &New Material", this);
  btnNew->setToolTip("create a new pipe material code with custom diameters");
  edDescription = new QLineEdit(this);
  edCWet = NumberEdit(false, this);
  edCDry = NumberEdit(false, this);
  edRoughnessIn = NumberEdit(true, this);
  edRoughnessMm = NumberEdit(true, this);
  grDiameters = new TSizeGrid(diameterUnit,
                              {{kFieldIdInches, TNumberRule::PositiveOptional}, {kFieldIdMm, TNumberRule::PositiveOptional}},
                              this);
  grDiameters->setToolTip("edit internal diameters");
  grDiameters->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
  // Grid read problems go to the problem display, pointed at the grid.
  grDiameters->ShowProblem = [this](const QString& text) { ShowProblem(text.toStdString(), grDiameters); };

  auto* left = new QVBoxLayout;
  left->addWidget(new QLabel("Defined Pipe Materials", this));
  left->addWidget(lbMaterials, 1);
  left->addWidget(btnNew);
  auto* fields = new QVBoxLayout;
  fields->addWidget(Labelled("Material &Description (required)", edDescription, this));
  fields->addWidget(Labelled("Wet System &C Factor (required)", edCWet, this));
  fields->addWidget(Labelled("Dry System C Factor (optional)", edCDry, this));
  fields->addWidget(Labelled("Absolute &roughness in inches (optional)", edRoughnessIn, this));
  fields->addWidget(Labelled("Absolute roughness in mm (optional)", edRoughnessMm, this));
  fields->addStretch(1);
  auto* diameters = new QGroupBox("Internal Diameters", this);
  auto* gridLayout = new QVBoxLayout(diameters);
  gridLayout->addWidget(grDiameters);
  auto* body = new QHBoxLayout;
  body->addLayout(left, 2);
  body->addLayout(fields, 2);
  body->addWidget(diameters, 3);
  LayOut(body, 900, 560);

  connect(lbMaterials, &QListWidget::currentRowChanged, this, [this](int row) {
    if (!FFilling) SelectMaterial(row);
  });
  connect(btnNew, &QPushButton::clicked, this, &TfrmPipeMaterialEdit::btnNewClick);
  // For material 0 these edits reach StoreCurrent, which returns without storing.
  for (QLineEdit* edit : {edDescription, edCWet, edCDry, edRoughnessIn, edRoughnessMm})
    connect(edit, &QLineEdit::editingFinished, this, [this] { StoreCurrent(); });
  connect(grDiameters, &TSizeGrid::ValuesEdited, this, [this] { StoreCurrent(); });
  Refill();
}

void TfrmPipeMaterialEdit::Refill() {
  FFilling = true;
  lbMaterials->clear();
  const std::vector<std::string> lines = FDatabase.MaterialList();
  // Only row 0 gets the tag. StoreCurrent never rewrites that row, so the tag stays.
  for (size_t i = 0; i < lines.size(); ++i) lbMaterials->addItem(Q(lines[i]) + (i == 0 ? " (not editable)" : ""));
  FFilling = false;
  const int keep = FSelected >= 0 && FSelected < lbMaterials->count() ? FSelected : 0;
  // SelectMaterial returns early for the index already selected. Resetting to -1 makes it re-show
  // the material and not store stale fields. For example, FSelected 2 reselects 2.
  FSelected = -1;
  SelectMaterial(lbMaterials->count() > 0 ? keep : -1);
}

void TfrmPipeMaterialEdit::SelectMaterial(int index) {
  // Reselecting the current row does nothing, so the typed values are not overwritten.
  if (index == FSelected) return;
  // The previous material is stored first, but not while a problem is shown, so invalid edits are
  // dropped.
  if (FSelected >= 0 && !HasProblem()) StoreCurrent();
  FSelected = index;
  ShowProblem("");
  FFilling = true;
  lbMaterials->setCurrentRow(index);
  FFilling = false;
  ShowMaterial();
}

void TfrmPipeMaterialEdit::ShowMaterial() {
  const bool valid = FSelected >= 0 && FSelected < static_cast<int>(FDatabase.Materials.size());
  const TMaterialObject material = valid ? FDatabase.Materials[FSelected] : TMaterialObject{};
  // Blocking the grid's signals keeps SetValues from emitting ValuesEdited and storing partly
  // filled columns.
  const QSignalBlocker quiet(grDiameters);
  edDescription->setText(Q(material.Description));
  // The C factors are shown through QString::number, with zero shown as empty.
  edCWet->setText(material.CWet == 0 ? "" : QString::number(material.CWet));
  edCDry->setText(material.CDry == 0 ? "" : QString::number(material.CDry));
  edRoughnessIn->setText(NumberText(material.RoughnessIn));
  edRoughnessMm->setText(NumberText(material.RoughnessMm));
  grDiameters->SetValues(kInchColumn, material.IdUS);
  grDiameters->SetValues(kMmColumn, material.IdSI);
  // The first material carries the general fitting table every other material falls back on.
  const bool editable = valid && FSelected > 0;
  for (QWidget* field : std::initializer_list<QWidget*>{edDescription, edCWet, edCDry, edRoughnessIn, edRoughnessMm})
    field->setEnabled(editable);
  // The grid is left enabled but loses its edit triggers, so material 0's diameters can still be
  // browsed.
  grDiameters->setEditTriggers(editable ? QAbstractItemView::AllEditTriggers : QAbstractItemView::NoEditTriggers);
}

bool TfrmPipeMaterialEdit::ReadFields(TMaterialObject& material) {
  struct TNumberField {
    QLineEdit* Edit;
    const char* Field;
    TNumberRule Rule;
    double* Value;
  };
  const auto text = [](QLineEdit* edit) { return edit->text().toStdString(); };
  material.Description = text(edDescription);
  // A description of only spaces and tabs counts as empty.
  if (material.Description.find_first_not_of(" \t") == std::string::npos) {
    ShowProblem(std::string(kFieldDescription) + " is required.", edDescription);
    return false;
  }
  // The wet C factor must be a positive integer. The dry C factor allows zero, so it may be blank.
  std::string problem = ReadFieldInteger(text(edCWet), kFieldCWet, TNumberRule::PositiveRequired, material.CWet);
  // The comma expression shows the problem, then returns false.
  if (!problem.empty()) return ShowProblem(problem, edCWet), false;
  problem = ReadFieldInteger(text(edCDry), kFieldCDry, TNumberRule::ZeroOrMore, material.CDry);
  if (!problem.empty()) return ShowProblem(problem, edCDry), false;
  for (const TNumberField& field :
       {TNumberField{edRoughnessIn, kFieldRoughnessIn, TNumberRule::ZeroOrMore, &material.RoughnessIn},
        TNumberField{edRoughnessMm, kFieldRoughnessMm, TNumberRule::ZeroOrMore, &material.RoughnessMm}}) {
    problem = ReadFieldNumber(text(field.Edit), field.Field, field.Rule, *field.Value);
    if (!problem.empty()) return ShowProblem(problem, field.Edit), false;
  }
  // The inch column is read before the mm column, and the first failure's problem is shown.
  if (!grDiameters->ReadValues(kInchColumn, material.IdUS, problem) ||
      !grDiameters->ReadValues(kMmColumn, material.IdSI, problem))
    return ShowProblem(problem, grDiameters), false;
  return true;
}

bool TfrmPipeMaterialEdit::StoreCurrent() {
  // Returns true for material 0 and out-of-range rows, so callers carry on as if the store had
  // succeeded.
  if (FSelected <= 0 || FSelected >= static_cast<int>(FDatabase.Materials.size())) return true;
  // The edit works on a copy, so a failed read leaves the stored material unchanged.
  TMaterialObject material = FDatabase.Materials[FSelected];
  if (!ReadFields(material)) return false;
  ShowProblem("");
  FDatabase.StoreMaterial(material);
  FFilling = true;
  lbMaterials->item(FSelected)->setText(Q(material.Code + " - " + material.Description));
  FFilling = false;
  return true;
}

void TfrmPipeMaterialEdit::btnNewClick() {
  // Pending edits are stored first. If they fail to read, no new material is created.
  if (!StoreCurrent()) return;
  const std::optional<QString> code = FDialogs.NewCode(this, ncPipeMaterial, 0);
  if (!code) return;
  std::vector<std::string> taken;
  // Codes are checked against every material, not only those of one kind.
  for (const TMaterialObject& material : FDatabase.Materials) taken.push_back(material.Code);
  const std::string problem = CheckNewCode(code->toStdString(), taken);
  if (!problem.empty()) {
    FDialogs.ShowError(this, Q(problem));
    return;
  }
  // The new material has only its code set. Its zero numbers show as empty fields.
  TMaterialObject material;
  material.Code = code->toStdString();
  FDatabase.AddMaterial(material);
  Refill();
  // Refill reselects the old row first, then the last row, the new material, is selected.
  SelectMaterial(static_cast<int>(FDatabase.Materials.size()) - 1);
  edDescription->setFocus();
}

}  // namespace pelmora
