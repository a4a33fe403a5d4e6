// A grid of per-size values: one row per nominal size, the sizes in the project's diameter unit,
// numbers typed through the key filter and pasted blocks checked whole before any cell changes.
#pragma once

#include <QTableWidget>
#include <functional>
#include <string>
#include <vector>

#include "materials/material_checks.h"
#include "materials/materials.h"

namespace pelmora {

struct TSizeColumn {
  const char* Title;  // also the field name in messages
  TNumberRule Rule;
};

class TSizeGrid : public QTableWidget {
  Q_OBJECT
 public:
  TSizeGrid(int diameterUnit, std::vector<TSizeColumn> columns, QWidget* parent = nullptr);

  // column counts from 1 (column 0 is "Nominal Size"); 0 is shown empty, every other value with
  // all the digits it holds ("0.0##############", without the noise of the last binary digit).
  void SetValues(int column, const TSizeValues& values);
  // The column read back; false with `problem` naming column and size when a cell is refused.
  bool ReadValues(int column, TSizeValues& values, std::string& problem) const;
  std::string CellProblem(int row, int column) const;
  void Paste(const QString& text);

  // Told what went wrong with a paste or an entry; nothing changes then.
  std::function<void(const QString&)> ShowProblem;

 signals:
  void ValuesEdited();

 protected:
  void keyPressEvent(QKeyEvent* event) override;

 private:
  std::vector<TSizeColumn> FColumns;
  std::vector<double> FRowSizes;
};

}  // namespace pelmora
