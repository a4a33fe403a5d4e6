// The graph of the nodal form: the runs and pseudo-pipes as edges between numbered nodes, and
// the forest of its stiffest edges, whose flow steps follow from the balance of their nodes.
#include "engine/nodal_step.h"

#include <algorithm>
#include <numeric>

#include "engine/engine_state.h"

namespace pelmora {

int32_t TNodalStep::PartRoot(std::vector<int32_t>& parent, int32_t node) {
  while (parent[node] != node) node = parent[node] = parent[parent[node]];
  return node;
}

// A run's pipes form a chain, each passed from its from node to its to node by a row with a
// positive entry: the chain starts where those directions leave a node once more than they
// enter it, and ends where they enter it once more. A run without ends closes on itself.
bool TNodalStep::BuildEdges(int32_t baseNode) {
  const TCalcEngine& e = FEngine;
  const TEngineState& s = FState;
  FEdges.clear();
  FRunEdge.assign(s.SeriesRuns.size(), -1);
  std::vector<int32_t> net(e.FNodes.size(), 0);
  for (size_t r = 0; r < s.SeriesRuns.size(); ++r) {
    const TSeriesRun& run = s.SeriesRuns[r];
    if (s.PipeRows[run.FirstPipe].empty()) continue;
    for (int32_t k = run.FirstPipe; k <= run.LastPipe; ++k) {
      --net[s.FromNodeNumbers[k]];
      ++net[s.ToNodeNumbers[k]];
    }
    TEdge edge;
    int32_t ends = 0;
    for (int32_t k = run.FirstPipe; k <= run.LastPipe; ++k)
      for (int32_t node : {s.FromNodeNumbers[k], s.ToNodeNumbers[k]}) {
        if (net[node] == -1) edge.From = node;
        else if (net[node] == 1) edge.To = node;
        else if (net[node] != 0) return false;
        if (net[node] != 0) ++ends;
        net[node] = 0;
      }
    if (ends == 0) edge.From = edge.To = s.FromNodeNumbers[run.FirstPipe];
    else if (ends != 2 || edge.From == 0 || edge.To == 0) return false;
    edge.Run = static_cast<int32_t>(r);
    FRunEdge[r] = static_cast<int32_t>(FEdges.size());
    FEdges.push_back(edge);
  }
  for (size_t i = 0; i < e.FPaths.size(); ++i) {
    if (e.FPaths[i]->Equation < 0) continue;
    TEdge edge;
    edge.From = e.FPaths[i]->EndNodeNumber;
    edge.To = baseNode;
    edge.Path = static_cast<int32_t>(i);
    FEdges.push_back(edge);
  }
  return true;
}

// Pressures are held at 0 at the base node and at the first node of any part of the graph that
// does not reach it. The rows are a basis of the graph's cycles only when their number is
// edges - nodes + parts; otherwise the two forms would differ and the nodal one is not taken.
bool TNodalStep::NumberNodes(int32_t baseNode) {
  const size_t nodes = FEngine.FNodes.size();
  std::vector<int32_t> parent(nodes);
  std::iota(parent.begin(), parent.end(), 0);
  FUsedNodes.clear();
  FHeld.assign(nodes, 0);
  std::vector<char> used(nodes, 0);
  for (const TEdge& edge : FEdges) {
    for (int32_t node : {edge.From, edge.To})
      if (!used[node]) {
        used[node] = 1;
        FUsedNodes.push_back(node);
      }
    parent[PartRoot(parent, edge.From)] = PartRoot(parent, edge.To);
  }
  std::vector<int32_t> held(nodes, 0);  // per part's root: the node held at 0
  if (used[baseNode]) held[PartRoot(parent, baseNode)] = baseNode;
  int32_t parts = 0;
  for (int32_t node : FUsedNodes) {
    int32_t& holder = held[PartRoot(parent, node)];
    if (holder == 0) holder = node;
    if (holder == node) {
      FHeld[node] = 1;
      ++parts;
    }
  }
  const int64_t cycles = static_cast<int64_t>(FEdges.size()) - static_cast<int64_t>(FUsedNodes.size()) + parts;
  return cycles == FState.RowCount;
}

void TNodalStep::BuildIncidence() {
  FIncidenceStart.assign(FEngine.FNodes.size() + 1, 0);
  for (const TEdge& edge : FEdges) {
    ++FIncidenceStart[edge.From + 1];
    ++FIncidenceStart[edge.To + 1];
  }
  std::partial_sum(FIncidenceStart.begin(), FIncidenceStart.end(), FIncidenceStart.begin());
  FIncidence.resize(FIncidenceStart.back());
  std::vector<int32_t> next(FIncidenceStart.begin(), FIncidenceStart.end() - 1);
  for (size_t i = 0; i < FEdges.size(); ++i) {
    FIncidence[next[FEdges[i].From]++] = static_cast<int32_t>(i);
    FIncidence[next[FEdges[i].To]++] = static_cast<int32_t>(i);
  }
}

// Per loop, in order, a run whose last loop row is that loop: its flow step then gives the
// loop's step from those of the earlier loops and of the paths. Also per loop a run that no
// other row passes, if there is one.
bool TNodalStep::FindLoopRuns() {
  FLoopRunEdge.assign(FEngine.FLoops.size(), -1);
  FLoopOwnEdge.assign(FEngine.FLoops.size(), -1);
  for (size_t i = 0; i < FEdges.size(); ++i) {
    if (FEdges[i].Run < 0) continue;
    const TSeriesRun& run = FState.SeriesRuns[FEdges[i].Run];
    if (run.LoopRows == 0) continue;
    const std::vector<TRowEntry>& rows = FState.PipeRows[run.FirstPipe];
    const int32_t last = rows[run.LoopRows - 1].Row;
    if (FLoopRunEdge[last] < 0) FLoopRunEdge[last] = static_cast<int32_t>(i);
    if (rows.size() == 1 && FLoopOwnEdge[last] < 0) FLoopOwnEdge[last] = static_cast<int32_t>(i);
  }
  return std::find(FLoopRunEdge.begin(), FLoopRunEdge.end(), -1) == FLoopRunEdge.end();
}

// The flow step of a stiff edge, S^-1 times a small pressure difference, carries the rounding of
// the pressures many times over; the balance of its node gives it from its neighbours' instead.
// The stiffest edges that close no cycle (zero slopes first) form a forest; a held node is never
// joined to another.
bool TNodalStep::BuildForest() {
  FByStiffness.clear();
  for (size_t i = 0; i < FEdges.size(); ++i) {
    const TEdge& edge = FEdges[i];
    const bool shut = edge.Path >= 0 && FShut[FEngine.FPaths[edge.Path]->Equation];
    if (!shut && edge.From != edge.To) FByStiffness.push_back(static_cast<int32_t>(i));
  }
  std::sort(FByStiffness.begin(), FByStiffness.end(), [&](int32_t a, int32_t b) {
    return FSlopes[a] < FSlopes[b] || (FSlopes[a] == FSlopes[b] && a < b);
  });
  for (int32_t node : FUsedNodes) FForest[node] = node;
  FInForest.assign(FEdges.size(), 0);
  FForestEdges = 0;
  for (int32_t i : FByStiffness) {
    const int32_t from = PartRoot(FForest, FEdges[i].From), to = PartRoot(FForest, FEdges[i].To);
    if (from == to || (FHeld[from] && FHeld[to])) continue;
    if (FHeld[from]) FForest[to] = from;
    else FForest[from] = to;
    FInForest[i] = 1;
    ++FForestEdges;
  }
  for (int32_t i : FZeroEdges)
    if (!FInForest[i]) return false;
  return true;
}

// The forest's flow steps from the ends of its branches inwards, each balancing its node; a held
// node balances itself.
bool TNodalStep::BalanceForest() {
  for (int32_t node : FUsedNodes) FOpen[node] = 0;
  FBalanced.assign(FEdges.size(), 1);
  for (size_t i = 0; i < FEdges.size(); ++i)
    if (FInForest[i]) {
      FBalanced[i] = 0;
      ++FOpen[FEdges[i].From];
      ++FOpen[FEdges[i].To];
    }
  FReadyNodes.clear();
  for (int32_t node : FUsedNodes)
    if (FOpen[node] == 1 && !FHeld[node]) FReadyNodes.push_back(node);
  int32_t balanced = 0;
  while (!FReadyNodes.empty()) {
    const int32_t node = FReadyNodes.back();
    FReadyNodes.pop_back();
    if (FOpen[node] != 1) continue;
    int32_t unknown = -1;
    double outflow = 0, unitOutflow = 0;
    for (int32_t k = FIncidenceStart[node]; k < FIncidenceStart[node + 1]; ++k) {
      const int32_t i = FIncidence[k];
      if (FEdges[i].From == FEdges[i].To) continue;  // passes the node out and in again
      if (!FBalanced[i]) {
        unknown = i;
        continue;
      }
      const double sign = FEdges[i].From == node ? 1 : -1;
      outflow += sign * FFlowSteps(i, 0);
      unitOutflow += sign * FFlowSteps(i, 1);
    }
    const double sign = FEdges[unknown].From == node ? -1 : 1;
    FFlowSteps(unknown, 0) = sign * outflow;
    FFlowSteps(unknown, 1) = sign * unitOutflow;
    FBalanced[unknown] = 1;
    ++balanced;
    --FOpen[FEdges[unknown].From];
    --FOpen[FEdges[unknown].To];
    const int32_t other = FEdges[unknown].From == node ? FEdges[unknown].To : FEdges[unknown].From;
    if (FOpen[other] == 1 && !FHeld[other]) FReadyNodes.push_back(other);
  }
  return balanced == FForestEdges;
}

}  // namespace pelmora
