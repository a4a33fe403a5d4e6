// The printed report on a Qt printer (offscreen): every page in its own orientation, the preview.
#include <gtest/gtest.h>

#include <QPrintPreviewWidget>
#include <QPrinter>

#include <filesystem>
#include <regex>

#include <unistd.h>

#include "input/calc_run.h"
#include "input/zub_file.h"
#include "reports/ui/report_printing.h"
#include "test_helpers.h"

namespace pelmora {
namespace {

namespace fs = std::filesystem;

class ReportPrinting : public ::testing::Test {
 protected:
  TZubFile Project;
  TRunResult Result;
  TReportOptions Options;
  fs::path Folder;

  void SetUp() override {
    Result = pelmora::Run({"Water W 0 60 500 50", "Node N1 5", "Pipe P1 W N1 100 4 E T", "Pipe P2 N1 H1 10 2",
                           "Pipe P3 N1 H2 10 2", "Head H1 10 25 5.6", "Head H2 10 30 5.6"},
                          Project);
    ASSERT_TRUE(Result.Success);
    Folder = fs::temp_directory_path() / ("pelmora_report_printing_" + std::to_string(::getpid()));
    fs::create_directories(Folder);
  }
  void TearDown() override { fs::remove_all(Folder); }

  TReportContext Context() const {
    return {*Result.Engine, Project, *Project.FMaterials, Options, EquivKCalculations(Project), "2025-01-15"};
  }

  void PdfPrinter(QPrinter& printer, const fs::path& file) const {
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(QString::fromStdString(file.string()));
    printer.setPageSize(QPageSize(QPageSize::Letter));
  }
};

TEST_F(ReportPrinting, EveryPageGoesToThePrinterInItsOwnOrientation) {
  QPrinter printer(QPrinter::HighResolution);
  const fs::path file = Folder / "printed.pdf";
  PdfPrinter(printer, file);
  std::string message;
  ASSERT_TRUE(PrintReportPages(Context(), TReportGraphs{}, printer, &message)) << message;
  EXPECT_EQ(printer.pageLayout().orientation(), QPageLayout::Portrait);  // as chosen before printing
  if (std::system("command -v pdfinfo >/dev/null 2>&1") != 0) GTEST_SKIP() << "pdfinfo is not installed";
  const std::string info = CommandOutput("pdfinfo -f 1 -l 9 " + file.string());
  const std::regex size(R"(Page\s+(\d+) size:\s+([\d.]+) x ([\d.]+) pts)");
  std::vector<bool> landscape;
  for (auto it = std::sregex_iterator(info.begin(), info.end(), size); it != std::sregex_iterator(); ++it)
    landscape.push_back(std::stod((*it)[2]) > std::stod((*it)[3]));
  ASSERT_GE(landscape.size(), 4u) << info;
  EXPECT_FALSE(landscape[0]);  // summary
  EXPECT_TRUE(landscape[1]);   // demand graph
  EXPECT_FALSE(landscape[2]);  // supply and nodes
}

TEST_F(ReportPrinting, AFailedCalculationPrintsNothingAndSaysWhy) {
  Result.Engine->FCalcOK = false;
  QPrinter printer(QPrinter::HighResolution);
  const fs::path file = Folder / "failed.pdf";
  PdfPrinter(printer, file);
  std::string message;
  EXPECT_FALSE(PrintReportPages(Context(), TReportGraphs{}, printer, &message));
  EXPECT_FALSE(message.empty());
  EXPECT_FALSE(fs::exists(file));
}

TEST_F(ReportPrinting, PreviewShowsThePages) {
  QPrinter printer(QPrinter::HighResolution);
  printer.setPageSize(QPageSize(QPageSize::Letter));
  QPrintPreviewWidget preview(&printer);
  const TReportContext context = Context();
  QObject::connect(&preview, &QPrintPreviewWidget::paintRequested,
                   [&](QPrinter* target) { PrintReportPages(context, TReportGraphs{}, *target); });
  preview.resize(900, 1000);
  preview.setViewMode(QPrintPreviewWidget::FacingPagesView);
  preview.show();
  preview.updatePreview();
  EXPECT_GE(preview.pageCount(), 4);
  fs::create_directories(PELMORA_SCREENSHOT_DIR);
  EXPECT_TRUE(preview.grab().save(QString(PELMORA_SCREENSHOT_DIR) + "/report_preview.png"));
}

}  // namespace
}  // namespace pelmora
