// pelmora graph end to end: the pictures written, and bad input refused with a reason.
#include <gtest/gtest.h>

#include <filesystem>
#include <regex>
#include <string>

#include "app/program_fixture.h"

namespace pelmora {
namespace {

namespace fs = std::filesystem;

using GraphCommand = ProgramFixture;

// Width and height from a PNG's header chunk.
std::pair<int, int> PngSize(const std::string& png) {
  // Reads four bytes at `at` as one big-endian number. A PNG begins with an 8-byte signature and
  // then the header chunk's length and type, so the width sits at offset 16 and the height at 20.
  auto word = [&](size_t at) {
    return int(uint8_t(png[at])) << 24 | int(uint8_t(png[at + 1])) << 16 | int(uint8_t(png[at + 2])) << 8 |
           int(uint8_t(png[at + 3]));
  };
  // Anything of 24 bytes or less, or without "PNG" in bytes 1 to 3, gives {0, 0}, which fails
  // every size check rather than reading past the end.
  return png.size() > 24 && png.substr(1, 3) == "PNG" ? std::pair{word(16), word(20)} : std::pair{0, 0};
}

// cairo numbers its surfaces afresh in every run; the drawing itself must not change.
std::string NormalisedSvg(const std::string& svg) { return std::regex_replace(svg, std::regex("surface[0-9]+"), "surface"); }

TEST_F(GraphCommand, DemandFlowAndDevicePictures) {
  // --flow is given twice, so one run writes two pictures, and each one's format follows its own
  // file name.
  const TProgramRun grid = RunProgram("graph " + Example("warehouse_grid.txt") + " --demand " + InFolder("demand.png") +
                                      " --flow " + InFolder("flow.svg") + " --flow " + InFolder("flow.png"));
  ASSERT_EQ(grid.Status, 0) << grid.Err;
  EXPECT_EQ(PngSize(ReadAll(InFolder("demand.png"))), std::pair(900, 600));
  const std::string svg = ReadAll(InFolder("flow.svg"));
  EXPECT_NE(svg.find("<svg"), std::string::npos);
  const auto [width, height] = PngSize(ReadAll(InFolder("flow.png")));
  // The flow picture takes the shape of the grid, so here its height must exceed its width.
  EXPECT_GT(height, width) << "24 branch lines stand taller than 15 heads are wide";
  EXPECT_NE(grid.Out.find("Graph written to " + InFolder("flow.png")), std::string::npos) << grid.Out;

  // The same drawing gives the same file.
  ASSERT_EQ(RunProgram("graph " + Example("warehouse_grid.txt") + " --flow " + InFolder("again.svg")).Status, 0);
  // The surface numbers are normalised away first. If the test fails, EXPECT_TRUE reports only the
  // expression and not the two drawings.
  EXPECT_TRUE(NormalisedSvg(ReadAll(InFolder("again.svg"))) == NormalisedSvg(svg));

  // --device takes a NAME and then a file; the name is written in lower case here.
  const TProgramRun device = RunProgram("graph " + Example("branch_line.txt") + " --device ug " + InFolder("bfp.png"));
  EXPECT_EQ(device.Status, 0) << device.Err;
  EXPECT_EQ(PngSize(ReadAll(InFolder("bfp.png"))), std::pair(900, 600));
}

// RepExtendHydGraph stretches the flow scale to the supply curve's last point (500 gpm here).
TEST_F(GraphCommand, DemandGraphFollowsTheExtendOption) {
  ASSERT_EQ(RunProgram("graph " + Example("first.txt") + " --demand " + InFolder("plain.svg")).Status, 0);
  // The setting is kept in the options file that later runs read, so it reaches the next graph. It
  // is set back to False before the third run, whose drawing must equal the first one.
  ASSERT_EQ(RunProgram("options --set RepExtendHydGraph=True").Status, 0);
  ASSERT_EQ(RunProgram("graph " + Example("first.txt") + " --demand " + InFolder("extended.svg")).Status, 0);
  ASSERT_EQ(RunProgram("options --set RepExtendHydGraph=False").Status, 0);
  ASSERT_EQ(RunProgram("graph " + Example("first.txt") + " --demand " + InFolder("again.svg")).Status, 0);
  const std::string plain = NormalisedSvg(ReadAll(InFolder("plain.svg")));
  EXPECT_NE(NormalisedSvg(ReadAll(InFolder("extended.svg"))), plain);
  EXPECT_EQ(NormalisedSvg(ReadAll(InFolder("again.svg"))), plain);
}

TEST_F(GraphCommand, NothingDrawnSaysWhy) {
  // A project with errors draws nothing, writes no file and ends with status 1.
  const TProgramRun failed = RunProgram("graph " + Example("mistakes.txt") + " --demand " + InFolder("m.png"));
  EXPECT_EQ(failed.Status, 1);
  EXPECT_NE(failed.Err.find("nothing drawn: " + Example("mistakes.txt") + " does not calculate (line 2:"),
            std::string::npos)
      << failed.Err;
  EXPECT_FALSE(fs::exists(InFolder("m.png")));

  // All three graphs are asked for at once: the two that cannot be drawn are each reported and the
  // status is 1, yet the demand graph is still written.
  const TProgramRun noGrid = RunProgram("graph " + Example("office_tree.zub") + " --flow " + InFolder("f.png") +
                                        " --device NONE " + InFolder("d.png") + " --demand " + InFolder("ok.png"));
  EXPECT_EQ(noGrid.Status, 1);
  EXPECT_NE(noGrid.Err.find("no flow graph drawn: the system has no gridded part"), std::string::npos) << noGrid.Err;
  EXPECT_NE(noGrid.Err.find("no device graph drawn: no pump or backflow preventer in a pipe or by the name \"NONE\""),
            std::string::npos)
      << noGrid.Err;
  EXPECT_FALSE(fs::exists(InFolder("f.png")));
  EXPECT_TRUE(fs::exists(InFolder("ok.png"))) << "the graphs that can be drawn still are";
}

TEST_F(GraphCommand, WrongWordsAndUnwritableFolders) {
  struct Case {
    std::string Arguments, Reason;
  };
  // Every case is a wrong use of the command, which must end with status 2 and give its reason on
  // the error output.
  const std::vector<Case> cases{
      {"graph", "graph takes one PROJECT"},
      {"graph " + Example("first.txt"), "graph needs --demand, --flow or --device"},
      {"graph " + Example("first.txt") + " --device UG", "--device needs a NAME and a file"},
      {"graph " + Example("first.txt") + " --demand", "--demand needs a file"},
      {"graph " + Example("first.txt") + " --size 3", "unexpected option \"--size\""},
      {"graph A B --demand x.png", "graph takes one PROJECT"},
  };
  for (const Case& c : cases) {
    const TProgramRun run = RunProgram(c.Arguments);
    EXPECT_EQ(run.Status, 2) << c.Arguments;
    EXPECT_NE(run.Err.find(c.Reason), std::string::npos) << c.Arguments << "\n" << run.Err;
  }
  const std::string bmp = InFolder("graph.bmp");
  // Only .svg, .png and .pdf names are accepted; a .bmp name fails with status 2 before anything
  // is drawn.
  const TProgramRun extension = RunProgram("graph " + Example("first.txt") + " --demand " + bmp);
  EXPECT_EQ(extension.Status, 2);
  EXPECT_NE(extension.Err.find("Cannot save \"" + bmp + "\": the name must end in .svg, .png or .pdf."),
            std::string::npos)
      << extension.Err;

  const std::string missing = InFolder("gone") + "/demand.png";
  const TProgramRun unwritable = RunProgram("graph " + Example("first.txt") + " --demand " + missing);
  EXPECT_EQ(unwritable.Status, 2);
  EXPECT_NE(unwritable.Err.find("Cannot save \"" + missing + "\""), std::string::npos) << unwritable.Err;
  // A failed save into a missing folder must not create that folder.
  EXPECT_FALSE(fs::exists(InFolder("gone")));
}

}  // namespace
}  // namespace pelmora
