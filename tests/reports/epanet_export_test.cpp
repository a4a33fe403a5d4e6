// The EPANET input file's own rules: units and options stated, names EPANET can hold, nothing
// written for a calculation that failed or into a folder that cannot take it.
#include "reports/epanet_export.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>

#include "core/text.h"
#include "input/calc_run.h"
#include "input/zub_file.h"

namespace pelmora {
namespace {

namespace fs = std::filesystem;

class EpanetExport : public ::testing::Test {
 protected:
  fs::path Folder;

  void SetUp() override {
    Folder = fs::temp_directory_path() / ("pelmora_inp_" + std::to_string(::getpid()) + "_" +
                                          ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::create_directories(Folder);
  }
  void TearDown() override { fs::remove_all(Folder); }

  // The calculation of a project's text: a .zub with its header when it starts with one.
  TRunResult Calculate(const std::string& text) {
    TZubFile project;
    if (text.starts_with("<TZUB")) {
      const fs::path file = Folder / "p.zub";
      std::ofstream(file) << text;
      project.LoadFromFile(file.string());
    } else {
      std::istringstream in(text);
      for (std::string line; std::getline(in, line);) project.Body.push_back(line);
    }
    TRunResult run = pelmora::Run(project.Body, project);
    EXPECT_TRUE(run.Success) << (run.Messages.empty() ? "" : run.Messages.front());
    return run;
  }
};

bool Has(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

// The line of the file's [OPTIONS] that sets a word, blanks squeezed.
std::string Option(const std::string& text, const std::string& word) {
  std::istringstream in(text);
  bool options = false;
  for (std::string line; std::getline(in, line);) {
    line = Trim(line);
    if (line.starts_with("[")) options = line == "[OPTIONS]";
    if (options && line.starts_with(word)) {
      std::string squeezed;
      for (char c : line)
        if (c != ' ' || (!squeezed.empty() && squeezed.back() != ' ')) squeezed += c;
      return squeezed;
    }
  }
  return "";
}

constexpr const char* kFirst = "Water W 0 60 500 50\nPipe P1 W N1 100 4 E T\nHead N1 10 25 5.6\n";

struct TOptionCase {
  const char* Header;  // of a .zub project
  std::vector<std::string> Options;
};

TEST_F(EpanetExport, StatesUnitsHeadlossFormulaAndEmitterExponent) {
  const std::vector<TOptionCase> cases{
      {"", {"Units GPM", "Pressure PSI", "Headloss H-W", "Emitter Exponent 0.5", "Specific Gravity 0.999307"}},
      {"<GRAVITY13D>\n", {"Units GPM", "Headloss H-W", "Specific Gravity 1.00161"}},
      {"<UNITLENGTH M>\n<UNITSIZE mm>\n<UNITELEV M>\n<UNITPRESSURE bar>\n<UNITFLOW lpm>\n<UNITKFACT lpm/bar>\n",
       {"Units LPM", "Pressure METERS", "Headloss H-W", "Specific Gravity 1"}},
      // The project's liquid, water at 40 F (1.5 cP, 999.9 kg/m3), against EPANET's 1.1e-5 ft2/s.
      {"<FRICTIONFORMULA Darcy-Weisbach / Colebrook>\n", {"Headloss D-W", "Viscosity 1.4679"}},
      {"<FRICTIONFORMULA Darcy-Weisbach / Nfpa 750>\n", {"Headloss H-W"}},
  };
  for (const TOptionCase& c : cases) {
    const std::string body =
        std::string("<TZUB 2 3>\n") + c.Header + "<BODY>\n" +
        (Has(c.Header, "UNITLENGTH M") ? "Water W 0 4 500 3.5\nPipe P1 W N1 30 100 E T\nHead N1 3 80 80\n" : kFirst);
    const TRunResult run = Calculate(body);
    ASSERT_TRUE(run.Success);
    const std::string text = EpanetInputText(EpanetNetwork(*run.Engine), {"t"});
    for (const std::string& option : c.Options) {
      const std::string word = option.substr(0, option.find_last_of(' '));
      EXPECT_TRUE(Option(text, word).starts_with(option)) << c.Header << "\n"
                                                          << Option(text, word) << " is not " << option;
    }
    EXPECT_TRUE(Has(text, "[END]"));
  }
}

// A generated junction or link never takes a name of the model: the backflow preventer's
// junction in pipe UG would be UG_1, which is a node of the system.
TEST_F(EpanetExport, GeneratedNamesNeverTakeTheModelsNames) {
  const TRunResult run = Calculate(
      "Water W 0 65 1000 50\nPipe UG W UG_1 50 4 E\nBFP UG 0 4 500 6\nNode UG_1 0\n"
      "Pipe UG_bfp UG_1 H1 10 1.25\nHead H1 0 20 5.6\n");
  const TEpanetNetwork network = EpanetNetwork(*run.Engine);
  std::set<std::string> junctions;
  for (const TEpanetJunction& j : network.Junctions) EXPECT_TRUE(junctions.insert(UpperCase(j.Id)).second) << j.Id;
  EXPECT_TRUE(junctions.count("UG_1"));
  ASSERT_EQ(network.Valves.size(), 1u);
  EXPECT_NE(network.Valves[0].Id, "UG_bfp");
  EXPECT_NE(network.Valves[0].From, "UG_1");
  ASSERT_FALSE(network.Pipes.empty());
  EXPECT_TRUE(network.Pipes[0].CheckValve) << "a pipe with a backflow preventer lets no water back";
}

TEST_F(EpanetExport, NothingIsWrittenForACalculationThatFailed) {
  TZubFile project;
  const TRunResult run = pelmora::Run({"Pipe P1 W N1 100 4", "Head N1 10 25 5.6"}, project);
  ASSERT_FALSE(run.Success);
  const fs::path file = Folder / "failed.inp";
  std::string message;
  EXPECT_FALSE(WriteEpanetInput(*run.Engine, {"t"}, file.string(), &message));
  EXPECT_EQ(message, "the calculation did not succeed");
  EXPECT_FALSE(fs::exists(file));
}

TEST_F(EpanetExport, AFolderThatCannotBeWrittenIsNamed) {
  const TRunResult run = Calculate(kFirst);
  const fs::path missing = Folder / "no such folder" / "first.inp";
  std::string message;
  EXPECT_FALSE(WriteEpanetInput(*run.Engine, {"t"}, missing.string(), &message));
  EXPECT_TRUE(Has(message, (Folder / "no such folder").string())) << message;

  // A file in the way of the folder: what was there stays as it was.
  std::ofstream(Folder / "plain") << "kept";
  EXPECT_FALSE(WriteEpanetInput(*run.Engine, {"t"}, (Folder / "plain" / "first.inp").string(), &message));
  std::ifstream kept(Folder / "plain");
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(kept), {}), "kept");
}

TEST_F(EpanetExport, VelocityPressuresAreNamedAsWhatEpanetCannotFollow) {
  const TRunResult run = Calculate(std::string("<TZUB 2 3>\n<VELOCITY>\n<BODY>\n") + kFirst);
  const TEpanetNetwork network = EpanetNetwork(*run.Engine);
  bool named = false;
  for (const std::string& note : network.Notes) named = named || Has(note, "velocity pressures");
  EXPECT_TRUE(named);
}

}  // namespace
}  // namespace pelmora
