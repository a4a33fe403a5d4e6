// The material and equivalent-K editors opened from the main window: what they leave is used by
// the next scan and calculation of the open project, without a restart.
#include <gtest/gtest.h>

#include <unistd.h>

#include <Qsci/qsciscintilla.h>

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "engine/calc_engine.h"
#include "equivk/ui/equivk_editor.h"
#include "input/zub_file.h"
#include "materials/ui/liquid_edit.h"
#include "materials/ui/pipe_material_edit.h"
#include "materials/ui/size_grid.h"
#include "shell/ui/command_memo.h"
#include "shell/ui/file_options_dialog.h"
#include "shell/ui/main_window.h"

namespace pelmora {
namespace {

namespace fs = std::filesystem;

constexpr int k2Inch = 5;

class MainWindowEditors : public ::testing::Test {
 protected:
  void SetUp() override {
    Folder = fs::temp_directory_path() / ("pelmora_gui_editors_" + std::to_string(::getpid()) + "_" +
                                          ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(Folder);
    fs::create_directories(Folder);
    setenv("PELMORA_DATA_DIR", Folder.c_str(), 1);
    Saved = Materials();
    TShellDialogs dialogs = StandardDialogs();
    dialogs.Ask = [](QWidget*, const QString&, const QString&) { return QMessageBox::Cancel; };
    dialogs.ShowError = [this](QWidget*, const QString& text) { Errors << text; };
    dialogs.Run = [this](QDialog& dialog) { return OnRun && OnRun(dialog); };
    dialogs.NewCode = [this](QWidget*, TNewCodeMode mode, int, const TMaterials& materials,
                             const std::vector<TEquivKFile>& equivK) -> std::optional<QString> {
      Modes.push_back(mode);
      EXPECT_EQ(&materials, &Materials()) << "new among the codes of the database edited";
      if (mode == ncEquivK) {
        EXPECT_EQ(&equivK, &Window->Project().EquivK);
      }
      return NextCode;
    };
    Window = std::make_unique<TQORJrForm>(dialogs);
  }
  void TearDown() override {
    Window->SetModified(false);
    Window.reset();
    Materials() = Saved;
    unsetenv("PELMORA_DATA_DIR");
    fs::remove_all(Folder);
  }
  void SetText(const QString& text) {
    Window->CommandMemo->setText(text);
    QApplication::processEvents();
  }
  double RequiredPressure() {
    Window->Action("actCalculate")->trigger();
    EXPECT_TRUE(Window->Engine() != nullptr && Window->Engine()->FCalcOK)
        << Window->MemoErrors->toPlainText().toStdString();
    return Window->Engine() != nullptr ? Window->Engine()->FRequiredPressure : 0;
  }

  fs::path Folder;
  TMaterials Saved;
  std::unique_ptr<TQORJrForm> Window;
  std::function<bool(QDialog&)> OnRun;
  std::optional<QString> NextCode;
  std::vector<TNewCodeMode> Modes;
  QStringList Errors;
};

TEST_F(MainWindowEditors, AWiderBoreSavedInThePipeMaterialEditorIsCalculatedAtOnce) {
  for (const char* name : {"actPipeMaterialEditor", "actFittingEditor", "actLiquidEditor", "actEquivK"})
    EXPECT_TRUE(Window->Action(name)->isEnabled()) << name;
  SetText("Water W 0 60 500 50\nUse S10 120\nPipe P1 W N1 100 2 E\nHead N1 10 25 5.6\n");
  const double before = RequiredPressure();
  OnRun = [](QDialog& dialog) {
    auto& editor = dynamic_cast<TfrmPipeMaterialEdit&>(dialog);
    editor.SelectMaterial(1);
    editor.grDiameters->item(k2Inch, 1)->setText("2.5");
    return editor.SaveChanges();
  };
  Window->Action("actPipeMaterialEditor")->trigger();
  EXPECT_EQ(Window->Engine(), nullptr) << "the old results were calculated with the old bore";
  EXPECT_DOUBLE_EQ(Materials().DiameterOf("S10", luInch, 2), 2.5);
  EXPECT_TRUE(fs::exists(Folder / "ZUB20.PIT"));
  EXPECT_LT(RequiredPressure(), before);
}

TEST_F(MainWindowEditors, ACancelledEditorLeavesDatabaseAndResults) {
  SetText("Water W 0 60 500 50\nPipe P1 W N1 100 2 E\nHead N1 10 25 5.6\n");
  RequiredPressure();
  OnRun = [](QDialog& dialog) {
    auto& editor = dynamic_cast<TfrmPipeMaterialEdit&>(dialog);
    editor.SelectMaterial(1);
    editor.grDiameters->item(k2Inch, 1)->setText("2.5");
    editor.reject();
    return false;
  };
  const std::vector<std::string> database = Materials().SaveToLines();
  Window->Action("actPipeMaterialEditor")->trigger();
  EXPECT_EQ(Materials().SaveToLines(), database);
  EXPECT_NE(Window->Engine(), nullptr);
}

TEST_F(MainWindowEditors, AnEquivalentKDefinedInItsEditorServesAHeadAtOnce) {
  SetText("Water W 0 60 500 50\nPipe P1 W N1 100 2 E\nHead N1 10 25 ARM\n");
  Window->Action("actCalculate")->trigger();
  EXPECT_FALSE(Window->Engine() != nullptr && Window->Engine()->FCalcOK);
  NextCode = "ARM";
  OnRun = [](QDialog& dialog) {
    auto& editor = dynamic_cast<TfrmEquivK&>(dialog);
    editor.btnNewClick();
    editor.memoDefinition->setText("Pipe 1 1\nHead 0 20 5.6");
    editor.accept();
    return true;
  };
  Window->Action("actEquivK")->trigger();
  EXPECT_EQ(Modes, (std::vector<TNewCodeMode>{ncEquivK}));
  ASSERT_EQ(Window->Project().EquivK.size(), 1u);
  EXPECT_TRUE(Window->Modified());
  RequiredPressure();
}

TEST_F(MainWindowEditors, EditLiquidsInTheFilePropertiesAddsALiquidToChooseThere) {
  NextCode = "Brine";
  QStringList offered;
  OnRun = [&offered](QDialog& dialog) {
    if (auto* properties = dynamic_cast<TFormFileOptions*>(&dialog)) {
      EXPECT_TRUE(properties->btnEditLiquids->isEnabled());
      properties->cbLiquid->setCurrentIndex(2);
      properties->btnEditLiquids->click();
      for (int i = 0; i < properties->cbLiquid->count(); ++i) offered << properties->cbLiquid->itemText(i);
      return false;
    }
    auto& editor = dynamic_cast<TfrmLiquidEdit&>(dialog);
    EXPECT_EQ(editor.SelectedLiquid(), 2) << "opens on the liquid chosen";
    editor.btnNewClick();
    editor.edDensityUS->setText("71.2");
    emit editor.edDensityUS->editingFinished();
    editor.edViscosity->setText("1.4");
    editor.btnKeepClick();
    EXPECT_EQ(editor.labelProblem->text(), "");
    return editor.SaveChanges();
  };
  Window->ShowFileProperties(fpCalculations);
  EXPECT_EQ(Modes, (std::vector<TNewCodeMode>{ncLiquid}));
  EXPECT_TRUE(offered.contains("Brine")) << offered.join(", ").toStdString();
  ASSERT_GE(Materials().FindLiquid("Brine"), 0);
  EXPECT_DOUBLE_EQ(Materials().Liquids[Materials().FindLiquid("Brine")].DensityUS, 71.2);
  std::ifstream in(Folder / "ZUB20.PIT", std::ios::binary);
  const std::string file{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  EXPECT_NE(file.find("Brine"), std::string::npos) << "saved by the editor's Save Changes";
}

}  // namespace
}  // namespace pelmora
