// The "System Demand" and "Flow Diagram" windows offscreen: what they draw, their choices and
// zoom, and the pictures they save.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QDir>
#include <QImage>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTest>

#include <filesystem>
#include <fstream>

#include <unistd.h>

#include "input/calc_run.h"
#include "input/zub_file.h"
#include "reports/flow_diagram.h"
#include "reports/ui/demand_view.h"
#include "reports/ui/flow_view.h"
#include "test_helpers.h"

namespace pelmora {
namespace {

namespace fs = std::filesystem;

std::string FileStart(const fs::path& file, size_t count) {
  std::ifstream in(file, std::ios::binary);
  std::string bytes(count, '\0');
  in.read(bytes.data(), static_cast<std::streamsize>(count));
  return bytes.substr(0, static_cast<size_t>(in.gcount()));
}

void SaveScreenshot(QWidget& window, const QString& name) {
  QDir().mkpath(PELMORA_SCREENSHOT_DIR);
  EXPECT_TRUE(window.grab().save(QString(PELMORA_SCREENSHOT_DIR) + "/" + name));
}

class GraphWindows : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    Warehouse = new TZubFile;
    WarehouseRun = new TRunResult(pelmora::Run(ExampleLines("warehouse_grid.txt"), *Warehouse));
  }
  static void TearDownTestSuite() {
    delete WarehouseRun;
    delete Warehouse;
  }
  void SetUp() override {
    ASSERT_TRUE(WarehouseRun->Success);
    Folder = fs::temp_directory_path() /
             ("pelmora_graph_windows_" + std::to_string(::getpid()) + "_" +
              ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::create_directories(Folder);
  }
  void TearDown() override { fs::remove_all(Folder); }

  TGraphInput Input() const { return {WarehouseRun->Engine.get(), false, Warehouse->FFourHeads}; }
  // Answers the save dialog with a file of the test's folder and notes what it was asked.
  TGraphFileChooser Answer(const std::string& name) {
    return [this, name](QWidget*, const QString& title, const QString& proposal) {
      Titles.push_back(title);
      Proposals.push_back(proposal);
      return name.empty() ? QString() : QString::fromStdString((Folder / name).string());
    };
  }

  static TZubFile* Warehouse;
  static TRunResult* WarehouseRun;
  fs::path Folder;
  QStringList Titles, Proposals;
};
TZubFile* GraphWindows::Warehouse = nullptr;
TRunResult* GraphWindows::WarehouseRun = nullptr;

TEST_F(GraphWindows, DemandViewDrawsTheGraphAndThePieAndSavesThem) {
  TfrmDemandView view;
  view.SetGraphInput(Input());
  view.resize(800, 700);
  view.ShowView();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&view));
  EXPECT_EQ(view.windowTitle(), "System Demand");
  ASSERT_NE(view.DemandImage->Picture(), nullptr);
  ASSERT_NE(view.DemandChart->Picture(), nullptr);
  // The graph is drawn in points at the image's size.
  EXPECT_NEAR(view.DemandImage->Picture()->Width(), view.DemandImage->width() * 72.0 / view.logicalDpiX(), 1);
  SaveScreenshot(view, "demand_view.png");

  struct Case {
    std::string Name;
    QPushButton* Button;
    std::string Magic;
  };
  for (const Case& c : std::vector<Case>{{"graph.svg", view.btnSaveGraph, "<?xml"},
                                         {"graph.png", view.btnSaveGraph, "\x89PNG"},
                                         {"chart.jpg", view.btnSaveChart, "\xFF\xD8\xFF"}}) {
    view.ChooseFile = Answer(c.Name);
    c.Button->click();
    EXPECT_EQ(FileStart(Folder / c.Name, c.Magic.size()), c.Magic) << c.Name;
  }
  // The bitmap has the image's size; the dialog starts where the last file went, with its name.
  const QImage png(QString::fromStdString((Folder / "graph.png").string()));
  EXPECT_EQ(png.size(), view.DemandImage->size());
  EXPECT_EQ(Titles, QStringList({"Save hydraulic demand graph as ...", "Save hydraulic demand graph as ...",
                                 "Save pressure chart as ..."}));
  EXPECT_EQ(Proposals[2], QString::fromStdString((Folder / "graph").string()));

  view.ChooseFile = Answer("");  // cancelled: nothing written
  view.btnSaveGraph->click();
  EXPECT_EQ(std::distance(fs::directory_iterator(Folder), fs::directory_iterator()), 3);
  view.btnClose->click();
  EXPECT_FALSE(view.isVisible());
}

TEST_F(GraphWindows, WithoutASuccessfulCalculationNothingIsDrawnOrSaved) {
  TZubFile project;
  const TRunResult failed = pelmora::Run({"Pipe P1 W N1 100 4", "Head N1 10 25 5.6"}, project);
  ASSERT_FALSE(failed.Success);
  for (const TGraphInput& input : {TGraphInput{}, TGraphInput{failed.Engine.get(), false, {}}}) {
    TfrmDemandView demand;
    TfrmFlowView flow;
    demand.SetGraphInput(input);
    flow.SetGraphInput(input);
    demand.ShowView();
    flow.ShowView();
    EXPECT_EQ(demand.DemandImage->Picture(), nullptr);
    EXPECT_EQ(demand.DemandChart->Picture(), nullptr);
    EXPECT_EQ(flow.FlowImage->Picture(), nullptr);
    EXPECT_FALSE(NothingToDrawReason(input).isEmpty());
    demand.ChooseFile = flow.ChooseFile = Answer("never.svg");
    demand.btnSaveGraph->click();
    flow.btnSaveGraph->click();
    EXPECT_TRUE(Titles.isEmpty());
    EXPECT_FALSE(fs::exists(Folder / "never.svg"));
  }
}

TEST_F(GraphWindows, FlowViewFlagsFollowTheChoices) {
  struct Case {
    bool PipeNames, Discharges, NodeNames;
    int Flags;
  };
  for (const Case& c : std::vector<Case>{{false, false, false, 0x23},
                                         {true, false, false, 0x29},
                                         {false, true, true, 0x37},
                                         {true, true, false, 0x2D},
                                         {true, false, true, 0x39}})
    EXPECT_EQ(FlowViewFlags(c.PipeNames, c.Discharges, c.NodeNames), c.Flags) << c.Flags;
  TfrmFlowView view;
  EXPECT_EQ(view.Flags(), 0x37);  // flow rates, discharges and node names at first
  view.rbPipeNames->setChecked(true);
  view.cbNodeNames->setChecked(false);
  EXPECT_EQ(view.Flags(), 0x2D);
}

TEST_F(GraphWindows, FlowViewZoomStaysWithinItsLimitsAndSizesTheImage) {
  TfrmFlowView view;
  view.SetGraphInput(Input());
  view.resize(900, 600);
  view.ShowView();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&view));
  EXPECT_EQ(view.windowTitle(), "Flow Diagram");
  ASSERT_NE(view.FlowImage->Picture(), nullptr);
  const TTextSize size = FlowDiagramSize(Input(), view.Flags(), view.logicalDpiX());
  EXPECT_EQ(view.FlowImage->size(), QSize(int(size.Width), int(size.Height)));
  SaveScreenshot(view, "flow_view.png");

  struct Case {
    int Start;
    char Key;
    int Presses, Zoom;
  };
  for (const Case& c : std::vector<Case>{{100, '+', 1, 110}, {380, '+', 5, 400}, {400, '+', 1, 400},
                                         {30, '-', 5, 10}, {10, '-', 1, 10}}) {
    view.ZoomEdit->setValue(c.Start);
    for (QWidget* target : {static_cast<QWidget*>(view.ZoomEdit), static_cast<QWidget*>(view.rbFlowRates)}) {
      view.ZoomEdit->setValue(c.Start);
      for (int i = 0; i < c.Presses; ++i) QTest::keyClick(target, c.Key);
      EXPECT_EQ(view.Zoom(), c.Zoom) << c.Start << c.Key;
    }
  }
  view.ZoomEdit->setValue(50);
  EXPECT_EQ(view.FlowImage->size(), QSize(int(size.Width * 50 / 100), int(size.Height * 50 / 100)));

  // The saved bitmap has the diagram's own size whatever the zoom.
  view.ChooseFile = Answer("diagram.png");
  view.btnSaveGraph->click();
  EXPECT_EQ(QImage(QString::fromStdString((Folder / "diagram.png").string())).size(),
            QSize(int(size.Width), int(size.Height)));
  EXPECT_EQ(Titles, QStringList({"Save flow diagram as ..."}));
}

TEST_F(GraphWindows, APictureThatCannotBeWrittenIsNamedAndLeavesNoFile) {
  TPicture picture(100, 50);
  struct Case {
    fs::path File;
    std::string Named;
  };
  for (const Case& c : std::vector<Case>{{Folder / "missing" / "graph.png", "graph.png"},
                                         {Folder / "graph.wmf", "graph.wmf"}}) {
    QString message;
    EXPECT_FALSE(SaveGraphPicture(picture, 100, 50, QString::fromStdString(c.File.string()), message));
    EXPECT_TRUE(message.contains(QString::fromStdString(c.Named))) << message.toStdString();
    EXPECT_FALSE(fs::exists(c.File));
  }
}

}  // namespace
}  // namespace pelmora
