// Key filters of the editors' number fields: digits, the full stop (for decimals) and editing keys.
#pragma once

#include <QObject>
#include <QStyledItemDelegate>

namespace pelmora {

class TNumberKeyFilter : public QObject {
 public:
  TNumberKeyFilter(bool decimals, QObject* parent) : QObject(parent), FDecimals(decimals) {}
  // A typed character the field takes; control and navigation keys are always let through.
  static bool Accepts(const QString& typed, bool decimals);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  bool FDecimals;
};

// Grid cells edited through a line edit with the decimal key filter.
class TNumberCellDelegate : public QStyledItemDelegate {
 public:
  using QStyledItemDelegate::QStyledItemDelegate;
  QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
};

}  // namespace pelmora
