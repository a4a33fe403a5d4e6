/*
 * Builds the text rows of the node analysis table: a two-row header, one fixed-width row per node,
 * and the width its trailing notes column needs. Each cell is eight characters followed by one
 * space. BuildNodeHeader and BuildNodeLine test the same options in the same order for the
 * optional columns (Pn, Pv, required discharge and the three head-area cells), so the two must be
 * changed together. NodeNotesWidth compares finished rows against a header built with no notes
 * column.
 */
#include "reports/node_table.h"

#include <algorithm>
#include <cmath>

#include "core/text.h"
#include "reports/report_text.h"

namespace pelmora {

namespace {

// Each add appends a cell plus one separating space, so every column takes kCell + 1 characters.
constexpr int kCell = 8;
const std::string kBlankCell(kCell, ' ');
// Covers the Area, Req Dens and Density cells with their separators: 3 × 9 = 27 blanks on non-head
// rows, so the notes still start in the same column.
const std::string kBlankAreaCells(3 * (kCell + 1), ' ');

// When velocity pressures are in use but a column is switched off, NotesText writes that value as
// a note on head rows instead.
bool PnColumn(const TReportContext& context) { return context.VelocityPressures() && context.Options.RepNodePn; }
bool PvColumn(const TReportContext& context) { return context.VelocityPressures() && context.Options.RepNodePv; }

std::string TypeText(const TNode& node) {
  switch (node.Kind) {
    // The K-factor is trimmed so that "K=" sits next to its number before the whole text is
    // centred in the cell.
    case nkHead: return "K=" + Trim(FormatReportValue(node.KFactor, 6, 2));
    case nkWater: return "source";
    default: return "ref";
  }
}

std::string NotesText(const TReportContext& context, const TNode& node) {
  std::string notes;
  // The node comment is cut to 12 characters.
  if (context.Options.RepNoteNode && !node.Comment.empty()) notes += node.Comment.substr(0, 12) + " ";
  if (context.VelocityPressures() && node.Kind == nkHead) {
    if (!PnColumn(context))
      notes += "Pn=" + Trim(context.Num(node.Pressure - node.VelocityPressure, 8, 3, 1)) + " ";
    if (!PvColumn(context)) notes += "Pv=" + Trim(context.Num(node.VelocityPressure, 8, 3, 1)) + " ";
  }
  if (!node.KReference.empty()) notes += "EquivK_\"" + node.KReference + "\"= " + FormatFloat("0.0#", node.KFactor);
  // Trim removes the space left after the last note, so a node with no notes gives an empty
  // string.
  return Trim(notes);
}

// Square metres to the square of the head-area unit.
double FromSquareMetres(double area, int areaUnit) {
  // ConvertLength only converts lengths, so the side of the square is converted and then squared.
  // For example, 9 m² has a 3 m side, and 3 m is about 9.84 ft, giving about 96.9 sq ft.
  if (areaUnit == luMetre) return area;
  const double side = ConvertLength(std::sqrt(area), luMetre, areaUnit);
  return side * side;
}

double ToSquareMetres(double area, int areaUnit) {
  if (areaUnit == luMetre) return area;
  const double side = ConvertLength(std::sqrt(area), areaUnit, luMetre);
  return side * side;
}

}  // namespace

// Density is stored in mm/min, and L/min divided by mm/min gives m². For example, 100 L/min at 5
// mm/min covers 20 m², which is then turned into the head-area unit.
double AreaPerHead(const TNode& head, const TUnitSet& units) {
  return FromSquareMetres(ConvertFlow(head.MinFlow, units.Flow, fuLpm) / head.Density, units.HeadArea);
}

double RequiredDensity(const TNode& head, const TUnitSet& units) {
  return ConvertLength(head.Density, luMillimetre, units.Density);
}

double AverageDensity(double totalFlow, double totalArea, const TUnitSet& units) {
  // A zero total area gives 0 rather than a division. Otherwise, for example, 600 L/min over 100
  // m² gives 6 mm/min before conversion to the density unit.
  if (totalArea == 0) return 0;
  const double millimetresPerMinute =
      ConvertFlow(totalFlow, units.Flow, fuLpm) / ToSquareMetres(totalArea, units.HeadArea);
  return ConvertLength(millimetresPerMinute, luMillimetre, units.Density);
}

std::vector<std::string> BuildNodeHeader(const TReportContext& context, int notesWidth) {
  const TReportUnits units = context.Units();
  const std::string p = CenterText(Bracketed(units.Pressure), kCell);
  const std::string q = CenterText(Bracketed(units.Flow), kCell);
  std::string top, bottom;
  auto add = [&](const std::string& first, const std::string& second) {
    top += first + " ";
    bottom += second + " ";
  };
  add(kBlankCell, CenterText("Node Tag", kCell));
  add(CenterText("Elev", kCell), CenterText(Bracketed(units.Elevation), kCell));
  add(kBlankCell, CenterText("Type", kCell));
  add(CenterText("Pressure", kCell), p);
  if (PnColumn(context)) add(CenterText("Pn", kCell), p);
  if (PvColumn(context)) add(CenterText("Pv", kCell), p);
  if (context.Options.RepNodeMinQ) add(CenterText("ReqDisch", kCell), q);
  // "Discharge" is nine characters, so it fills the cell and its separator with no added space and
  // stays level with q + " " on the bottom row.
  top += "Discharge";
  bottom += q + " ";
  if (context.HeadAreaMode()) {
    const std::string density = CenterText("[" + units.Density + "/min]", kCell);
    add(CenterText("Area", kCell), CenterText("[sq." + units.HeadArea + "]", kCell));
    // "Req Dens" is already eight characters, so it needs no centring.
    add("Req Dens", density);
    add(CenterText("Density", kCell), density);
  }
  // With notesWidth 0 the header ends at the last data column, which is what NodeNotesWidth
  // measures against.
  if (notesWidth > 0) add(std::string(static_cast<size_t>(notesWidth), ' '), CenterText("Notes", notesWidth));
  return {top, bottom};
}

std::string BuildNodeLine(const TReportContext& context, const TNode& node) {
  const bool head = node.Kind == nkHead;
  const double normalPressure = node.Pressure - node.VelocityPressure;
  std::string line;
  auto add = [&line](const std::string& cell) { line += cell + " "; };
  add(CenterText(node.Name, kCell));
  add(context.Num(node.Elevation, kCell, 3));
  add(CenterText(TypeText(node), kCell));
  add(context.Num(node.Pressure, kCell, 3, 1));
  if (PnColumn(context)) add(head ? context.Num(normalPressure, kCell, 3, 1) : kBlankCell);
  if (PvColumn(context)) add(head ? context.Num(node.VelocityPressure, kCell, 3, 1) : kBlankCell);
  // Only nodes with a positive required discharge show one.
  if (context.Options.RepNodeMinQ) add(node.MinFlow > 0 ? context.Num(node.MinFlow, kCell, 3, 2) : kBlankCell);
  add(context.Num(node.Flow, kCell, 3, 2));
  if (context.HeadAreaMode()) {
    if (head) {
      // Node values are held in the calculation's units, so the engine's unit set is used for the
      // head-area figures rather than the report's display units.
      const TUnitSet& units = context.Engine.FSettings.Units;
      const double density = RequiredDensity(node, units);
      add(context.Num(AreaPerHead(node, units), kCell, 3));
      add(context.Num(density, kCell, 3));
      // Actual density is the required density scaled by actual over required flow. For example, 5
      // mm/min required at 100 L/min with 110 L/min flowing gives 5.5.
      add(context.Num(density * node.Flow / node.MinFlow, kCell, 3));
    } else {
      line += kBlankAreaCells;
    }
  }
  return line + NotesText(context, node);
}

int NodeNotesWidth(const TReportContext& context, const std::vector<std::string>& rows) {
  // Anything in a row past the header's width is notes text. The result is the longest such
  // overhang, and never less than 8.
  const int headerWidth = static_cast<int>(BuildNodeHeader(context, 0)[0].size());
  int width = 8;
  for (const std::string& row : rows) width = std::max(width, static_cast<int>(row.size()) - headerWidth);
  return width;
}

}  // namespace pelmora
