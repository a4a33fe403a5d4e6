// The report chosen by the extension of --report: PDF read back, HTML pages and their pictures.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <regex>
#include <set>

#include "app/program_fixture.h"
#include "test_helpers.h"

namespace pelmora {
namespace {

namespace fs = std::filesystem;

bool HaveTool(const std::string& name) { return std::system(("command -v " + name + " >/dev/null 2>&1").c_str()) == 0; }

// The node rows of the text report: name and pressure, as the printed node analysis shows them.
std::vector<std::pair<std::string, std::string>> NodeFigures(const std::string& textReport) {
  std::vector<std::pair<std::string, std::string>> figures;
  std::istringstream lines(textReport);
  bool inNodes = false;
  const std::regex row(R"(^\s*(\S+)\s+(-?\d+\.\d+)\s+(\S+)\s+(-?\d+\.\d+)\s+(-?\d+\.\d+)\s*\r?$)");
  for (std::string line; std::getline(lines, line);) {
    if (line.find("Node Analysis") != std::string::npos) inNodes = true;
    if (line.find("Pipe Information") != std::string::npos) break;
    std::smatch match;
    if (inNodes && std::regex_match(line, match, row)) figures.push_back({match[1], match[4]});
  }
  return figures;
}

void CollectTitles(const nlohmann::json& entries, int depth, std::vector<std::pair<std::string, int>>& titles) {
  for (const nlohmann::json& entry : entries) {
    titles.push_back({entry.value("title", ""), depth});
    if (entry.contains("kids")) CollectTitles(entry["kids"], depth + 1, titles);
  }
}

class ReportFilesTest : public ProgramFixture {};

TEST_F(ReportFilesTest, PdfHasTheOutlineAndTheFiguresOfTheTextReport) {
  if (!HaveTool("qpdf") || !HaveTool("pdftotext")) GTEST_SKIP() << "qpdf or pdftotext is not installed";
  const std::string pdf = InFolder("office.pdf"), text = InFolder("office.txt");
  ASSERT_EQ(RunProgram("calc " + Example("office_tree.zub") + " --report " + pdf).Status, 0);
  ASSERT_EQ(RunProgram("calc " + Example("office_tree.zub") + " --report " + text).Status, 0);

  const nlohmann::json json = nlohmann::json::parse(CommandOutput("qpdf --json " + pdf));
  EXPECT_GE(json["pages"].size(), 4u);
  std::vector<std::pair<std::string, int>> titles;
  CollectTitles(json["outlines"], 0, titles);
  const std::vector<std::pair<std::string, int>> expected{{"Summary", 0},          {"Hydraulic Graph", 0},
                                                          {"Water Analysis", 0},   {"Node Analysis", 0},
                                                          {"Pipe Information", 0}, {"Materials", 1}};
  EXPECT_EQ(titles, expected);

  const std::string pdfText = CommandOutput("pdftotext -layout " + pdf + " -");
  const auto figures = NodeFigures(ReadAll(text));
  ASSERT_GT(figures.size(), 10u);
  for (const auto& [name, pressure] : figures) {
    SCOPED_TRACE(name);
    const std::regex row("(^|\\n)\\s*" + name + "\\s+\\S+\\s+\\S+\\s+" + pressure + "\\s");
    EXPECT_TRUE(std::regex_search(pdfText, row)) << "node row with pressure " << pressure;
  }
  for (const char* heading : {"Hydraulic Calculations", "Supply Analysis", "Node Analysis", "Pipe Information",
                              "Material Codes", "Harbor Street Offices", "Water Source:"})
    EXPECT_NE(pdfText.find(heading), std::string::npos) << heading;
}

TEST_F(ReportFilesTest, HtmlReportGoesIntoNumberedPagesBesideAPictureFolder) {
  const std::string html = InFolder("office.html");
  const TProgramRun run = RunProgram("calc " + Example("office_tree.zub") + " --report " + html);
  ASSERT_EQ(run.Status, 0) << run.Err;
  EXPECT_TRUE(fs::is_directory(folder / "office"));
  EXPECT_TRUE(fs::exists(folder / "office1.html"));
  EXPECT_NE(ReadAll(folder / "office3.html").find("Supply Analysis"), std::string::npos);
}

// Chromium draws the page once as written and once with its pictures' names broken: a picture
// that loads makes the two screenshots differ.
TEST_F(ReportFilesTest, HtmlPicturesShowInTheBrowser) {
  if (!HaveTool("chromium")) GTEST_SKIP() << "chromium is not installed";
  ASSERT_EQ(RunProgram("calc " + Example("office_tree.zub") + " --report " + InFolder("office.html")).Status, 0);
  std::string page;
  for (int number = 1; fs::exists(folder / ("office" + std::to_string(number) + ".html")) && page.empty(); ++number) {
    const std::string html = ReadAll(folder / ("office" + std::to_string(number) + ".html"));
    if (html.find("<img") != std::string::npos) page = html;
  }
  if (page.empty()) GTEST_SKIP() << "the report places no pictures";
  std::string broken = page;
  for (size_t at = 0; (at = broken.find("src=\"", at)) != std::string::npos; at += 5) broken.insert(at + 5, "missing/");
  Write("shown.html", page);
  Write("broken.html", broken);
  const auto screenshot = [this](const std::string& name) {
    const std::string shot = InFolder(name + ".png");
    std::system(("chromium --headless --no-sandbox --disable-gpu --hide-scrollbars --window-size=1100,1100 "
                 "--user-data-dir=" + InFolder("profile") + " --screenshot=" + shot + " file://" + InFolder(name + ".html") +
                 " >/dev/null 2>&1")
                    .c_str());
    return ReadAll(shot);
  };
  const std::string shown = screenshot("shown"), missing = screenshot("broken");
  ASSERT_FALSE(shown.empty());
  ASSERT_FALSE(missing.empty());
  EXPECT_NE(shown, missing) << "the pictures did not load";
}

TEST_F(ReportFilesTest, NoReportWithoutASuccessfulCalculationOrAWritableFolder) {
  const std::string broken = Write("broken.txt", "Water W 0 60 500 50\nPipe P1 W N1 100 4\n");
  for (const char* name : {"r.pdf", "r.html", "r.txt"}) {
    SCOPED_TRACE(name);
    const TProgramRun run = RunProgram("calc " + broken + " --report " + InFolder(name));
    EXPECT_EQ(run.Status, 1);
    EXPECT_NE(run.Err.find("no report written"), std::string::npos) << run.Err;
    EXPECT_NE(run.Err.find("did not succeed: "), std::string::npos) << run.Err;
  }
  Write("blocker", "a file, not a folder");
  for (const char* name : {"r.pdf", "r.html", "r.txt"}) {
    SCOPED_TRACE(name);
    const std::string target = InFolder("blocker") + "/" + name;
    const TProgramRun run = RunProgram("calc " + Example("office_tree.zub") + " --report " + target);
    EXPECT_EQ(run.Status, 1);
    EXPECT_NE(run.Err.find(InFolder("blocker")), std::string::npos) << run.Err;
  }
  std::set<std::string> left;
  for (const auto& entry : fs::directory_iterator(folder)) left.insert(entry.path().filename().string());
  EXPECT_EQ(left, (std::set<std::string>{"blocker", "broken.txt", "err.txt", "out.txt"}));
}

}  // namespace
}  // namespace pelmora
