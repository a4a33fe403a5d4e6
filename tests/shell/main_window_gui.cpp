// The main window driven on the offscreen platform: open, calculate, read the grids, save as,
// re-open; cancelling; files that cannot be read or written; the actions' enabling.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QKeyEvent>
#include <QLabel>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPrinter>
#include <QPushButton>
#include <QScreen>
#include <QStatusBar>
#include <QTimer>
#include <QTest>
#include <QTextEdit>
#include <unistd.h>

#include <algorithm>
#include <deque>
#include <filesystem>
#include <fstream>

#include "engine/calc_engine.h"
#include "input/calc_run.h"
#include "input/zub_file.h"
#include "dxf/ui/dxf_import_dialog.h"
#include "reports/ui/demand_view.h"
#include "reports/ui/fitting_report_dialog.h"
#include "reports/ui/flow_view.h"
#include "reports/ui/results_window.h"
#include "shell/ui/command_memo.h"
#include "shell/ui/main_window.h"
#include "shell/ui/search_dialog.h"

namespace pelmora {
namespace {

namespace fs = std::filesystem;

const fs::path kExamples = fs::path(PELMORA_SOURCE_DIR) / "examples";

std::string ReadAll(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

QString Q(const fs::path& path) { return QString::fromStdString(path.string()); }

// The row of a grid whose first column reads text, or -1.
int RowOf(const TQorGrid& grid, const QString& text) {
  for (int row = 0; row < grid.Grid().RowCount(); ++row)
    if (grid.Grid().Cell(0, row) == text) return row;
  return -1;
}

class MainWindow : public ::testing::Test {
 protected:
  fs::path Folder;
  std::deque<QMessageBox::StandardButton> Answers;  // answers to the next questions, Cancel when none
  QStringList Questions, Errors;
  QString NextOpen, NextSave;
  QString LastProposal;  // what the last save dialog proposed
  std::function<TSearchChoice(TSearchSettings&, bool replace)> OnSearch;  // Cancel when none
  std::function<bool(QDialog&)> OnRun;                                  // Cancel when none
  QString PrintTo;         // the print dialog prints to this PDF file; cancelled when empty
  bool PrintSelection = false;
  std::unique_ptr<TQORJrForm> Window;

  void SetUp() override {
    Folder = fs::temp_directory_path() / ("pelmora_gui_" + std::to_string(::getpid()) + "_" +
                                          ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(Folder);
    fs::create_directories(Folder);
    TShellDialogs dialogs;
    dialogs.Ask = [this](QWidget*, const QString&, const QString& text) {
      Questions << text;
      if (Answers.empty()) return QMessageBox::Cancel;
      const QMessageBox::StandardButton answer = Answers.front();
      Answers.pop_front();
      return answer;
    };
    dialogs.ShowError = [this](QWidget*, const QString& text) { Errors << text; };
    dialogs.OpenFile = [this](QWidget*, const QString&, const QString&, const QString&) { return NextOpen; };
    dialogs.SaveFile = [this](QWidget*, const QString&, const QString& proposal, const QString&, const QString&) {
      LastProposal = proposal;
      return NextSave;
    };
    dialogs.Search = [this](QWidget*, TSearchSettings& settings, bool replace) {
      return OnSearch ? OnSearch(settings, replace) : scCancel;
    };
    dialogs.Run = [this](QDialog& dialog) { return OnRun && OnRun(dialog); };
    dialogs.SetupPrinter = [this](QWidget*, QPrinter& printer, bool hasSelection, bool& selectionOnly) {
      if (PrintTo.isEmpty()) return false;
      printer.setOutputFormat(QPrinter::PdfFormat);
      printer.setOutputFileName(PrintTo);
      selectionOnly = hasSelection && PrintSelection;
      return true;
    };
    Window = std::make_unique<TQORJrForm>(dialogs);
    Window->resize(900, 650);
    Window->show();
  }

  void TearDown() override {
    Window->SetModified(false);
    Window.reset();
    fs::remove_all(Folder);
  }

  fs::path Copy(const std::string& example) {
    const fs::path target = Folder / example;
    fs::copy_file(kExamples / example, target, fs::copy_options::overwrite_existing);
    return target;
  }

  void Open(const fs::path& file) {
    NextOpen = Q(file);
    ASSERT_TRUE(Window->FileOpen());
  }

  // An edit, then the window's change handling that follows it.
  template <typename Change>
  void Edit(Change change) {
    change();
    QApplication::processEvents();
  }

  void Calculate() { Window->Action("actCalculate")->trigger(); }
  QString Summary(const QString& label) const {
    const TQorGrid& grid = *Window->frmResults->grSummary;
    return grid.Grid().Cell(1, RowOf(grid, label));
  }
};

TEST_F(MainWindow, OpenCalculateReadTheGridsSaveAsAndReopen) {
  Open(Copy("first.txt"));
  EXPECT_EQ(Window->windowTitle(), "ZUB Editor - first");
  EXPECT_FALSE(Window->Modified());
  EXPECT_FALSE(Window->Action("actFileSave")->isEnabled());
  ASSERT_TRUE(Window->Action("actCalculate")->isEnabled());
  EXPECT_FALSE(Window->Action("actViewResults")->isEnabled());

  Calculate();
  const TCalcEngine* engine = Window->Engine();
  ASSERT_NE(engine, nullptr);
  ASSERT_TRUE(engine->FCalcOK) << Window->MemoErrors->toPlainText().toStdString();
  EXPECT_TRUE(Window->frmResults->isVisible());
  EXPECT_TRUE(Window->Action("actViewResults")->isEnabled());

  // The same numbers as the headless run of the command-line program.
  TZubFile project;
  const TRunResult headless = pelmora::Run(Window->CommandMemo->Lines(), project);
  ASSERT_TRUE(headless.Success);
  const QString margin = QString::fromStdString(FormatPressure(0, headless.Engine->FMargin)) + " psi";
  EXPECT_EQ(Summary("Safety Margin"), margin);
  EXPECT_EQ(Window->labelLastCalc->text(), margin);
  EXPECT_TRUE(Window->labelLastCalc->isVisible());
  const TQorGrid& nodes = *Window->frmResults->grNodes;
  const int head = RowOf(nodes, "N1");
  ASSERT_GE(head, 2);
  EXPECT_EQ(nodes.Grid().Cell(5, head).toStdString(),
            FormatPressure(0, headless.Engine->FindNode("N1")->Pressure));
  EXPECT_EQ(nodes.Grid().Cell(5, 0), "Pt");
  EXPECT_EQ(nodes.Grid().Cell(5, 1), "psi");

  Edit([&] { Window->CommandMemo->append("// checked\n"); });
  EXPECT_TRUE(Window->Modified());
  EXPECT_TRUE(Window->Action("actFileSave")->isEnabled());
  NextSave = Q(Folder / "saved.zub");
  ASSERT_TRUE(Window->FileSaveAs());
  EXPECT_EQ(Window->windowTitle(), "ZUB Editor - saved");
  EXPECT_FALSE(Window->Modified());
  const std::vector<std::string> saved = Window->CommandMemo->Lines();

  ASSERT_TRUE(Window->FileNew());
  EXPECT_TRUE(Window->CommandMemo->Empty());
  EXPECT_EQ(Window->Engine(), nullptr);
  EXPECT_FALSE(Window->frmResults->isVisible());
  Open(Folder / "saved.zub");
  EXPECT_EQ(Window->CommandMemo->Lines(), saved);
  EXPECT_TRUE(Errors.isEmpty()) << Errors.join("\n").toStdString();
}

TEST_F(MainWindow, EscapeDuringTheRunCancelsItAndHidesTheResults) {
  Open(Copy("warehouse_grid.txt"));
  QCoreApplication::postEvent(Window->CommandMemo, new QKeyEvent(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier));
  Calculate();
  ASSERT_NE(Window->Engine(), nullptr);
  EXPECT_FALSE(Window->Engine()->FCalcOK);
  EXPECT_TRUE(Window->MemoErrors->toPlainText().contains("Calculation cancelled."))
      << Window->MemoErrors->toPlainText().toStdString();
  EXPECT_FALSE(Window->frmResults->isVisible());
  EXPECT_FALSE(Window->labelLastCalc->isVisible());
  EXPECT_FALSE(Window->Calculating());
  EXPECT_TRUE(Window->Action("actCalculate")->isEnabled());
  EXPECT_FALSE(Window->CommandMemo->isReadOnly());
}

TEST_F(MainWindow, ClosingDuringTheRunCancelsItAndClosesWhenItHasEnded) {
  Open(Copy("warehouse_grid.txt"));
  QMetaObject::invokeMethod(Window.get(), &QWidget::close, Qt::QueuedConnection);
  Calculate();
  EXPECT_TRUE(Window->MemoErrors->toPlainText().contains("Calculation cancelled."));
  EXPECT_FALSE(Window->isVisible());
}

TEST_F(MainWindow, AFileThatCannotBeReadChangesNothing) {
  Open(Copy("first.txt"));
  Edit([&] { Window->CommandMemo->append("Node N2 5\n"); });
  const std::vector<std::string> text = Window->CommandMemo->Lines();
  const fs::path bad = Folder / "later.zub";
  std::ofstream(bad, std::ios::binary) << "<TZUB 3 0>\r\n<BODY>\r\nHead H1 10 15 5.6\r\n";

  Answers = {QMessageBox::No};
  NextOpen = Q(bad);
  EXPECT_FALSE(Window->FileOpen());
  ASSERT_EQ(Errors.size(), 1);
  EXPECT_TRUE(Errors[0].contains(Q(bad)));
  EXPECT_TRUE(Errors[0].contains("unknown format 3"));
  EXPECT_EQ(Window->CommandMemo->Lines(), text);
  EXPECT_TRUE(Window->Modified());
  EXPECT_EQ(Window->windowTitle(), "ZUB Editor - first*");

  EXPECT_FALSE(Window->DropFiles({Q(Folder / "absent.zub")}));  // the unsaved text is asked about first
  EXPECT_EQ(Questions.last(), "Save changes?");
  EXPECT_EQ(Window->CommandMemo->Lines(), text);
}

TEST_F(MainWindow, AFailedSaveKeepsTheTextTheNameAndTheModifiedFlag) {
  Open(Copy("first.txt"));
  Edit([&] { Window->CommandMemo->append("Node N2 5\n"); });
  NextSave = Q(Folder / "no such folder" / "job.zub");
  EXPECT_FALSE(Window->FileSaveAs());
  ASSERT_EQ(Errors.size(), 1);
  EXPECT_TRUE(Errors[0].contains("job.zub"));
  EXPECT_TRUE(Window->Modified());
  EXPECT_EQ(Window->FileName(), (Folder / "first.txt").string());

  // Overwriting needs a Yes.
  NextSave = Q(Folder / "first.txt");
  Answers = {QMessageBox::No};
  EXPECT_FALSE(Window->FileSaveAs());
  EXPECT_TRUE(Questions.last().startsWith("OK to overwrite "));
  EXPECT_TRUE(Window->Modified());
}

TEST_F(MainWindow, UnsavedTextIsAskedAboutBeforeNewAndClose) {
  Open(Copy("first.txt"));
  Edit([&] { Window->CommandMemo->append("Node N2 5\n"); });
  const std::vector<std::string> text = Window->CommandMemo->Lines();
  Answers = {QMessageBox::Cancel};
  EXPECT_FALSE(Window->FileNew());
  EXPECT_EQ(Window->CommandMemo->Lines(), text);
  Answers = {QMessageBox::Cancel};
  EXPECT_FALSE(Window->close());
  EXPECT_EQ(Questions.last(), "Save changes before exiting?");
  Answers = {QMessageBox::Yes, QMessageBox::Yes};  // save, as first.zub
  EXPECT_TRUE(Window->close());
  TZubFile reread;
  reread.LoadFromFile((Folder / "first.zub").string());
  EXPECT_EQ(reread.Body.back(), "");
  EXPECT_NE(std::find(reread.Body.begin(), reread.Body.end(), "Node N2 5"), reread.Body.end());
}

TEST_F(MainWindow, MessagesJumpToTheirPlaceAndTheNamesPaneListsUnknownNodes) {
  Open(Copy("mistakes.txt"));
  EXPECT_TRUE(Window->UndefinedEdit->isVisible());
  EXPECT_TRUE(Window->UndefinedEdit->toPlainText().startsWith("Undefined\nNodes\n"));
  Calculate();
  ASSERT_NE(Window->Engine(), nullptr);
  EXPECT_FALSE(Window->Engine()->FCalcOK);
  EXPECT_FALSE(Window->labelLastCalc->isVisible());
  const TCalcError& first = Window->Engine()->FErrors.front();
  Window->MemoErrorsJump(0);
  int line = 0, index = 0;
  Window->CommandMemo->getCursorPosition(&line, &index);
  if (first.Line >= 0) {
    EXPECT_EQ(line, first.Line);
    EXPECT_FALSE(Window->CommandMemo->selectedText().isEmpty());
  }
  const int count = Window->MemoErrors->document()->blockCount();
  Window->MemoErrorsJump(count + 5);
  Window->CommandMemo->getCursorPosition(&line, &index);
  EXPECT_EQ(line, 0);
}

TEST_F(MainWindow, LaterFeaturesAreShownButDisabledAndTheTextEndsWithAnEmptyLine) {
  for (const char* name : {"actReportPreview", "actViewDemand"})
    EXPECT_FALSE(Window->Action(name)->isEnabled()) << name;
  EXPECT_EQ(Window->Action("actCalculate")->shortcut(), QKeySequence(Qt::Key_F4));
  EXPECT_EQ(Window->Action("actFileSave")->statusTip(), "Save current file");
  EXPECT_EQ(Window->Action("actFileSave")->toolTip(), "Save");
  EXPECT_EQ(Window->windowTitle(), "ZUB Editor - Untitled");
  EXPECT_FALSE(Window->CommandMemo->Empty());  // the starter text
  EXPECT_FALSE(Window->Modified());

  Edit([&] { Window->CommandMemo->setText("Water W 0 60 500 50"); });
  EXPECT_EQ(Window->CommandMemo->Lines(), (std::vector<std::string>{"Water W 0 60 500 50", ""}));
  Edit([&] { Window->CommandMemo->clear(); });
  EXPECT_FALSE(Window->Action("actCalculate")->isEnabled());
}

TEST_F(MainWindow, CommandLineHalvesOfAPathWithABlankOpenTheFile) {
  const fs::path spaced = Folder / "my job.txt";
  fs::copy_file(kExamples / "first.txt", spaced);
  Window->OpenCommandLine({(Folder / "my").string(), "job.txt"});
  EXPECT_EQ(Window->windowTitle(), "ZUB Editor - my job");
  EXPECT_EQ(Window->FileName(), spaced.string());
}

// The graph windows open from the View menu after a calculation; a failed one leaves them
// nothing to draw, never the freed calculation.
TEST_F(MainWindow, GraphWindowsShowTheLastSuccessfulCalculation) {
  Open(Copy("first.txt"));
  EXPECT_FALSE(Window->Action("actViewDemand")->isEnabled());
  Calculate();
  ASSERT_TRUE(Window->Action("actViewDemand")->isEnabled());
  EXPECT_FALSE(Window->Action("actViewFlowGraph")->isEnabled()) << "no grid to diagram";
  Window->Action("actViewDemand")->trigger();
  ASSERT_TRUE(Window->frmDemandView->isVisible());
  EXPECT_NE(Window->frmDemandView->DemandImage->Picture(), nullptr);

  Open(Copy("warehouse_grid.txt"));
  Calculate();
  ASSERT_TRUE(Window->Action("actViewFlowGraph")->isEnabled());
  Window->Action("actViewFlowGraph")->trigger();
  ASSERT_TRUE(Window->frmFlowView->isVisible());
  EXPECT_NE(Window->frmFlowView->FlowImage->Picture(), nullptr);

  Edit([&] { Window->CommandMemo->setText("Pipe P1 W N1 100 4\n"); });
  Calculate();
  EXPECT_FALSE(Window->Action("actViewDemand")->isEnabled());
  EXPECT_FALSE(Window->Action("actViewFlowGraph")->isEnabled());
  EXPECT_EQ(Window->frmDemandView->DemandImage->Picture(), nullptr);
  EXPECT_EQ(Window->frmFlowView->FlowImage->Picture(), nullptr);
}

TEST_F(MainWindow, TextReportIsWrittenForASuccessfulCalculation) {
  Open(Copy("first.txt"));
  EXPECT_FALSE(Window->Action("actReportText")->isEnabled());
  Calculate();
  ASSERT_TRUE(Window->Action("actReportText")->isEnabled());
  NextSave = Q(Folder / "first report.txt");
  ASSERT_TRUE(Window->SaveTextReport()) << Errors.join("\n").toStdString();
  EXPECT_GT(fs::file_size(Folder / "first report.txt"), 0u);
}

TEST_F(MainWindow, CopiedPropertiesAreUnsavedWorkUntilSaved) {
  const fs::path metric = Folder / "metric.zub";
  fs::copy_file(kExamples / "metric_tree.zub", metric);
  Open(Copy("office_tree.zub"));
  ASSERT_FALSE(Window->Modified());
  NextOpen = Q(metric);
  ASSERT_TRUE(Window->CopyPropertiesFrom());
  EXPECT_TRUE(Window->Modified());
  EXPECT_TRUE(Window->Action("actFileSave")->isEnabled());
  EXPECT_EQ(Window->windowTitle(), "ZUB Editor - office_tree*");
  Answers = {QMessageBox::Cancel};
  EXPECT_FALSE(Window->close());
  EXPECT_EQ(Questions.last(), "Save changes before exiting?");

  ASSERT_TRUE(Window->FileSave());
  EXPECT_FALSE(Window->Modified());
  EXPECT_EQ(Window->windowTitle(), "ZUB Editor - office_tree");
  TZubFile saved, source;
  saved.LoadFromFile((Folder / "office_tree.zub").string());
  source.LoadFromFile(metric.string());
  EXPECT_EQ(saved.Settings.Units, source.Settings.Units);
}

TEST_F(MainWindow, APlainCommandTextBecomesAProjectOnlyWhenAsked) {
  const fs::path text = Copy("first.txt");
  const std::string original = ReadAll(text);
  Open(text);
  Edit([&] { Window->CommandMemo->append("Node N2 5\n"); });
  EXPECT_TRUE(Window->windowTitle().endsWith("*"));

  Answers = {QMessageBox::Cancel};
  EXPECT_FALSE(Window->FileSave());
  EXPECT_TRUE(Questions.last().contains("first.zub"));
  EXPECT_EQ(ReadAll(text), original);

  Answers = {QMessageBox::Yes};
  ASSERT_TRUE(Window->FileSave());
  EXPECT_EQ(ReadAll(text), original);
  EXPECT_EQ(Window->FileName(), (Folder / "first.zub").string());
  EXPECT_EQ(Window->windowTitle(), "ZUB Editor - first");
  TZubFile project;
  project.LoadFromFile((Folder / "first.zub").string());
  EXPECT_NE(std::find(project.Body.begin(), project.Body.end(), "Node N2 5"), project.Body.end());

  // Once a project, saving asks no more.
  Edit([&] { Window->CommandMemo->append("Node N3 5\n"); });
  const int asked = Questions.size();
  ASSERT_TRUE(Window->FileSave());
  EXPECT_EQ(Questions.size(), asked);
}

TEST_F(MainWindow, TheTextReportNeverProposesOrReplacesTheProject) {
  const fs::path text = Copy("first.txt");
  const std::string original = ReadAll(text);
  Open(text);
  Calculate();
  ASSERT_TRUE(Window->Action("actReportText")->isEnabled());
  NextSave = Q(text);
  Answers = {QMessageBox::Yes, QMessageBox::Yes};
  EXPECT_FALSE(Window->SaveTextReport());
  EXPECT_NE(LastProposal, Q(text));
  EXPECT_FALSE(LastProposal.endsWith("first"));
  ASSERT_EQ(Errors.size(), 1);
  EXPECT_TRUE(Errors[0].contains("open project"));
  EXPECT_EQ(ReadAll(text), original);

  NextSave = Q(Folder / "reports" / "first report.txt");
  fs::create_directories(Folder / "reports");
  ASSERT_TRUE(Window->SaveTextReport());
  NextSave.clear();
  Window->SaveTextReport();
  EXPECT_EQ(LastProposal, Q(Folder / "reports" / "first report"));
}

TEST_F(MainWindow, UndoTakesBackEveryCharacterTyped) {
  Open(Copy("first.txt"));
  const QString before = Window->CommandMemo->text();
  const int last = Window->CommandMemo->lines() - 1;
  Window->CommandMemo->setFocus();
  Window->CommandMemo->setCursorPosition(last, 0);
  for (const char letter : {'A', 'B', 'C'}) {
    QTest::keyClick(Window->CommandMemo, letter, Qt::ShiftModifier);
    QApplication::processEvents();
  }
  EXPECT_TRUE(Window->CommandMemo->text().contains("ABC"));
  int undos = 0;
  while (Window->Action("actEditUndo")->isEnabled() && undos < 10) {
    Window->Action("actEditUndo")->trigger();
    QApplication::processEvents();
    ++undos;
  }
  EXPECT_FALSE(Window->CommandMemo->text().contains('A'));
  // The line end kept at the end of the text may stay behind; nothing else does.
  QString after = Window->CommandMemo->text();
  while (after.endsWith("\n\n")) after.chop(1);
  EXPECT_EQ(after, before);
}

TEST_F(MainWindow, TheResultsWindowOpensOverTheEditorAndAnswersTheMainWindowsKeys) {
  Open(Copy("first.txt"));
  Calculate();
  TfrmResults& results = *Window->frmResults;
  ASSERT_TRUE(results.isVisible());
  const QRect editor(Window->CommandMemo->mapToGlobal(QPoint(0, 0)), Window->CommandMemo->size());
  const QRect screen = Window->screen()->availableGeometry();
  EXPECT_TRUE(results.frameGeometry().intersects(editor)) << results.x() << "," << results.y();
  EXPECT_TRUE(screen.contains(results.frameGeometry().topLeft()));

  results.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&results));
  Edit([&] { Window->CommandMemo->append("// one more line\n"); });
  Answers = {QMessageBox::No};  // a plain command text: saved where it is, as a project file
  QTest::keyClick(&results, Qt::Key_S, Qt::ControlModifier);
  EXPECT_FALSE(Window->Modified());
  EXPECT_EQ(Questions.size(), 1);

  Window->MemoErrors->setPlainText("stale");
  QTest::keyClick(&results, Qt::Key_F4);
  EXPECT_NE(Window->MemoErrors->toPlainText(), "stale");  // calculated again
  EXPECT_TRUE(results.isVisible());

  Window->MemoErrors->setFocus();
  results.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&results));
  ASSERT_EQ(Window->focusWidget(), Window->MemoErrors);
  QTest::keyClick(&results, Qt::Key_1, Qt::ControlModifier);
  ASSERT_TRUE(QTest::qWaitForWindowActive(Window.get()));
  EXPECT_EQ(Window->focusWidget(), Window->CommandMemo);

  results.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&results));
  QTest::keyClick(&results, Qt::Key_Escape);
  EXPECT_FALSE(results.isVisible());
}

// A modal box opened from the solver's message pump would hold the run until it is closed.
TEST_F(MainWindow, ACalculationNeverWaitsBehindAModalBox) {
  Open(Copy("warehouse_grid.txt"));
  QStringList modals;
  QTimer watch;
  QObject::connect(&watch, &QTimer::timeout, [&] {
    if (QWidget* modal = QApplication::activeModalWidget()) {
      modals << modal->windowTitle();
      modal->close();
    }
  });
  watch.start(20);
  bool aboutEnabledDuringRun = true;
  QTimer::singleShot(0, [&] { aboutEnabledDuringRun = Window->Action("actHelpAbout")->isEnabled(); });
  QMetaObject::invokeMethod(Window->Action("actHelpAbout"), "trigger", Qt::QueuedConnection);
  Calculate();
  EXPECT_TRUE(modals.isEmpty()) << modals.join(", ").toStdString();
  EXPECT_FALSE(aboutEnabledDuringRun);
  ASSERT_NE(Window->Engine(), nullptr);
  EXPECT_TRUE(Window->Engine()->FCalcOK) << Window->MemoErrors->toPlainText().toStdString();
  EXPECT_TRUE(Window->Action("actHelpAbout")->isEnabled());
  EXPECT_TRUE(Window->Action("actFileSaveAs")->isEnabled());
}

TEST_F(MainWindow, FindFindAgainAndReplaceInTheCommandText) {
  Edit([&] { Window->CommandMemo->setText("Node N1 5\nNode N10 5\nnode n1 7\nPipe P1 N1 N10 10 2\n"); });
  Window->CommandMemo->setCursorPosition(0, 0);
  EXPECT_FALSE(Window->Action("actFindAgain")->isEnabled());
  OnSearch = [](TSearchSettings& settings, bool replace) {
    EXPECT_FALSE(replace);
    settings.SearchText = "N1";
    settings.WholeWords = true;
    settings.CaseSensitive = true;
    return scSearch;
  };
  Window->Action("actFind")->trigger();
  int line = 0, index = 0;
  Window->CommandMemo->getCursorPosition(&line, &index);
  EXPECT_EQ(Window->CommandMemo->selectedText(), "N1");
  EXPECT_EQ(line, 0);
  ASSERT_TRUE(Window->Action("actFindAgain")->isEnabled());
  Window->Action("actFindAgain")->trigger();  // not N10, not n1: the N1 of the Pipe line
  Window->CommandMemo->getCursorPosition(&line, &index);
  EXPECT_EQ(line, 3);
  EXPECT_EQ(index, 10);
  Window->Action("actFindAgain")->trigger();
  EXPECT_EQ(Window->statusBar()->currentMessage(), "Text not found");
  EXPECT_FALSE(Window->CommandMemo->hasSelectedText());

  // Backward from the Pipe line without regard to case: the n1 of the line above.
  OnSearch = [](TSearchSettings& settings, bool) {
    settings.CaseSensitive = false;
    settings.Backward = true;
    settings.FromCaret = true;
    return scSearch;
  };
  Window->CommandMemo->setCursorPosition(3, 0);
  Window->Action("actFind")->trigger();
  Window->CommandMemo->getCursorPosition(&line, &index);
  EXPECT_EQ(line, 2);
  EXPECT_EQ(Window->CommandMemo->selectedText(), "n1");

  // Replace with a question before each: Yes, No, Yes; then one Undo takes all back.
  const QString before = Window->CommandMemo->text();
  OnSearch = [](TSearchSettings& settings, bool replace) {
    EXPECT_TRUE(replace);
    settings.ReplaceText = "H7";
    settings.Backward = false;
    settings.FromCaret = false;
    return scSearch;
  };
  Answers = {QMessageBox::Yes, QMessageBox::No, QMessageBox::Yes};
  Window->Action("actReplace")->trigger();
  EXPECT_EQ(Questions.size(), 3);
  EXPECT_EQ(Window->CommandMemo->text(), "Node H7 5\nNode N10 5\nnode n1 7\nPipe P1 H7 N10 10 2\n");
  Window->CommandMemo->undo();
  EXPECT_EQ(Window->CommandMemo->text(), before);

  OnSearch = [](TSearchSettings&, bool) { return scReplaceAll; };
  Window->Action("actReplace")->trigger();
  EXPECT_EQ(Window->CommandMemo->text(), "Node H7 5\nNode N10 5\nnode H7 7\nPipe P1 H7 N10 10 2\n");
}

TEST_F(MainWindow, SelectedTextOnlyKeepsTheSearchInsideTheSelection) {
  Edit([&] { Window->CommandMemo->setText("Head H1 10 25 5.6\nHead H2 10 25 5.6\nHead H3 10 25 5.6\n"); });
  Window->CommandMemo->setSelection(1, 0, 2, 0);
  OnSearch = [](TSearchSettings& settings, bool) {
    settings.SearchText = "25";
    settings.ReplaceText = "30";
    settings.SelectedOnly = true;
    return scReplaceAll;
  };
  Window->Action("actReplace")->trigger();
  EXPECT_EQ(Window->CommandMemo->text(), "Head H1 10 25 5.6\nHead H2 10 30 5.6\nHead H3 10 25 5.6\n");
}

TEST_F(MainWindow, PrintsTheCommandTextWithAHeaderOnEveryPage) {
  QString text;
  for (int line = 1; line <= 150; ++line) text += QString("Node N%1 %1\n").arg(line);
  Edit([&] { Window->CommandMemo->setText(text); });
  PrintTo = Q(Folder / "all.pdf");
  Window->Action("actPrintFile")->trigger();
  const std::string all = ReadAll(Folder / "all.pdf");
  ASSERT_FALSE(all.empty()) << Errors.join("\n").toStdString();
  const auto pages = [](const std::string& pdf) {
    int count = 0;
    for (size_t at = pdf.find("/Type /Page\n"); at != std::string::npos; at = pdf.find("/Type /Page\n", at + 1)) ++count;
    return count;
  };
  EXPECT_GE(pages(all), 2);

  Window->CommandMemo->setSelection(2, 0, 5, 0);
  PrintTo = Q(Folder / "selection.pdf");
  PrintSelection = true;
  Window->Action("actPrintFile")->trigger();
  EXPECT_EQ(pages(ReadAll(Folder / "selection.pdf")), 1);
  PrintTo.clear();
  Window->Action("actPrintFile")->trigger();  // cancelled: nothing printed, no message
  EXPECT_TRUE(Errors.isEmpty());
}

TEST_F(MainWindow, ImportsADrawingThroughTheDialogAndUpdatesIt) {
  const fs::path drawing = Folder / "tree.dxf";
  fs::copy_file(fs::path(PELMORA_SOURCE_DIR) / "tests/data/dxf/tree_r2000.dxf", drawing);
  const std::string original = ReadAll(drawing);
  Edit([&] { Window->CommandMemo->clear(); });
  EXPECT_FALSE(Window->Action("actDxfUpdate")->isEnabled());
  NextOpen = Q(drawing);
  int runs = 0;
  OnRun = [&](QDialog& dialog) {
    auto& import = dynamic_cast<TfrmDxfImport&>(dialog);
    ++runs;
    if (runs == 1) {
      TfrmDxfImport::CheckNames(*import.ListBoxMains, {"P-MAIN"});
      TfrmDxfImport::CheckNames(*import.ListBoxLines, {"P-LINE"});
      TfrmDxfImport::CheckNames(*import.ListBoxHeads, {"HEADS"});
      TfrmDxfImport::CheckNames(*import.ListBoxDim, {"P-SIZE"});
      TfrmDxfImport::CheckNames(*import.ListBoxBlock, {"SPRK"});
    } else {
      EXPECT_EQ(import.Choices().MainLayers, std::vector<std::string>{"P-MAIN"});  // remembered
    }
    import.EditKFactor->setText("-1");
    import.RebuildPreview();
    EXPECT_FALSE(import.btnInsert->isEnabled());
    import.EditKFactor->setText("5.6");
    import.RebuildPreview();
    EXPECT_TRUE(import.btnInsert->isEnabled());
    EXPECT_TRUE(import.MemoPreview->toPlainText().startsWith("// Main Pipe")) << import.MemoPreview->toPlainText().toStdString();
    if (runs > 1) return false;
    import.btnInsert->click();
    return import.result() == QDialog::Accepted;
  };
  Window->Action("actDxfImport")->trigger();
  ASSERT_EQ(runs, 1);
  QApplication::processEvents();
  const std::vector<std::string> lines = Window->CommandMemo->Lines();
  EXPECT_EQ(lines.at(0), "// Main Pipe");
  EXPECT_NE(std::find(lines.begin(), lines.end(), "Pipe L05  M05  L05   10'0     1.25    E"), lines.end());
  EXPECT_EQ(Window->Project().DxfFileName, drawing.string());
  EXPECT_TRUE(Window->Action("actDxfUpdate")->isEnabled());
  Window->Action("actDxfImport")->trigger();  // the second time the lists open as left; cancelled
  EXPECT_EQ(runs, 2);

  // The import is one step for Undo.
  Window->CommandMemo->undo();
  QApplication::processEvents();
  EXPECT_TRUE(Window->CommandMemo->text().trimmed().isEmpty());
  Window->CommandMemo->redo();
  QApplication::processEvents();
  EXPECT_EQ(Window->CommandMemo->Lines(), lines);
  Edit([&] { Window->CommandMemo->insertAt("Water W 0 80 500 60\nPipe SUP W M01 10 2\n", 0, 0); });

  // Before a calculation the update writes names and sizes only, into another file.
  NextSave = Q(Folder / "names.dxf");
  Window->Action("actDxfUpdate")->trigger();
  ASSERT_TRUE(Errors.isEmpty()) << Errors.join("\n").toStdString();
  EXPECT_EQ(ReadAll(Folder / "names.dxf").find("Q="), std::string::npos);
  Calculate();
  ASSERT_TRUE(Window->Engine() && Window->Engine()->FCalcOK) << Window->MemoErrors->toPlainText().toStdString();
  NextSave = Q(Folder / "flows.dxf");
  Window->Action("actDxfUpdate")->trigger();
  EXPECT_NE(ReadAll(Folder / "flows.dxf").find("Q="), std::string::npos);
  EXPECT_EQ(ReadAll(drawing), original);
  if (std::system("/usr/bin/python3 -c 'import ezdxf' >/dev/null 2>&1") == 0) {
    const std::string check = "/usr/bin/python3 " + std::string(PELMORA_SOURCE_DIR) + "/tests/dxf/check_drawing.py ";
    for (const char* written : {"names.dxf", "flows.dxf"})
      EXPECT_EQ(std::system((check + (Folder / written).string() + " --layer ZUB_PIPE_NAMES >/dev/null").c_str()), 0)
          << written;
  }
}

TEST_F(MainWindow, FittingReportWithTheLiquidsChosenAndKeptForTheNextRun) {
  int runs = 0;
  OnRun = [&](QDialog& dialog) {
    auto& report = dynamic_cast<TfrmFittingReport&>(dialog);
    if (++runs == 1) {
      EXPECT_TRUE(report.cbLiquid2->currentText().contains("Water")) << report.cbLiquid2->currentText().toStdString();
      report.cbLiquid1HW->setChecked(true);
      report.cbLiquid2->setCurrentIndex(report.cbLiquid2->findText("Water 90F (32.2C)"));
    } else {
      EXPECT_TRUE(report.cbLiquid1HW->isChecked());
      EXPECT_FALSE(report.cbLiquid1->isEnabled());
      EXPECT_EQ(report.cbLiquid2->currentText(), "Water 90F (32.2C)");
    }
    return true;
  };
  NextSave = Q(Folder / "fittings.txt");
  Window->Action("actFittingLoss")->trigger();
  ASSERT_TRUE(Errors.isEmpty()) << Errors.join("\n").toStdString();
  EXPECT_NE(ReadAll(Folder / "fittings.txt").find("Darcy-Weisbach liquid is Water 90F (32.2C)"), std::string::npos);
  NextSave.clear();
  Window->Action("actFittingLoss")->trigger();
  EXPECT_EQ(runs, 2);
  EXPECT_EQ(LastProposal, Q(Folder / "fittings"));
}

// The EPANET export calculates the text as it stands and saves only after a success.
TEST_F(MainWindow, EpanetExportCalculatesFirstAndSavesOnlyASuccess) {
  Open(Copy("first.txt"));
  ASSERT_TRUE(Window->Action("actFileExportEpanet")->isEnabled());
  NextSave = Q(Folder / "first.inp");
  ASSERT_TRUE(Window->ExportEpanet()) << Errors.join("\n").toStdString();
  ASSERT_TRUE(Window->Engine() && Window->Engine()->FCalcOK);
  std::ifstream written(Folder / "first.inp");
  const std::string text{std::istreambuf_iterator<char>(written), {}};
  EXPECT_NE(text.find("[EMITTERS]"), std::string::npos);
  EXPECT_EQ(Window->statusBar()->currentMessage(), "EPANET file written to " + Q(Folder / "first.inp"));

  Open(Copy("mistakes.txt"));
  NextSave = Q(Folder / "mistakes.inp");
  EXPECT_FALSE(Window->ExportEpanet());
  EXPECT_FALSE(fs::exists(Folder / "mistakes.inp"));
  ASSERT_EQ(Errors.size(), 1);
  EXPECT_TRUE(Errors[0].startsWith("Nothing exported")) << Errors[0].toStdString();
  EXPECT_FALSE(Window->MemoErrors->toPlainText().isEmpty()) << "the message pane lists why";
}

// Pictures for a person to look at; they are written under the build folder.
TEST_F(MainWindow, Screenshots) {
  Open(Copy("tree_system.txt"));
  Calculate();
  ASSERT_TRUE(Window->Engine() && Window->Engine()->FCalcOK) << Window->MemoErrors->toPlainText().toStdString();
  QApplication::processEvents();
  const QDir folder(PELMORA_SCREENSHOT_DIR);
  ASSERT_TRUE(folder.mkpath("."));
  EXPECT_TRUE(Window->grab().save(folder.filePath("main_window.png")));
  EXPECT_TRUE(Window->frmResults->grab().save(folder.filePath("results_window.png")));

  // Each dialog as it opens, filled as a designer would have it.
  const auto grab = [&](QDialog& dialog, const char* name) {
    dialog.show();
    QApplication::processEvents();
    EXPECT_TRUE(dialog.grab().save(folder.filePath(name))) << name;
    return false;
  };
  OnSearch = [&](TSearchSettings& settings, bool replace) {
    settings.SearchText = "L1";
    settings.ReplaceText = "L9";
    TfrmSearch dialog(replace, Window.get());
    dialog.SetSettings(settings);
    grab(dialog, replace ? "replace_dialog.png" : "find_dialog.png");
    return scCancel;
  };
  Window->Action("actFind")->trigger();
  Window->Action("actReplace")->trigger();
  OnRun = [&](QDialog& dialog) {
    if (auto* import = dynamic_cast<TfrmDxfImport*>(&dialog)) {
      TfrmDxfImport::CheckNames(*import->ListBoxMains, {"P-MAIN"});
      TfrmDxfImport::CheckNames(*import->ListBoxLines, {"P-LINE"});
      TfrmDxfImport::CheckNames(*import->ListBoxHeads, {"HEADS"});
      TfrmDxfImport::CheckNames(*import->ListBoxDim, {"P-SIZE"});
      TfrmDxfImport::CheckNames(*import->ListBoxBlock, {"SPRK"});
      import->RebuildPreview();
    }
    return grab(dialog, dynamic_cast<TfrmDxfImport*>(&dialog) ? "dxf_import_dialog.png" : "fitting_report_dialog.png");
  };
  NextOpen = Q(fs::path(PELMORA_SOURCE_DIR) / "tests/data/dxf/joins_r2000.dxf");
  Window->Action("actDxfImport")->trigger();
  Window->Action("actFittingLoss")->trigger();
}

}  // namespace
}  // namespace pelmora
