// The graphs a report's pages place, drawn from the report's calculation: the demand graph, the
// device graphs and the tiles of the flow diagram.
#pragma once

#include <memory>

#include "reports/report_export.h"

namespace pelmora {

// Keep it alive while the report is laid out and drawn; the canvas stays out of this header.
class TReportGraphSet {
 public:
  explicit TReportGraphSet(const TReportContext& context);
  ~TReportGraphSet();
  TReportGraphSet(const TReportGraphSet&) = delete;
  TReportGraphSet& operator=(const TReportGraphSet&) = delete;

  const TReportGraphs& Graphs() const { return FGraphs; }

 private:
  std::unique_ptr<TReportPictures> FPictures;
  TReportGraphs FGraphs;
};

}  // namespace pelmora
