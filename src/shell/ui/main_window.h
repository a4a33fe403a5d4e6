// TQORJrForm: the main window: command editor, message pane, names pane, menus, tool bar, the
// file commands and the calculation run.
#pragma once

#include <QHash>
#include <QMainWindow>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "reports/fitting_report.h"
#include "shell/search_settings.h"
#include "shell/ui/shell_dialogs.h"

class QAction;
class QLabel;
class QMenu;
class QPlainTextEdit;
class QPrinter;
class QSplitter;
class QTextEdit;
class QTimer;
class QToolBar;

namespace pelmora {

class TCalcEngine;
class TCommandMemo;
class TEditorAids;
class TEditorSearch;
class TFormFileOptions;
class TTextTools;
class TUnitsUndo;
class TZubFile;
class TfrmResults;
class TfrmDemandView;
class TfrmFlowView;
class TfrmUpdate;
class TLiveJob;
class TLiveRecalc;
struct TReportContext;
struct TReportGraphs;

class TQORJrForm : public QMainWindow {
  Q_OBJECT
 public:
  explicit TQORJrForm(TShellDialogs dialogs = StandardDialogs(), QWidget* parent = nullptr);
  ~TQORJrForm() override;

  QAction* Action(const QString& name) const { return FActions.value(name); }
  const std::string& FileName() const { return FFileName; }
  const TZubFile& Project() const { return *FProject; }
  TZubFile& EditableProject() { return *FProject; }
  const TShellDialogs& Dialogs() const { return FDialogs; }
  const TCalcEngine* Engine() const { return FEngine.get(); }
  TEditorAids* EditorAids() const { return FEditorAids; }
  bool Calculating() const { return FCalculating; }
  bool Modified() const;
  // The project's own modified flag: the editor's, or a change of the project's properties.
  void SetModified(bool modified);

  // File commands; false when the user cancelled or the file could not be read or written.
  bool FileNew();
  bool FileOpen();
  bool FileSave();
  bool FileSaveAs();
  bool OpenFile(const QString& fileName);
  bool DropFiles(const QStringList& fileNames);
  void OpenCommandLine(const std::vector<std::string>& arguments);
  bool CopyPropertiesFrom();
  bool SaveTextReport();
  // The printed report (main_window_reports.cpp); false when cancelled or not written.
  void ReportPreview();
  bool ReportPrint();
  bool SaveReportAsPdf();
  bool SaveReportAsHtml();
  // Calculates the text, then saves the system as an EPANET input file; false when the
  // calculation failed (nothing is saved), the user cancelled or the file could not be written.
  bool ExportEpanet();

  // The file options dialog on a page (-1: the page last shown); after Save Changes the text is
  // converted when the units changed, the results go and the project is marked modified.
  bool ShowFileProperties(int page);
  // At start-up, for the untitled project, while the option asks for it.
  void OfferFileProperties();

  void actCalculateExecute();
  // Live recalculation after each pause in typing (off by default).
  void SetLiveRecalc(bool enabled);
  TLiveRecalc* LiveRecalc() const { return FLive; }
  // Sets the running calculation's cancel flag; false when none runs.
  bool CancelCalculation();
  void UpdateActions();
  void CommandMemoParse();
  void MemoErrorsJump(int messageLine);
  void ShowHelp(int context);
  // The editor's and the message pane's font and colours and the editor aids' switches from the
  // program options (at start-up and after the options dialog).
  void ApplyEditorOptions();
  // The options dialog on a page (0 the user's, 1 the editor, 2 reports, 3 DXF); Save Changes
  // keeps the options and applies them.
  void ShowOptions(int page);

  // Search and replace in the command text, and printing it.
  void actFindExecute();
  void actFindAgainExecute();
  void actReplaceExecute();
  void actPrintFileExecute();

  // The drawing exchange and the fitting-loss comparison.
  void actDxfImportExecute();
  void actDxfUpdateExecute();
  void actFittingLossExecute();

  // The material, fitting and liquid editors; the next scan and calculation use what they leave.
  void actPipeMaterialEditorExecute();
  void actFittingEditorExecute();
  void actLiquidEditorExecute();
  // The equivalent K-factor editor; heads use what it leaves at the next scan.
  void actEquivKExecute();

  TCommandMemo* CommandMemo;
  QPlainTextEdit* MemoErrors;
  QTextEdit* UndefinedEdit;
  QWidget* LiveLook;
  QLabel* LiveLookText;
  QLabel* LiveLookLabel;
  QLabel* labelLastCalc;
  QToolBar* ToolBar1;
  QSplitter* Splitter1;
  QTimer* WorkTimer;
  TfrmResults* frmResults;
  TfrmDemandView* frmDemandView;
  TfrmFlowView* frmFlowView;
  QMenu* InsertMenu;
  QMenu* QuickStartMenu;
  QMenu* PopupEditMenu;
  TTextTools* TextTools;  // the Insert menu, the change operations and the quick-start wizards
  TFormFileOptions* frmFileOptions;
  TfrmUpdate* frmUpdate;

 protected:
  void closeEvent(QCloseEvent* event) override;
  void showEvent(QShowEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void CreateLayout();
  void CreateMenus();
  void CreateToolBar();
  void ConnectActions();
  void ShareKeysWithResults();
  void UpdateSearchActions();
  void UpdateToolActions();
  void ShowSearchResult(bool found);
  void CreateEditorAids();
  void PlaceWindow();
  void CreateFileOptions();
  QMenu* AddMenu(QMenu* menu, const std::vector<const char*>& items);
  bool SavePrompt(const QString& question);
  bool LoadProject(const QString& fileName);
  bool WriteProject(const QString& fileName);
  bool ConfirmOverwrite(const QString& fileName);
  bool SaveProjectUnder(const QString& fileName);
  bool SavePlainTextAsProject();
  bool RefuseProjectFile(const QString& fileName);
  void SetTitle();
  void DiscardResults();
  // The graph windows draw the last successful calculation, or nothing (main_window_graphs.cpp).
  void CreateGraphWindows();
  void ShowCalculationInGraphs();
  void ShowResultWindows();
  void ShowLastCalc(const TCalcEngine& engine);
  void CreateLiveRecalc();
  std::unique_ptr<TLiveJob> LiveSnapshot();
  void ShowLiveResult(const std::shared_ptr<TLiveJob>& job);
  void ShowRunMessages(const std::vector<std::string>& messages);
  void WorkTimerTimer();
  void RebuildNamesPane();
  void EditAction(const char* slot);
  void ShowAbout();
  bool RunMaterialEditor(QDialog& editor);
  // The liquid editor over `parent` (the main window or the file properties), on the liquid
  // named when the database has it; true when saved.
  bool RunLiquidEditor(QWidget* parent, const std::string& liquid);
  QString RememberedFolder() const;
  bool ReportAvailable() const;
  QPrinter& ReportPrinter();
  bool WithReport(const std::function<bool(const TReportContext&, const TReportGraphs&)>& job);
  QString ChooseReportFile(const char* title, const char* filter, const char* extension);

  TShellDialogs FDialogs;
  TSearchSettings FSearch;
  std::unique_ptr<TEditorSearch> FEditorSearch;
  TEditorAids* FEditorAids = nullptr;
  TLiveRecalc* FLive = nullptr;
  TUnitsUndo* FUnitsUndo = nullptr;
  QHash<QString, QAction*> FActions;
  std::unique_ptr<TZubFile> FProject;
  std::unique_ptr<TCalcEngine> FEngine;
  std::string FFileName;
  std::string FRememberedFolder;
  bool FPropertiesModified = false;  // properties changed outside the text; the editor cannot say so
  bool FPlainCommandText = false;    // the current file was read as a plain command text
  std::string FReportFolder;         // folder of the last report saved
  std::string FTextReportName;       // name last chosen for the text report
  std::string FReportName;           // name, without extension, last chosen for a PDF or HTML report
  std::unique_ptr<QPrinter> FReportPrinter;  // keeps the orientation chosen in the printer dialog
  std::string FDxfFolder;            // folder of the last drawing opened
  std::string FDxfUpdateName;        // name last chosen for an updated drawing
  std::optional<TFittingReportChoice> FFittingChoice;  // kept from one report to the next
  std::string FFittingReportName;
  bool FHasFlowDiagram = false;  // the last calculation has a grid to diagram
  bool FCalculating = false;
  bool FCloseRequested = false;
  bool FParsing = false;
  bool FFirstShow = true;
  bool FWorkTick = false;
};

}  // namespace pelmora
