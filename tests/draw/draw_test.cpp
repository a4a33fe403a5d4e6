// The drawing interface writes the same drawing as pixels, PNG, SVG and a paged PDF with its outline.
#include <gtest/gtest.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>

#include "draw/pdf_document.h"
#include "draw/picture.h"

namespace pelmora {
namespace {

namespace fs = std::filesystem;

constexpr TColor kWhite{255, 255, 255}, kRed{255, 0, 0}, kBlue{0, 0, 255};

class DrawTest : public ::testing::Test {
 protected:
  void SetUp() override {
    FFolder = fs::temp_directory_path() /
              ("pelmora_draw_" + std::to_string(getpid()) + "_" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::create_directories(FFolder);
  }
  void TearDown() override { fs::remove_all(FFolder); }
  std::string PathOf(const std::string& name) const { return (FFolder / name).string(); }
  fs::path FFolder;
};

std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

std::string CommandOutput(const std::string& command) {
  std::string output;
  std::unique_ptr<FILE, int (*)(FILE*)> pipe(popen(command.c_str(), "r"), pclose);
  if (!pipe) return output;
  std::array<char, 4096> buffer{};
  while (size_t n = fread(buffer.data(), 1, buffer.size(), pipe.get())) output.append(buffer.data(), n);
  return output;
}

uint32_t Argb(TColor color) { return 0xff000000u | color.R << 16 | color.G << 8 | color.B; }

// A small drawing that uses every kind of operation.
void DrawSample(TCanvas& canvas) {
  canvas.SetBrush(kWhite);
  canvas.SetPen(kWhite, 0);
  canvas.Rectangle({0, 0, canvas.Width(), canvas.Height()});
  canvas.SetBrush(kRed);
  canvas.Rectangle({10, 10, 20, 20});
  canvas.PushClip({40, 10, 10, 10});
  canvas.SetBrush(kBlue);
  canvas.Rectangle({40, 10, 40, 40});  // only the clipped 10 x 10 shows
  canvas.PopClip();
  canvas.SetPen(TColor{}, 1);
  canvas.Line({0, 60}, {100, 60});
  const std::array<TPoint, 3> triangle{{{110, 10}, {130, 10}, {120, 30}}};
  canvas.SetBrush(TColor{0, 128, 0});
  canvas.Polygon(triangle);
  canvas.Polyline(triangle);
  canvas.Pie({140, 10, 40, 40}, 0, 90);
  canvas.Arc({140, 10, 40, 40}, 90, 180);
  canvas.Ellipse({100, 60, 10, 10});
  canvas.SetFont({"Arial", 12, true, false, true});
  canvas.SetTextColor(kBlue);
  canvas.Text(100, 75, "Pressure Use", TTextAlign::Centre);
}

TEST_F(DrawTest, PixelsShowFillsClipsAndLines) {
  TPicture picture(200, 100);
  DrawSample(picture.Canvas());
  const TImage image = picture.Render(200, 100);
  ASSERT_EQ(image.Width, 200);
  EXPECT_EQ(image.PixelAt(15, 15), Argb(kRed));
  EXPECT_EQ(image.PixelAt(45, 15), Argb(kBlue));
  EXPECT_EQ(image.PixelAt(60, 30), Argb(kWhite)) << "the blue square is clipped";
  EXPECT_EQ(image.PixelAt(50, 60), Argb(TColor{})) << "a 1-unit line is one sharp pixel";
  EXPECT_EQ(image.PixelAt(50, 61), Argb(kWhite));
  EXPECT_EQ(image.PixelAt(170, 20), Argb(TColor{0, 128, 0})) << "the quarter pie at the upper right";
  EXPECT_EQ(image.PixelAt(150, 40), Argb(kWhite)) << "no pie below the centre";

  const TImage doubled = picture.Render(400, 200);
  EXPECT_EQ(doubled.PixelAt(30, 30), Argb(kRed)) << "stretched";
}

TEST_F(DrawTest, TextIsMeasuredInDeviceUnits) {
  TPicture small(100, 100, 72), large(100, 100, 144);
  TCanvas& a = small.Canvas();
  TCanvas& b = large.Canvas();
  a.SetFont({"Arial", 12});
  b.SetFont({"Arial", 12});
  const TTextSize zero = a.MeasureText("0");
  EXPECT_GT(zero.Width, 0);
  EXPECT_NEAR(a.MeasureText("00000").Width, 5 * zero.Width, 0.01);
  EXPECT_NEAR(b.MeasureText("00000").Width, 2 * a.MeasureText("00000").Width, 0.01) << "twice the units per inch";
  EXPECT_GT(zero.Height, 12);
  EXPECT_LT(zero.Height, 20);
  EXPECT_EQ(a.MeasureText("").Width, 0);
  EXPECT_EQ(a.MeasureText("").Height, zero.Height);
  EXPECT_GT(a.Baseline(), 0);
  EXPECT_LT(a.Baseline(), zero.Height);
}

TEST_F(DrawTest, PngAndSvgFiles) {
  TPicture picture(200, 100);
  DrawSample(picture.Canvas());
  picture.SavePng(PathOf("sample.png"));
  picture.SaveSvg(PathOf("sample.svg"));
  const std::string png = ReadFile(PathOf("sample.png"));
  ASSERT_GT(png.size(), 24u);
  EXPECT_EQ(png.substr(1, 3), "PNG");
  const TImage loaded = LoadPngImage(PathOf("sample.png"));
  EXPECT_EQ(loaded.Width, 200);
  EXPECT_EQ(loaded.Height, 100);
  EXPECT_EQ(loaded.PixelAt(15, 15), Argb(kRed));
  const std::string svg = ReadFile(PathOf("sample.svg"));
  EXPECT_NE(svg.find("<svg"), std::string::npos);
  EXPECT_NE(svg.find("width=\"200\""), std::string::npos) << svg.substr(0, 300);

  TPicture onPage(100, 100);
  onPage.Canvas().DrawPicture(picture, {0, 0, 100, 50});
  EXPECT_EQ(onPage.Render(100, 100).PixelAt(7, 7), Argb(kRed)) << "a picture stretched onto another";
  EXPECT_EQ(LoadPngImage(PathOf("missing.png")).Width, 0);
}

TEST_F(DrawTest, PdfPagesOutlineAndText) {
  TPdfDocument document(612, 792);
  DrawSample(document.Canvas());
  document.Canvas().SetTextColor({});
  document.Canvas().Text(72, 100, "Hydraulic Calculations");
  const int summary = document.AddOutline("Summary", 1);
  document.NewPage(792, 612);  // landscape
  EXPECT_EQ(document.Canvas().Width(), 792);
  document.Canvas().Text(72, 72, "Pipe Information");
  const int pipes = document.AddOutline("Pipe Information", 2);
  document.AddOutline("Materials", 2, pipes);
  EXPECT_GT(summary, 0);
  EXPECT_NE(summary, pipes);
  document.Save(PathOf("report.pdf"));

  const std::string pdf = ReadFile(PathOf("report.pdf"));
  ASSERT_EQ(pdf.substr(0, 5), "%PDF-");
  EXPECT_NE(pdf.find("(Materials)"), std::string::npos);
  const std::string pages = CommandOutput("qpdf --show-npages '" + PathOf("report.pdf") + "' 2>/dev/null");
  if (!pages.empty()) {
    EXPECT_EQ(pages, "2\n");
  }
  const std::string text = CommandOutput("pdftotext -layout '" + PathOf("report.pdf") + "' - 2>/dev/null");
  if (!text.empty()) {
    EXPECT_NE(text.find("Hydraulic Calculations"), std::string::npos) << text;
    EXPECT_LT(text.find("Hydraulic Calculations"), text.find("Pipe Information")) << text;
  }
}

TEST_F(DrawTest, UnwritableFolderNamesTheFileAndLeavesNothing) {
  TPicture picture(10, 10);
  const std::string target = PathOf("no such folder/graph.png");
  try {
    picture.SavePng(target);
    FAIL() << "saved into a missing folder";
  } catch (const std::runtime_error& error) {
    EXPECT_NE(std::string(error.what()).find(target), std::string::npos) << error.what();
  }
  EXPECT_TRUE(fs::is_empty(FFolder));
}

}  // namespace
}  // namespace pelmora
