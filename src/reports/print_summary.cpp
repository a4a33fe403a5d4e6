// The summary page: the title and the project block in five groups of labels and values.
#include <algorithm>
#include <cmath>

#include "core/text.h"
#include "reports/print_layout.h"

namespace pelmora {

namespace {

constexpr double kValueGap = 0.125;  // between a label's right end and its value

// The project block divided at its group headings.
struct TSummaryGroups {
  // Project holds every pair before the first heading, and each other group starts with the pair
  // that names it.
  std::vector<TReportPair> Project, Design, WaterSupply, Contractor, Notes;
};

// Switches the target group whenever a trimmed label matches a heading and pushes that heading
// pair into the new group. So Name, Address, Design, Occupancy gives Project the first two and
// Design the last two. Groups never switch back, labels are trimmed and values are kept as given.
TSummaryGroups SplitGroups(const std::vector<TReportPair>& pairs) {
  TSummaryGroups groups;
  std::vector<TReportPair>* group = &groups.Project;
  for (const TReportPair& pair : pairs) {
    const std::string label = Trim(pair.Label);
    if (SameText(label, "Design")) group = &groups.Design;
    if (SameText(label, "Water Supply Information")) group = &groups.WaterSupply;
    if (SameText(label, "Contractor:")) group = &groups.Contractor;
    if (SameText(label, "Notes:")) group = &groups.Notes;
    group->push_back({label, pair.Value});
  }
  return groups;
}

// The heading of a group: its first pair, when it has no value of its own.
bool IsHeading(const TReportPair& pair) {
  // A "Contractor:" pair is never a heading, so it prints as an ordinary label with its value. A
  // heading label that carries a value also prints as an ordinary pair.
  return pair.Value.empty() && (SameText(pair.Label, "Design") || SameText(pair.Label, "Water Supply Information") ||
                                SameText(pair.Label, "Notes:"));
}

bool IsBreak(char c) { return c == ' ' || c == ',' || c == '-' || c == ':' || c == ';'; }

}  // namespace

// While the rest is too wide for room in the current font, the longest prefix that fits is found
// by dropping one character at a time. It is then cut back to its last break character, which ends
// the earlier line, or kept whole when it has none. At least one character goes each time, so the
// loop ends, and the final rest is always added, so an empty value gives one empty line.
std::vector<std::string> TReportLayout::WrapValue(const std::string& value, double room) const {
  std::vector<std::string> lines;
  std::string rest = value;
  while (!rest.empty() && FPrinter.TextWidth(rest) > room) {
    size_t take = rest.size();
    while (take > 1 && FPrinter.TextWidth(rest.substr(0, take)) > room) --take;
    size_t cut = take;
    while (cut > 0 && !IsBreak(rest[cut - 1])) --cut;
    if (cut > 0) take = cut;
    lines.push_back(rest.substr(0, take));
    rest.erase(0, take);
  }
  lines.push_back(rest);
  return lines;
}

// The Project group is never moved to a new page, and the slack of each later group lets it
// overrun the lines left by that many.
void TReportLayout::PrintSummary() {
  Record(rsSummary);
  FPrinter.SetColour(kPageBlack);
  FPrinter.SetFont(ArialFont(16));
  FPrinter.SetY(1);
  const double middle = (FPrinter.SectionLeft() + FPrinter.SectionRight()) / 2;
  FPrinter.PrintCentre("Hydraulic Calculations", middle);
  FPrinter.LineFeed();
  FPrinter.PrintCentre("for", middle);
  FPrinter.LineFeed(2);

  const TSummaryGroups groups = SplitGroups(BuildReportHeader(FContext));
  FPrinter.SetFont(ArialFont(10));
  const double room = FPrinter.SectionWidth();
  PrintPairGroup(groups.Project, false);
  KeepGroupTogether(groups.Design, room, 3);
  PrintPairGroup(groups.Design, true);
  KeepGroupTogether(groups.WaterSupply, room, 3);
  PrintPairGroup(groups.WaterSupply, true);
  KeepGroupTogether(groups.Contractor, room, 0);
  PrintPairGroup(groups.Contractor, false);
  KeepGroupTogether(groups.Notes, room, 2);
  PrintNotes(groups.Notes);
}

// A group that would not fit the rest of the page starts a continuation page.
void TReportLayout::KeepGroupTogether(const std::vector<TReportPair>& pairs, double room, int slack) {
  FPrinter.SetFont(ArialFont(10));
  double needed = 0;
  for (const TReportPair& pair : pairs) needed += std::max(1.0, std::ceil(FPrinter.TextWidth(pair.Value) / room));
  if (needed <= FPrinter.LinesLeft() + slack) return;
  StartPage();
  FPrinter.SetFont(ArialFont(12, false, true));
  FPrinter.LinesBelowTop(3);
  FPrinter.PrintCentre("Summary Page, cont.", (FPrinter.SectionLeft() + FPrinter.SectionRight()) / 2);
  FPrinter.LineFeed(2);
  FPrinter.SetFont(ArialFont(10));
}

// Labels are right-aligned to one edge and values start kValueGap past it, both sized over
// non-heading pairs only. Centring shifts that edge so that the widest label, the gap and the
// widest value sit mid-section. For a section of 7, label 2 and value 3, the shift is (7 - 2 -
// 0.125 - 3) / 2 = 0.9375, and a block wider than the section stays at the left.
void TReportLayout::PrintPairGroup(const std::vector<TReportPair>& pairs, bool centred) {
  const TPageFont labelFont = ArialFont(10, true), valueFont = ArialFont(10);
  double widestLabel = 0, widestValue = 0;
  for (const TReportPair& pair : pairs) {
    if (IsHeading(pair)) continue;
    FPrinter.SetFont(labelFont);
    widestLabel = std::max(widestLabel, FPrinter.TextWidth(pair.Label));
    FPrinter.SetFont(valueFont);
    widestValue = std::max(widestValue, FPrinter.TextWidth(pair.Value));
  }
  const double left = FPrinter.SectionLeft();
  double labelEnd = left + widestLabel;
  if (centred) labelEnd += std::max(0.0, (FPrinter.SectionWidth() - widestLabel - kValueGap - widestValue) / 2);
  const double valueLeft = labelEnd + kValueGap;

  for (const TReportPair& pair : pairs) {
    if (IsHeading(pair)) {
      FPrinter.SetColour(kPageBlack);
      FPrinter.SetFont(ArialFont(10, true, true));
      FPrinter.PrintCentre(SameText(pair.Label, "Design") ? "Design" : "Water Supply Information",
                           (left + FPrinter.SectionRight()) / 2);
      FPrinter.LineFeed(2);
      continue;
    }
    FPrinter.SetColour(kPageBlack);
    FPrinter.SetFont(labelFont);
    FPrinter.PrintRight(pair.Label, labelEnd);
    FPrinter.SetFont(valueFont);
    SetValueColour();
    const std::vector<std::string> lines = WrapValue(pair.Value, FPrinter.SectionRight() - valueLeft);
    for (size_t i = 0; i < lines.size(); ++i) {
      if (i > 0) FPrinter.LineFeed();
      FPrinter.PrintLeft(lines[i], valueLeft);
    }
    FPrinter.LineFeed();
  }
}

// Prints the Notes heading even for an empty group, then only the values, each wrapped to the full
// section width at the left margin. The labels are not printed.
void TReportLayout::PrintNotes(const std::vector<TReportPair>& pairs) {
  const double left = FPrinter.SectionLeft();
  FPrinter.SetFont(ArialFont(10));
  FPrinter.LineFeed();
  FPrinter.SetColour(kPageBlack);
  FPrinter.SetFont(ArialFont(10, true, true));
  FPrinter.PrintLeft("Notes", left);
  FPrinter.LineFeed(2);
  FPrinter.SetFont(ArialFont(10));
  SetValueColour();
  for (const TReportPair& pair : pairs) {
    if (IsHeading(pair)) continue;
    for (const std::string& line : WrapValue(pair.Value, FPrinter.SectionWidth())) {
      FPrinter.PrintLeft(line, left);
      FPrinter.LineFeed();
    }
  }
}

}  // namespace pelmora
