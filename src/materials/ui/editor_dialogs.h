// The questions the material editors put to the user, replaceable for tests.
#pragma once

#include <QMessageBox>
#include <QString>
#include <functional>
#include <optional>

class QWidget;

namespace pelmora {

// What the new-code prompt asks for (its modes).
enum TNewEntryKind { neMaterial = 0, neFitting = 1, neLiquid = 2 };

struct TMaterialEditorDialogs {
  // The code (or liquid name) of a new entry, none when cancelled; materialIndex: whose fittings.
  std::function<std::optional<QString>(QWidget* parent, TNewEntryKind kind, int materialIndex)> NewCode;
  // Yes, No or Cancel, from the buttons offered.
  std::function<QMessageBox::StandardButton(QWidget* parent, const QString& title, const QString& text,
                                            QMessageBox::StandardButtons buttons)>
      Ask;
  std::function<void(QWidget* parent, const QString& text)> ShowError;
};

// Message boxes, and a plain text prompt for new codes.
TMaterialEditorDialogs StandardMaterialEditorDialogs();

}  // namespace pelmora
