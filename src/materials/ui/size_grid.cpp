/*
 * A Qt table of per-size values, with one row per nominal size. Column 0 shows each size,
 * converted into the diameter unit, and cannot be edited; each TSizeColumn adds one editable
 * column, so FColumns[k] describes grid column k + 1. SetValues fills a column with signals
 * blocked, so only typing and successful pastes raise ValuesEdited. CellProblem, ReadValues and
 * Paste all check text by the column's rule through ReadFieldNumber. Paste writes nothing unless
 * every placed cell passes.
 */
#include "materials/ui/size_grid.h"

#include <QApplication>
#include <QClipboard>
#include <QHeaderView>
#include <QKeyEvent>
#include <algorithm>

#include "core/units.h"
#include "materials/ui/number_keys.h"

namespace pelmora {

namespace {

// A US length unit converts from the size's inch figure and any other unit from its millimetre
// figure, so each system starts from its own nominal value.
double RowSize(int index, int diameterUnit) {
  const TNominalSize& size = NominalSizes()[index];
  return IsUSLength(diameterUnit) ? ConvertLength(size.Inch, luInch, diameterUnit)
                                  : ConvertLength(size.Mm, luMillimetre, diameterUnit);
}

}  // namespace

TSizeGrid::TSizeGrid(int diameterUnit, std::vector<TSizeColumn> columns, QWidget* parent)
    : QTableWidget(kNominalSizeCount, static_cast<int>(columns.size()) + 1, parent), FColumns(std::move(columns)) {
  QStringList titles{kFieldNominalSize};
  for (const TSizeColumn& column : FColumns) titles << column.Title;
  setHorizontalHeaderLabels(titles);
  verticalHeader()->hide();
  // Rows are one font line high plus 6 pixels of padding.
  verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 6);
  setItemDelegate(new TNumberCellDelegate(this));
  for (int row = 0; row < kNominalSizeCount; ++row) {
    FRowSizes.push_back(RowSize(row, diameterUnit));
    auto* size = new QTableWidgetItem(QString::fromStdString(FormatGeneral(FRowSizes.back())));
    // With only ItemIsEnabled, the size cell can be neither selected nor edited.
    size->setFlags(Qt::ItemIsEnabled);
    setItem(row, 0, size);
    // Every value cell gets an empty item here, so item(row, column) returns an item for each cell
    // that SetValues, CellProblem and Paste read.
    for (int column = 1; column < columnCount(); ++column) setItem(row, column, new QTableWidgetItem);
  }
  connect(this, &QTableWidget::itemChanged, this, [this](QTableWidgetItem* item) {
    // Edits to the size column and changes made while signals are blocked do not count as user
    // edits.
    if (item->column() > 0 && signalsBlocked() == false) emit ValuesEdited();
  });
}

void TSizeGrid::SetValues(int column, const TSizeValues& values) {
  // The blocker keeps these setText calls from raising itemChanged, so a fill by code is not
  // reported as an edit.
  const QSignalBlocker quiet(this);
  for (int row = 0; row < kNominalSizeCount; ++row) {
    std::string text = values[row] == 0 ? "" : FormatGeneral(values[row]);
    // A value formatted as "12" is shown as "12.0"; text that already holds a point or an
    // exponent, such as "1.5", is left as it is.
    if (!text.empty() && text.find_first_of(".E") == std::string::npos) text += ".0";
    item(row, column)->setText(QString::fromStdString(text));
  }
}

std::string TSizeGrid::CellProblem(int row, int column) const {
  // The column must be 1 or more, because FColumns[0] describes grid column 1.
  const TSizeColumn& rule = FColumns[column - 1];
  double value = 0;
  // ReadFieldNumber returns an empty string when the text passes the rule; the parsed value is not
  // needed here.
  const std::string problem = ReadFieldNumber(item(row, column)->text().toStdString(), rule.Title, rule.Rule, value);
  return problem.empty() ? "" : "Nominal Size " + item(row, 0)->text().toStdString() + ": " + problem;
}

bool TSizeGrid::ReadValues(int column, TSizeValues& values, std::string& problem) const {
  // Values are read into a local copy, so `values` is left unchanged when any row is refused.
  TSizeValues read{};
  const TSizeColumn& rule = FColumns[column - 1];
  for (int row = 0; row < kNominalSizeCount; ++row) {
    // The method stops at the first refused row and leaves its message in `problem`.
    problem = CellProblem(row, column);
    if (!problem.empty()) return false;
    // The cell is parsed a second time because CellProblem discards the value.
    ReadFieldNumber(item(row, column)->text().toStdString(), rule.Title, rule.Rule, read[row]);
  }
  values = read;
  return true;
}

// All or nothing: every pasted cell is checked by its column's rule before one is written.
void TSizeGrid::Paste(const QString& text) {
  std::string problem;
  // The current cell is the paste's top-left anchor; with no current cell (-1) it is clamped to
  // row 0 and column 0. PlacePaste can itself report a problem.
  const std::vector<TPastedCell> cells =
      PlacePaste(text.toStdString(), {FRowSizes, columnCount()}, std::max(currentRow(), 0), std::max(currentColumn(), 0),
                 problem);
  for (const TPastedCell& cell : cells) {
    const TSizeColumn& rule = FColumns[cell.Column - 1];
    double value = 0;
    const std::string refused = ReadFieldNumber(cell.Text, rule.Title, rule.Rule, value);
    // Only the first problem is kept, and a placement problem from PlacePaste takes precedence
    // over any cell refusal.
    if (problem.empty() && !refused.empty()) problem = "Nominal Size " + item(cell.Row, 0)->text().toStdString() + ": " +
                                                       refused + " Nothing was pasted.";
  }
  if (!problem.empty()) {
    // With no ShowProblem handler set, a refused paste changes nothing and shows no message.
    if (ShowProblem) ShowProblem(QString::fromStdString(problem));
    return;
  }
  {
    const QSignalBlocker quiet(this);
    for (const TPastedCell& cell : cells) item(cell.Row, cell.Column)->setText(QString::fromStdString(cell.Text));
  }
  // One ValuesEdited is raised for the whole pasted block rather than one for each cell.
  emit ValuesEdited();
}

void TSizeGrid::keyPressEvent(QKeyEvent* event) {
  if (event->matches(QKeySequence::Paste)) {
    Paste(QApplication::clipboard()->text());
    return;
  }
  // A key with text that the filter refuses is dropped; keys without text, such as arrows and Tab,
  // reach the table for navigation.
  if (!event->text().isEmpty() && !TNumberKeyFilter::Accepts(event->text(), true)) return;
  QTableWidget::keyPressEvent(event);
}

}  // namespace pelmora
