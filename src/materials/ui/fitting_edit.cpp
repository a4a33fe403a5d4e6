/*
 * Edits the fittings of one pipe material at a time. Choosing a material in the combo fills the
 * fitting list. Choosing a fitting shows its description and three grid columns: feet, metres and
 * K. Finishing the description, editing the grid, or moving the selection writes the fitting back
 * through StoreCurrent, unless a problem is showing. FFilling stops the combo and list signals
 * from re-entering the selection handlers while the code itself changes them. The Adjust and
 * Calculate K buttons store first, ask Yes/No, then replace the whole fitting with a value
 * computed against material 0.
 */
#include "materials/ui/fitting_edit.h"

#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/units.h"
#include "materials/material_adjust.h"
#include "materials/material_checks.h"
#include "materials/ui/size_grid.h"

namespace pelmora {

namespace {

// These are the grid columns for feet, metres and K. ShowFitting and ReadFitting both use them, so
// writing and reading stay on the same columns.
constexpr int kFeetColumn = 1;
constexpr int kMetresColumn = 2;
constexpr int kKColumn = 3;

QString Q(const std::string& text) { return QString::fromStdString(text); }

}  // namespace

TfrmFittingEdit::TfrmFittingEdit(TMaterials& database, int diameterUnit, TMaterialEditorDialogs dialogs,
                                 QWidget* parent)
    : TDatabaseEditor(database, std::move(dialogs), parent) {
  setWindowTitle("Fitting Equivalent Length Editor");
  cbMaterials = new QComboBox(this);
  lbFittings = new QListWidget(this);
  lbFittings->setToolTip("select fitting code to edit");
  btnNew = new QPushButton("Create &New Fitting", this);
  btnNew->setToolTip("create new fitting code for pipe material");
  edDescription = new QLineEdit(this);
  grLengths = new TSizeGrid(diameterUnit,
                            {{kFieldEqvFeet, TNumberRule::ZeroOrMore},
                             {kFieldEqvMeters, TNumberRule::ZeroOrMore},
                             {kFieldK, TNumberRule::ZeroOrMore}},
                            this);
  grLengths->setToolTip("edit fitting's equivalent lengths");
  grLengths->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
  // Grid read problems go to the editor's problem display, pointed at the grid.
  grLengths->ShowProblem = [this](const QString& text) { ShowProblem(text.toStdString(), grLengths); };
  btnAdjust = new QPushButton("&Adjust lengths for I.D.", this);
  btnAdjust->setToolTip(
      "adjust current fitting's equivalent lengths for internal diameter differences with schedule 40 steel pipe");
  btnCalculateK = new QPushButton("Calculate All K's", this);

  auto* left = new QVBoxLayout;
  left->addWidget(Labelled("Select piping material", cbMaterials, this));
  left->addWidget(Labelled("Select Fitting", lbFittings, this), 1);
  left->addWidget(btnNew);
  auto* right = new QVBoxLayout;
  right->addWidget(Labelled("Fitting Description", edDescription, this));
  auto* lengths = new QGroupBox("Equivalent Lengths", this);
  auto* gridLayout = new QVBoxLayout(lengths);
  gridLayout->addWidget(grLengths);
  right->addWidget(lengths, 1);
  auto* adjustments = new QHBoxLayout;
  adjustments->addWidget(btnAdjust);
  adjustments->addWidget(btnCalculateK);
  adjustments->addStretch(1);
  right->addLayout(adjustments);
  auto* body = new QHBoxLayout;
  body->addLayout(left, 2);
  body->addLayout(right, 3);
  LayOut(body, 880, 600);
  btnSave->setText("Save Changes");

  // While FFilling is set, the code is changing the combo or list itself, so the signal must not
  // start a second selection and store.
  connect(cbMaterials, &QComboBox::currentIndexChanged, this, [this](int index) {
    if (!FFilling) SelectMaterial(index);
  });
  connect(lbFittings, &QListWidget::currentRowChanged, this, [this](int row) {
    if (!FFilling) SelectFitting(row);
  });
  connect(btnNew, &QPushButton::clicked, this, &TfrmFittingEdit::btnNewClick);
  connect(btnAdjust, &QPushButton::clicked, this, &TfrmFittingEdit::btnAdjustClick);
  connect(btnCalculateK, &QPushButton::clicked, this, &TfrmFittingEdit::btnCalculateKClick);
  // Fittings have no separate save step. Each finished description edit and each grid edit is
  // stored at once.
  connect(edDescription, &QLineEdit::editingFinished, this, [this] { StoreCurrent(); });
  connect(grLengths, &TSizeGrid::ValuesEdited, this, [this] { StoreCurrent(); });
  Refill();
}

// Rebuilds the material combo and keeps the old material index if it still exists, otherwise 0.
// For example, FMaterial 5 with only 3 materials left reselects 0.
void TfrmFittingEdit::Refill() {
  FFilling = true;
  cbMaterials->clear();
  for (const std::string& line : FDatabase.MaterialList()) cbMaterials->addItem(Q(line));
  FFilling = false;
  const int keep = FMaterial >= 0 && FMaterial < cbMaterials->count() ? FMaterial : 0;
  // With FMaterial at -1, CurrentFitting returns null, so the store in SelectMaterial writes
  // nothing. Stale field contents then cannot land on whatever fitting now sits at the old index.
  FMaterial = -1;
  SelectMaterial(cbMaterials->count() > 0 ? keep : -1);
}

void TfrmFittingEdit::SelectMaterial(int index) {
  // The current fitting is stored before switching. This is skipped while a problem is shown, so
  // invalid edits are dropped instead of written or blocking the switch.
  if (FFitting >= 0 && !HasProblem()) StoreCurrent();
  FMaterial = index;
  FFitting = -1;
  ShowProblem("");
  FFilling = true;
  cbMaterials->setCurrentIndex(index);
  FFilling = false;
  // Adjusting to the bore of schedule 40 steel means nothing for schedule 40 steel itself.
  btnAdjust->setEnabled(index > 0);
  FillFittings();
  // FFitting was set to -1 above, so SelectFitting does not store again. It selects the first
  // fitting, or -1 when the material has none.
  SelectFitting(lbFittings->count() > 0 ? 0 : -1);
}

void TfrmFittingEdit::FillFittings() {
  FFilling = true;
  lbFittings->clear();
  if (FMaterial >= 0 && FMaterial < static_cast<int>(FDatabase.Materials.size())) {
    for (const TFitting& fitting : FDatabase.Materials[FMaterial].Fittings)
      lbFittings->addItem(Q(fitting.Code + " - " + fitting.Description));
  }
  FFilling = false;
}

TFitting* TfrmFittingEdit::CurrentFitting() {
  if (FMaterial < 0 || FMaterial >= static_cast<int>(FDatabase.Materials.size())) return nullptr;
  std::vector<TFitting>& fittings = FDatabase.Materials[FMaterial].Fittings;
  // Null means nothing is selected, for example when either index is -1 or past the end.
  // StoreCurrent, ShowFitting and the buttons all rely on this.
  return FFitting >= 0 && FFitting < static_cast<int>(fittings.size()) ? &fittings[FFitting] : nullptr;
}

void TfrmFittingEdit::SelectFitting(int index) {
  // A store happens only when moving to a different row, so reselecting the same row keeps the
  // typed values in the fields.
  if (index != FFitting && FFitting >= 0 && !HasProblem()) StoreCurrent();
  FFitting = index;
  ShowProblem("");
  FFilling = true;
  lbFittings->setCurrentRow(index);
  FFilling = false;
  ShowFitting();
}

void TfrmFittingEdit::ShowFitting() {
  const TFitting* current = CurrentFitting();
  // With no current fitting, a default TFitting is shown, which clears the fields.
  const TFitting fitting = current != nullptr ? *current : TFitting{};
  // Blocking the grid's signals keeps SetValues from emitting ValuesEdited. Otherwise StoreCurrent
  // would read half-filled columns.
  const QSignalBlocker quiet(grLengths);
  edDescription->setText(Q(fitting.Description));
  grLengths->SetValues(kFeetColumn, fitting.LengthUS);
  grLengths->SetValues(kMetresColumn, fitting.LengthSI);
  grLengths->SetValues(kKColumn, fitting.K);
  for (QWidget* field : std::initializer_list<QWidget*>{edDescription, grLengths, btnCalculateK})
    field->setEnabled(current != nullptr);
  btnAdjust->setEnabled(current != nullptr && FMaterial > 0);
}

bool TfrmFittingEdit::ReadFitting(TFitting& fitting) {
  fitting.Description = edDescription->text().toStdString();
  std::string problem;
  // Reading stops at the first column that fails, and the problem text comes from that column.
  if (!grLengths->ReadValues(kFeetColumn, fitting.LengthUS, problem) ||
      !grLengths->ReadValues(kMetresColumn, fitting.LengthSI, problem) ||
      !grLengths->ReadValues(kKColumn, fitting.K, problem)) {
    ShowProblem(problem, grLengths);
    return false;
  }
  return true;
}

bool TfrmFittingEdit::StoreCurrent() {
  const TFitting* current = CurrentFitting();
  if (current == nullptr) return true;
  // The edit works on a copy, so a failed read leaves the stored fitting unchanged.
  TFitting fitting = *current;
  if (!ReadFitting(fitting)) return false;
  ShowProblem("");
  FDatabase.StoreFitting(FMaterial, fitting);
  FFilling = true;
  // Only the current row's text is refreshed. The FFilling guard keeps the list's signals from
  // reselecting.
  lbFittings->item(FFitting)->setText(Q(fitting.Code + " - " + fitting.Description));
  FFilling = false;
  return true;
}

void TfrmFittingEdit::Replace(const TFitting& fitting) {
  // The grid signal blocker in ShowFitting keeps this re-show from storing the fitting a second
  // time.
  FDatabase.StoreFitting(FMaterial, fitting);
  ShowFitting();
}

void TfrmFittingEdit::btnNewClick() {
  // Pending edits are stored first. If they fail to read, no new fitting is created.
  if (FMaterial < 0 || !StoreCurrent()) return;
  const std::optional<QString> code = FDialogs.NewCode(this, ncFitting, FMaterial);
  if (!code) return;
  std::vector<std::string> taken;
  // Only this material's fitting codes count as taken, so the same code may exist under another
  // material.
  for (const TFitting& fitting : FDatabase.Materials[FMaterial].Fittings) taken.push_back(fitting.Code);
  const std::string problem = CheckNewCode(code->toStdString(), taken);
  if (!problem.empty()) {
    FDialogs.ShowError(this, Q(problem));
    return;
  }
  // The new fitting starts with an empty description and empty length, metre and K lists.
  FDatabase.StoreFitting(FMaterial, TFitting{code->toStdString(), "", {}, {}, {}});
  FillFittings();
  // FFitting still holds the old row after FillFittings. Resetting it keeps SelectFitting from
  // storing the old fitting's fields again, possibly onto a row that now holds another fitting.
  FFitting = -1;
  // The last row of the refilled list is selected as the new fitting.
  SelectFitting(lbFittings->count() - 1);
  edDescription->setFocus();
}

void TfrmFittingEdit::btnAdjustClick() {
  // Index 0 is the schedule 40 steel reference, so it is never adjusted against itself.
  if (FMaterial <= 0 || CurrentFitting() == nullptr || !StoreCurrent()) return;
  if (FDialogs.Ask(this, windowTitle(), "Are you sure you want to change the current fitting's equivalent length values?",
                   QMessageBox::Yes | QMessageBox::No) != QMessageBox::Yes)
    return;
  // CurrentFitting is read again after Ask, so the adjustment starts from the values StoreCurrent
  // just wrote.
  Replace(AdjustLengthsForId(*CurrentFitting(), FDatabase.Materials[FMaterial], FDatabase.Materials[0]));
}

void TfrmFittingEdit::btnCalculateKClick() {
  if (CurrentFitting() == nullptr || !StoreCurrent()) return;
  if (FDialogs.Ask(this, windowTitle(), "Edit K's for for this fitting?", QMessageBox::Yes | QMessageBox::No) !=
      QMessageBox::Yes)
    return;
  // Unlike Adjust, this is allowed on material 0 too, and it also passes material 0 as the second
  // material.
  Replace(CalculateAllK(*CurrentFitting(), FDatabase.Materials[FMaterial], FDatabase.Materials[0]));
}

}  // namespace pelmora
