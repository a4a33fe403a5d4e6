// The LiveLook line: what it says about a word before a calculation, from the input alone, and
// after one, with the results of the node or pipe the word names.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/calc_engine.h"
#include "input/calc_run.h"
#include "input/zub_file.h"
#include "reports/live_look.h"

namespace pelmora {
namespace {

class LiveLook : public ::testing::Test {
 protected:
  TZubFile Project;
  std::vector<std::string> Lines{
      "Water W 0 80 500 60",             // 1
      "Pipe P1 W N1 100 4 E T // main",  // 2
      "Head N1 10 25 5.6",               // 3
      "Pipe P2 N1 N2 0.25 2",            // 4
      "Node N2 10",                      // 5
      "BFP P1 100 5 1000 10",            // 6
      "NoVel // no Pv",                  // 7
      "  Use S40 120",                   // 8
      "AutoPeak",                        // 9
  };
  TRunResult Result;

  // Only parses, so tests see the input alone until Calculate is called.
  void SetUp() override { Project.ParseLines(Lines); }
  void Calculate() {
    Result = pelmora::Run(Lines, Project);
    ASSERT_TRUE(Result.Success) << (Result.Messages.empty() ? "" : Result.Messages.front());
  }
  // The line for a 1-based line and the first character of a word of it.
  std::string At(int line, const std::string& word, const TCalcEngine* engine) const {
    // find gives a 0-based index of the first match, and the +1 turns it into the 1-based column
    // that BuildLiveLook takes. The word must occur in the line.
    return BuildLiveLook(Project, engine, line, static_cast<int>(Lines[static_cast<size_t>(line - 1)].find(word)) + 1);
  }
  // Dereferences the lookup, so it is valid only after a successful Calculate.
  const TPipe& Pipe(const char* name) const { return *Result.Engine->FindPipe(name); }
};

TEST_F(LiveLook, BeforeACalculationExplainsTheInput) {
  EXPECT_EQ(At(2, " 4 ", nullptr), "");  // the blank before a word belongs to the word before
  EXPECT_EQ(At(2, "4 E", nullptr), "internal diameter = 4.026 in  (Schedule 40 Steel)");
  EXPECT_EQ(At(2, "E T", nullptr), "\"E\" equivalent length = 10'0 ft");
  // A node named on a pipe line is explained with the node's own line.
  EXPECT_EQ(At(2, "N1", nullptr), " Head N1  Elev = 10  minimum q = 25.00 gpm  K-factor = 5.6");
  EXPECT_EQ(At(2, "main", nullptr), "");
  EXPECT_EQ(At(3, "5.6", nullptr), "K-factor = 5.60");
  EXPECT_EQ(BuildLiveLook(Project, nullptr, 3, 200), "K-factor = 5.60");  // past the end: the last word
  // A length this short is queried rather than explained.
  EXPECT_EQ(At(4, "0.25", nullptr), "Is 0.25 ft the correct pipe length?");
  EXPECT_EQ(BuildLiveLook(Project, nullptr, 8, 1), "Schedule 40 Steel");  // in the leading blanks: word 0
  EXPECT_EQ(At(9, "AutoPeak", nullptr), "");  // a single word says nothing
  EXPECT_EQ(BuildLiveLook(Project, nullptr, 0, 1), "");
  EXPECT_EQ(BuildLiveLook(Project, nullptr, 10, 1), "");
}

TEST_F(LiveLook, RejectedWordsShowTheirMessage) {
  // One unknown fitting, one misspelled command and one name of nine characters.
  Lines = {"Pipe P1 A B 100 4 ZZ", "Haed N1 10", "Pipe P2 A ABCDEFGHI 10 4"};
  Project.ParseLines(Lines);
  EXPECT_EQ(At(1, "ZZ", nullptr), "\"ZZ\" is not a valid fitting for size 4 pipe of \"S40\" material");
  EXPECT_EQ(At(2, "N1", nullptr), "");  // no command: nothing to explain
  EXPECT_EQ(At(3, "ABC", nullptr), "Name \"ABCDEFGHI\" is longer than 8 characters");
}

TEST_F(LiveLook, AfterACalculationShowsTheResults) {
  Calculate();
  const TCalcEngine* engine = Result.Engine.get();
  const TPipe& p1 = Pipe("P1");
  // The expected text is built with the same formatting calls, so the test checks the layout and
  // which values appear.
  const std::string p1Line = " Pipe P1  Q = " + FormatFlow(p1.Flow) + "  L = " + FormatLength(0, p1.TotalLength) +
                             "  ID = 4.026  Pf = " + FormatPressure(0, p1.FrictionLoss) +
                             "  Pe = " + FormatPressure(0, p1.ElevationLoss) + "  Vel = " +
                             FormatFloat("0.00", p1.Velocity) + "  ";
  EXPECT_EQ(At(2, "100", engine), p1Line);
  EXPECT_EQ(At(2, "Pipe", engine), p1Line);
  EXPECT_EQ(At(2, "E T", engine), "\"E\" equivalent length = 10'0 ft; friction loss = " +
                                      FormatPressure(0, p1.FrictionLoss * 10 / p1.TotalLength) + " psi");
  const TNode& head = *engine->FindNode("N1");
  EXPECT_EQ(At(3, "Head", engine), " Head N1  Elev = 10'0  q = " + FormatFlow(head.Flow) + "  Pt = " +
                                       FormatPressure(0, head.Pressure) + "    K-factor = 5.60");
  EXPECT_EQ(At(2, "N1", engine), At(3, "Head", engine));
  // The BFP line on P1 reports the device loss between that pipe's end nodes.
  EXPECT_EQ(At(6, "100", engine), "device losses from node \"W\" to \"N1\" = " + FormatPressure(0, p1.DeviceLoss) +
                                      " psi  at " + FormatFlow(p1.Flow) + " gpm");
  EXPECT_EQ(At(7, "no", engine), "Velocity pressures were not used in the calculations.");
  // Input-only remarks are still given after a calculation.
  EXPECT_EQ(At(4, "0.25", engine), "Is 0.25 ft the correct pipe length?");
  EXPECT_EQ(At(8, "S40", engine), "Schedule 40 Steel");
}

TEST_F(LiveLook, VelocityPressuresAndDarcyWeisbachAddTheirItems) {
  Lines[6] = "Vel // with Pv";
  Project.Settings.FrictionMethod = fmColebrook;
  Project.ParseLines(Lines);
  Calculate();
  const std::string line = At(2, "100", Result.Engine.get());
  EXPECT_NE(line.find("  Pv = " + FormatPressure(0, Pipe("P1").VelocityPressure) + "  Vel = "), std::string::npos)
      << line;
  EXPECT_NE(line.find("  Re = "), std::string::npos) << line;
  EXPECT_NE(line.find("  f = " + FormatFloat("0.000", Pipe("P1").FrictionFactor)), std::string::npos) << line;
  EXPECT_NE(At(3, "Head", Result.Engine.get()).find("  Pn = "), std::string::npos);
}

TEST_F(LiveLook, PumpsBoostersAndTheFourMostRemoteHeads) {
  Lines = {"Water W 0 20 500 10", "Pipe P1 W A 10 4",  "Pump A B 0 100 500 80", "Pipe P2 B C 100 4",
           "BP P2 30 500 20",     "Node C 0",          "Pipe P3 C N1 10 4",     "Head N1 10 25 5.6",
           "FourHeads N1 // the remote head"};
  Project.ParseLines(Lines);
  Calculate();
  const TCalcEngine& engine = *Result.Engine;
  const double gain = engine.FindNode("B")->Pressure - engine.FindNode("A")->Pressure;
  // The pump's gain is outlet pressure minus inlet pressure.
  EXPECT_EQ(At(3, "100", &engine), "Gain across pump = " + FormatPressure(0, gain) + " psi");
  EXPECT_EQ(At(3, "B", &engine).rfind(" Node B  Elev = ", 0), 0u);  // the outlet node's word: the node
  // A negative device loss is reported as a gain, with its sign turned.
  EXPECT_EQ(At(5, "30", &engine), "device gains from node \"B\" to \"C\" = " +
                                      FormatPressure(0, -Pipe("P2").DeviceLoss) + " psi  at " +
                                      FormatFlow(Pipe("P2").Flow) + " gpm");
  // A word inside the trailing comment still gives the FourHeads line's density.
  const std::string density = At(9, "the", &engine);
  EXPECT_EQ(density.rfind("Average Density = " + FormatFlow(engine.FindNode("N1")->Flow) + " gpm / ", 0), 0u)
      << density;
  EXPECT_TRUE(density.ends_with(" mm/min")) << density;
}

TEST_F(LiveLook, AFailedCalculationShowsNoResults) {
  // A pipe to an unknown node makes the calculation fail.
  Lines.push_back("Pipe P9 N2 NOWHERE 10 4");
  Project.ParseLines(Lines);
  Result = pelmora::Run(Lines, Project);
  ASSERT_FALSE(Result.Success);
  EXPECT_EQ(At(2, "4 E", Result.Engine.get()), "internal diameter = 4.026 in  (Schedule 40 Steel)");
}

}  // namespace
}  // namespace pelmora
