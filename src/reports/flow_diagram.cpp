#include "reports/flow_diagram.h"

#include <algorithm>
#include <cmath>
#include <unordered_map>
#include <unordered_set>

#include "core/text.h"
#include "core/units.h"
#include "engine/grid.h"
#include "reports/graph_colors.h"

namespace pelmora {

namespace {

namespace gc = graph_colors;

// Where everything of the grid stands: columns of nodes along the rows, rows up the mains.
struct TDiagramLayout {
  int Unit = 13;
  std::vector<size_t> BayWidths;         // pipes of the longest line in each bay
  std::vector<int> PositionRows;         // row of each node position along the mains
  int RowCount = 0, ExtraRows = 0, Positions = 0;
  int Width = 0, Height = 0;
  int LabelRoom = 0;  // below the first row, so that its pipe labels are not cut off

  double ColumnX(size_t column) const { return 3.0 * Unit + 6.0 * Unit * static_cast<double>(column); }
  double RowY(int row) const { return Height - LabelRoom - Unit / 2 - 7.0 * Unit * row; }
  // The x of main m: where the lines of the bays before it end, or side by side without lines.
  double MainX(size_t m) const {
    size_t column = 0, all = 0;
    for (size_t b = 0; b < BayWidths.size(); ++b) {
      if (b <= m) column += BayWidths[b];
      all += BayWidths[b];
    }
    return ColumnX(all == 0 ? m : column);
  }
};

TDiagramLayout LayOut(const TCalcGrid& grid, int unit, int flags) {
  TDiagramLayout layout;
  layout.Unit = unit;
  layout.LabelRoom = flags & (fdPipeFlows | fdPipeNames) ? 2 * unit : 0;
  size_t lineCount = 0;
  for (const TCalcGridBay& bay : grid.Bays()) {
    size_t widest = 0;
    for (const auto& line : bay.Lines) widest = std::max(widest, line.size());
    layout.BayWidths.push_back(widest);
    lineCount = std::max(lineCount, bay.Lines.size());
  }
  for (const TCalcGridMain& main : grid.Mains()) layout.Positions = std::max<int>(layout.Positions, main.JunctionCount());
  layout.Positions = std::max<int>(layout.Positions, static_cast<int>(lineCount));
  // Extra nodes stack above the junction below them; a position gets the most any main needs.
  std::vector<int> extras(layout.Positions, 0);
  for (const TCalcGridMain& main : grid.Mains()) {
    std::vector<int> count(layout.Positions, 0);
    int position = 0;
    for (const TPipe* pipe : main.Pipes) {
      const auto junction = std::find(main.Junctions.begin(), main.Junctions.end(), pipe->ToNode);
      if (junction != main.Junctions.end()) {
        position = static_cast<int>(junction - main.Junctions.begin());
      } else if (position < layout.Positions) {
        ++count[position];
      }
    }
    for (int p = 0; p < layout.Positions; ++p) extras[p] = std::max(extras[p], count[p]);
  }
  int row = 0;
  for (int p = 0; p < layout.Positions; ++p) {
    layout.PositionRows.push_back(row);
    row += 1 + extras[p];
    layout.ExtraRows += extras[p];
  }
  layout.RowCount = row;
  size_t nodeColumns = 0;
  for (size_t width : layout.BayWidths) nodeColumns += width;
  const size_t mains = grid.Mains().size();
  const bool lines = lineCount > 0 && nodeColumns > 0;
  layout.Width = static_cast<int>((lines ? nodeColumns + 1 + mains + 1 : mains + 2) * 6 * unit);
  layout.Height = static_cast<int>((layout.Positions + 0.25 + layout.ExtraRows) * 7 * unit) + layout.LabelRoom;
  return layout;
}

struct TDiagramDrawing {
  TCanvas& Canvas;
  const TCalcEngine& E;
  const TCalcGrid& Grid;
  const TDiagramLayout& Layout;
  int Flags;
  std::unordered_set<const TPipe*> LivePipes{};
  std::unordered_set<const TNode*> LiveNodes{}, MainNodes{};
  std::unordered_map<const TNode*, const TNode*> DropHeads{};  // line node to the head below it
  std::unordered_set<std::string> RemoteHeads{};              // upper case

  bool Colour() const { return Flags & fdColour; }
  int U() const { return Layout.Unit; }
  bool Live(const TPipe* pipe) const { return pipe != nullptr && LivePipes.count(pipe) > 0; }
  bool Live(const TNode* node) const { return node != nullptr && LiveNodes.count(node) > 0; }

  void Arrow(const TPipe& pipe, TPoint middle, bool vertical);
  void PipeLabel(const TPipe& pipe, TPoint at, TTextAlign align);
  void DrawDiagramNode(const TNode& node, TPoint at);
  void BranchLines();
  void Mains();
};

void TDiagramDrawing::Arrow(const TPipe& pipe, TPoint middle, bool vertical) {
  if (pipe.Flow == 0 || !std::isfinite(pipe.Flow)) return;
  const int share = E.FHeadFlow == 0 ? 0 : static_cast<int>(std::fabs(pipe.Flow) * 100 / E.FHeadFlow);
  const double c = FlowArrowSize(U(), share, Flags & fdScaledArrows);
  const double way = pipe.Flow > 0 ? 1 : -1;  // right on a line, up on a main
  const double half = 0.75 * c * way;
  std::vector<TPoint> triangle;
  if (vertical) {
    triangle = {{middle.X, middle.Y - half}, {middle.X - c / 2, middle.Y + half}, {middle.X + c / 2, middle.Y + half}};
  } else {
    triangle = {{middle.X + half, middle.Y}, {middle.X - half, middle.Y - c / 2}, {middle.X - half, middle.Y + c / 2}};
  }
  const TColor colour = Colour() ? gc::kBlue : gc::kBlack;
  Canvas.SetPen(colour, 1);
  Canvas.SetBrush(colour);
  Canvas.Polygon(triangle);
  Canvas.SetBrush(std::nullopt);
}

void TDiagramDrawing::PipeLabel(const TPipe& pipe, TPoint at, TTextAlign align) {
  Canvas.SetTextColor(Colour() ? gc::kBlue : gc::kBlack);
  if (Flags & fdPipeFlows) Canvas.Text(at.X, at.Y, FormatFloat("0.00", std::fabs(pipe.Flow)), align);
  if (Flags & fdPipeNames) Canvas.Text(at.X, at.Y, pipe.Name, align);
}

// The node's symbol, and above it its name and discharge (a drop's head speaks for its node).
void TDiagramDrawing::DrawDiagramNode(const TNode& node, TPoint at) {
  const auto drop = DropHeads.find(&node);
  const TNode* dropHead = drop != DropHeads.end() ? drop->second : nullptr;
  const TNode* discharging = node.Flow > 0 ? &node : dropHead != nullptr && dropHead->Flow > 0 ? dropHead : nullptr;
  const bool names = Flags & fdNodeNames;
  Canvas.SetTextColor(gc::kBlack);
  if (names && !MainNodes.count(&node)) {
    Canvas.Text(at.X, at.Y - 2 * U(), node.Name, TTextAlign::Right);
    if (dropHead) Canvas.Text(at.X, at.Y - 3 * U(), dropHead->Name, TTextAlign::Right);
  }
  if ((Flags & fdDischarges) && discharging) {
    const int rise = !names ? 2 : dropHead ? 4 : 3;
    Canvas.Text(at.X, at.Y - rise * U(), "*" + FormatFloat("0.00", discharging->Flow), TTextAlign::Right);
  }
  const double half = U() / 2;
  const TRect symbol{at.X - half, at.Y - half, 2 * half, 2 * half};
  TColor colour = gc::kBlack;
  if (discharging && Colour()) colour = RemoteHeads.count(UpperCase(discharging->Name)) ? gc::kDarkRed : gc::kRed;
  Canvas.SetPen(colour, 1);
  Canvas.SetBrush(colour);
  if (discharging) {
    Canvas.Rectangle(symbol);
  } else {
    Canvas.Ellipse(symbol);
  }
  Canvas.SetBrush(std::nullopt);
}

// Each branch line a row: the first bay's lines end at the first main, the later ones start at theirs.
void TDiagramDrawing::BranchLines() {
  const auto& bays = Grid.Bays();
  size_t lineCount = 0;
  for (const TCalcGridBay& bay : bays) lineCount = std::max(lineCount, bay.Lines.size());
  for (size_t line = 0; line < lineCount; ++line) {
    const int row = line < Layout.PositionRows.size() ? Layout.PositionRows[line] : static_cast<int>(line);
    const double y = Layout.RowY(row);
    size_t bayStart = 0;
    for (size_t b = 0; b < bays.size(); ++b) {
      const std::vector<TPipe*> none;
      const std::vector<TPipe*>& pipes = line < bays[b].Lines.size() ? bays[b].Lines[line] : none;
      size_t column = b == 0 ? bayStart + Layout.BayWidths[b] - pipes.size() : bayStart;
      for (size_t k = 0; k < pipes.size(); ++k, ++column) {
        const TPipe* pipe = pipes[k];
        if (!Live(pipe)) continue;
        const double x0 = Layout.ColumnX(column), x1 = Layout.ColumnX(column + 1);
        Canvas.SetPen(gc::kBlack, 2);
        Canvas.Line({x0, y}, {x1, y});
        Arrow(*pipe, {(x0 + x1) / 2, y}, false);
        PipeLabel(*pipe, {(x0 + x1) / 2, y + U()}, TTextAlign::Centre);
        if (k == 0 && Live(pipe->FromNode)) DrawDiagramNode(*pipe->FromNode, {x0, y});
        if (Live(pipe->ToNode)) DrawDiagramNode(*pipe->ToNode, {x1, y});
      }
      bayStart += Layout.BayWidths[b];
    }
  }
}

// Each main a column rising from the bottom; its extra nodes take the rows above their position.
void TDiagramDrawing::Mains() {
  const auto& mains = Grid.Mains();
  for (size_t m = 0; m < mains.size(); ++m) {
    const TCalcGridMain& main = mains[m];
    const double x = Layout.MainX(m);
    int row = 0;
    std::vector<std::pair<const TNode*, int>> nodes;
    if (!main.Junctions.empty()) nodes.push_back({main.Junctions.front(), 0});
    for (const TPipe* pipe : main.Pipes) {
      if (!Live(pipe)) continue;
      const auto junction = std::find(main.Junctions.begin(), main.Junctions.end(), pipe->ToNode);
      const size_t position = static_cast<size_t>(junction - main.Junctions.begin());
      const int next = junction != main.Junctions.end() && position < Layout.PositionRows.size()
                           ? Layout.PositionRows[position]
                           : row + 1;
      const double y0 = Layout.RowY(row), y1 = Layout.RowY(next);
      Canvas.SetPen(gc::kBlack, 4);
      Canvas.Line({x, y0}, {x, y1});
      Arrow(*pipe, {x, (y0 + y1) / 2}, true);
      PipeLabel(*pipe, {x + U(), (y0 + y1) / 2 - U() / 2.0}, TTextAlign::Left);
      nodes.push_back({pipe->ToNode, next});
      row = next;
    }
    for (const auto& [node, nodeRow] : nodes) {
      if (!Live(node)) continue;
      if (!(Flags & fdNodeNames)) continue;
      Canvas.SetTextColor(gc::kBlack);
      Canvas.Text(x + U() / 2.0, Layout.RowY(nodeRow) - U() - std::trunc(3.0 * U() / 4), node->Name);
    }
  }
}

}  // namespace

int FlowArrowSize(int unit, int sharePercent, bool scaled) {
  if (!scaled || sharePercent >= 65) return unit;
  const double part = sharePercent < 15 ? 0.625 : sharePercent < 35 ? 0.75 : 0.875;
  return static_cast<int>(std::ceil(part * unit));
}

namespace {

bool HasDiagram(const TGraphInput& input) {
  return input.Calculated() && input.Engine->FGrid && !input.Engine->FGrid->Mains().empty();
}

int DiagramUnit(double pixelsPerInch) { return std::max(1, static_cast<int>(pixelsPerInch * 10 / 72)); }

}  // namespace

TTextSize FlowDiagramSize(const TGraphInput& input, int flags, double pixelsPerInch) {
  if (!HasDiagram(input)) return {};
  const TDiagramLayout layout = LayOut(*input.Engine->FGrid, DiagramUnit(pixelsPerInch), flags);
  return {double(layout.Width), double(layout.Height)};
}

void DrawFlowDiagramOn(TCanvas& canvas, const TGraphInput& input, int flags, double pixelsPerInch) {
  if (!HasDiagram(input)) return;
  const TCalcEngine& e = *input.Engine;
  const TCalcGrid& grid = *e.FGrid;
  const TDiagramLayout layout = LayOut(grid, DiagramUnit(pixelsPerInch), flags);
  canvas.SetBrush(gc::kWhite);
  canvas.SetPen(gc::kWhite, 0);
  canvas.Rectangle({0, 0, double(layout.Width), double(layout.Height)});
  canvas.SetFont({"Courier New", 10});

  TDiagramDrawing drawing{canvas, e, grid, layout, flags};
  drawing.LivePipes.insert(e.FPipes.begin() + 1, e.FPipes.end());
  drawing.LiveNodes.insert(e.FNodes.begin() + 1, e.FNodes.end());
  for (const TCalcGridMain& main : grid.Mains()) {
    drawing.MainNodes.insert(main.Junctions.begin(), main.Junctions.end());
    for (const TPipe* pipe : main.Pipes)
      if (drawing.Live(pipe)) drawing.MainNodes.insert(pipe->ToNode);
  }
  const auto& heads = grid.HeadPositions();
  for (size_t line = 0; line < heads.size(); ++line)
    for (size_t head = 0; head < heads[line].size(); ++head) {
      const TPipe* drop = grid.DropAt(static_cast<int>(line), static_cast<int>(head));
      if (drawing.Live(drop) && drawing.Live(drop->FromNode) && drawing.Live(drop->ToNode))
        drawing.DropHeads[drop->FromNode] = drop->ToNode;
    }
  for (const std::string& name : input.RemoteHeads) drawing.RemoteHeads.insert(UpperCase(name));
  drawing.BranchLines();
  drawing.Mains();
}

std::unique_ptr<TPicture> DrawFlowDiagram(const TGraphInput& input, int flags, double pixelsPerInch) {
  if (!HasDiagram(input)) return nullptr;
  const TTextSize size = FlowDiagramSize(input, flags, pixelsPerInch);
  auto picture = std::make_unique<TPicture>(size.Width, size.Height, pixelsPerInch);
  DrawFlowDiagramOn(picture->Canvas(), input, flags, pixelsPerInch);
  return picture;
}

}  // namespace pelmora
