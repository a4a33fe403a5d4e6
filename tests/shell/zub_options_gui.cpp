// The options dialog on the offscreen platform: every page loads and returns the options, the
// entries are checked, the presets and the colour swatches work, and the main window opens it
// on the page of each menu item and applies what is saved.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTest>

#include "materials/materials.h"
#include "shell/qor_options_file.h"
#include "shell/ui/command_memo.h"
#include "shell/ui/main_window.h"
#include "shell/ui/zub_options_dialog.h"

namespace pelmora {
namespace {

// Looks the child up by object name and by type, so a widget with the right name but another class
// also counts as missing; the failure message carries the name, which shows which entry of a table
// could not be found.
template <class T>
T* Find(QWidget& dialog, const char* name) {
  T* widget = dialog.findChild<T*>(name);
  EXPECT_NE(widget, nullptr) << name;
  return widget;
}

// Each test gets the process-wide options back as they were, because the main-window test saves
// into them. FDefaults gives every test the same starting values built from the materials.
class ZubOptions : public ::testing::Test {
 protected:
  // QorOptions() hands out the shared options. SetUp copies them so TearDown can assign them back;
  // without that, fonts and report switches saved by one test would carry into the next.
  void SetUp() override { FSaved = QorOptions(); }
  void TearDown() override { QorOptions() = FSaved; }
  TQorOptions FSaved;
  TQorOptions FDefaults = DefaultOptions(Materials());
};

// Non-default values are loaded so each control has something to show. The test then checks that
// an untouched dialog gives back exactly what it was given. Finally it edits controls and checks
// how each one maps back onto the options.
TEST_F(ZubOptions, EveryPageShowsTheOptionsAndGivesThemBack) {
  TQorOptions options = FDefaults;
  options.Report.Designer = {"Ann Lee", "Lee Fire Design"};
  options.Report.RepPipeNames = true;
  options.Report.RepSortPipes = psByPath;
  options.Editor.PopupDelay = 700;
  options.Dxf.PipeSizeUnit = luMillimetre;
  options.Dxf.Tolerance = 0.25;
  options.UpdateServer = "http://127.0.0.1:8080/update.txt";
  TfrmZubOptions dialog(options, TfrmZubOptions::pgReports);
  EXPECT_EQ(dialog.windowTitle(), "ZUB Options");
  EXPECT_EQ(dialog.PageControl1->currentIndex(), 2);
  QStringList tabs;
  for (int i = 0; i < dialog.PageControl1->count(); ++i) tabs << dialog.PageControl1->tabText(i);
  EXPECT_EQ(tabs, (QStringList{"&Me", "&Editor", "&Reports", "&DXF Files"}));
  EXPECT_EQ(dialog.btnSave->text(), "Save Changes");
  EXPECT_EQ(Find<QPlainTextEdit>(dialog, "MemoDesigner")->toPlainText(), "Ann Lee\nLee Fire Design");
  EXPECT_TRUE(Find<QCheckBox>(dialog, "cbPipeNames")->isChecked());
  EXPECT_TRUE(Find<QRadioButton>(dialog, "rbPipeGroup")->isChecked());
  // The spin box holds the delay divided by 100: a delay of 700 shows as 7, and setting 20 later
  // gives 2000.
  EXPECT_EQ(Find<QSpinBox>(dialog, "udPopupDelay")->value(), 7);
  EXPECT_EQ(Find<QComboBox>(dialog, "cboBaseUnit")->currentText(), "Inches");
  EXPECT_EQ(Find<QComboBox>(dialog, "cboPipeSizeUnit")->currentText(), "Millimeters");
  EXPECT_EQ(Find<QLineEdit>(dialog, "editTolerance")->text(), "0.25");
  EXPECT_TRUE(dialog.Valid());
  // The options are compared through their written lines rather than field by field, so any field
  // the dialog drops or alters shows up as a differing line.
  EXPECT_EQ(OptionsLines(dialog.Options()), OptionsLines(options)) << "nothing changed, nothing differs";

  Find<QCheckBox>(dialog, "cbPipeElev")->setChecked(false);
  // The two sort radio buttons map onto psByPath (rbPipeGroup) and psByName (rbPipeSort).
  Find<QRadioButton>(dialog, "rbPipeSort")->setChecked(true);
  Find<QSpinBox>(dialog, "udPopupDelay")->setValue(20);
  Find<QComboBox>(dialog, "cboBaseUnit")->setCurrentText("Feet");
  Find<QCheckBox>(dialog, "cbNoFlowVertLine")->setChecked(true);
  Find<QPlainTextEdit>(dialog, "MemoCompany")->setPlainText("Sprinkler & Co");
  const TQorOptions changed = dialog.Options();
  EXPECT_FALSE(changed.Report.RepPipeElev);
  EXPECT_EQ(changed.Report.RepSortPipes, psByName);
  EXPECT_EQ(changed.Editor.PopupDelay, 2000);
  EXPECT_EQ(changed.Dxf.BaseUnit, luFootInch) << "Feet stands for feet and inches";
  EXPECT_TRUE(changed.Dxf.NoFlowVertLine);
  EXPECT_EQ(changed.Report.Company, std::vector<std::string>{"Sprinkler & Co"});
}

TEST_F(ZubOptions, AnInvalidEntryIsColouredAndSaveIsDisabled) {
  TfrmZubOptions dialog(FDefaults, TfrmZubOptions::pgDxf);
  struct TCase {
    const char* Entry;
    QString Text;
    bool Valid;
  };
  const TCase cases[] = {
      {"editTolerance", "0", false},          {"editTolerance", "", false},
      {"editTolerance", "1.", true},          {"editTolerance", "0.5", true},
      {"editHalf", "", false},                {"editHalf", ",5", true},
      {"editUpdateServer", "ftp://x/u.txt", false}, {"editUpdateServer", "http://", false},
      {"editUpdateServer", "https://updates.example/zub.txt", true}, {"editUpdateServer", "", true},
  };
  const QColor error = QColor(255, 0, 0);
  for (const TCase& c : cases) {
    auto* entry = Find<QLineEdit>(dialog, c.Entry);
    entry->setText(c.Text);
    EXPECT_EQ(dialog.btnSave->isEnabled(), c.Valid) << c.Entry << " " << c.Text.toStdString();
    EXPECT_EQ(entry->palette().color(QPalette::Text) == error, !c.Valid) << c.Entry;
  }
  auto* tolerance = Find<QLineEdit>(dialog, "editTolerance");
  tolerance->clear();
  // keyClicks types through the entry's input filtering, which setText skips. The letters and the
  // comma are dropped, so "2a,x.5" ends as "2.5".
  QTest::keyClicks(tolerance, "2a,x.5");
  EXPECT_EQ(tolerance->text(), "2.5") << "only digits and the full stop are let in";
}

// The names and the two expected arrays line up by index. ZUB is applied before NFPA so the test
// also shows that a preset clears switches the other preset set, not only that it sets its own.
TEST_F(ZubOptions, PresetsSetTheColumnSwitches) {
  TfrmZubOptions dialog(FDefaults, TfrmZubOptions::pgReports);
  const char* names[] = {"cbPipeNames", "cbPipeElev", "cbPipeKFactor", "cbPipeBothQ", "cbPipeMaterial",
                         "cbPipePressureSummary", "cbPipeVelocity", "cbPipeDarcy", "cbNodePn", "cbNodePv", "cbNodeMinQ"};
  const bool nfpa[] = {false, true, true, false, false, false, false, false, false, false, false};
  const bool zub[] = {true, false, false, true, true, true, false, true, true, false, true};
  QTest::mouseClick(Find<QPushButton>(dialog, "btnZubStyle"), Qt::LeftButton);
  for (size_t i = 0; i < std::size(names); ++i) EXPECT_EQ(Find<QCheckBox>(dialog, names[i])->isChecked(), zub[i]) << names[i];
  QTest::mouseClick(Find<QPushButton>(dialog, "btnNfpaStyle"), Qt::LeftButton);
  for (size_t i = 0; i < std::size(names); ++i) EXPECT_EQ(Find<QCheckBox>(dialog, names[i])->isChecked(), nfpa[i]) << names[i];
}

TEST_F(ZubOptions, SwatchesOpenTheColourDialogByClickOrAltLetter) {
  TfrmZubOptions dialog(FDefaults, TfrmZubOptions::pgEditor);
  dialog.show();
  // Alt shortcuts only reach an active window, so the dialog is shown and made active first.
  QApplication::setActiveWindow(&dialog);
  QColor offered;
  int asked = 0;
  // Replacing ChooseColour keeps a modal colour dialog from opening. The lambda records the colour
  // offered and the number of calls, and it always answers with the same colour.
  dialog.ChooseColour = [&](QWidget*, const QColor& initial) -> std::optional<QColor> {
    offered = initial;
    ++asked;
    return QColor(10, 20, 30);
  };
  QTest::mouseClick(Find<QPushButton>(dialog, "ClrCommand"), Qt::LeftButton);
  EXPECT_EQ(offered, QColor(0, 0, 255));
  EXPECT_EQ(dialog.Options().Colours[ecCommand], RgbColour(10, 20, 30));
  // The key goes to the command swatch, but Alt+M is taken as a shortcut and picks the comment
  // swatch instead.
  QTest::keyClick(Find<QPushButton>(dialog, "ClrCommand"), Qt::Key_M, Qt::AltModifier);
  EXPECT_EQ(asked, 2);
  EXPECT_EQ(dialog.Options().Colours[ecComment], RgbColour(10, 20, 30)) << "Alt+M: comments";
  dialog.PageControl1->setCurrentIndex(TfrmZubOptions::pgMe);
  QTest::keyClick(Find<QPlainTextEdit>(dialog, "MemoCompany"), Qt::Key_S, Qt::AltModifier);
  EXPECT_EQ(asked, 2) << "only with the Editor page showing";
  QTest::mouseClick(Find<QPushButton>(dialog, "btnRestoreColors"), Qt::LeftButton);
  EXPECT_EQ(dialog.Options().Colours, DefaultEditorColours());
}

TEST_F(ZubOptions, TheMainWindowOpensItsPageAndAppliesWhatIsSaved) {
  TShellDialogs dialogs = StandardDialogs();
  std::vector<int> pages;
  bool save = false;
  // Run stands in for showing the dialog. Its result is taken as Save or Cancel, and the page
  // index is recorded for each menu action in turn, which gives 2, 0, 3 for report, ZUB and DXF.
  dialogs.Run = [&](QDialog& dialog) {
    auto& options = static_cast<TfrmZubOptions&>(dialog);
    pages.push_back(options.PageControl1->currentIndex());
    Find<QSpinBox>(dialog, "udFontSize")->setValue(16);
    Find<QCheckBox>(dialog, "cbPipeNames")->setChecked(true);
    return save;
  };
  TQORJrForm window(dialogs);
  window.Action("actReportOptions")->trigger();
  EXPECT_FALSE(QorOptions().Report.RepPipeNames) << "Cancel keeps the options";
  save = true;
  window.Action("actZubOptions")->trigger();
  window.Action("actDxfOptions")->trigger();
  EXPECT_EQ(pages, (std::vector<int>{2, 0, 3}));
  EXPECT_TRUE(QorOptions().Report.RepPipeNames);
  EXPECT_EQ(QorOptions().FontSize, 16);
  // This calls QWidget::font explicitly, so the check reads the widget's own font whatever the
  // memo class declares under that name.
  EXPECT_EQ(window.CommandMemo->QWidget::font().pointSize(), 16);
  EXPECT_EQ(window.MemoErrors->font().pointSize(), 16);
}

TEST_F(ZubOptions, Screenshots) {
  TQorOptions options = FDefaults;
  options.Report.Designer = {"Ann Lee, P.E.", "Lee Fire Design"};
  options.Report.Company = {"Sprinkler & Co", "12 Main Street"};
  TfrmZubOptions dialog(options, TfrmZubOptions::pgMe);
  dialog.show();
  const QDir folder(PELMORA_SCREENSHOT_DIR);
  ASSERT_TRUE(folder.mkpath("."));
  const char* files[] = {"options_me.png", "options_editor.png", "options_reports.png", "options_dxf.png"};
  for (int page = 0; page < 4; ++page) {
    dialog.PageControl1->setCurrentIndex(page);
    // Processing events lets the newly current page lay itself out before it is grabbed.
    QApplication::processEvents();
    EXPECT_TRUE(dialog.grab().save(folder.filePath(files[page]))) << files[page];
  }
}

}  // namespace
}  // namespace pelmora
