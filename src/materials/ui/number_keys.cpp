/*
 * Provides a key-press filter that lets only digits, the full stop when decimals are allowed, and
 * control characters reach a field. Also provides a grid delegate that gives each cell editor the
 * decimal filter.
 */
#include "materials/ui/number_keys.h"

#include <QKeyEvent>
#include <QLineEdit>

namespace pelmora {

bool TNumberKeyFilter::Accepts(const QString& typed, bool decimals) {
  for (const QChar c : typed) {
    if (c.isDigit() || (decimals && c == '.') || c.category() == QChar::Other_Control) continue;
    return false;
  }
  return true;
}

bool TNumberKeyFilter::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() != QEvent::KeyPress) return QObject::eventFilter(watched, event);
  const auto* key = static_cast<QKeyEvent*>(event);
  // Ctrl and Alt combinations pass through unfiltered. Keys with empty text also pass, since the
  // loop sees no character, and returning true swallows the key.
  if (key->modifiers() & (Qt::ControlModifier | Qt::AltModifier)) return false;
  return !Accepts(key->text(), FDecimals);
}

QWidget* TNumberCellDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem&, const QModelIndex&) const {
  auto* editor = new QLineEdit(parent);
  editor->installEventFilter(new TNumberKeyFilter(true, editor));
  return editor;
}

}  // namespace pelmora
