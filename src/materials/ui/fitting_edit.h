// TfrmFittingEdit: the "Fitting Equivalent Length Editor": each material's fittings, their
// equivalent lengths and K's, and the adjustments of both.
#pragma once

#include "materials/ui/database_editor.h"

class QComboBox;
class QListWidget;

namespace pelmora {

class TSizeGrid;

class TfrmFittingEdit : public TDatabaseEditor {
  Q_OBJECT
 public:
  TfrmFittingEdit(TMaterials& database, int diameterUnit, TMaterialEditorDialogs dialogs, QWidget* parent = nullptr);
  ~TfrmFittingEdit() override { QuietChildren(); }

  void SelectMaterial(int index);
  void SelectFitting(int index);
  int SelectedMaterial() const { return FMaterial; }
  int SelectedFitting() const { return FFitting; }
  void btnNewClick();
  void btnAdjustClick();
  void btnCalculateKClick();

  QComboBox* cbMaterials;
  QListWidget* lbFittings;
  QPushButton* btnNew;
  QLineEdit* edDescription;
  TSizeGrid* grLengths;
  QPushButton* btnAdjust;
  QPushButton* btnCalculateK;

 protected:
  void Refill() override;
  bool StoreCurrent() override;

 private:
  void FillFittings();
  void ShowFitting();
  bool ReadFitting(TFitting& fitting);
  TFitting* CurrentFitting();
  // Changes the shown fitting as a whole (the adjustments), after the user said Yes.
  void Replace(const TFitting& fitting);

  int FMaterial = -1;
  int FFitting = -1;
  bool FFilling = false;
};

}  // namespace pelmora
