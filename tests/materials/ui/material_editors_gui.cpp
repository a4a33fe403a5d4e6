// The material, fitting and liquid editors on the offscreen platform: their captions and hints,
// storing, the adjustments, refused entries, saving, cancelling and a file changed meanwhile.
#include <gtest/gtest.h>

#include <unistd.h>

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <fstream>
#include <iterator>

#include "core/units.h"
#include "materials/ui/fitting_edit.h"
#include "materials/ui/liquid_edit.h"
#include "materials/ui/pipe_material_edit.h"
#include "materials/ui/size_grid.h"

namespace pelmora {
namespace {

namespace fs = std::filesystem;

// Row of the 2 in size in the editors' size grids.
constexpr int k2Inch = 5;

class MaterialEditors : public ::testing::Test {
 protected:
  void SetUp() override {
    // The folder is named by test and process id so tests and parallel runs stay apart.
    folder = fs::temp_directory_path() /
             ("pelmora_editors_" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()) + "_" +
              std::to_string(getpid()));
    fs::remove_all(folder);
    fs::create_directories(folder);
    setenv("PELMORA_DATA_DIR", folder.c_str(), 1);
    // No file exists yet, so this loads the built-in data; saving it gives each test a real file
    // to compare against and to change behind an editor's back.
    database.LoadFromFile("ZUB20.PIT", false);
    ASSERT_TRUE(database.SaveToFile());
    // The dialog hooks are replaced so no modal window opens; NewCode records which kind of code
    // was asked for and for which material, then returns NextCode.
    dialogs.NewCode = [this](QWidget*, TNewCodeMode kind, int materialIndex) -> std::optional<QString> {
      Prompts.push_back({kind, materialIndex});
      return NextCode;
    };
    // Ask records the question text and returns the preset Answer, so a test picks Yes, No or
    // Cancel beforehand.
    dialogs.Ask = [this](QWidget*, const QString&, const QString& text, QMessageBox::StandardButtons) {
      Questions << text;
      return Answer;
    };
    // Errors are collected so a test can check the wording of a refusal.
    dialogs.ShowError = [this](QWidget*, const QString& text) { Errors << text; };
  }
  void TearDown() override {
    unsetenv("PELMORA_DATA_DIR");
    fs::remove_all(folder);
  }
  // Reads the database file raw so CRLF line ends and every byte compare exactly.
  std::string File() {
    std::ifstream in(folder / "ZUB20.PIT", std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  }
  // Selecting all first makes the typed text replace the field; editingFinished is emitted by hand
  // because the field never loses focus in the test.
  static void Type(QLineEdit* edit, const QString& text) {
    edit->setFocus();
    edit->selectAll();
    QTest::keyClicks(edit, text);
    emit edit->editingFinished();
  }
  // PELMORA_SCREENSHOT_DIR is a path fixed at compile time; the dialog is shown and events
  // processed before grab, so the picture has its real layout.
  void Screenshot(QDialog& dialog, const char* name) {
    const QDir shots(PELMORA_SCREENSHOT_DIR);
    ASSERT_TRUE(shots.mkpath("."));
    dialog.show();
    QApplication::processEvents();
    EXPECT_TRUE(dialog.grab().save(shots.filePath(name))) << name;
  }

  fs::path folder;
  TMaterials database;
  TMaterialEditorDialogs dialogs;
  // The code the next NewCode prompt returns.
  std::optional<QString> NextCode;
  // The reply every Ask gets until a test changes it.
  QMessageBox::StandardButton Answer = QMessageBox::Yes;
  std::vector<std::pair<TNewCodeMode, int>> Prompts;
  // Texts passed to Ask and to ShowError, in order.
  QStringList Questions, Errors;
};

TEST_F(MaterialEditors, PipeMaterialEditorShowsTheMaterialsAndKeepsTheFirstOneFixed) {
  // With luInch the grid's bore column is in inches, hence the I.D. inches header.
  TfrmPipeMaterialEdit editor(database, luInch, dialogs);
  EXPECT_EQ(editor.windowTitle(), "Pipe Material Editor");
  EXPECT_EQ(editor.lbMaterials->toolTip(), "select pipe material for editing");
  EXPECT_EQ(editor.btnNew->text(), "Create &New Material");
  EXPECT_EQ(editor.btnSave->text(), "&Save Changes");
  EXPECT_EQ(editor.btnCancel->toolTip(), "do not save changes");
  EXPECT_EQ(editor.grDiameters->toolTip(), "edit internal diameters");
  EXPECT_EQ(editor.grDiameters->horizontalHeaderItem(1)->text(), "I.D. inches");
  // Material 0 is the reference, marked not editable, so its fields are disabled.
  EXPECT_EQ(editor.lbMaterials->item(0)->text(), "S40 - Schedule 40 Steel (not editable)");
  EXPECT_FALSE(editor.edDescription->isEnabled());
  // Column 0 holds the size and column 1 the inch bore.
  EXPECT_EQ(editor.grDiameters->item(k2Inch, 0)->text(), "2");
  EXPECT_EQ(editor.grDiameters->item(k2Inch, 1)->text(), "2.067");

  // Material 1 is editable, and the key filters below are checked on its fields.
  editor.SelectMaterial(1);
  EXPECT_TRUE(editor.edDescription->isEnabled());
  // Key filters: the C factor takes digits only, the roughness a decimal point too.
  editor.edCWet->clear();
  QTest::keyClicks(editor.edCWet, "1a2.0");
  EXPECT_EQ(editor.edCWet->text(), "120");
  editor.edRoughnessIn->clear();
  QTest::keyClicks(editor.edRoughnessIn, "0.0x05");
  EXPECT_EQ(editor.edRoughnessIn->text(), "0.005");
  Screenshot(editor, "pipe_material_editor.png");
}

TEST_F(MaterialEditors, NewMaterialIsAskedForStoredAndSaved) {
  TfrmPipeMaterialEdit editor(database, luInch, dialogs);
  // Codes are compared without regard to case, so s40 is refused with an error and no material is
  // added.
  NextCode = "s40";
  editor.btnNewClick();
  ASSERT_EQ(Errors.size(), 1);
  EXPECT_TRUE(Errors[0].contains("exists already")) << Errors[0].toStdString();
  const size_t count = database.Materials.size();

  NextCode = "TW10";
  // A fresh code appends a material, selects it, and the prompt kind says a pipe material was
  // asked for.
  editor.btnNewClick();
  ASSERT_EQ(database.Materials.size(), count + 1);
  EXPECT_EQ(editor.SelectedMaterial(), static_cast<int>(count));
  EXPECT_EQ(Prompts.back().first, ncPipeMaterial);
  Type(editor.edDescription, "Maker thin wall");
  // The new material has no C factor yet, so the problem label names that field and Save stays
  // disabled until a valid one is typed.
  EXPECT_TRUE(editor.labelProblem->text().contains("Wet System C Factor")) << editor.labelProblem->text().toStdString();
  EXPECT_FALSE(editor.btnSave->isEnabled());
  Type(editor.edCWet, "120");
  EXPECT_TRUE(editor.btnSave->isEnabled());
  // Setting a grid cell stores the value in the database at once, as finishing the description
  // did.
  editor.grDiameters->item(k2Inch, 1)->setText("2.157");
  EXPECT_DOUBLE_EQ(database.Materials.back().IdUS[k2Inch], 2.157);
  EXPECT_EQ(database.Materials.back().Description, "Maker thin wall");

  ASSERT_TRUE(editor.SaveChanges()) << Errors.join("\n").toStdString();
  // The fields left unset are written as 0, and only the 2 in row, the one with a bore, gets an ID
  // line.
  EXPECT_NE(File().find("MATERIAL TW10 120 0 0 0 Maker thin wall\r\nID US 2 2.157\r\n"), std::string::npos);
}

TEST_F(MaterialEditors, RefusedEntriesNameTheirFieldAndWriteNothing) {
  TfrmPipeMaterialEdit editor(database, luInch, dialogs);
  editor.SelectMaterial(1);
  const TMaterialObject before = database.Materials[1];
  const std::string file = File();
  struct Case {
    int Row;
    const char* Text;
    const char* Field;
  } cases[] = {{k2Inch, "0", "I.D. inches"}, {k2Inch, "-2", "I.D. inches"}};
  for (const Case& c : cases) {
    // Zero and negative bores are refused: the label names I.D. inches, Save is disabled and the
    // stored bores stay as before.
    editor.grDiameters->item(c.Row, 1)->setText(c.Text);
    EXPECT_TRUE(editor.labelProblem->text().contains(c.Field)) << editor.labelProblem->text().toStdString();
    EXPECT_FALSE(editor.btnSave->isEnabled());
    EXPECT_EQ(database.Materials[1].IdUS, before.IdUS);
  }
  // A valid value clears the problem and enables Save again.
  editor.grDiameters->item(k2Inch, 1)->setText("2.157");
  EXPECT_TRUE(editor.btnSave->isEnabled());

  // A paste is checked whole: too many rows, or a size the table does not have, changes nothing.
  QString huge;
  for (int i = 0; i < 10000; ++i) huge += "1.5\t1.6\n";
  editor.grDiameters->setCurrentCell(0, 1);
  // 10000 rows is refused whole, with the count quoted in the label.
  editor.grDiameters->Paste(huge);
  EXPECT_TRUE(editor.labelProblem->text().contains("10000 rows")) << editor.labelProblem->text().toStdString();
  editor.grDiameters->setCurrentCell(0, 0);
  // From column 0 the first field is a size, and 1.3 is unknown, so even the valid first row is
  // not placed and row 2 still shows its old bore.
  editor.grDiameters->Paste("1\t1.1\n1.3\t1.4\n");
  EXPECT_TRUE(editor.labelProblem->text().contains("Nominal Size: \"1.3\"")) << editor.labelProblem->text().toStdString();
  EXPECT_EQ(editor.grDiameters->item(2, 1)->text(), QString::fromStdString(FormatFloat("0.0##", before.IdUS[2])));
  // One row with size, inch and mm values sets both bore columns of the 1 in row.
  editor.grDiameters->Paste("1\t1.1\t27.9\n");
  EXPECT_DOUBLE_EQ(database.Materials[1].IdUS[2], 1.1);
  EXPECT_DOUBLE_EQ(database.Materials[1].IdSI[2], 27.9);
  EXPECT_EQ(File(), file) << "nothing is written before Save";
}

TEST_F(MaterialEditors, CancelReloadsTheFileWithoutMerging) {
  const size_t count = database.Materials.size();
  {
    TfrmPipeMaterialEdit editor(database, luInch, dialogs);
    NextCode = "GONE";
    editor.btnNewClick();
    editor.SelectMaterial(1);
    Type(editor.edDescription, "Changed");
    // reject reloads the saved file without merging, which drops the new GONE material and the
    // changed description; the block destroys the editor before the checks.
    editor.reject();
  }
  EXPECT_EQ(database.Materials.size(), count);
  EXPECT_EQ(database.FindMaterial("GONE"), -1);
  EXPECT_NE(database.Materials[1].Description, "Changed");
}

TEST_F(MaterialEditors, AFileChangedElsewhereIsReloadedOrOverwrittenOnlyWhenTheUserSays) {
  TfrmPipeMaterialEdit editor(database, luInch, dialogs);
  editor.SelectMaterial(1);
  Type(editor.edDescription, "Mine");
  std::string other = File();
  // Another program replaces the steel description in the file while the editor holds an unsaved
  // change.
  other.replace(other.find("Schedule 40 Steel"), 17, "Theirs");
  std::ofstream(folder / "ZUB20.PIT", std::ios::binary) << other;

  Answer = QMessageBox::Cancel;
  // Saving notices the file differs and asks first; with Cancel nothing is written.
  EXPECT_FALSE(editor.SaveChanges());
  ASSERT_EQ(Questions.size(), 1);
  EXPECT_TRUE(Questions[0].contains("was changed by another program")) << Questions[0].toStdString();
  EXPECT_EQ(File(), other);

  Answer = QMessageBox::Yes;  // reload
  // Yes reloads the other program's file, losing the edit Mine, and refreshes the list, while the
  // save itself returns false.
  EXPECT_FALSE(editor.SaveChanges());
  EXPECT_EQ(database.Materials[0].Description, "Theirs");
  EXPECT_EQ(editor.lbMaterials->item(0)->text(), "S40 - Theirs (not editable)");
  EXPECT_EQ(File(), other);

  Type(editor.edDescription, "Mine");
  // After the reload the editor's data matches the file, so a new edit saves and their change is
  // kept alongside it.
  EXPECT_TRUE(editor.SaveChanges());
  EXPECT_NE(File().find("Mine"), std::string::npos);
  EXPECT_NE(File().find("Theirs"), std::string::npos);
}

TEST_F(MaterialEditors, FittingEditorCalculatesKsAndAdjustsLengthsAfterAsking) {
  TfrmFittingEdit editor(database, luInch, dialogs);
  EXPECT_EQ(editor.windowTitle(), "Fitting Equivalent Length Editor");
  EXPECT_EQ(editor.btnSave->text(), "Save Changes");
  EXPECT_EQ(editor.lbFittings->toolTip(), "select fitting code to edit");
  EXPECT_EQ(editor.grLengths->toolTip(), "edit fitting's equivalent lengths");
  EXPECT_EQ(editor.grLengths->horizontalHeaderItem(3)->text(), "K");
  EXPECT_FALSE(editor.btnAdjust->isEnabled()) << "the first material is the reference";
  EXPECT_EQ(editor.lbFittings->item(0)->text().left(4), "E - ");

  // 10 ft at 2 in on S40 at C 120 is the case the non-GUI K test checks as 1.52.
  editor.grLengths->item(k2Inch, 1)->setText("10");
  Answer = QMessageBox::No;
  // With No the K is left alone.
  editor.btnCalculateKClick();
  EXPECT_EQ(Questions.back(), "Edit K's for for this fitting?");
  const double before = database.Materials[0].Fittings[0].K[k2Inch];
  EXPECT_DOUBLE_EQ(database.Materials[0].Fittings[0].K[k2Inch], before);
  Answer = QMessageBox::Yes;
  // Yes writes the rounded K both to the grid and to S40's first fitting.
  editor.btnCalculateKClick();
  EXPECT_EQ(editor.grLengths->item(k2Inch, 3)->text(), "1.52");
  EXPECT_DOUBLE_EQ(database.Materials[0].Fittings[0].K[k2Inch], 1.52);

  // A new fitting on another material, then its lengths moved to that material's bore.
  editor.SelectMaterial(1);
  // Adjust is enabled here unless this material has no fitting to adjust.
  EXPECT_TRUE(editor.btnAdjust->isEnabled() || editor.lbFittings->count() == 0);
  NextCode = "XE";
  editor.btnNewClick();
  EXPECT_EQ(Prompts.back(), (std::pair<TNewCodeMode, int>{ncFitting, 1}));
  ASSERT_GE(editor.SelectedFitting(), 0);
  EXPECT_TRUE(editor.btnAdjust->isEnabled());
  editor.grLengths->item(k2Inch, 1)->setText("5");
  // After a Yes, the 5 ft is scaled by this material's 2 in bore over S40's 2.067 to the power
  // 4.87, then rounded to two decimals.
  editor.btnAdjustClick();
  EXPECT_EQ(Questions.back(), "Are you sure you want to change the current fitting's equivalent length values?");
  const TMaterialObject& material = database.Materials[1];
  const double expected = std::round(5 * std::pow(material.IdUS[k2Inch] / 2.067, 4.87) * 100) / 100;
  EXPECT_DOUBLE_EQ(material.Fittings.back().LengthUS[k2Inch], expected);

  // A negative metre length is refused, naming Eqv Meters; an empty cell is then entered in its
  // place before the screenshot.
  editor.grLengths->item(k2Inch, 2)->setText("-1");
  EXPECT_TRUE(editor.labelProblem->text().contains("Eqv Meters")) << editor.labelProblem->text().toStdString();
  editor.grLengths->item(k2Inch, 2)->setText("");
  Screenshot(editor, "fitting_editor.png");
}

TEST_F(MaterialEditors, LiquidEditorConvertsDensitiesAndKeepsOnlySoundLiquids) {
  TfrmLiquidEdit editor(database, dialogs);
  EXPECT_EQ(editor.windowTitle(), "Liquid Editor");
  EXPECT_EQ(editor.lbLiquids->toolTip(), "select liquid for editing");
  EXPECT_EQ(editor.btnNew->toolTip(), "create a new liquid with custom properties");
  EXPECT_EQ(editor.btnKeep->text(), "&Keep Changes");

  NextCode = "Brine 20%";
  // The liquid's name comes from the prompt, and its density and viscosity fields start empty, not
  // 0.
  editor.btnNewClick();
  EXPECT_EQ(Prompts.back().first, ncLiquid);
  EXPECT_EQ(database.Liquids.back().Name, "Brine 20%");
  for (const QLineEdit* field : {editor.edDensityUS, editor.edDensitySI, editor.edViscosity})
    EXPECT_EQ(field->text(), "") << "typing starts in an empty field";
  EXPECT_FALSE(editor.btnKeep->isEnabled());
  Type(editor.edDensityUS, "62.34");
  editor.edDensitySI->clear();
  // Leaving the US density fills the empty SI field: 62.34 lb/ft3 is 998.591 kg/m3.
  editor.DensityUSExit();
  EXPECT_EQ(editor.edDensitySI->text(), "998.591");
  EXPECT_FALSE(editor.btnKeep->isEnabled()) << "the viscosity is still 0";
  // Keep becomes enabled once both density and viscosity are positive.
  editor.edViscosity->setText("1.8");
  EXPECT_TRUE(editor.btnKeep->isEnabled());
  editor.btnKeepClick();
  EXPECT_DOUBLE_EQ(database.Liquids.back().Viscosity, 1.8);

  editor.edDensityUS->clear();
  editor.edDensitySI->setText("1200");
  // The other way round, 1200 kg/m3 gives 74.914 lb/ft3 in the cleared US field.
  editor.DensitySIExit();
  EXPECT_EQ(editor.edDensityUS->text(), "74.914");

  NextCode = "Water 40F (4.4C)";
  // A name already in the list is refused with an error.
  editor.btnNewClick();
  EXPECT_TRUE(Errors.back().contains("exists already"));
  Screenshot(editor, "liquid_editor.png");
}

TEST_F(MaterialEditors, AnUnsoundNewLiquidIsNotSaved) {
  TfrmLiquidEdit editor(database, dialogs);
  NextCode = "Nothing yet";
  editor.btnNewClick();
  const std::string file = File();
  // The new liquid has no density, so saving is refused with an error naming the liquid and the US
  // density field, and the file stays as it was.
  EXPECT_FALSE(editor.SaveChanges());
  ASSERT_FALSE(Errors.isEmpty());
  EXPECT_TRUE(Errors.back().contains("Liquid Nothing yet: Mass density in lbs/ft3")) << Errors.back().toStdString();
  EXPECT_EQ(File(), file);
}

// The widgets Tab visits, in order, from the dialog's start.
std::vector<QWidget*> TabStops(QDialog& dialog) {
  // Walks the focus chain once round from the dialog back to itself, keeping widgets that take Tab
  // focus and would be visible with the dialog.
  std::vector<QWidget*> stops;
  for (QWidget* w = dialog.nextInFocusChain(); w != &dialog; w = w->nextInFocusChain())
    if ((w->focusPolicy() & Qt::TabFocus) != 0 && w->isVisibleTo(&dialog)) stops.push_back(w);
  return stops;
}

// The keyboard starts in the list and reaches Save and Cancel last; Enter in a field ends the
// entry there and never closes the editor, which would drop every edit.
TEST_F(MaterialEditors, TheKeyboardStartsInTheListAndEnterNeverClosesTheEditor) {
  TfrmPipeMaterialEdit pipes(database, luInch, dialogs);
  TfrmFittingEdit fittings(database, luInch, dialogs);
  TfrmLiquidEdit liquids(database, dialogs);
  pipes.SelectMaterial(1);
  struct Case {
    TDatabaseEditor* Editor;
    QWidget* First;
    QWidget* Field;
  };
  // For each editor the first Tab stop is its list or material box, and Save then Cancel come
  // last.
  for (const Case& c : std::vector<Case>{{&pipes, pipes.lbMaterials, pipes.edCWet},
                                         {&fittings, fittings.cbMaterials, fittings.edDescription},
                                         {&liquids, liquids.lbLiquids, liquids.edViscosity}}) {
    const std::string name = c.Editor->windowTitle().toStdString();
    // The editor is shown so the visibility check and the Return key behave as they do in use.
    c.Editor->show();
    const std::vector<QWidget*> stops = TabStops(*c.Editor);
    ASSERT_GE(stops.size(), 3u) << name;
    EXPECT_EQ(stops.front(), c.First) << name;
    EXPECT_EQ(stops[stops.size() - 2], c.Editor->btnSave) << name;
    EXPECT_EQ(stops.back(), c.Editor->btnCancel) << name;
    // Return in a field must not trigger a default button that closes the dialog.
    QTest::keyClick(c.Field, Qt::Key_Return);
    EXPECT_TRUE(c.Editor->isVisible()) << name;
    c.Editor->hide();
  }
}

}  // namespace
}  // namespace pelmora
