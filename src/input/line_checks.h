// Checks of the scan that need the whole text: references to names defined anywhere, commands
// that may appear once, and the grid dimensions.
#pragma once

namespace pelmora {

class TZubFile;
class TZubParameterTable;

void RunLineChecks(TZubFile& project);

// Head positions along a branch line across every bay (left tree, each set of lines, right tree)
// and branch lines of the longest main, from the grid commands, as the grid lays them out; each
// held below 10^9, so that their product cannot overflow.
struct TGridSize {
  int Heads = 0;
  int BranchLines = 0;
  long long Positions() const { return static_cast<long long>(Heads) * BranchLines; }
};
TGridSize MeasureGrid(const TZubParameterTable& tokens);

}  // namespace pelmora
