/*
 * Tests writing a laid-out report as a set of HTML files. HtmlReportFiles derives each page's file
 * name and a picture subfolder from the chosen file. WriteHtmlReport writes one page per file with
 * links to its neighbours, and saves each picture with bytes from a writer callback. HtmlPage
 * renders a single page. The fixture makes a temporary folder for each process before every test
 * and removes it afterwards, so no files are left between tests.
 */
#include "reports/html_report.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include <unistd.h>

#include "report_fixture.h"
#include "reports/print_report.h"

namespace pelmora {
namespace {

namespace fs = std::filesystem;

std::string ReadBytes(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

class HtmlReportTest : public ReportFixture {
 protected:
  fs::path Folder;
  TFixedTextMetrics Metrics;

  void SetUp() override {
    ReportFixture::SetUp();
    // The process id in the name keeps test processes that run at the same time from sharing or
    // deleting each other's folder.
    Folder = fs::temp_directory_path() / ("pelmora_html_report_" + std::to_string(::getpid()));
    fs::create_directories(Folder);
  }
  void TearDown() override { fs::remove_all(Folder); }

  TReportDocument Document() { return LayOutReport(Context(), Metrics); }
};

TEST_F(HtmlReportTest, FilesAreNamedAfterTheChosenFileWithAPictureSubFolder) {
  struct Case {
    const char* Chosen;
    const char* FirstPage;
    const char* Pictures;
    const char* PictureName;
  };
  // The page number goes before the extension, so "report.html" gives "report1.html". The picture
  // folder is the chosen path without its extension. A picture name is "page_index" plus .png,
  // relative to the page file, so page 2's first picture is "report2_1.png" inside "report".
  for (const Case& c : {Case{"/out/report.html", "/out/report1.html", "/out/report", "report/report2_1.png"},
                        Case{"/out/Job 7.htm", "/out/Job 71.htm", "/out/Job 7", "Job 7/Job 72_1.png"}}) {
    SCOPED_TRACE(c.Chosen);
    const THtmlReportFiles files = HtmlReportFiles(c.Chosen);
    EXPECT_EQ(files.PageFile(1), c.FirstPage);
    EXPECT_EQ(files.PictureFolder(), c.Pictures);
    EXPECT_EQ(files.PictureName(2, 1), c.PictureName);
  }
}

TEST_F(HtmlReportTest, EveryPageIsWrittenWithItsPicturesAndLinksToItsNeighbours) {
  const TReportDocument document = Document();
  int pictures = 0;
  // Called once for each picture with its pixel size. The returned string is written as that
  // picture's file, so fake bytes are enough to check naming and counting.
  const auto writer = [&pictures](const TPagePicture&, int width, int height) {
    ++pictures;
    EXPECT_GT(width, 100);
    EXPECT_GT(height, 100);
    return std::string("\x89PNG fake");
  };
  std::string message;
  ASSERT_TRUE(WriteHtmlReport(document, (Folder / "report.html").string(), writer, &message)) << message;
  const int count = static_cast<int>(document.Pages.size());
  for (int page = 1; page <= count; ++page) EXPECT_TRUE(fs::exists(Folder / ("report" + std::to_string(page) + ".html")));
  EXPECT_FALSE(fs::exists(Folder / ("report" + std::to_string(count + 1) + ".html")));
  // Of the fixture's pages, only the demand graph page carries a picture.
  EXPECT_EQ(pictures, 1);  // the demand graph
  EXPECT_TRUE(fs::exists(Folder / "report" / "report2_1.png"));
  const std::string second = ReadBytes(Folder / "report2.html");
  EXPECT_NE(second.find("src=\"report/report2_1.png\""), std::string::npos);
  EXPECT_NE(second.find("href=\"report1.html\""), std::string::npos);
  EXPECT_NE(second.find("href=\"report3.html\""), std::string::npos);
  EXPECT_NE(second.find("Hydraulic Demand Graph"), std::string::npos);
  EXPECT_NE(ReadBytes(Folder / "report3.html").find("Supply Analysis"), std::string::npos);
}

TEST_F(HtmlReportTest, AFolderThatCannotBeMadeIsNamedAndNothingIsWritten) {
  const fs::path blocker = Folder / "blocker";
  // A plain file stands where the picture folder's parent must go, so the folders cannot be
  // created.
  std::ofstream(blocker) << "a file, not a folder";
  const fs::path chosen = blocker / "sub" / "report.html";
  std::string message;
  EXPECT_FALSE(WriteHtmlReport(Document(), chosen.string(), nullptr, &message));
  EXPECT_NE(message.find((blocker / "sub" / "report").string()), std::string::npos) << message;
  // The failure must leave the blocking file's contents untouched.
  EXPECT_EQ(ReadBytes(blocker), "a file, not a folder");
}

TEST_F(HtmlReportTest, TextIsEscapedAndPlacedInInches) {
  TReportPage page;
  page.Items.push_back(TPageText{1, 2, "Q<5 & \"x\"", {"Courier New", 10}, taCentre, kPageBlue});
  // A one-page report of one text item at (1, 2). Centred text is shifted back by half its width,
  // and a single page has no next-page link.
  const std::string html = HtmlPage(page, 1, 1, HtmlReportFiles("r.html"), {});
  EXPECT_NE(html.find("Q&lt;5 &amp; &quot;x&quot;"), std::string::npos);
  EXPECT_NE(html.find("left:1.0000in"), std::string::npos);
  EXPECT_NE(html.find("color:#0000FF"), std::string::npos);
  EXPECT_NE(html.find("translateX(-50%)"), std::string::npos);
  EXPECT_EQ(html.find("next page"), std::string::npos);
}

}  // namespace
}  // namespace pelmora
