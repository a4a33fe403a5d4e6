// The printed report as web pages: one HTML file per page beside the chosen file, its pictures
// in a sub-folder named after the file.
#pragma once

#include <functional>
#include <string>

#include "reports/page_document.h"

namespace pelmora {

// For "C:/out/report.html": pages "C:/out/report1.html", "report2.html" ..., pictures in the
// sub-folder "C:/out/report".
struct THtmlReportFiles {
  std::string Folder;     // of the chosen file
  std::string Base;       // the chosen name without folder and extension
  std::string Extension;  // with its dot: ".html" or ".htm"
  std::string PictureFolder() const;
  std::string PageName(int page) const;  // without folder
  std::string PageFile(int page) const;
  std::string PictureName(int page, int index) const;  // relative to Folder, with the sub-folder
};
THtmlReportFiles HtmlReportFiles(const std::string& chosenFile);

// PNG bytes of a picture drawn at the given size in pixels; empty when it cannot be drawn.
using THtmlPictureWriter = std::function<std::string(const TPagePicture& picture, int width, int height)>;

// One page as a web page: texts, rules and shading placed in inches, pictures by their names.
std::string HtmlPage(const TReportPage& page, int number, int count, const THtmlReportFiles& files,
                     const std::vector<std::string>& pictureNames);

// Writes every page and picture; each file is written whole or not at all. False, with the
// reason naming the file or folder in message, when something cannot be written.
bool WriteHtmlReport(const TReportDocument& document, const std::string& chosenFile,
                     const THtmlPictureWriter& pictures, std::string* message);

}  // namespace pelmora
