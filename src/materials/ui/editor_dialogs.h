// The questions the material editors put to the user; the window that opens the editors gives
// them (the new-code prompt lives with it), and tests give their own.
#pragma once

#include <QMessageBox>
#include <QString>
#include <functional>
#include <optional>

#include "shell/new_code.h"

class QWidget;

namespace pelmora {

struct TMaterialEditorDialogs {
  // The code (or liquid name) of a new entry, none when cancelled; materialIndex: whose fittings.
  std::function<std::optional<QString>(QWidget* parent, TNewCodeMode mode, int materialIndex)> NewCode;
  // Yes, No or Cancel, from the buttons offered.
  std::function<QMessageBox::StandardButton(QWidget* parent, const QString& title, const QString& text,
                                            QMessageBox::StandardButtons buttons)>
      Ask;
  std::function<void(QWidget* parent, const QString& text)> ShowError;
};

}  // namespace pelmora
