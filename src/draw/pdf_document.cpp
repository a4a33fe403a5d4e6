#include "draw/pdf_document.h"

#include <cairo-pdf.h>

#include <stdexcept>

#include "core/safe_file.h"
#include "draw/cairo_canvas.h"
#include "draw/stream_bytes.h"

namespace pelmora {

struct TPdfDocument::Impl {
  std::string Bytes;
  cairo_surface_t* Surface = nullptr;
  cairo_t* Context = nullptr;
  std::unique_ptr<TCairoCanvas> Canvas;
  bool Finished = false;
  ~Impl() {
    Canvas.reset();
    cairo_destroy(Context);
    cairo_surface_destroy(Surface);
  }
};

TPdfDocument::TPdfDocument(double pageWidth, double pageHeight) : FImpl(std::make_unique<Impl>()) {
  FImpl->Surface = cairo_pdf_surface_create_for_stream(AppendStreamBytes, &FImpl->Bytes, pageWidth, pageHeight);
  cairo_pdf_surface_set_metadata(FImpl->Surface, CAIRO_PDF_METADATA_CREATOR, "Pelmora");
  FImpl->Context = cairo_create(FImpl->Surface);
  FImpl->Canvas = std::make_unique<TCairoCanvas>(FImpl->Context, pageWidth, pageHeight, 72);
}

TPdfDocument::~TPdfDocument() = default;

TCanvas& TPdfDocument::Canvas() { return *FImpl->Canvas; }

void TPdfDocument::NewPage(double pageWidth, double pageHeight) {
  if (FImpl->Finished) return;
  cairo_show_page(FImpl->Context);
  cairo_pdf_surface_set_size(FImpl->Surface, pageWidth, pageHeight);
  FImpl->Canvas->SetSize(pageWidth, pageHeight);
  ++FPage;
}

int TPdfDocument::AddOutline(std::string_view title, int page, int parent) {
  if (FImpl->Finished) return OutlineRoot;
  const std::string destination = "page=" + std::to_string(page);
  return cairo_pdf_surface_add_outline(FImpl->Surface, parent, std::string(title).c_str(), destination.c_str(),
                                       CAIRO_PDF_OUTLINE_FLAG_OPEN);
}

std::string TPdfDocument::Finish() {
  if (!FImpl->Finished) {
    FImpl->Finished = true;
    FImpl->Canvas.reset();
    cairo_destroy(FImpl->Context);
    FImpl->Context = nullptr;
    cairo_surface_finish(FImpl->Surface);
    if (cairo_surface_status(FImpl->Surface) != CAIRO_STATUS_SUCCESS)
      throw std::runtime_error(std::string("PDF: ") + cairo_status_to_string(cairo_surface_status(FImpl->Surface)));
  }
  return FImpl->Bytes;
}

void TPdfDocument::Save(const std::string& fileName) { WriteFileSafely(fileName, Finish()); }

}  // namespace pelmora
