#include "reports/html_report.h"

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <stdexcept>
#include <system_error>

#include "core/safe_file.h"

namespace pelmora {

namespace {

namespace fs = std::filesystem;

constexpr double kPixelsPerInch = 96;
constexpr double kBaselineShare = 0.8;  // of a line of height 1 em, above the baseline

std::string Escaped(const std::string& text) {
  std::string out;
  for (char c : text) {
    switch (c) {
      case '&': out += "&amp;"; break;
      case '<': out += "&lt;"; break;
      case '>': out += "&gt;"; break;
      case '"': out += "&quot;"; break;
      default: out += c;
    }
  }
  return out;
}

std::string Inches(double value) {
  char text[32];
  std::snprintf(text, sizeof text, "%.4fin", value);
  return text;
}

std::string Colour(TPageColour colour) {
  char text[16];
  std::snprintf(text, sizeof text, "#%06X", static_cast<unsigned>(colour & 0xFFFFFF));
  return text;
}

std::string FontFamily(const TPageFont& font) {
  return font.Family.find("Courier") != std::string::npos ? "'Courier New', 'Liberation Mono', monospace"
                                                          : "Arial, 'Liberation Sans', sans-serif";
}

std::string TextElement(const TPageText& text) {
  static const char* const kShift[] = {"", "transform:translateX(-50%);", "transform:translateX(-100%);"};
  const double top = text.Y - kBaselineShare * text.Font.Points / 72;
  std::string style = "left:" + Inches(text.X) + ";top:" + Inches(top) + ";" + kShift[text.Align] +
                      "font-family:" + FontFamily(text.Font) + ";font-size:" + std::to_string(text.Font.Points) +
                      "pt;color:" + Colour(text.Colour) + ";";
  if (text.Font.Bold) style += "font-weight:bold;";
  if (text.Font.Underline) style += "text-decoration:underline;";
  return "<div class=\"t\" style=\"" + style + "\">" + Escaped(text.Text) + "</div>\n";
}

// Rules of the tables are horizontal; any other line is drawn as a thin box between its ends.
std::string LineElement(const TPageLine& line) {
  const double thickness = line.PenWidth > 1 ? 2.0 / kPixelsPerInch : 1.0 / kPixelsPerInch;
  return "<div class=\"r\" style=\"left:" + Inches(std::min(line.X1, line.X2)) +
         ";top:" + Inches(std::min(line.Y1, line.Y2)) + ";width:" + Inches(std::abs(line.X2 - line.X1)) +
         ";height:" + Inches(std::max(thickness, std::abs(line.Y2 - line.Y1))) + "\"></div>\n";
}

std::string ShadeElement(const TPageShade& shade) {
  return "<div class=\"s\" style=\"left:" + Inches(shade.Left) + ";top:" + Inches(shade.Top) +
         ";width:" + Inches(shade.Right - shade.Left) + ";height:" + Inches(shade.Bottom - shade.Top) +
         ";background:" + Colour(shade.Colour) + "\"></div>\n";
}

std::string PictureElement(const TPagePicture& picture, const std::string& name) {
  return "<img alt=\"graph\" src=\"" + Escaped(name) + "\" style=\"position:absolute;left:" + Inches(picture.Left) +
         ";top:" + Inches(picture.Top) + ";width:" + Inches(picture.Right - picture.Left) +
         ";height:" + Inches(picture.Bottom - picture.Top) + "\">\n";
}

std::string Navigation(int number, int count, const THtmlReportFiles& files) {
  std::string links = "<p class=\"n\">";
  if (number > 1) links += "<a href=\"" + Escaped(files.PageName(number - 1)) + "\">previous page</a> ";
  links += "page " + std::to_string(number) + " of " + std::to_string(count);
  if (number < count) links += " <a href=\"" + Escaped(files.PageName(number + 1)) + "\">next page</a>";
  return links + "</p>\n";
}

int Pixels(double inches) { return std::max(1, static_cast<int>(std::lround(inches * kPixelsPerInch))); }

void SetMessage(std::string* message, const std::string& text) {
  if (message != nullptr) *message = text;
}

}  // namespace

std::string THtmlReportFiles::PictureFolder() const { return (fs::path(Folder) / Base).string(); }

std::string THtmlReportFiles::PageName(int page) const { return Base + std::to_string(page) + Extension; }

std::string THtmlReportFiles::PageFile(int page) const { return (fs::path(Folder) / PageName(page)).string(); }

std::string THtmlReportFiles::PictureName(int page, int index) const {
  return Base + "/" + Base + std::to_string(page) + "_" + std::to_string(index) + ".png";
}

THtmlReportFiles HtmlReportFiles(const std::string& chosenFile) {
  const fs::path path(chosenFile);
  THtmlReportFiles files;
  files.Folder = path.has_parent_path() ? path.parent_path().string() : ".";
  files.Extension = path.extension().string();
  if (files.Extension.empty()) files.Extension = ".html";
  files.Base = path.stem().string();
  return files;
}

std::string HtmlPage(const TReportPage& page, int number, int count, const THtmlReportFiles& files,
                     const std::vector<std::string>& pictureNames) {
  std::string html =
      "<!DOCTYPE html>\n<html>\n<head>\n<meta charset=\"utf-8\">\n<title>" + Escaped(files.Base) + " page " +
      std::to_string(number) + "</title>\n<style>\n"
      "body{background:#808080;margin:0;padding:12px}\n"
      ".p{position:relative;background:#fff;margin:0 auto;overflow:hidden}\n"
      ".t{position:absolute;white-space:pre;line-height:1}\n"
      ".r{position:absolute;background:#000}\n.s{position:absolute}\n"
      ".n{text-align:center;font-family:Arial,sans-serif;color:#fff}\n.n a{color:#fff}\n"
      "</style>\n</head>\n<body>\n" +
      Navigation(number, count, files) + "<div class=\"p\" style=\"width:" + Inches(page.Width) +
      ";height:" + Inches(page.Height) + "\">\n";
  size_t picture = 0;
  // Shading goes first so that the texts stand on it.
  for (const TPageItem& item : page.Items)
    if (const auto* shade = std::get_if<TPageShade>(&item)) html += ShadeElement(*shade);
  for (const TPageItem& item : page.Items) {
    if (const auto* text = std::get_if<TPageText>(&item)) html += TextElement(*text);
    if (const auto* line = std::get_if<TPageLine>(&item)) html += LineElement(*line);
    if (const auto* shown = std::get_if<TPagePicture>(&item)) {
      if (picture < pictureNames.size() && !pictureNames[picture].empty())
        html += PictureElement(*shown, pictureNames[picture]);
      ++picture;
    }
  }
  return html + "</div>\n" + Navigation(number, count, files) + "</body>\n</html>\n";
}

bool WriteHtmlReport(const TReportDocument& document, const std::string& chosenFile,
                     const THtmlPictureWriter& pictures, std::string* message) {
  const THtmlReportFiles files = HtmlReportFiles(chosenFile);
  const std::string folder = files.PictureFolder();
  std::error_code error;
  fs::create_directories(folder, error);
  if (error || !fs::is_directory(folder)) {
    SetMessage(message, "Cannot create the picture folder \"" + folder + "\": " +
                            (error ? error.message() : std::string("a file of that name is in the way")) + ".");
    return false;
  }
  const int count = static_cast<int>(document.Pages.size());
  try {
    for (int number = 1; number <= count; ++number) {
      const TReportPage& page = document.Pages[static_cast<size_t>(number - 1)];
      std::vector<std::string> names;
      for (const TPageItem& item : page.Items) {
        const auto* picture = std::get_if<TPagePicture>(&item);
        if (picture == nullptr) continue;
        const std::string bytes = pictures ? pictures(*picture, Pixels(picture->Right - picture->Left),
                                                      Pixels(picture->Bottom - picture->Top))
                                           : std::string();
        names.push_back(bytes.empty() ? "" : files.PictureName(number, static_cast<int>(names.size()) + 1));
        if (!bytes.empty()) WriteFileSafely((fs::path(files.Folder) / names.back()).string(), bytes);
      }
      WriteFileSafely(files.PageFile(number), HtmlPage(page, number, count, files, names));
    }
  } catch (const std::exception& failure) {
    SetMessage(message, failure.what());
    return false;
  }
  return true;
}

}  // namespace pelmora
