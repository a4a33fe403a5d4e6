// What the three material editors share: the database session behind "Save Changes" and
// Cancel, the line that names a refused entry, and the checks of everything edited.
#pragma once

#include <QDialog>
#include <memory>
#include <string>

#include "materials/database_session.h"
#include "materials/materials.h"
#include "materials/ui/editor_dialogs.h"

class QLabel;
class QLayout;
class QLineEdit;
class QPushButton;

namespace pelmora {

class TDatabaseEditor : public QDialog {
  Q_OBJECT
 public:
  TDatabaseEditor(TMaterials& database, TMaterialEditorDialogs dialogs, QWidget* parent);

  // Saves through the session; false (the dialog stays open) when something is refused, the
  // user keeps editing, or the file cannot be written.
  bool SaveChanges();
  // Reads the file again: every edit of the session is gone.
  void CancelChanges();
  // Offers to reload when the file no longer holds what the program loaded; true when reloaded.
  bool OfferReloadIfChanged();
  // Cancel, Escape and closing the window: the edits are dropped.
  void reject() override;
  // Enter ends the entry in a field, as leaving it does, and never closes the editor: only a
  // button that has the focus answers it.
  void keyPressEvent(QKeyEvent* event) override;

  // Made by LayOut.
  QPushButton* btnSave = nullptr;
  QPushButton* btnCancel = nullptr;
  QLabel* labelProblem = nullptr;  // the refused entry, in words

 protected:
  TMaterials& FDatabase;
  TMaterialEditorDialogs FDialogs;

  // The dialog's lists and fields filled again from the database (after a reload).
  virtual void Refill() = 0;
  // Stores the entry being edited; false when one of its fields is refused.
  virtual bool StoreCurrent() = 0;

  // Shows `problem` (or clears it) and marks the field; the Save button waits for a sound entry.
  void ShowProblem(const std::string& problem, QWidget* field = nullptr);
  bool HasProblem() const { return !FProblem.empty(); }
  // The first problem among the records edited in this session, "" when none.
  std::string CheckEdited() const;
  // Hiding a dialog on destruction ends the editing of its focused field: the derived editor,
  // already gone by then, must not hear of it.
  void QuietChildren();
  // The dialog's body above the line of the refused entry and the Save and Cancel buttons, which
  // the keyboard reaches last. Every derived editor calls it once its body is made.
  void LayOut(QLayout* body, int width, int height);
  // An edit box with its caption above it, in a small vertical block.
  static QWidget* Labelled(const QString& caption, QWidget* field, QWidget* parent);


 private:
  std::unique_ptr<TDatabaseSession> FSession;
  TMaterials FAtStart;  // the records as the session found them: only changed ones are checked
  std::string FProblem;
  QWidget* FProblemField = nullptr;
};

}  // namespace pelmora
