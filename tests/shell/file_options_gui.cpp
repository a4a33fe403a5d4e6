// The file options dialog from the main window on the offscreen platform: its pages, loading
// and storing the project's properties, the input checks, and the conversion of the text when
// the units change, undone and redone as one step together with the units.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>

#include <functional>

#include "input/zub_file.h"
#include "materials/materials.h"
#include "shell/qor_options.h"
#include "shell/ui/command_memo.h"
#include "shell/ui/file_options_dialog.h"
#include "shell/ui/main_window.h"

namespace pelmora {
namespace {

const std::vector<std::string> kText{"Water W   0  60 500 50", "Pipe  P1  W  N1 100 4 E T", "Head  N1  10 25 5.6", ""};

class FileOptions : public ::testing::Test {
 protected:
  void SetUp() override {
    SavedOptions = QorOptions();
    SavedDefaults = FileDefaults();
    SavedUnits = UnitDefaults();
    TShellDialogs dialogs = StandardDialogs();
    dialogs.Run = [this](QDialog& dialog) {
      auto& options = dynamic_cast<TFormFileOptions&>(dialog);
      ++Runs;
      if (!OnDialog) return false;
      OnDialog(options);
      return options.result() == QDialog::Accepted;
    };
    dialogs.ShowError = [this](QWidget*, const QString& text) { Messages << text; };
    dialogs.Ask = [](QWidget*, const QString&, const QString&) { return QMessageBox::No; };
    Window = std::make_unique<TQORJrForm>(dialogs);
    Window->show();
    Window->CommandMemo->SetLines(kText);
    Window->CommandMemo->ClearUndo();
    Window->SetModified(false);
    QApplication::processEvents();
  }
  void TearDown() override {
    Window->SetModified(false);
    Window.reset();
    QorOptions() = SavedOptions;
    FileDefaults() = SavedDefaults;
    UnitDefaults() = SavedUnits;
  }
  // Opens the dialog through an action and runs the step on it.
  bool Open(const char* action, std::function<void(TFormFileOptions&)> step) {
    OnDialog = std::move(step);
    const int runs = Runs;
    Window->Action(action)->trigger();
    return Runs > runs;
  }
  static void Save(TFormFileOptions& dialog) { dialog.btnSave->click(); }
  TZubFile& Project() { return Window->EditableProject(); }
  std::vector<std::string> Text() const { return Window->CommandMemo->Lines(); }

  TQorOptions SavedOptions;
  TZubFileDefaults SavedDefaults;
  TUnitSet SavedUnits;
  std::unique_ptr<TQORJrForm> Window;
  std::function<void(TFormFileOptions&)> OnDialog;
  int Runs = 0;
  QStringList Messages;
};

TEST_F(FileOptions, OpensOnThePageOfEachAction) {
  struct Case {
    const char* Action;
    int Page;
  };
  for (const Case& c : std::vector<Case>{{"actFileProperties", 0}, {"actProjectInformation", 0},
                                         {"actSystemInformation", 1}, {"actCalcOptions", 2}}) {
    int page = -1;
    ASSERT_TRUE(Open(c.Action, [&](TFormFileOptions& dialog) {
      page = dialog.PageControl->currentIndex();
      EXPECT_EQ(dialog.windowTitle(), "File Properties");
    })) << c.Action;
    EXPECT_EQ(page, c.Page) << c.Action;
  }
}

TEST_F(FileOptions, ShowsTheProjectAndStoresTheChanges) {
  Project().Project = {"Office block", "Main St 1"};
  Project().SystemInfo[siOccupancy] = "ordinary hazard group I";
  Project().Settings.SourceCalculation = true;
  Project().Settings.FrictionMethod = fmSerghide;
  Open("actFileProperties", [](TFormFileOptions& dialog) {
    EXPECT_EQ(dialog.MemoProject->toPlainText(), "Office block\nMain St 1");
    EXPECT_EQ(dialog.cbOccupancy->currentText(), "ordinary hazard group I");
    EXPECT_TRUE(dialog.rbSource->isChecked());
    EXPECT_TRUE(dialog.rbDarcy->isChecked() && dialog.rbSerghide->isChecked());
    EXPECT_EQ(dialog.cbUnitLength->currentText(), "Feet");
    EXPECT_EQ(dialog.cbUnitK->currentText(), "USgpm/sqrt(psi)");
    EXPECT_EQ(dialog.EditMultiplier->text(), "1.0");
    dialog.MemoNotes->setPlainText("rack storage");
    dialog.cbSystemType->setEditText("dry pipe");
    dialog.SystemEdits.at(siDensity)->setText("0.2 gpm/ft2");
    dialog.MemoDesigner->setPlainText("\n  \nA. Designer");
    dialog.rbDemand->setChecked(true);
    dialog.cbVelocity->setChecked(true);
    dialog.SeedEdits[nsFirstMain]->setText("CM1-1");
    Save(dialog);
  });
  EXPECT_EQ(Project().Notes, std::vector<std::string>{"rack storage"});
  EXPECT_EQ(Project().SystemInfo[siSystemType], "dry pipe");
  EXPECT_EQ(Project().SystemInfo[siDensity], "0.2 gpm/ft2");
  EXPECT_EQ(Project().DesignerOR, std::vector<std::string>{"A. Designer"});
  EXPECT_FALSE(Project().Settings.SourceCalculation);
  EXPECT_TRUE(Project().Settings.UseVelocityPressure);
  EXPECT_EQ(Project().NameSeeds[nsFirstMain], "CM1-1");
  EXPECT_EQ(Text(), kText) << "no unit changed";
  EXPECT_TRUE(Window->Modified());
}

TEST_F(FileOptions, CancelStoresNothing) {
  const TZubFile before = Project();
  Open("actCalcOptions", [](TFormFileOptions& dialog) {
    dialog.cbUnitLength->setCurrentIndex(4);
    dialog.MemoProject->setPlainText("changed");
    dialog.btnCancel->click();
  });
  EXPECT_EQ(Project().Settings, before.Settings);
  EXPECT_EQ(Project().Project, before.Project);
  EXPECT_FALSE(Window->Modified());
}

TEST_F(FileOptions, HazenWilliamsStoresCodeZeroWhateverTheFactorGroupShows) {
  Open("actCalcOptions", [](TFormFileOptions& dialog) {
    dialog.rbNfpa750->setChecked(true);
    dialog.rbHazen->setChecked(true);
    Save(dialog);
  });
  EXPECT_EQ(Project().Settings.FrictionMethod, fmHazenWilliams);
  Open("actCalcOptions", [](TFormFileOptions& dialog) {
    EXPECT_TRUE(dialog.rbNfpa750->isChecked()) << "the factor group stays as it was";
    dialog.rbDarcy->setChecked(true);
    Save(dialog);
  });
  EXPECT_EQ(Project().Settings.FrictionMethod, fmNfpa750);
}

TEST_F(FileOptions, ConvertsTheTextInOneUndoStepThatTakesTheUnitsAlong) {
  Open("actCalcOptions", [](TFormFileOptions& dialog) {
    dialog.cbUnitLength->setCurrentIndex(dialog.cbUnitLength->findText("Meters"));
    Save(dialog);
  });
  const std::vector<std::string> converted = Text();
  EXPECT_EQ(Project().Settings.Units.Length, luMetre);
  EXPECT_EQ(converted[1], "Pipe  P1  W  N1 30.48 4 E T");
  EXPECT_EQ(converted[0], kText[0]) << "pressures and flows keep their units";
  EXPECT_TRUE(Window->Modified());

  Window->CommandMemo->undo();
  QApplication::processEvents();
  EXPECT_EQ(Text()[1], kText[1]);
  EXPECT_EQ(Project().Settings.Units.Length, luFoot) << "the text is read in its own units again";
  EXPECT_FALSE(Window->CommandMemo->isUndoAvailable()) << "one step";
  Window->CommandMemo->redo();
  QApplication::processEvents();
  EXPECT_EQ(Text(), converted);
  EXPECT_EQ(Project().Settings.Units.Length, luMetre);
}

TEST_F(FileOptions, WithoutConversionOnlyTheUnitsChange) {
  Open("actCalcOptions", [](TFormFileOptions& dialog) {
    dialog.cbConvert->setChecked(false);
    dialog.cbUnitLength->setCurrentIndex(dialog.cbUnitLength->findText("Meters"));
    Save(dialog);
  });
  EXPECT_EQ(Project().Settings.Units.Length, luMetre);
  EXPECT_EQ(Text()[1], kText[1]);
  Open("actCalcOptions", [](TFormFileOptions& dialog) {
    dialog.cbConvert->setChecked(true);
    dialog.btnCancel->click();
  });
}

TEST_F(FileOptions, AUnitChangedAndRestoredStillCountsAsAChange) {
  bool changed = false;
  Open("actCalcOptions", [&](TFormFileOptions& dialog) {
    EXPECT_FALSE(dialog.UnitsChanged());
    dialog.cbUnitPressure->setCurrentIndex(1);
    dialog.cbUnitPressure->setCurrentIndex(0);
    changed = dialog.UnitsChanged();
    Save(dialog);
  });
  EXPECT_TRUE(changed);
  EXPECT_EQ(Text(), kText) << "converted from the old set to the same set";
}

TEST_F(FileOptions, FeetAndInchesShowAsFeetAndSaveAsFeet) {
  Project().Settings.Units.Length = luFootInch;
  Open("actCalcOptions", [&](TFormFileOptions& dialog) {
    EXPECT_EQ(dialog.cbUnitLength->currentText(), "Feet");
    Save(dialog);
  });
  EXPECT_EQ(Project().Settings.Units.Length, luFoot);
  EXPECT_EQ(Text(), kText) << "no list was changed";
}

TEST_F(FileOptions, InvalidEntriesAreColouredAndKeepSaveDisabled) {
  Open("actCalcOptions", [](TFormFileOptions& dialog) {
    const QColor normal = dialog.EditMultiplier->palette().color(QPalette::Base);
    for (const char* text : {"abc", "", "0", "-2", "1.2.3"}) {
      dialog.EditMultiplier->setText(text);
      EXPECT_FALSE(dialog.btnSave->isEnabled()) << text;
      EXPECT_NE(dialog.EditMultiplier->palette().color(QPalette::Base), normal) << text;
    }
    dialog.EditMultiplier->setText("1.1");
    EXPECT_TRUE(dialog.btnSave->isEnabled());
    EXPECT_EQ(dialog.EditMultiplier->palette().color(QPalette::Base), normal);
    dialog.SeedEdits[nsFirstDrop]->setText("D 1");
    EXPECT_FALSE(dialog.btnSave->isEnabled()) << "a name has no blanks";
    dialog.SeedEdits[nsFirstDrop]->setText("D1");
    EXPECT_TRUE(dialog.btnSave->isEnabled());
    dialog.EditBaseOfRiser->setText("TOOLONGNAME");
    EXPECT_EQ(dialog.EditBaseOfRiser->text(), "TOOLONGN") << "eight characters at most";
    Save(dialog);
  });
  EXPECT_DOUBLE_EQ(Project().Settings.KForLiquid.Multiplier, 1.1);
  EXPECT_EQ(Project().BaseOfRiser, "TOOLONGN");
}

TEST_F(FileOptions, HeadAreaListsFollowEnabled) {
  Open("actCalcOptions", [](TFormFileOptions& dialog) {
    EXPECT_FALSE(dialog.cbUnitHeadArea->isEnabled());
    EXPECT_FALSE(dialog.LabelDensity->isEnabled());
    dialog.cbHeadArea->setChecked(true);
    EXPECT_TRUE(dialog.cbUnitHeadArea->isEnabled() && dialog.cbUnitDensity->isEnabled());
    EXPECT_TRUE(dialog.LabelHeadArea->isEnabled());
    dialog.cbUnitHeadArea->setCurrentIndex(0);
    Save(dialog);
  });
  EXPECT_TRUE(Project().Settings.HeadArea);
  EXPECT_EQ(Project().Settings.Units.HeadArea, luFoot);
}

TEST_F(FileOptions, LiquidAndItsAdjustment) {
  const std::vector<TLiquid>& liquids = Materials().Liquids;
  ASSERT_GE(liquids.size(), 2u);
  Project().Settings.Liquid.Name = "no such liquid";
  Open("actCalcOptions", [&](TFormFileOptions& dialog) {
    EXPECT_EQ(dialog.cbLiquid->count(), static_cast<int>(liquids.size()));
    EXPECT_EQ(dialog.cbLiquid->currentIndex(), -1) << "none matches the project's liquid";
    EXPECT_TRUE(dialog.btnEditLiquids->isEnabled()) << "the main window gives the liquid editor";
    dialog.btnCalcAdjustmentClick();
    EXPECT_EQ(dialog.EditMultiplier->text(), "1.0") << "nothing changes without a liquid";
    dialog.cbLiquid->setCurrentIndex(1);
    dialog.btnCalcAdjustmentClick();
    EXPECT_EQ(dialog.EditMultiplier->text().toStdString(), AdjustmentMultiplier(liquids[1]));
    dialog.cbAdjustK->setChecked(true);
    Save(dialog);
  });
  EXPECT_EQ(Messages, QStringList{"Please select a liquid first."});
  EXPECT_EQ(Project().Settings.Liquid, liquids[1]) << "the whole record";
  EXPECT_TRUE(Project().Settings.KForLiquid.Adjust);
  EXPECT_EQ(MultiplierText(Project().Settings.KForLiquid.Multiplier), AdjustmentMultiplier(liquids[1]));
}

TEST_F(FileOptions, OptionsAndDefaultsForNewFiles) {
  Open("actCalcOptions", [](TFormFileOptions& dialog) {
    EXPECT_TRUE(dialog.cbAlwaysShowDialog->isChecked());
    EXPECT_FALSE(dialog.cbMakeDefault->isChecked());
    dialog.cbMakeDefault->setChecked(true);
    dialog.cbUnitPressure->setCurrentIndex(dialog.cbUnitPressure->findText("bar"));
    dialog.EditBaseOfRiser->setText("BOR");
    Save(dialog);
  });
  EXPECT_TRUE(QorOptions().FilePropDefaultSettings);
  EXPECT_EQ(QorOptions().FileDefaults.Settings.Units.Pressure, puBar);
  EXPECT_EQ(FileDefaults().Settings.Units.Pressure, puBar) << "new projects read them";
  EXPECT_EQ(FileDefaults().BaseOfRiser, "BOR");

  // A new file opens the dialog while the option is set, on the page last shown.
  int page = -1;
  OnDialog = [&](TFormFileOptions& dialog) {
    page = dialog.PageControl->currentIndex();
    EXPECT_EQ(dialog.cbUnitPressure->currentText(), "bar") << "the new project has the defaults";
    dialog.cbAlwaysShowDialog->setChecked(false);
    Save(dialog);
  };
  const int runs = Runs;
  ASSERT_TRUE(Window->FileNew());
  EXPECT_EQ(Runs, runs + 1);
  EXPECT_EQ(page, 2);
  EXPECT_FALSE(QorOptions().AlwaysShowFileProperties);
  ASSERT_TRUE(Window->FileNew());
  EXPECT_EQ(Runs, runs + 1) << "the option is off now";
}

// Pictures of every page for a person to look at; they are written under the build folder.
TEST_F(FileOptions, Screenshots) {
  Project().Project = {"Office block", "Main St 1"};
  Project().SystemInfo[siOccupancy] = "light hazard";
  Project().Head = {"Pendent 5.6 K, 155F"};
  const QDir folder(PELMORA_SCREENSHOT_DIR);
  ASSERT_TRUE(folder.mkpath("."));
  Open("actFileProperties", [&](TFormFileOptions& dialog) {
    dialog.show();
    for (int page = 0; page < dialog.PageControl->count(); ++page) {
      dialog.PageControl->setCurrentIndex(page);
      QApplication::processEvents();
      EXPECT_TRUE(dialog.grab().save(folder.filePath(QString("file_options_page%1.png").arg(page + 1))));
    }
    dialog.btnCancel->click();
  });
}

}  // namespace
}  // namespace pelmora
