// The equivalent K-factor editor on the offscreen platform: codes, the live result calculated
// in the background, the colours and error bar, jumping to an invalid word, completion.
#include <gtest/gtest.h>

#include <Qsci/qsciscintilla.h>

#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTimer>
#include <QtTest/QTest>

#include "equivk/ui/equivk_editor.h"
#include "equivk/ui/equivk_highlighter.h"
#include "input/zub_file.h"
#include "shell/equivk_aids.h"

namespace pelmora {
namespace {

// The dialogs are lambdas, so no window opens: NewCode returns NextCode and counts the calls in
// Asked, and ShowError collects its texts in Errors.
class EquivKEditor : public ::testing::Test {
 protected:
  void SetUp() override {
    dialogs.NewCode = [this](QWidget*) {
      ++Asked;
      return NextCode;
    };
    dialogs.ShowError = [this](QWidget*, const QString& text) { Errors << text; };
  }
  std::unique_ptr<TfrmEquivK> Open() { return std::make_unique<TfrmEquivK>(project, dialogs); }
  // The style byte Scintilla holds at that line and column; the expectations below use a word kind
  // plus 1 as its style number.
  static int StyleAt(TfrmEquivK& editor, int line, int column) {
    const long position = editor.memoDefinition->positionFromLineIndex(line, column);
    return static_cast<int>(editor.memoDefinition->SendScintilla(QsciScintillaBase::SCI_GETSTYLEAT, position));
  }

  // The editor works on this project, so tests read project.EquivK to see what the editor stored.
  TZubFile project;
  TEquivKDialogs dialogs;
  std::optional<QString> NextCode;
  int Asked = 0;  // new codes asked for
  QStringList Errors;
};

TEST_F(EquivKEditor, NewCodesAreCheckedAndAnEmptyDefinitionShowsNoResult) {
  auto editor = Open();
  EXPECT_EQ(editor->windowTitle(), "Equivalent K-factor Editor");
  EXPECT_EQ(editor->lbCodes->toolTip(), "select equivalent k-factor to view or edit");
  EXPECT_EQ(editor->edDescription->toolTip(), "enter a description for the equivalent k-factor");
  EXPECT_EQ(editor->memoDefinition->toolTip(), "edit the equivalent k-factor's definition");
  EXPECT_EQ(editor->btnNew->toolTip(), "create new equivalent k-factor code");
  EXPECT_EQ(editor->btnDelete->toolTip(), "delete current equivalent k-factor code");
  EXPECT_EQ(editor->btnClose->toolTip(), "close this editor");
  EXPECT_FALSE(editor->btnDelete->isEnabled());

  // A code that reads as a number is refused, and k12 is refused as a copy of K12, so codes are
  // compared without regard to case.
  NextCode = "12";
  editor->btnNewClick();
  ASSERT_EQ(Errors.size(), 1);
  EXPECT_TRUE(Errors[0].contains("reads as a number"));
  NextCode = "K12";
  editor->btnNewClick();
  ASSERT_EQ(project.EquivK.size(), 1u);
  EXPECT_EQ(project.EquivK[0].Code, "K12");
  EXPECT_TRUE(editor->btnDelete->isEnabled());
  // Waits for the background calculation, since an empty definition is expected to leave the
  // status bar empty only after it is done.
  editor->WaitForCalculation();
  EXPECT_EQ(editor->StatusBar->text(), "");
  NextCode = "k12";
  editor->btnNewClick();
  EXPECT_TRUE(Errors.back().contains("exists already"));
}

TEST_F(EquivKEditor, TypingRecalculatesInTheBackgroundAndShowsTheResult) {
  NextCode = "ARM";
  auto editor = Open();
  editor->btnNewClick();
  editor->edDescription->setText("arm-over");
  // The description is stored when editing finishes, as the signal is emitted here without a key
  // press.
  emit editor->edDescription->editingFinished();
  editor->memoDefinition->setText("Pipe 1 1\nHead 0 20 5.6");
  EXPECT_TRUE(editor->TimerRecalc->isActive()) << "a sound text starts the timer";
  // The slot is called at once instead of waiting for the timer; WaitForCalculation then waits for
  // the background work before the stored result is read.
  editor->TimerRecalcTimer();
  editor->WaitForCalculation();
  const TEquivKFile& stored = project.EquivK[0];
  EXPECT_EQ(stored.Lines, (std::vector<std::string>{"Pipe 1 1", "Head 0 20 5.6"}));
  EXPECT_EQ(stored.Description, "arm-over");
  ASSERT_GT(stored.GetK(), 0) << (stored.Messages.empty() ? "" : stored.Messages[0]);
  EXPECT_LT(stored.GetK(), 5.6);
  EXPECT_DOUBLE_EQ(stored.GetDischarge(), 20);
  editor->show();  // the caret's moves are told as the editor repaints
  // With the caret on the Head line, the status bar shows the calculated result.
  editor->memoDefinition->setCursorPosition(1, 10);
  QApplication::processEvents();
  EXPECT_EQ(editor->StatusBar->text().toStdString(),
            "Equivalent K = " + FormatFloat("0.0#", stored.GetK()) + " ; Discharge q = 20.0");
  // With the caret inside the command word, the status bar shows the syntax of the Pipe command
  // instead of the result.
  editor->memoDefinition->setCursorPosition(0, 1);
  QApplication::processEvents();
  EXPECT_EQ(editor->StatusBar->text(), "Pipe;length;size;[ [#]Fitting ... ]");

  // Colours from the parse: the command blue, the size grey.
  EXPECT_EQ(StyleAt(*editor, 0, 0), ekCommand + 1);
  EXPECT_EQ(StyleAt(*editor, 0, 7), ekSize + 1);
  EXPECT_EQ(editor->Highlighter->defaultColor(ekCommand + 1), QColor(0, 0, 255));
}

TEST_F(EquivKEditor, InvalidWordsStopTheTimerMarkTheLineAndLeadToTheWord) {
  NextCode = "BAD";
  auto editor = Open();
  editor->btnNewClick();
  editor->memoDefinition->setText("Use S40\nHead 0 20 5.6");
  // An invalid word keeps the recalculation timer from starting.
  EXPECT_FALSE(editor->TimerRecalc->isActive());
  // Only the line holding the invalid word gets a marker; the Use line has none.
  EXPECT_EQ(editor->memoDefinition->markersAtLine(1), 1u);
  EXPECT_EQ(editor->memoDefinition->markersAtLine(0), 0u);
  EXPECT_EQ(StyleAt(*editor, 1, 5), ekError + 1);
  // Selects the invalid elevation word of the Head line and shows its message in the status bar.
  editor->JumpToError(1);
  EXPECT_EQ(editor->memoDefinition->selectedText(), "0");
  EXPECT_EQ(editor->StatusBar->text(), "A \"Head\" command may only follow a \"Pipe\" command.");
  // Closing keeps the text typed, sound or not.
  editor->accept();
  EXPECT_EQ(project.EquivK[0].Lines, (std::vector<std::string>{"Use S40", "Head 0 20 5.6"}));
}

TEST_F(EquivKEditor, CompletionListsWhatTheParameterTakes) {
  NextCode = "C1";
  auto editor = Open();
  editor->btnNewClick();
  editor->show();
  // The caret after "Pipe 10 " stands on the size parameter, so the list offers sizes for the
  // material in force, S40.
  editor->memoDefinition->setText("Pipe 10 ");
  editor->memoDefinition->setCursorPosition(0, 8);
  editor->OpenCompletion();
  EXPECT_TRUE(editor->memoDefinition->isListActive());
  EXPECT_EQ(editor->StatusBar->text(), "Valid Sizes for S40");
  editor->memoDefinition->cancelList();
}

TEST_F(EquivKEditor, DeleteRemovesTheSelectedCode) {
  project.EquivK.resize(2);
  project.EquivK[0].Code = "A";
  project.EquivK[1].Code = "B";
  auto editor = Open();
  editor->SelectCode(1);
  editor->btnDeleteClick();
  ASSERT_EQ(project.EquivK.size(), 1u);
  EXPECT_EQ(project.EquivK[0].Code, "A");
  // With the second of two codes deleted, the selection moves to the one code left, at index 0.
  EXPECT_EQ(editor->SelectedCode(), 0);
}

TEST_F(EquivKEditor, EnterEndsTheDescriptionWithoutPressingAButton) {
  project.EquivK.resize(1);
  project.EquivK[0].Code = "ARM";
  auto editor = Open();
  editor->show();
  QTest::keyClicks(editor->edDescription, "arm-over");
  // Return must end the description without setting off New, so Asked stays 0 and the dialog stays
  // open.
  QTest::keyClick(editor->edDescription, Qt::Key_Return);
  EXPECT_EQ(Asked, 0) << "New was pressed";
  EXPECT_TRUE(editor->isVisible());
  EXPECT_EQ(project.EquivK[0].Description, "arm-over");
}

TEST_F(EquivKEditor, Screenshot) {
  project.EquivK.resize(2);
  project.EquivK[0].Code = "ARM1";
  project.EquivK[0].Description = "arm-over with one head";
  project.EquivK[0].SetLines({"// 1 ft arm-over", "Pipe 1 1 E", "Pipe 1.5 1 T", "Head 0 20 5.6"});
  project.EquivK[1].Code = "BAD";
  project.EquivK[1].SetLines({"Use S40", "Head 0 20 5.6"});
  auto editor = Open();
  // Waits for the calculation first, so the first screenshot already shows a result.
  editor->WaitForCalculation();
  const QDir shots(PELMORA_SCREENSHOT_DIR);
  ASSERT_TRUE(shots.mkpath("."));
  editor->show();
  // The caret on the Head line of ARM1 puts the result in the status bar for the first shot.
  editor->memoDefinition->setCursorPosition(3, 12);
  QApplication::processEvents();
  EXPECT_TRUE(editor->grab().save(shots.filePath("equivk_editor.png")));
  // The second shot selects BAD and jumps to its invalid word, showing the error colour, marker
  // and message.
  editor->SelectCode(1);
  editor->JumpToError(1);
  QApplication::processEvents();
  EXPECT_TRUE(editor->grab().save(shots.filePath("equivk_editor_error.png")));
}

}  // namespace
}  // namespace pelmora
