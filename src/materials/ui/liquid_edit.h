// TfrmLiquidEdit: the "Liquid Editor": the liquids' densities, viscosities and K-factor multipliers.
#pragma once

#include "materials/ui/database_editor.h"

class QListWidget;

namespace pelmora {

class TfrmLiquidEdit : public TDatabaseEditor {
  Q_OBJECT
 public:
  TfrmLiquidEdit(TMaterials& database, TMaterialEditorDialogs dialogs, QWidget* parent = nullptr);
  ~TfrmLiquidEdit() override { QuietChildren(); }

  void SelectLiquid(int index);
  int SelectedLiquid() const { return FSelected; }
  void btnNewClick();
  void btnKeepClick();
  // Leaving one density field fills the other when it holds no density yet.
  void DensityUSExit();
  void DensitySIExit();

  QListWidget* lbLiquids;
  QPushButton* btnNew;
  QLineEdit* edDensityUS;
  QLineEdit* edDensitySI;
  QLineEdit* edViscosity;
  QLineEdit* edKMultiplier;
  QPushButton* btnKeep;

 protected:
  void Refill() override;
  bool StoreCurrent() override;

 private:
  void ShowLiquid();
  void UpdateKeep();
  bool ReadFields(TLiquid& liquid);

  int FSelected = -1;
  bool FFilling = false;
};

}  // namespace pelmora
