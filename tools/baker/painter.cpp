/*
 * Measures and draws a recipe's layers with librsvg, onto a cairo surface laid over the picture's
 * own pixels. Both boxOf and paint get their documents from handle, which loads a sheet once for
 * each stylesheet and keeps the result in handles_ while the painter lives. That cache goes by the
 * sheet's address, so a sheet must stay in place, unchanged, as long as the painter is used.
 */
#include "baker/painter.h"

#include <librsvg/rsvg.h>

#include <algorithm>
#include <cmath>
#include <limits>

#include "baker/bake_error.h"
#include "baker/palette_css.h"

namespace baker {
namespace {

// Less than this of a pixel is taken for rounding, not for ink.
constexpr double kPixelSlack = 1e-6;

// Frees the error as well as reading it, so it may be called only once for each failure.
std::string takeMessage(GError* error) {
  std::string message = error ? error->message : "unknown fault";
  if (error) g_error_free(error);
  return message;
}

RsvgRectangle viewportOf(const Sheet& sheet) {
  return {sheet.viewport.x, sheet.viewport.y, sheet.viewport.width, sheet.viewport.height};
}

std::string layerId(const Layer& layer) { return "#" + layer.group->id; }

cairo_matrix_t matrixOf(const Placing& p) { return {p.xx, p.yx, p.xy, p.yy, p.x0, p.y0}; }

// At scale 2, 10.5 units make 21 pixels, and a product of 21.0000001 still makes 21. The minimum
// of 1 keeps the surface from being empty.
int pixels(double units, double scale) { return std::max(1, static_cast<int>(std::ceil(units * scale - kPixelSlack))); }

}  // namespace

Painter::Painter() = default;
Painter::~Painter() = default;

void Painter::HandleDeleter::operator()(RsvgHandle* handle) const { g_object_unref(handle); }

RsvgHandle* Painter::handle(const Layer& layer, const Recipe& recipe) {
  const std::string css = paletteCss(layer.colours);
  // A reference into the map: the empty slot found here is the one filled at the end. A throw in
  // between leaves it null, and a later call loads the sheet again.
  auto& slot = handles_[{layer.sheet, css}];
  if (slot) return slot.get();
  Handle fresh(rsvg_handle_new_with_flags(RSVG_HANDLE_FLAGS_NONE));
  GError* error = nullptr;
  const std::string& svg = layer.sheet->svg;
  // The stream reads the sheet's string in place, so that string must last until the read is done.
  GInputStream* stream = g_memory_input_stream_new_from_data(svg.data(), static_cast<gssize>(svg.size()), nullptr);
  GFile* base = g_file_new_for_path(layer.sheet->file.c_str());
  rsvg_handle_set_base_gfile(fresh.get(), base);
  const bool read = rsvg_handle_read_stream_sync(fresh.get(), stream, nullptr, &error);
  g_object_unref(base);
  g_object_unref(stream);
  if (!read) throw BakeError(layer.sheet->file, 0, "librsvg cannot read this sheet: " + takeMessage(error));
  // This librsvg takes a stylesheet only once the document is loaded, and then styles it again.
  if (!css.empty() &&
      !rsvg_handle_set_stylesheet(fresh.get(), reinterpret_cast<const guint8*>(css.data()), css.size(), &error))
    throw BakeError(recipe.file, recipe.line,
                    "the colours of " + recipe.name + " make no stylesheet: " + takeMessage(error));
  slot = std::move(fresh);
  return slot.get();
}

Box Painter::boxOf(const Recipe& recipe) {
  if (recipe.box) return *recipe.box;
  // The bounds start inside out: the first point sets all four, and left > right still holds if no
  // layer had ink.
  double left = std::numeric_limits<double>::infinity(), top = left, right = -left, bottom = -left;
  for (const Layer& layer : recipe.layers) {
    RsvgHandle* svg = handle(layer, recipe);
    const RsvgRectangle viewport = viewportOf(*layer.sheet);
    RsvgRectangle ink{}, logical{};
    GError* error = nullptr;
    if (!rsvg_handle_get_geometry_for_layer(svg, layerId(layer).c_str(), &viewport, &ink, &logical, &error))
      throw BakeError(layer.sheet->file, layer.group->line,
                      "librsvg cannot measure " + layer.group->name + ": " + takeMessage(error));
    // Only ink without extent both ways is skipped; a flat line still counts.
    if (ink.width <= 0 && ink.height <= 0) continue;
    const Placing& p = layer.placing;
    // A turned or mirrored layer may have any corner outermost, so all four are placed.
    for (double x : {ink.x, ink.x + ink.width})
      for (double y : {ink.y, ink.y + ink.height}) {
        const double px = p.xx * x + p.xy * y + p.x0, py = p.yx * x + p.yy * y + p.y0;
        left = std::min(left, px), right = std::max(right, px), top = std::min(top, py), bottom = std::max(bottom, py);
      }
  }
  if (left > right)
    throw BakeError(recipe.file, recipe.line, "sprite " + recipe.name + " draws nothing; give it a box");
  const double s = recipe.scale;
  // At scale 2, ink from -3.3 to 4.1 is widened to -3.5 to 4.5, which is 16 whole pixels.
  const double x0 = std::floor(left * s + kPixelSlack) / s, y0 = std::floor(top * s + kPixelSlack) / s;
  return {x0, y0, std::ceil(right * s - kPixelSlack) / s - x0, std::ceil(bottom * s - kPixelSlack) / s - y0};
}

Picture Painter::paint(const Recipe& recipe, const Box& box) {
  Picture picture{pixels(box.width, recipe.scale), pixels(box.height, recipe.scale), {}};
  // The surface borrows this buffer, so it has its full size before the surface is made and keeps
  // it until the surface is gone.
  picture.pixels.assign(static_cast<std::size_t>(picture.width) * static_cast<std::size_t>(picture.height), 0);
  cairo_surface_t* surface =
      cairo_image_surface_create_for_data(reinterpret_cast<unsigned char*>(picture.pixels.data()), CAIRO_FORMAT_ARGB32,
                                          picture.width, picture.height, picture.width * 4);
  cairo_t* cr = cairo_create(surface);
  std::string fault;
  for (const Layer& layer : recipe.layers) {
    RsvgHandle* svg = handle(layer, recipe);
    cairo_save(cr);
    // cairo applies the last call to a point first: the layer's placing, then the shift to the
    // box's corner, then the scale.
    cairo_scale(cr, recipe.scale, recipe.scale);
    cairo_translate(cr, -box.x, -box.y);
    const cairo_matrix_t placing = matrixOf(layer.placing);
    cairo_transform(cr, &placing);
    const RsvgRectangle viewport = viewportOf(*layer.sheet);
    GError* error = nullptr;
    // A drawing fault is kept and thrown only after the cairo objects are destroyed.
    if (!rsvg_handle_render_layer(svg, cr, layerId(layer).c_str(), &viewport, &error))
      fault = layer.group->name + ": " + takeMessage(error);
    cairo_restore(cr);
    if (!fault.empty()) break;
  }
  cairo_destroy(cr);
  // Makes cairo finish any pending drawing into the pixels before they are returned.
  cairo_surface_flush(surface);
  cairo_surface_destroy(surface);
  if (!fault.empty()) throw BakeError(recipe.file, recipe.line, "librsvg cannot draw " + fault);
  return picture;
}

}  // namespace baker
