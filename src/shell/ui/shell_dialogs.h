// The questions and file choices the main window puts to the user, replaceable for tests.
#pragma once

#include <QMessageBox>
#include <QString>
#include <functional>
#include <optional>
#include <vector>

#include "shell/new_code.h"
#include "shell/search_settings.h"

class QDialog;
class QPrinter;
class QWidget;

namespace pelmora {

struct TShellDialogs {
  // Yes, No or Cancel.
  std::function<QMessageBox::StandardButton(QWidget* parent, const QString& title, const QString& text)> Ask;
  std::function<void(QWidget* parent, const QString& text)> ShowError;
  // The chosen file, or empty when the user cancelled.
  std::function<QString(QWidget* parent, const QString& title, const QString& folder, const QString& filter)> OpenFile;
  std::function<QString(QWidget* parent, const QString& title, const QString& proposal, const QString& filter,
                        const QString& suffix)>
      SaveFile;
  // The Find (replace false) or Replace dialog; the settings change unless it is cancelled.
  std::function<TSearchChoice(QWidget* parent, TSearchSettings& settings, bool replace)> Search;
  // The print dialog: false when cancelled; selectionOnly may be set when hasSelection is.
  std::function<bool(QWidget* parent, QPrinter& printer, bool hasSelection, bool& selectionOnly)> SetupPrinter;
  // Shows a dialog the window has prepared (the DXF import, the fitting comparison) modally;
  // true when it was closed with its OK button.
  std::function<bool(QDialog& dialog)> Run;
  // The code (or liquid name) of a new database entry or equivalent-K definition, new among
  // those of `materials` (the fittings of the material at materialIndex) or `equivK`; none when
  // cancelled.
  std::function<std::optional<QString>(QWidget* parent, TNewCodeMode mode, int materialIndex,
                                       const TMaterials& materials, const std::vector<TEquivKFile>& equivK)>
      NewCode;
};

// Message boxes, the platform's file dialogs and the new-code prompt.
TShellDialogs StandardDialogs();

}  // namespace pelmora
