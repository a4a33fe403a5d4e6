// The printed report's working state and its section printers, shared by the print_*.cpp files.
#pragma once

#include <string>
#include <vector>

#include "reports/print_report.h"
#include "reports/report_header.h"

namespace pelmora {

TPageFont ArialFont(double points, bool bold = false, bool underline = false);
TPageFont CourierFont(double points);

// A table printed in cells at known character positions of its fixed-pitch lines: column k
// starts one character after column k-1 ends.
struct TPrintColumns {
  std::vector<int> Widths;
  int Start(size_t column) const;
  int TotalWidth() const;  // characters, separators included
  std::vector<std::string> Cut(const std::string& line) const;  // trimmed cells; the last takes the rest
};

// How a table stands on the page: its font size, its copies side by side and their left edges.
struct TTableCopies {
  double Points = 10;
  int Count = 1;
  double Width = 0;  // one copy, inches
  std::vector<double> Lefts;
};

class TReportLayout {
 public:
  TReportLayout(const TReportContext& context, TPagePrinter& printer, const TFlowDiagramExtent& flowDiagram);
  void Run();

 private:
  // print_report.cpp: order, pages, margins, titles
  void ComputeMargins();
  void ApplyMargins();
  void GraphPageBreak();
  void StartPage();
  void PageHeaderAndFooter();
  void Record(TReportSection section);
  void Title(const std::string& text, double points = 16);
  void ContinuedTitle(const std::string& text);
  void SetValueColour();
  void PrintColoured(const std::string& cell, double x);

  // print_summary.cpp
  void PrintSummary();
  void PrintPairGroup(const std::vector<TReportPair>& pairs, bool centred);
  void PrintNotes(const std::vector<TReportPair>& pairs);
  void KeepGroupTogether(const std::vector<TReportPair>& pairs, double room, int slack);
  std::vector<std::string> WrapValue(const std::string& value, double room) const;

  // print_tables.cpp
  void PrintSupplyAnalysis();
  void PrintRemoteHeads();
  void PrintNodeAnalysis();
  void PrintNodeRows(const std::vector<std::string>& rows, const std::string& title);
  TTableCopies FitCopies(int tableCharacters, size_t rows) const;
  void PrintTableHeader(const std::vector<std::string>& header, const TPrintColumns& columns, double left, bool pipes);

  // print_pipes.cpp
  bool PipeTableFitsPortrait();
  int PrintPipeTable(const TReportContext& context, bool system, const std::string& title);
  void PrintPipeBlock(const std::vector<std::string>& rows, bool pump, const TPrintColumns& columns, double left);
  struct TCodeColumn {
    std::string Heading;
    const std::vector<std::string>& Lines;
    double Left, Width;
  };
  void PrintCodeColumns(const std::vector<TCodeColumn>& lists);
  void PrintEquivKTitle(const TReportContext& own, const TEquivKCalculation& calculation);
  void PrintCodeLists(bool newPage);

  // print_pictures.cpp
  void PrintDemandGraph();
  void PrintFlowDiagram();
  void PrintDeviceGraphs();
  TPagePicture PictureBelow(TPictureKind kind) const;

  const TReportContext& FContext;
  const TReportOptions& FOptions;
  TPagePrinter& FPrinter;
  TFlowDiagramExtent FFlowDiagram;
  TPageOrientation FStartOrientation;
  double FHorizontalMargin = 0.75, FVerticalMargin = 0.75;  // for the starting orientation
  std::vector<const TNode*> FNodes;   // in the report's order
  std::vector<const TPipe*> FPipes;   // the system's, in the report's order (path order keeps model order)
  bool FSupplyPrinted = false;
  bool FRemoteHeadsPrinted = false;
};

}  // namespace pelmora
