/*
 * Names the report sections and turns the recorded start page of each printed section into outline
 * entries, in section order.
 */
#include "reports/page_document.h"

namespace pelmora {

const char* SectionTitle(TReportSection section) {
  // The titles are indexed by TReportSection, so their order must follow the enum's.
  static const char* const kTitles[rsSectionCount] = {
      "Summary",      "Hydraulic Graph",  "Water Analysis", "Four Head Analysis", "Node Analysis",
      "Pipe Information", "Materials", "Flow Diagram",   "Devices"};
  return kTitles[section];
}

std::vector<TOutlineEntry> BuildReportOutline(const TSectionPages& pages) {
  std::vector<TOutlineEntry> outline;
  int pipeInformation = -1;
  for (int section = 0; section < rsSectionCount; ++section) {
    const int page = pages[static_cast<size_t>(section)];
    if (page <= 0) continue;
    // Materials nests under Pipe Information only when that entry was printed earlier in this
    // loop; otherwise it stays top-level with parent -1.
    const int parent = section == rsMaterials ? pipeInformation : -1;
    if (section == rsPipeInformation) pipeInformation = static_cast<int>(outline.size());
    outline.push_back({SectionTitle(static_cast<TReportSection>(section)), page, parent});
  }
  return outline;
}

}  // namespace pelmora
