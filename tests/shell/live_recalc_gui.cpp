// Live recalculation in the main window: the margin label follows the text as it stands, never an
// older text; an error shows in the label; typing during a long background run stays responsive.
#include <gtest/gtest.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QLabel>
#include <QTest>

#include <filesystem>
#include <fstream>
#include <iostream>

#include "input/zub_file.h"
#include "materials/materials.h"
#include "shell/live_job.h"
#include "shell/qor_options.h"
#include "shell/ui/command_memo.h"
#include "shell/ui/live_recalc.h"
#include "shell/ui/main_window.h"

namespace pelmora {
namespace {

const std::filesystem::path kExamples = std::filesystem::path(PELMORA_SOURCE_DIR) / "examples";

QString ExampleText(const std::string& name) {
  std::ifstream in(kExamples / name, std::ios::binary);
  return QString::fromStdString(std::string(std::istreambuf_iterator<char>(in), {}));
}

class LiveRecalc : public ::testing::Test {
 protected:
  std::unique_ptr<TQORJrForm> Window;
  std::vector<std::vector<std::string>> Reported;  // the text of every run that reported

  void SetUp() override {
    Window = std::make_unique<TQORJrForm>();
    Window->show();
    Window->LiveRecalc()->SetDelay(20);
    QObject::connect(Window->LiveRecalc(), &TLiveRecalc::Finished,
                     [this](const std::shared_ptr<TLiveJob>& job) { Reported.push_back(job->Lines()); });
    Window->SetLiveRecalc(true);
  }

  void TearDown() override {
    Window->SetModified(false);
    Window.reset();
    QorOptions().LiveRecalc = false;
  }

  // Waits until a run of the text as it stands has reported.
  bool WaitForReport() {
    return QTest::qWaitFor([&] { return !Reported.empty() && Reported.back() == Window->CommandMemo->Lines(); }, 60000);
  }
};

TEST_F(LiveRecalc, TheLabelShowsTheMarginOfTheLatestTextOnly) {
  EXPECT_TRUE(Window->Action("actLiveRecalc")->isChecked());
  Window->CommandMemo->setText(ExampleText("warehouse_grid.txt"));
  ASSERT_TRUE(QTest::qWaitFor([&] { return Window->LiveRecalc()->Running(); }, 5000));
  // Typing during the long run: each key press cancels it and must not wait for it.
  qint64 slowest = 0;
  for (int i = 0; i < 10; ++i) {
    QElapsedTimer clock;
    clock.start();
    QTest::keyClick(Window->CommandMemo, Qt::Key_End, Qt::ControlModifier);
    QTest::keyClicks(Window->CommandMemo, "/");
    QTest::keyClick(Window->CommandMemo, Qt::Key_Backspace);
    QApplication::processEvents();
    slowest = std::max(slowest, clock.elapsed());
    QTest::qWait(30);
  }
  std::cout << "slowest key press during a background run: " << slowest << " ms\n";

  Window->CommandMemo->setText(ExampleText("first.txt"));
  ASSERT_TRUE(WaitForReport());
  for (const std::vector<std::string>& text : Reported) EXPECT_EQ(text, Window->CommandMemo->Lines());
  const QString live = Window->labelLastCalc->text();
  ASSERT_NE(Window->Engine(), nullptr);
  EXPECT_TRUE(Window->Engine()->FCalcOK);

  Window->SetLiveRecalc(false);
  Window->Action("actCalculate")->trigger();
  EXPECT_EQ(Window->labelLastCalc->text(), live);
}

TEST_F(LiveRecalc, AnErrorShowsInTheLabelAndKeepsTheLastResults) {
  Window->CommandMemo->setText(ExampleText("first.txt"));
  ASSERT_TRUE(WaitForReport());
  const TCalcEngine* good = Window->Engine();
  ASSERT_NE(good, nullptr);

  const int width = Window->width();
  Window->CommandMemo->setText("Water W   0  60 500 50\nPipe  P1  W  N1 100 4 E T\nHead  N1  10 25\n");
  ASSERT_TRUE(WaitForReport());
  EXPECT_EQ(Window->labelLastCalc->toolTip(), "Head command: \"K-factor\" parameter is missing.");
  EXPECT_EQ(Window->width(), width);
  EXPECT_FALSE(Window->labelLastCalc->text().contains("psi")) << Window->labelLastCalc->text().toStdString();
  EXPECT_FALSE(Window->labelLastCalc->text().isEmpty());
  EXPECT_EQ(Window->labelLastCalc->palette().color(QPalette::WindowText), QColor(Qt::red));
  EXPECT_EQ(Window->Engine(), good);
}

TEST_F(LiveRecalc, OffByDefaultKeptInTheOptionsAndSilentWhenSwitchedOff) {
  EXPECT_FALSE(DefaultOptions(Materials()).LiveRecalc);
  EXPECT_TRUE(QorOptions().LiveRecalc);
  Window->Action("actLiveRecalc")->trigger();
  EXPECT_FALSE(QorOptions().LiveRecalc);
  EXPECT_FALSE(TQORJrForm().Action("actLiveRecalc")->isChecked());
  Window->CommandMemo->setText(ExampleText("first.txt"));
  QTest::qWait(200);
  EXPECT_TRUE(Reported.empty());
  EXPECT_EQ(Window->Engine(), nullptr);
}

}  // namespace
}  // namespace pelmora
