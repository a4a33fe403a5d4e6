/*
 * Builds the standard set of editor dialogs. Each std::function in TMaterialEditorDialogs gets a
 * lambda that opens a Qt standard dialog: a text prompt for new codes, a question box for Ask, and
 * a warning box for errors.
 */
#include "materials/ui/editor_dialogs.h"

#include <QInputDialog>

namespace pelmora {

namespace {

struct TPromptText {
  const char* Caption;
  const char* Label;
};

// NewCode indexes this array directly by the entry kind, so the rows must stay in that kind's
// enumerator order, and kind must be one of these three values.
constexpr TPromptText kPrompts[] = {
    {"New Pipe Material", "Enter a unique pipe material code of 6 characters or less"},
    {"New Fitting", "Enter a unique fitting code of 6 characters or less"},
    {"New Liquid", "Enter a unique description"},
};

}  // namespace

TMaterialEditorDialogs StandardMaterialEditorDialogs() {
  TMaterialEditorDialogs dialogs;
  dialogs.NewCode = [](QWidget* parent, TNewEntryKind kind, int) -> std::optional<QString> {
    bool ok = false;
    const TPromptText& text = kPrompts[kind];
    const QString code = QInputDialog::getText(parent, text.Caption, text.Label, QLineEdit::Normal, "", &ok);
    // Cancel gives no value. OK with an empty field still returns an empty string, and callers
    // check it themselves.
    if (!ok) return std::nullopt;
    return code;
  };
  dialogs.Ask = [](QWidget* parent, const QString& title, const QString& text, QMessageBox::StandardButtons buttons) {
    return QMessageBox::question(parent, title, text, buttons);
  };
  dialogs.ShowError = [](QWidget* parent, const QString& text) { QMessageBox::warning(parent, "ZUB", text); };
  return dialogs;
}

}  // namespace pelmora
