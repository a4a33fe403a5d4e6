// TfrmPipeMaterialEdit: the "Pipe Material Editor": pipe materials, their C-factors,
// roughnesses and inside diameters.
#pragma once

#include "materials/ui/database_editor.h"

class QListWidget;

namespace pelmora {

class TSizeGrid;

// Window that edits the database's pipe materials. The public widgets and btnNewClick let outside
// code drive it directly.
class TfrmPipeMaterialEdit : public TDatabaseEditor {
  Q_OBJECT
 public:
  TfrmPipeMaterialEdit(TMaterials& database, int diameterUnit, TMaterialEditorDialogs dialogs,
                       QWidget* parent = nullptr);
  ~TfrmPipeMaterialEdit() override { QuietChildren(); }

  void SelectMaterial(int index);
  int SelectedMaterial() const { return FSelected; }
  void btnNewClick();

  QListWidget* lbMaterials;
  QPushButton* btnNew;
  QLineEdit* edDescription;
  QLineEdit* edCWet;
  QLineEdit* edCDry;
  QLineEdit* edRoughnessIn;
  QLineEdit* edRoughnessMm;
  TSizeGrid* grDiameters;

 protected:
  void Refill() override;
  bool StoreCurrent() override;

 private:
  void ShowMaterial();
  bool ReadFields(TMaterialObject& material);

  // Row of the shown material, or -1 for none. Refill resets it before reselecting, because
  // SelectMaterial ignores a repeat of the current index.
  int FSelected = -1;
  // Set while the code itself changes the list, so currentRowChanged does not call SelectMaterial.
  bool FFilling = false;
};

}  // namespace pelmora
