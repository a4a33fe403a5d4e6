// TFormFileOptions: the "File Properties" dialog, which edits the project's properties outside
// the command text: project and system information, units, calculation options, the liquid and
// the name seeds, and whether they become the defaults for new projects.
#pragma once

#include <QDialog>
#include <array>
#include <functional>
#include <map>

#include "core/units.h"
#include "shell/file_properties.h"

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QTabWidget;

namespace pelmora {

class TMaterials;
class TZubFile;
struct TQorOptions;

enum TFileOptionsPage { fpProject = 0, fpSystem = 1, fpCalculations = 2, fpNaming = 3, fpLastShown = -1 };

class TFormFileOptions : public QDialog {
  Q_OBJECT
 public:
  explicit TFormFileOptions(QWidget* parent = nullptr);

  TMaterials* FMaterials = nullptr;  // the program's database when none is given
  // Opens the liquid editor on the liquid named; true when it closed with OK. Without it "Edit
  // Liquids" is disabled.
  std::function<bool(const std::string& liquid)> EditLiquids;
  std::function<void(const QString&)> ShowMessage;  // a message box by default

  // Loads every control from the project and the options, on the page given; Save Changes
  // stores into both.
  void Prepare(TZubFile& project, TQorOptions& options, TFileOptionsPage page);
  // The controls as properties of a project.
  TFileProperties Properties() const;
  // Set by a change of any of the eight unit lists since the showing, even a change back.
  bool UnitsChanged() const { return FUnitsChanged; }
  const TUnitSet& OldUnits() const { return FOldUnits; }
  bool ConvertValues() const;

  void btnSaveClick();
  void btnCalcAdjustmentClick();
  void btnEditLiquidsClick();

  QTabWidget* PageControl;
  QCheckBox* cbAlwaysShowDialog;
  QCheckBox* cbMakeDefault;
  QPushButton* btnSave;
  QPushButton* btnCancel;
  // Project page.
  QPlainTextEdit *MemoProject, *MemoContract, *MemoAHJ, *MemoNotes, *MemoDesigner, *MemoCompany;
  QLineEdit* EditRepHeader;
  // System page.
  QComboBox *cbOccupancy, *cbSystemType;
  std::map<TSystemInfoField, QLineEdit*> SystemEdits;  // every system text but the two lists
  QPlainTextEdit* MemoHead;
  QLineEdit* EditBaseOfRiser;
  // Calculations page.
  QComboBox *cbUnitLength, *cbUnitSize, *cbUnitElev, *cbUnitPressure, *cbUnitFlow, *cbUnitK;
  QCheckBox* cbHeadArea;
  QComboBox *cbUnitHeadArea, *cbUnitDensity;
  QLabel *LabelHeadArea, *LabelDensity;
  QCheckBox* cbConvert;
  QRadioButton *rbDemand, *rbSource;
  QCheckBox *cbGravity, *cbVelocity, *cbMaterialFittings, *cbFittingK;
  QRadioButton *rbHazen, *rbDarcy;
  QRadioButton *rbColebrook, *rbSerghide, *rbNfpa750;
  QComboBox* cbLiquid;
  QPushButton *btnEditLiquids, *btnCalcAdjustment;
  QCheckBox* cbAdjustK;
  QLineEdit* EditMultiplier;
  // Naming page.
  std::array<QLineEdit*, nsCount> SeedEdits;

 private:
  QWidget* CreateProjectPage();
  QWidget* CreateSystemPage();
  QWidget* CreateCalculationsPage();
  QWidget* CreateUnitsGroup(QWidget* parent);
  QWidget* CreateFormulaGroups(QWidget* parent);
  QWidget* CreateLiquidGroup(QWidget* parent);
  QWidget* CreateNamingPage();
  QWidget* CreateBottomPanel();
  QLineEdit* NameEdit(QWidget* parent, const QString& hint);
  void FillLiquids();
  void LoadControls(const TFileProperties& properties);
  void EnableHeadAreaLists();
  // Colours each checked entry and enables Save Changes while all hold valid values.
  void CheckEntries();
  TMaterials& Database() const;

  // One of the eight unit lists and the code of the unit set it shows.
  struct TUnitControl {
    QComboBox* Box;
    const TCodeList* List;
    uint8_t TUnitSet::*Code;
  };

  TZubFile* FProject = nullptr;
  TQorOptions* FOptions = nullptr;
  TUnitSet FOldUnits;
  bool FUnitsChanged = false;
  bool FLoading = false;
  std::vector<TUnitControl> FUnitControls;
};

}  // namespace pelmora
