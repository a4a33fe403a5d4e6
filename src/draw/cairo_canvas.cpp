#include "draw/cairo_canvas.h"

#include <cmath>
#include <numbers>

#include "draw/picture.h"

namespace pelmora {

namespace {

double Radians(double degrees) { return degrees * std::numbers::pi / 180; }

// Metrics unhinted, so that a text measures the same on a page, in a picture and on screen.
void UseUnhintedMetrics(PangoContext* context) {
  cairo_font_options_t* options = cairo_font_options_create();
  cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_OFF);
  cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_NONE);
  pango_cairo_context_set_font_options(context, options);
  cairo_font_options_destroy(options);
  pango_context_set_round_glyph_positions(context, FALSE);
}

}  // namespace

TCairoCanvas::TCairoCanvas(cairo_t* context, double width, double height, double unitsPerInch)
    : FContext(cairo_reference(context)),
      FLayout(pango_cairo_create_layout(context)),
      FWidth(width),
      FHeight(height),
      FUnitsPerInch(unitsPerInch) {
  UseUnhintedMetrics(pango_layout_get_context(FLayout));
  pango_layout_context_changed(FLayout);
  SetFont(TFont{});
}

TCairoCanvas::~TCairoCanvas() {
  while (FClipDepth > 0) PopClip();
  g_object_unref(FLayout);
  cairo_destroy(FContext);
}

void TCairoCanvas::SetSize(double width, double height) {
  FWidth = width;
  FHeight = height;
}

void TCairoCanvas::SetPen(TColor color, double width) {
  FPenColor = color;
  FPenWidth = width;
}

void TCairoCanvas::SetDash(std::vector<double> dashesAndGaps) { FDashes = std::move(dashesAndGaps); }

void TCairoCanvas::SetBrush(std::optional<TColor> fill) { FBrush = fill; }

void TCairoCanvas::SetFont(const TFont& font) {
  PangoFontDescription* description = pango_font_description_new();
  pango_font_description_set_family(description, font.Family.c_str());
  pango_font_description_set_weight(description, font.Bold ? PANGO_WEIGHT_BOLD : PANGO_WEIGHT_NORMAL);
  pango_font_description_set_style(description, font.Italic ? PANGO_STYLE_ITALIC : PANGO_STYLE_NORMAL);
  pango_font_description_set_absolute_size(description, font.Points * FUnitsPerInch / 72 * PANGO_SCALE);
  pango_layout_set_font_description(FLayout, description);
  pango_font_description_free(description);

  PangoAttrList* attributes = pango_attr_list_new();
  if (font.Underline) pango_attr_list_insert(attributes, pango_attr_underline_new(PANGO_UNDERLINE_SINGLE));
  pango_layout_set_attributes(FLayout, attributes);
  pango_attr_list_unref(attributes);
}

void TCairoCanvas::SetTextColor(TColor color) { FTextColor = color; }

void TCairoCanvas::LayOut(std::string_view text) {
  pango_layout_set_text(FLayout, text.data(), static_cast<int>(text.size()));
}

TTextSize TCairoCanvas::MeasureText(std::string_view text) {
  LayOut(text.empty() ? std::string_view(" ") : text);
  PangoRectangle logical;
  pango_layout_get_extents(FLayout, nullptr, &logical);
  const double width = text.empty() ? 0 : static_cast<double>(logical.width) / PANGO_SCALE;
  return {width, static_cast<double>(logical.height) / PANGO_SCALE};
}

double TCairoCanvas::Baseline() {
  LayOut("Ap");
  return static_cast<double>(pango_layout_get_baseline(FLayout)) / PANGO_SCALE;
}

void TCairoCanvas::Text(double x, double y, std::string_view text, TTextAlign align) {
  if (text.empty()) return;
  const double width = MeasureText(text).Width;
  if (align == TTextAlign::Centre) x -= width / 2;
  if (align == TTextAlign::Right) x -= width;
  SetSource(FTextColor);
  cairo_move_to(FContext, x, y);
  pango_cairo_update_layout(FContext, FLayout);
  pango_cairo_show_layout(FContext, FLayout);
}

void TCairoCanvas::SetSource(TColor color) {
  cairo_set_source_rgb(FContext, color.R / 255.0, color.G / 255.0, color.B / 255.0);
}

// Lines of an odd whole width sit on pixel centres, so that a 1-unit line is one sharp pixel.
TPoint TCairoCanvas::Snapped(TPoint point) const {
  const bool odd = std::lround(FPenWidth) % 2 == 1 && std::abs(FPenWidth - std::round(FPenWidth)) < 1e-9;
  return odd ? TPoint{point.X + 0.5, point.Y + 0.5} : point;
}

void TCairoCanvas::Stroke() {
  if (FPenWidth <= 0) {
    cairo_new_path(FContext);
    return;
  }
  SetSource(FPenColor);
  cairo_set_line_width(FContext, FPenWidth);
  cairo_set_dash(FContext, FDashes.data(), static_cast<int>(FDashes.size()), 0);
  cairo_stroke(FContext);
}

void TCairoCanvas::FillAndStroke() {
  if (FBrush) {
    SetSource(*FBrush);
    cairo_fill_preserve(FContext);
  }
  Stroke();
}

void TCairoCanvas::Line(TPoint from, TPoint to) {
  const TPoint a = Snapped(from), b = Snapped(to);
  cairo_new_path(FContext);
  cairo_move_to(FContext, a.X, a.Y);
  cairo_line_to(FContext, b.X, b.Y);
  Stroke();
}

void TCairoCanvas::Polyline(std::span<const TPoint> points) {
  if (points.empty()) return;
  cairo_new_path(FContext);
  for (const TPoint& point : points) {
    const TPoint at = Snapped(point);
    cairo_line_to(FContext, at.X, at.Y);
  }
  Stroke();
}

void TCairoCanvas::Polygon(std::span<const TPoint> points) {
  if (points.empty()) return;
  cairo_new_path(FContext);
  for (const TPoint& point : points) cairo_line_to(FContext, point.X, point.Y);
  cairo_close_path(FContext);
  FillAndStroke();
}

void TCairoCanvas::Rectangle(const TRect& rect) {
  cairo_new_path(FContext);
  cairo_rectangle(FContext, rect.X, rect.Y, rect.Width, rect.Height);
  FillAndStroke();
}

// Chart angles run counter-clockwise; on a canvas whose y grows downwards that is cairo's negative
// direction.
void TCairoCanvas::EllipsePath(const TRect& bounds, double startDegrees, double sweepDegrees, bool toCentre) {
  cairo_new_path(FContext);
  if (bounds.Width <= 0 || bounds.Height <= 0) return;
  cairo_save(FContext);
  cairo_translate(FContext, bounds.X + bounds.Width / 2, bounds.Y + bounds.Height / 2);
  cairo_scale(FContext, bounds.Width / 2, bounds.Height / 2);
  if (toCentre) cairo_move_to(FContext, 0, 0);
  const double start = -Radians(startDegrees), end = -Radians(startDegrees + sweepDegrees);
  if (sweepDegrees >= 0) {
    cairo_arc_negative(FContext, 0, 0, 1, start, end);
  } else {
    cairo_arc(FContext, 0, 0, 1, start, end);
  }
  if (toCentre) cairo_close_path(FContext);
  cairo_restore(FContext);
}

void TCairoCanvas::Ellipse(const TRect& bounds) {
  EllipsePath(bounds, 0, 360, false);
  cairo_close_path(FContext);
  FillAndStroke();
}

void TCairoCanvas::Arc(const TRect& bounds, double startDegrees, double sweepDegrees) {
  EllipsePath(bounds, startDegrees, sweepDegrees, false);
  Stroke();
}

void TCairoCanvas::Pie(const TRect& bounds, double startDegrees, double sweepDegrees) {
  EllipsePath(bounds, startDegrees, sweepDegrees, true);
  FillAndStroke();
}

void TCairoCanvas::DrawPicture(const TPicture& picture, const TRect& target) {
  if (picture.Width() <= 0 || picture.Height() <= 0) return;
  cairo_save(FContext);
  cairo_translate(FContext, target.X, target.Y);
  cairo_scale(FContext, target.Width / picture.Width(), target.Height / picture.Height());
  cairo_rectangle(FContext, 0, 0, picture.Width(), picture.Height());
  cairo_clip(FContext);
  cairo_set_source_surface(FContext, static_cast<cairo_surface_t*>(picture.CairoSurface()), 0, 0);
  cairo_paint(FContext);
  cairo_restore(FContext);
}

void TCairoCanvas::DrawImage(const TImage& image, const TRect& target) {
  if (image.Width <= 0 || image.Height <= 0) return;
  cairo_surface_t* surface = cairo_image_surface_create_for_data(
      const_cast<uint8_t*>(image.Pixels.data()), CAIRO_FORMAT_ARGB32, image.Width, image.Height, image.Stride);
  cairo_save(FContext);
  cairo_translate(FContext, target.X, target.Y);
  cairo_scale(FContext, target.Width / image.Width, target.Height / image.Height);
  cairo_set_source_surface(FContext, surface, 0, 0);
  cairo_pattern_set_filter(cairo_get_source(FContext), CAIRO_FILTER_GOOD);
  cairo_rectangle(FContext, 0, 0, image.Width, image.Height);
  cairo_fill(FContext);
  cairo_restore(FContext);
  cairo_surface_destroy(surface);
}

void TCairoCanvas::PushClip(const TRect& rect) {
  cairo_save(FContext);
  cairo_new_path(FContext);
  cairo_rectangle(FContext, rect.X, rect.Y, rect.Width, rect.Height);
  cairo_clip(FContext);
  ++FClipDepth;
}

void TCairoCanvas::PopClip() {
  if (FClipDepth == 0) return;
  cairo_restore(FContext);
  --FClipDepth;
}

}  // namespace pelmora
