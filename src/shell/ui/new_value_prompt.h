// TfrmNewValuePrompt: asks for the code of a new pipe material, fitting, liquid or equivalent-K
// definition, and lets it through only when it is new.
#pragma once

#include <QDialog>
#include <QString>
#include <vector>

#include "shell/new_code.h"

class QLabel;
class QLineEdit;
class QPushButton;

namespace pelmora {

class TMaterials;
class TEquivKFile;

class TfrmNewValuePrompt : public QDialog {
  Q_OBJECT
 public:
  explicit TfrmNewValuePrompt(QWidget* parent = nullptr);

  // Set by the caller before each showing.
  TNewCodeMode Mode = ncPipeMaterial;
  int MaterialIndex = 0;  // whose fittings a new fitting joins
  const TMaterials* FMaterials = nullptr;  // the program's database when none is given
  const std::vector<TEquivKFile>* FEquivK = nullptr;

  // Shows the dialog modally in the current mode; true with OK. The caller reads Value().
  bool Execute();
  // Prepares the controls for the current mode, as every showing does.
  void Prepare();
  QString Value() const;

  QLabel* LabelPrompt;
  QLineEdit* EditValue;
  QPushButton* btnOK;
  QPushButton* btnCancel;

 private:
  void EditValueChange();

  std::vector<std::string> FTaken;
};

}  // namespace pelmora
