// Recorded drawings and pixel images: drawn once, then stretched onto pages or written as files.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "draw/canvas.h"

namespace pelmora {

// Pixels in 32-bit premultiplied ARGB, native byte order (cairo's and Qt's ARGB32 premultiplied).
class TImage {
 public:
  int Width = 0, Height = 0, Stride = 0;
  std::vector<uint8_t> Pixels;
  uint32_t PixelAt(int x, int y) const;
};

// A drawing kept as a list of operations with its size in device units. Files are written through
// the safe writer: a failure throws std::runtime_error naming the file and leaves no partial file.
class TPicture {
 public:
  TPicture(double width, double height, double unitsPerInch = 72);
  ~TPicture();
  TPicture(const TPicture&) = delete;
  TPicture& operator=(const TPicture&) = delete;

  double Width() const { return FWidth; }
  double Height() const { return FHeight; }
  TCanvas& Canvas();

  TImage Render(int width, int height) const;  // stretched to the given pixel size
  std::string PngBytes(double scale = 1) const;
  std::string SvgBytes() const;
  std::string PdfBytes() const;
  void SavePng(const std::string& fileName, double scale = 1) const;
  void SaveSvg(const std::string& fileName) const;
  void SavePdf(const std::string& fileName) const;

  void* CairoSurface() const;  // for the cairo canvas only

 private:
  double FWidth, FHeight;
  struct Impl;
  std::unique_ptr<Impl> FImpl;
};

// A PNG file as an image; an empty image (Width 0) when the file cannot be read.
TImage LoadPngImage(const std::string& fileName);

}  // namespace pelmora
