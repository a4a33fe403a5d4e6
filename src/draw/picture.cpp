#include "draw/picture.h"

#include <cairo-pdf.h>
#include <cairo-svg.h>

#include <cmath>
#include <cstring>

#include "core/safe_file.h"
#include "draw/cairo_canvas.h"
#include "draw/stream_bytes.h"

namespace pelmora {

uint32_t TImage::PixelAt(int x, int y) const {
  uint32_t pixel = 0;
  std::memcpy(&pixel, Pixels.data() + static_cast<size_t>(y) * Stride + static_cast<size_t>(x) * 4, 4);
  return pixel;
}

struct TPicture::Impl {
  cairo_surface_t* Surface = nullptr;
  cairo_t* Context = nullptr;
  std::unique_ptr<TCairoCanvas> Canvas;
  ~Impl() {
    Canvas.reset();
    cairo_destroy(Context);
    cairo_surface_destroy(Surface);
  }
};

TPicture::TPicture(double width, double height, double unitsPerInch)
    : FWidth(std::max(0.0, width)), FHeight(std::max(0.0, height)), FImpl(std::make_unique<Impl>()) {
  const cairo_rectangle_t extents{0, 0, FWidth, FHeight};
  FImpl->Surface = cairo_recording_surface_create(CAIRO_CONTENT_COLOR_ALPHA, &extents);
  FImpl->Context = cairo_create(FImpl->Surface);
  FImpl->Canvas = std::make_unique<TCairoCanvas>(FImpl->Context, FWidth, FHeight, unitsPerInch);
}

TPicture::~TPicture() = default;

TCanvas& TPicture::Canvas() { return *FImpl->Canvas; }

void* TPicture::CairoSurface() const { return FImpl->Surface; }

namespace {

// Replays the picture stretched over a surface of the given size.
void PaintStretched(cairo_surface_t* target, const TPicture& picture, double width, double height) {
  cairo_t* context = cairo_create(target);
  if (picture.Width() > 0 && picture.Height() > 0) {
    cairo_scale(context, width / picture.Width(), height / picture.Height());
    cairo_set_source_surface(context, static_cast<cairo_surface_t*>(picture.CairoSurface()), 0, 0);
    cairo_paint(context);
  }
  cairo_destroy(context);
}

cairo_surface_t* RenderedSurface(const TPicture& picture, int width, int height) {
  cairo_surface_t* image = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, std::max(1, width), std::max(1, height));
  PaintStretched(image, picture, width, height);
  cairo_surface_flush(image);
  return image;
}

TImage CopyImage(cairo_surface_t* surface) {
  TImage image;
  image.Width = cairo_image_surface_get_width(surface);
  image.Height = cairo_image_surface_get_height(surface);
  image.Stride = cairo_image_surface_get_stride(surface);
  const uint8_t* data = cairo_image_surface_get_data(surface);
  image.Pixels.assign(data, data + static_cast<size_t>(image.Stride) * image.Height);
  return image;
}

int PixelCount(double units, double scale) { return std::max(1, static_cast<int>(std::lround(units * scale))); }

}  // namespace

TImage TPicture::Render(int width, int height) const {
  cairo_surface_t* surface = RenderedSurface(*this, width, height);
  TImage image = CopyImage(surface);
  cairo_surface_destroy(surface);
  return image;
}

std::string TPicture::PngBytes(double scale) const {
  cairo_surface_t* surface = RenderedSurface(*this, PixelCount(FWidth, scale), PixelCount(FHeight, scale));
  std::string bytes;
  cairo_surface_write_to_png_stream(surface, AppendStreamBytes, &bytes);
  cairo_surface_destroy(surface);
  return bytes;
}

std::string TPicture::SvgBytes() const {
  std::string bytes;
  cairo_surface_t* surface = cairo_svg_surface_create_for_stream(AppendStreamBytes, &bytes, FWidth, FHeight);
  cairo_svg_surface_set_document_unit(surface, CAIRO_SVG_UNIT_PX);
  PaintStretched(surface, *this, FWidth, FHeight);
  cairo_surface_finish(surface);
  cairo_surface_destroy(surface);
  return bytes;
}

std::string TPicture::PdfBytes() const {
  const double points = 72 / FImpl->Canvas->UnitsPerInch();
  std::string bytes;
  cairo_surface_t* surface = cairo_pdf_surface_create_for_stream(AppendStreamBytes, &bytes, FWidth * points, FHeight * points);
  PaintStretched(surface, *this, FWidth * points, FHeight * points);
  cairo_surface_finish(surface);
  cairo_surface_destroy(surface);
  return bytes;
}

void TPicture::SavePng(const std::string& fileName, double scale) const { WriteFileSafely(fileName, PngBytes(scale)); }
void TPicture::SaveSvg(const std::string& fileName) const { WriteFileSafely(fileName, SvgBytes()); }
void TPicture::SavePdf(const std::string& fileName) const { WriteFileSafely(fileName, PdfBytes()); }

TImage LoadPngImage(const std::string& fileName) {
  cairo_surface_t* loaded = cairo_image_surface_create_from_png(fileName.c_str());
  TImage image;
  if (cairo_surface_status(loaded) == CAIRO_STATUS_SUCCESS) {
    // Whatever the file's format, the image is ARGB32 like every other.
    const int width = cairo_image_surface_get_width(loaded), height = cairo_image_surface_get_height(loaded);
    cairo_surface_t* converted = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
    cairo_t* context = cairo_create(converted);
    cairo_set_source_surface(context, loaded, 0, 0);
    cairo_paint(context);
    cairo_destroy(context);
    cairo_surface_flush(converted);
    image = CopyImage(converted);
    cairo_surface_destroy(converted);
  }
  cairo_surface_destroy(loaded);
  return image;
}

}  // namespace pelmora
