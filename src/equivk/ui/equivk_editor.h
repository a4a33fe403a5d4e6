// TfrmEquivK: the "Equivalent K-factor Editor": the project's equivalent K-factor codes, their
// descriptions and definitions, with a live result calculated away from the window's thread.
#pragma once

#include <QDialog>
#include <QFutureWatcher>
#include <functional>
#include <optional>

#include "equivk/equivk_file.h"

class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QTimer;
class QsciScintilla;

namespace pelmora {

class TSynEquivK;
class TZubFile;

struct TEquivKDialogs {
  // The code of a new definition, none when cancelled.
  std::function<std::optional<QString>(QWidget* parent)> NewCode;
  std::function<void(QWidget* parent, const QString& text)> ShowError;
  std::function<void()> ShowHelp;
};

class TfrmEquivK : public QDialog {
  Q_OBJECT
 public:
  TfrmEquivK(TZubFile& project, TEquivKDialogs dialogs, QWidget* parent = nullptr);
  ~TfrmEquivK() override;

  void SelectCode(int index);
  int SelectedCode() const { return FSelected; }
  void btnNewClick();
  void btnDeleteClick();
  // Parses the text again for the colours and the error bar; starts the timer when it is sound.
  void DefinitionChange();
  // Stores the definition and starts its calculation (the timer's work).
  void TimerRecalcTimer();
  // Puts the caret on the first invalid word of the line and shows its message.
  void JumpToError(int line);
  void OpenCompletion();
  // Waits until the calculation started last has delivered its result (for tests and closing).
  void WaitForCalculation();
  const TEquivKFile& Draft() const { return FDraft; }

  QListWidget* lbCodes;
  QLineEdit* edDescription;
  QsciScintilla* memoDefinition;
  QLabel* StatusBar;
  QPushButton* btnNew;
  QPushButton* btnDelete;
  QPushButton* btnClose;
  QPushButton* btnHelp;
  QTimer* TimerRecalc;
  TSynEquivK* Highlighter;

 protected:
  void done(int result) override;
  // Enter ends the entry of the description and never presses a button that lacks the focus.
  void keyPressEvent(QKeyEvent* event) override;

 private:
  void FillCodes();
  void StoreText();
  void StartCalculation();
  void CalculationFinished();
  void ShowStatus();
  void MarkErrorLines();
  void CompleteWith(const QString& entry);
  std::vector<std::string> EditorLines() const;
  TEquivKFile* Selected();

  TZubFile& FProject;
  TEquivKDialogs FDialogs;
  TEquivKFile FDraft;  // the text in the editor, parsed
  int FSelected = -1;
  bool FFilling = false;
  bool FCalculating = false;     // a result is on its way
  bool FCalculateAgain = false;  // the text was stored again while it was
  QString FListTitle;  // the completion list's title while it is open
  QFutureWatcher<TEquivKFile> FCalculation;
};

}  // namespace pelmora
