// The material and equivalent-K editors opened from the main window: what they leave is used by
// the next scan and calculation of the open project, without a restart.
#include <gtest/gtest.h>

#include <unistd.h>

#include <Qsci/qsciscintilla.h>

#include <QApplication>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <filesystem>

#include "engine/calc_engine.h"
#include "equivk/ui/equivk_editor.h"
#include "input/zub_file.h"
#include "materials/ui/pipe_material_edit.h"
#include "materials/ui/size_grid.h"
#include "shell/ui/command_memo.h"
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
    dialogs.NewCode = [this](QWidget*, int mode, int) -> std::optional<QString> {
      Modes.push_back(mode);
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
  std::vector<int> Modes;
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
  EXPECT_EQ(Modes, (std::vector<int>{3}));
  ASSERT_EQ(Window->Project().EquivK.size(), 1u);
  EXPECT_TRUE(Window->Modified());
  RequiredPressure();
}

}  // namespace
}  // namespace pelmora
