/*
 * Edits the liquid list. Unlike the material editors, leaving a field stores nothing: the four
 * number fields are a draft until Keep Changes, and switching liquids drops unkept edits. Keep
 * Changes is enabled only while the US density and the viscosity both hold positive numbers.
 * Leaving one density field fills the other when it is empty. New liquids are added by name with
 * zero properties and a multiplier of 1, then the list is refilled and the new liquid selected.
 */
#include "materials/ui/liquid_edit.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/units.h"
#include "materials/material_adjust.h"
#include "materials/material_checks.h"
#include "materials/ui/number_keys.h"

namespace pelmora {

namespace {

// This is the FormatFloat format for a density derived from the other unit.
constexpr const char* kDensityFormat = "0.0##";

QString Q(const std::string& text) { return QString::fromStdString(text); }

// A new liquid's fields start empty, so that what is typed is not appended to a "0".
QString NumberText(double value) { return value == 0 ? "" : Q(FormatGeneral(value)); }

// Every liquid field accepts decimals.
QLineEdit* NumberEdit(QWidget* parent) {
  auto* edit = new QLineEdit(parent);
  edit->installEventFilter(new TNumberKeyFilter(true, edit));
  return edit;
}

// The field's number when it holds one greater than 0, else 0.
double PositiveIn(const QLineEdit* edit) {
  double value = 0;
  // A failed parse, zero and negative values all give 0, so 0 means "no usable value". For
  // example, "-3" and "abc" both return 0.
  return ParseFloat(edit->text().trimmed().toStdString(), value) && value > 0 ? value : 0;
}

}  // namespace

TfrmLiquidEdit::TfrmLiquidEdit(TMaterials& database, TMaterialEditorDialogs dialogs, QWidget* parent)
    : TDatabaseEditor(database, std::move(dialogs), parent) {
  setWindowTitle("Liquid Editor");
  lbLiquids = new QListWidget(this);
  lbLiquids->setToolTip("select liquid for editing");
  btnNew = new QPushButton("Create &New Liquid", this);
  btnNew->setToolTip("create a new liquid with custom properties");
  edDensityUS = NumberEdit(this);
  edDensitySI = NumberEdit(this);
  edViscosity = NumberEdit(this);
  edKMultiplier = NumberEdit(this);
  btnKeep = new QPushButton("&Keep Changes", this);

  auto* left = new QVBoxLayout;
  left->addWidget(new QLabel("Defined Liquids", this));
  left->addWidget(lbLiquids, 1);
  left->addWidget(btnNew);
  auto* fields = new QVBoxLayout;
  fields->addWidget(Labelled("Mass density in lbs/ft3 (required)", edDensityUS, this));
  fields->addWidget(Labelled("Mass density in kg/m3 (optional)", edDensitySI, this));
  fields->addWidget(Labelled("Dynamic viscosity in centipoise (required)", edViscosity, this));
  fields->addWidget(Labelled("Default K-factor multiplier for this liquid", edKMultiplier, this));
  fields->addWidget(btnKeep, 0, Qt::AlignLeft);
  fields->addStretch(1);
  auto* body = new QHBoxLayout;
  body->addLayout(left, 1);
  body->addLayout(fields, 1);
  LayOut(body, 640, 400);

  connect(lbLiquids, &QListWidget::currentRowChanged, this, [this](int row) {
    if (!FFilling) SelectLiquid(row);
  });
  connect(btnNew, &QPushButton::clicked, this, &TfrmLiquidEdit::btnNewClick);
  connect(btnKeep, &QPushButton::clicked, this, &TfrmLiquidEdit::btnKeepClick);
  connect(edDensityUS, &QLineEdit::editingFinished, this, &TfrmLiquidEdit::DensityUSExit);
  connect(edDensitySI, &QLineEdit::editingFinished, this, &TfrmLiquidEdit::DensitySIExit);
  for (QLineEdit* edit : {edDensityUS, edDensitySI, edViscosity, edKMultiplier})
    connect(edit, &QLineEdit::textChanged, this, &TfrmLiquidEdit::UpdateKeep);
  Refill();
}

void TfrmLiquidEdit::Refill() {
  FFilling = true;
  lbLiquids->clear();
  for (const TLiquid& liquid : FDatabase.Liquids) lbLiquids->addItem(Q(liquid.Name));
  FFilling = false;
  // Keeps the old row if it still exists, otherwise the first.
  const int keep = FSelected >= 0 && FSelected < lbLiquids->count() ? FSelected : 0;
  FSelected = -1;
  SelectLiquid(lbLiquids->count() > 0 ? keep : -1);
}

void TfrmLiquidEdit::SelectLiquid(int index) {
  // Nothing is stored on a switch, so unkept edits to the previous liquid are dropped.
  FSelected = index;
  ShowProblem("");
  FFilling = true;
  lbLiquids->setCurrentRow(index);
  FFilling = false;
  ShowLiquid();
}

void TfrmLiquidEdit::ShowLiquid() {
  const bool valid = FSelected >= 0 && FSelected < static_cast<int>(FDatabase.Liquids.size());
  // With no selection, a placeholder is shown with multiplier 1, the same as a new liquid, and the
  // fields are disabled.
  const TLiquid liquid = valid ? FDatabase.Liquids[FSelected] : TLiquid{0, 0, 0, 1, ""};
  edDensityUS->setText(NumberText(liquid.DensityUS));
  edDensitySI->setText(NumberText(liquid.DensitySI));
  edViscosity->setText(NumberText(liquid.Viscosity));
  edKMultiplier->setText(NumberText(liquid.KMultiplier));
  for (QWidget* field : std::initializer_list<QWidget*>{edDensityUS, edDensitySI, edViscosity, edKMultiplier})
    field->setEnabled(valid);
  // Called once more after all four fields are set, so the button reflects their final contents.
  UpdateKeep();
}

void TfrmLiquidEdit::UpdateKeep() {
  // For example, US density "62.4" with viscosity "1" enables Keep, but an empty viscosity
  // disables it. SI density and the multiplier are not required.
  btnKeep->setEnabled(FSelected >= 0 && PositiveIn(edDensityUS) > 0 && PositiveIn(edViscosity) > 0);
}

void TfrmLiquidEdit::DensityUSExit() {
  // The SI field is filled only when it holds no positive number, so an SI density the user typed
  // is never overwritten.
  if (PositiveIn(edDensityUS) > 0 && PositiveIn(edDensitySI) == 0)
    edDensitySI->setText(Q(FormatFloat(kDensityFormat, DensitySIFromUS(PositiveIn(edDensityUS)))));
}

void TfrmLiquidEdit::DensitySIExit() {
  if (PositiveIn(edDensitySI) > 0 && PositiveIn(edDensityUS) == 0)
    edDensityUS->setText(Q(FormatFloat(kDensityFormat, DensityUSFromSI(PositiveIn(edDensitySI)))));
}

bool TfrmLiquidEdit::ReadFields(TLiquid& liquid) {
  struct TField {
    QLineEdit* Edit;
    const char* Name;
    TNumberRule Rule;
    double* Value;
  };
  // The fields are read in order, and the first one that fails shows its problem and stops the
  // read. Earlier fields are already written into the caller's copy, which the caller then
  // discards.
  for (const TField& field : {TField{edDensityUS, kFieldDensityUS, TNumberRule::PositiveRequired, &liquid.DensityUS},
                              TField{edDensitySI, kFieldDensitySI, TNumberRule::PositiveOptional, &liquid.DensitySI},
                              TField{edViscosity, kFieldViscosity, TNumberRule::PositiveRequired, &liquid.Viscosity},
                              TField{edKMultiplier, kFieldKMultiplier, TNumberRule::ZeroOrMore, &liquid.KMultiplier}}) {
    const std::string problem = ReadFieldNumber(field.Edit->text().toStdString(), field.Name, field.Rule, *field.Value);
    if (!problem.empty()) {
      ShowProblem(problem, field.Edit);
      return false;
    }
  }
  return true;
}

// Only "Keep Changes" stores a liquid: the fields are a draft until then.
bool TfrmLiquidEdit::StoreCurrent() { return true; }

void TfrmLiquidEdit::btnKeepClick() {
  if (FSelected < 0 || FSelected >= static_cast<int>(FDatabase.Liquids.size())) return;
  // The edit works on a copy, so a failed read leaves the stored liquid unchanged.
  TLiquid liquid = FDatabase.Liquids[FSelected];
  if (!ReadFields(liquid)) return;
  // SI density is optional. When it reads as 0, it is stored converted from the US density.
  if (liquid.DensitySI == 0) liquid.DensitySI = DensitySIFromUS(liquid.DensityUS);
  ShowProblem("");
  FDatabase.StoreLiquid(liquid);
  // Re-showing puts the stored values back in the fields in their formatted form.
  ShowLiquid();
}

void TfrmLiquidEdit::btnNewClick() {
  // Passes 0 as the material index for a liquid prompt.
  const std::optional<QString> name = FDialogs.NewCode(this, ncLiquid, 0);
  if (!name) return;
  const std::string trimmed = name->trimmed().toStdString();
  // The name is trimmed first, so "  Water " is checked as "Water". An empty name or one
  // FindLiquid already finds is rejected.
  if (trimmed.empty() || FDatabase.FindLiquid(trimmed) >= 0) {
    FDialogs.ShowError(this, Q(std::string(kFieldLiquidName) + ": \"" + trimmed + "\" " +
                               (trimmed.empty() ? "is required." : "exists already.")));
    return;
  }
  // The new liquid has zero densities and viscosity, so Keep stays disabled until the required
  // values are typed.
  FDatabase.AddLiquid(TLiquid{0, 0, 0, 1, trimmed});
  Refill();
  // Refill reselects the old row, then the last row, the new liquid, is selected.
  SelectLiquid(static_cast<int>(FDatabase.Liquids.size()) - 1);
  edDensityUS->setFocus();
}

}  // namespace pelmora
