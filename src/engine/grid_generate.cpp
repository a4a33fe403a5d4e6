// Generating the grid's nodes and names, its elevations, riser nipples and extra nodes on mains.
#include <algorithm>
#include <cmath>

#include "engine/grid.h"
#include "core/names.h"
#include "core/text.h"

namespace pelmora {

namespace {

// One point of an elevation profile: a distance along a main or line and the elevation there.
struct TProfilePoint {
  double Distance;
  double Elevation;
};

// Straight pieces between the points (sorted by distance); held level before the first and after the last.
double ProfileAt(const std::vector<TProfilePoint>& points, double x) {
  if (points.empty()) return 0;
  if (x <= points.front().Distance) return points.front().Elevation;
  for (size_t k = 1; k < points.size(); ++k) {
    const TProfilePoint& a = points[k - 1];
    const TProfilePoint& b = points[k];
    // The first segment whose end reaches x is used; with points (0, 10) and (20, 14), x = 5 gives
    // 10 + 4·5/20 = 11. Two points at the same distance give the later one's elevation.
    if (x > b.Distance) continue;
    const double run = b.Distance - a.Distance;
    return run > 0 ? a.Elevation + (b.Elevation - a.Elevation) * (x - a.Distance) / run : b.Elevation;
  }
  return points.back().Elevation;
}

// This is an absolute tolerance on the difference between a line's elevation and its main
// junction's elevation.
constexpr double kLevelTolerance = 1e-9;

}  // namespace

void TCalcGrid::EnsureGenerated() {
  if (FGenerated) return;
  // The flag is set first; the Add commands refuse once it is set, so the layout is fixed from
  // here on.
  FGenerated = true;
  GenerateMains();
  GenerateLines();
}

void TCalcGrid::GenerateMains() {
  std::string start = Seed(gsFirstMain);
  for (TCalcGridMain& main : FMains) {
    // The stable sort keeps extras with equal offsets in their given order; PlaceExtraNodes then
    // handles them in offset order.
    std::stable_sort(main.Extras.begin(), main.Extras.end(),
                     [](const TCalcGridXtraNode& a, const TCalcGridXtraNode& b) { return a.Offset < b.Offset; });
    std::string cursor = start;
    for (TPipe* pipe : main.Pipes) {
      pipe->Name = TakeName(FUsedPipes, cursor);
      cursor = NextName(pipe->Name);
      // Each junction is named after the pipe that leaves it and sits at elevation 0 until
      // AddMainElevation runs.
      main.Junctions.push_back(NewNode(TakeName(FUsedNodes, pipe->Name), 0, pipe->Line));
    }
    // A main has one junction more than pipes. AddMain always adds at least one pipe, so back()
    // exists.
    main.Junctions.push_back(NewNode(TakeName(FUsedNodes, cursor), 0, main.Pipes.back()->Line));
    for (size_t k = 0; k < main.Pipes.size(); ++k) ConnectPipe(main.Pipes[k], main.Junctions[k], main.Junctions[k + 1]);
    for (TCalcGridXtraNode& extra : main.Extras) {
      // Extra pipes continue the main's pipe names; extra nodes keep their given names, which are
      // reserved in upper case so that generated names avoid them.
      extra.Pipe->Name = TakeName(FUsedPipes, cursor);
      cursor = NextName(extra.Pipe->Name);
      FUsedNodes.insert(UpperCase(extra.Name));
      extra.Node = NewNode(extra.Name, 0, extra.Pipe->Line);
    }
    // One riser slot for each junction, indexed by branch line.
    main.RiserNipples.assign(main.Junctions.size(), nullptr);
    start = ProgressName(Seed(gsSecondMain), start, Seed(gsFirstMain));
  }
}

// Line pipes and line nodes are two name runs, both from the line's start name.
void TCalcGrid::GenerateLines() {
  const size_t mainCount = FMains.size();
  std::string start = Seed(gsFirstLine);
  for (size_t line = 0; line < LineCount(); ++line) {
    // Pipes and nodes start from the same name; TakeName skips names already used within each set.
    std::string pipeCursor = start, nodeCursor = start;
    auto newLineNode = [&](int32_t commandLine) {
      TNode* node = NewNode(TakeName(FUsedNodes, nodeCursor), 0, commandLine);
      nodeCursor = NextName(node->Name);
      return node;
    };
    for (size_t b = 0; b < FBays.size(); ++b) {
      if (line >= FBays[b].Lines.size()) continue;
      std::vector<TPipe*>& pipes = FBays[b].Lines[line];
      const int32_t commandLine = pipes.empty() ? -1 : pipes.front()->Line;
      // The left tree starts at a new node at its outer end; every other bay starts at the
      // junction of main b-1 on this line.
      TNode* from = b == 0 ? newLineNode(commandLine) : FMains[b - 1].Junctions[line];
      for (size_t k = 0; k < pipes.size(); ++k) {
        pipes[k]->Name = TakeName(FUsedPipes, pipeCursor);
        pipeCursor = NextName(pipes[k]->Name);
        const bool reachesMain = k + 1 == pipes.size() && b < mainCount;
        TNode* to = reachesMain ? FMains[b].Junctions[line] : newLineNode(pipes[k]->Line);
        ConnectPipe(pipes[k], from, to);
        from = to;
      }
    }
    start = ProgressName(start, Seed(gsSecondLine), Seed(gsFirstLine));
  }
}

double TCalcGrid::JunctionDistance(const TCalcGridMain& main, size_t junction) const {
  double distance = 0;
  // The sum stops at SpanCount, so junction SpanCount gives the main's full length.
  for (size_t k = 0; k < junction && k < main.SpanCount; ++k) distance += main.Pipes[k]->Length;
  return distance;
}

double TCalcGrid::LineLength(size_t line) const {
  double length = 0;
  for (const TCalcGridBay& bay : FBays)
    if (line < bay.Lines.size())
      for (const TPipe* pipe : bay.Lines[line]) length += pipe->Length;
  return length;
}

bool TCalcGrid::AddMainElevation(int mainNumber, double start, double end, double distance, double third) {
  EnsureGenerated();
  // mainNumber counts from 1.
  if (mainNumber < 1 || mainNumber > static_cast<int>(FMains.size())) return false;
  TCalcGridMain& main = FMains[mainNumber - 1];
  main.Elevation = {true, start, end, distance, third};
  const double length = JunctionDistance(main, main.SpanCount);
  std::vector<TProfilePoint> profile{{0, start}};
  // The third point is used only when its distance lies strictly inside the main; 0 means there is
  // none.
  if (distance != 0 && distance < length) profile.push_back({distance, third});
  profile.push_back({length, end});
  for (size_t k = 0; k < main.Junctions.size(); ++k)
    main.Junctions[k]->Elevation = ProfileAt(profile, JunctionDistance(main, k));
  for (TCalcGridXtraNode& extra : main.Extras) extra.Node->Elevation = ProfileAt(profile, extra.Offset);
  return true;
}

bool TCalcGrid::AddLineElevation(bool acrossLines, double start, double end, const std::vector<double>& offsets,
                                 const std::vector<double>& elevations, bool relative) {
  EnsureGenerated();
  if (FMains.empty() || offsets.size() != elevations.size()) return false;
  const TCalcGridMain& first = FMains.front();
  const double span = acrossLines ? JunctionDistance(first, first.SpanCount) : LineLength(0);
  std::vector<TProfilePoint> profile{{0, start}, {span, end}};
  for (size_t k = 0; k < offsets.size(); ++k) profile.push_back({offsets[k], elevations[k]});
  std::stable_sort(profile.begin(), profile.end(),
                   [](const TProfilePoint& a, const TProfilePoint& b) { return a.Distance < b.Distance; });

  const size_t mainCount = FMains.size();
  for (size_t line = 0; line < LineCount(); ++line) {
    // Lines past the first main's junctions use its last junction.
    const size_t firstJunction = std::min(line, first.Junctions.size() - 1);
    // With relative set, the profile is added to the elevation of the first main's junction on
    // this line.
    const double base = relative ? first.Junctions[firstJunction]->Elevation : 0;
    const double levelElevation = base + ProfileAt(profile, JunctionDistance(first, firstJunction));
    auto elevationAt = [&](double x) { return acrossLines ? levelElevation : base + ProfileAt(profile, x); };
    // The line's elevation where it meets each main, for the riser nipples.
    std::vector<double> atMain(mainCount, levelElevation);
    // x accumulates along the whole line, through every bay.
    double x = 0;
    for (size_t b = 0; b < FBays.size(); ++b) {
      if (line >= FBays[b].Lines.size()) continue;
      const std::vector<TPipe*>& pipes = FBays[b].Lines[line];
      // Bay b starts at main b-1, so the elevation at that point is recorded for that main.
      if (b > 0) atMain[b - 1] = elevationAt(x);
      for (size_t k = 0; k < pipes.size(); ++k) {
        // Only the left tree's outer node is a FromNode of its own; every other node is set as
        // some pipe's ToNode.
        if (b == 0 && k == 0) pipes[k]->FromNode->Elevation = elevationAt(x);
        x += pipes[k]->Length;
        const bool reachesMain = k + 1 == pipes.size() && b < mainCount;
        // Main junctions keep their own elevation; the line's elevation there is only recorded for
        // the riser.
        if (reachesMain)
          atMain[b] = elevationAt(x);
        else
          pipes[k]->ToNode->Elevation = elevationAt(x);
      }
    }
    // Risers are added only where the line's and the main's elevations differ.
    for (size_t m = 0; m < mainCount; ++m) InsertRiserNipples(atMain, m, line);
  }
  return true;
}

// A branch line that does not sit at its main's elevation is joined to it by a riser nipple.
void TCalcGrid::InsertRiserNipples(const std::vector<double>& lineElevationAtMain, size_t m, size_t line) {
  TCalcGridMain& main = FMains[m];
  // A junction gets at most one riser, so repeated elevation commands do not add more.
  if (line >= main.Junctions.size() || main.RiserNipples[line] != nullptr) return;
  TNode* junction = main.Junctions[line];
  const double elevation = lineElevationAtMain[m];
  if (std::fabs(elevation - junction->Elevation) <= kLevelTolerance) return;
  // The left bay of main 0 and the right bay of the last main are trees.
  const bool leftTree = m == 0, rightTree = m + 1 == FMains.size();
  // left is the last pipe of bay m, ending on main m; right is the first pipe of bay m+1, starting
  // on it.
  TPipe* left = line < FBays[m].Lines.size() && !FBays[m].Lines[line].empty() ? FBays[m].Lines[line].back() : nullptr;
  TPipe* right = m + 1 < FBays.size() && line < FBays[m + 1].Lines.size() && !FBays[m + 1].Lines[line].empty()
                     ? FBays[m + 1].Lines[line].front()
                     : nullptr;
  if (left == nullptr && right == nullptr) return;

  // The riser copies the larger of the two pipes, the left one on a tie.
  const TPipe* source = left == nullptr || (right != nullptr && left->NominalSize < right->NominalSize) ? right : left;
  const TGridPipeSettings settings{source->Line, source->Material, source->CFactor, source->HazenPipe};
  // The elevation gap becomes a length; a line at 12 on a main at 10 gives a riser of 2 elevation
  // units converted to length units.
  const double rise = ConvertLength(std::fabs(elevation - junction->Elevation), FUnits.Elevation, FUnits.Length);
  TPipe* riser = NewPipe(rise, source->NominalSize, settings);
  riser->Name = TakeName(FUsedPipes, ProgressName(Seed(gsFirstRiser), junction->Name, Seed(gsFirstMain)));
  TNode* top = NewNode(TakeName(FUsedNodes, riser->Name), elevation, riser->Line);
  ConnectPipe(riser, junction, top);
  riser->VelocityAtBegin = true;
  riser->Tees = 1;
  main.RiserNipples[line] = riser;

  // The line now turns off the top of the riser: a tee when lines leave both ways, else an elbow.
  const bool bothSides = left != nullptr && right != nullptr;
  auto reattach = [&](TPipe* pipe, bool treePipe) {
    // A tree pipe joined the main with an elbow and a line between mains with a tee; that fitting
    // is taken away and replaced by the riser-top fitting.
    uint8_t& oldFitting = treePipe ? pipe->Elbows : pipe->Tees;
    if (oldFitting > 0) --oldFitting;
    uint8_t& newFitting = bothSides ? pipe->Tees : pipe->Elbows;
    if (newFitting < 255) ++newFitting;
    pipe->VelocityAtBegin = pipe->VelocityAtEnd = false;
  };
  if (left != nullptr) {
    reattach(left, leftTree);
    // The left pipe now ends at the riser top and the right pipe starts there, so the junction
    // keeps only the riser.
    ConnectPipe(left, left->FromNode, top);
  }
  if (right != nullptr) {
    reattach(right, rightTree);
    ConnectPipe(right, top, right->ToNode);
  }
}

// An extra node splits the main pipe it falls on; beyond the main's end it hangs off the last junction.
void TCalcGrid::PlaceExtraNodes() {
  for (TCalcGridMain& main : FMains) {
    for (TCalcGridXtraNode& extra : main.Extras) {
      TPipe* pipe = extra.Pipe;
      double runningEnd = 0;
      auto split = main.Pipes.end();
      for (auto it = main.Pipes.begin(); it != main.Pipes.end(); ++it) {
        runningEnd += (*it)->Length;
        // The test is strict, so an offset exactly at a junction falls on the next pipe. With
        // pipes of 10 and 10 and offset 15, the second pipe hosts it: the extra pipe gets 5 and
        // the host keeps 5.
        if (runningEnd > extra.Offset) {
          split = it;
          break;
        }
      }
      if (split == main.Pipes.end()) {
        // Past the main's end the extra pipe spans offset minus total length; an offset equal to
        // that length gives a zero-length pipe.
        pipe->Length = extra.Offset - runningEnd;
        ConnectPipe(pipe, main.Junctions.back(), extra.Node);
        continue;
      }
      TPipe* host = *split;
      pipe->Length = runningEnd - extra.Offset;
      pipe->NominalSize = host->NominalSize;
      pipe->Material = host->Material;
      pipe->CFactor = host->CFactor;
      pipe->HazenPipe = host->HazenPipe;
      // The extra pipe takes the host's old ToNode before the host is reconnected to end at the
      // extra node.
      ConnectPipe(pipe, extra.Node, host->ToNode);
      host->Length -= pipe->Length;
      ConnectPipe(host, host->FromNode, extra.Node);
      // Inserting after the host keeps main.Pipes in order along the main, so later, larger
      // offsets measure past the new piece.
      main.Pipes.insert(split + 1, pipe);
    }
  }
}

}  // namespace pelmora
