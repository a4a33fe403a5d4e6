#include "materials/ui/database_editor.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "materials/material_checks.h"

namespace pelmora {

namespace {

QString Q(const std::string& text) { return QString::fromStdString(text); }

bool SameMaterial(const TMaterialObject& a, const TMaterialObject& b) {
  if (a.Code != b.Code || a.Description != b.Description || a.CWet != b.CWet || a.CDry != b.CDry ||
      a.RoughnessIn != b.RoughnessIn || a.RoughnessMm != b.RoughnessMm || a.IdUS != b.IdUS || a.IdSI != b.IdSI ||
      a.Fittings.size() != b.Fittings.size())
    return false;
  for (size_t i = 0; i < a.Fittings.size(); ++i) {
    const TFitting& x = a.Fittings[i];
    const TFitting& y = b.Fittings[i];
    if (x.Code != y.Code || x.Description != y.Description || x.K != y.K || x.LengthUS != y.LengthUS ||
        x.LengthSI != y.LengthSI)
      return false;
  }
  return true;
}

}  // namespace

TDatabaseEditor::TDatabaseEditor(TMaterials& database, TMaterialEditorDialogs dialogs, QWidget* parent)
    : QDialog(parent),
      FDatabase(database),
      FDialogs(std::move(dialogs)),
      FSession(std::make_unique<TDatabaseSession>(database)),
      FAtStart(database) {}

QWidget* TDatabaseEditor::Labelled(const QString& caption, QWidget* field, QWidget* parent) {
  auto* block = new QWidget(parent);
  auto* layout = new QVBoxLayout(block);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(2);
  auto* label = new QLabel(caption, block);
  label->setBuddy(field);
  layout->addWidget(label);
  layout->addWidget(field);
  return block;
}

void TDatabaseEditor::QuietChildren() {
  for (QWidget* child : findChildren<QWidget*>()) child->blockSignals(true);
}

void TDatabaseEditor::ShowProblem(const std::string& problem, QWidget* field) {
  if (FProblemField != nullptr) FProblemField->setStyleSheet("");
  FProblem = problem;
  FProblemField = problem.empty() ? nullptr : field;
  if (FProblemField != nullptr) FProblemField->setStyleSheet("background: #ffd0d0");
  labelProblem->setText(Q(problem));
  btnSave->setEnabled(problem.empty());
}

std::string TDatabaseEditor::CheckEdited() const {
  for (const TMaterialObject& material : FDatabase.Materials) {
    const int before = FAtStart.FindMaterial(material.Code);
    if (before >= 0 && SameMaterial(FAtStart.Materials[before], material)) continue;
    const std::string problem = CheckMaterial(material);
    if (!problem.empty()) return "Material " + material.Code + ": " + problem;
  }
  for (const TLiquid& liquid : FDatabase.Liquids) {
    const int before = FAtStart.FindLiquid(liquid.Name);
    if (before >= 0 && FAtStart.Liquids[before] == liquid) continue;
    const std::string problem = CheckLiquid(liquid);
    if (!problem.empty()) return "Liquid " + liquid.Name + ": " + problem;
  }
  return "";
}

bool TDatabaseEditor::SaveChanges() {
  if (!StoreCurrent()) return false;
  const std::string problem = CheckEdited();
  if (!problem.empty()) {
    ShowProblem(problem);
    FDialogs.ShowError(this, Q(problem + "\nNothing was saved."));
    btnSave->setEnabled(true);  // the record named is elsewhere in the lists: saving is tried again after it is mended
    return false;
  }
  bool changedByOthers = false;
  std::string message;
  if (FSession->Save(false, changedByOthers, &message)) return true;
  if (!changedByOthers) {
    FDialogs.ShowError(this, Q(message));
    return false;
  }
  const QMessageBox::StandardButton answer = FDialogs.Ask(
      this, windowTitle(),
      Q(FSession->ChangedWarning()) +
          "\n\nYes: reload it (the changes made here are lost).\nNo: overwrite it with the changes made here."
          "\nCancel: go on editing.",
      QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
  if (answer == QMessageBox::Yes) {
    CancelChanges();
    return false;
  }
  if (answer != QMessageBox::No) return false;
  if (FSession->Save(true, changedByOthers, &message)) return true;
  FDialogs.ShowError(this, Q(message));
  return false;
}

void TDatabaseEditor::CancelChanges() {
  std::string message;
  if (!FSession->Reload(&message)) FDialogs.ShowError(this, Q(message));
  FAtStart = FDatabase;
  ShowProblem("");
  Refill();
}

bool TDatabaseEditor::OfferReloadIfChanged() {
  if (!FSession->FileDiffersFromMemory()) return false;
  const QMessageBox::StandardButton answer =
      FDialogs.Ask(this, windowTitle(), Q(FSession->ChangedWarning()) + "\nReload it?", QMessageBox::Yes | QMessageBox::No);
  if (answer != QMessageBox::Yes) return false;
  CancelChanges();
  return true;
}

void TDatabaseEditor::reject() {
  CancelChanges();
  QDialog::reject();
}

void TDatabaseEditor::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) return;
  QDialog::keyPressEvent(event);
}

// Made after the body, so that Tab reaches them last and the dialog opens with the focus in the
// body rather than on Cancel.
void TDatabaseEditor::LayOut(QLayout* body, int width, int height) {
  labelProblem = new QLabel(this);
  labelProblem->setStyleSheet("color: #b00000");
  labelProblem->setWordWrap(true);
  btnSave = new QPushButton("&Save Changes", this);
  btnCancel = new QPushButton("Cancel", this);
  btnCancel->setToolTip("do not save changes");
  connect(btnSave, &QPushButton::clicked, this, [this] {
    if (SaveChanges()) accept();
  });
  connect(btnCancel, &QPushButton::clicked, this, &TDatabaseEditor::reject);
  auto* buttons = new QHBoxLayout;
  buttons->addWidget(labelProblem, 1);
  buttons->addWidget(btnSave);
  buttons->addWidget(btnCancel);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(body, 1);
  layout->addLayout(buttons);
  resize(width, height);
}

}  // namespace pelmora
