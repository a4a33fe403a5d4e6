// A PDF of several pages, each of its own size, with an outline of bookmarks.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "draw/canvas.h"

namespace pelmora {

// Units are PDF points (72 per inch). Page numbers count from 1.
class TPdfDocument {
 public:
  static constexpr int OutlineRoot = 0;

  TPdfDocument(double pageWidth, double pageHeight);
  ~TPdfDocument();
  TPdfDocument(const TPdfDocument&) = delete;
  TPdfDocument& operator=(const TPdfDocument&) = delete;

  TCanvas& Canvas();  // the current page
  void NewPage(double pageWidth, double pageHeight);
  int PageNumber() const { return FPage; }

  // An outline entry leading to a page; returns its id, the parent of entries below it.
  int AddOutline(std::string_view title, int page, int parent = OutlineRoot);

  // Ends the document: its bytes, or the file through the safe writer (std::runtime_error naming
  // the file on failure, no partial file left). Drawing after either is not possible.
  std::string Finish();
  void Save(const std::string& fileName);

 private:
  int FPage = 1;
  struct Impl;
  std::unique_ptr<Impl> FImpl;
};

}  // namespace pelmora
