#include "baker/painter.h"

#include <librsvg/rsvg.h>

#include <algorithm>
#include <cmath>

namespace baker {

namespace {

constexpr int kLargestSide = 4000;  // pixels; a page is 4096
constexpr int kInkMargin = 2;       // pixels around the measured bounds, for antialiasing

cairo_matrix_t cairoMatrix(const engine::Affine& map) {
  cairo_matrix_t matrix;
  cairo_matrix_init(&matrix, map.xAxis.x, map.xAxis.y, map.yAxis.x, map.yAxis.y, map.origin.x, map.origin.y);
  return matrix;
}

RsvgRectangle rsvgRect(const engine::Rect& rect) { return {rect.min.x, rect.min.y, rect.size().x, rect.size().y}; }

std::string errorText(GError* error) {
  std::string text = error ? error->message : "librsvg failed";
  g_clear_error(&error);
  return text;
}

// The cairo surface as bytes in memory order R, G, B, A; both are premultiplied.
Image imageOf(cairo_surface_t* surface) {
  cairo_surface_flush(surface);
  Image image{cairo_image_surface_get_width(surface), cairo_image_surface_get_height(surface), {}};
  image.rgba.resize(static_cast<std::size_t>(image.width) * image.height * 4);
  const unsigned char* data = cairo_image_surface_get_data(surface);
  const int stride = cairo_image_surface_get_stride(surface);
  for (int y = 0; y < image.height; ++y) {
    const auto* row = reinterpret_cast<const std::uint32_t*>(data + static_cast<std::ptrdiff_t>(y) * stride);
    for (int x = 0; x < image.width; ++x) {
      const std::uint32_t argb = row[x];
      std::uint8_t* out = &image.rgba[(static_cast<std::size_t>(y) * image.width + x) * 4];
      out[0] = static_cast<std::uint8_t>(argb >> 16);
      out[1] = static_cast<std::uint8_t>(argb >> 8);
      out[2] = static_cast<std::uint8_t>(argb);
      out[3] = static_cast<std::uint8_t>(argb >> 24);
    }
  }
  return image;
}

struct PixelBounds {
  int minX, minY, maxX, maxY;  // maxima exclusive
};

std::optional<PixelBounds> inkOf(const Image& image) {
  PixelBounds ink{image.width, image.height, 0, 0};
  for (int y = 0; y < image.height; ++y)
    for (int x = 0; x < image.width; ++x)
      if (image.at(x, y)[3] > 0)
        ink = {std::min(ink.minX, x), std::min(ink.minY, y), std::max(ink.maxX, x + 1), std::max(ink.maxY, y + 1)};
  if (ink.maxX <= ink.minX) return std::nullopt;
  return ink;
}

Image cropped(const Image& image, const PixelBounds& area) {
  Image part{area.maxX - area.minX, area.maxY - area.minY, {}};
  for (int y = area.minY; y < area.maxY; ++y)
    part.rgba.insert(part.rgba.end(), image.at(area.minX, y), image.at(area.maxX - 1, y) + 4);
  return part;
}

}  // namespace

void Painter::HandleFree::operator()(RsvgHandle* handle) const { g_object_unref(handle); }

Painter::Painter(const Folder& folder) : folder_(folder) {}
Painter::~Painter() = default;

RsvgHandle* Painter::handle(const Drawable& group, const std::string& css) {
  auto& slot = handles_[{group.sheet, css}];
  if (slot) return slot.get();
  GError* error = nullptr;
  Handle made(rsvg_handle_new_from_data(reinterpret_cast<const guint8*>(group.sheet->svg.data()),
                                        group.sheet->svg.size(), &error));
  if (!made) throw ContentError({group.sheet->path, 1}, "librsvg cannot read it: " + errorText(error));
  if (!css.empty() &&
      !rsvg_handle_set_stylesheet(made.get(), reinterpret_cast<const guint8*>(css.data()), css.size(), &error))
    throw ContentError(group.where, "the colours make no stylesheet: " + errorText(error));
  slot = std::move(made);
  return slot.get();
}

const Drawable& Painter::partSource(const Drawable& stack, const PartUse& part,
                                    const std::vector<const Drawable*>& open) const {
  const Drawable* source = folder_.find(part.src, &stack);
  if (!source) throw ContentError(part.where, "no part or sprite \"" + part.src + "\" in " + folder_.path);
  if (std::find(open.begin(), open.end(), source) != open.end())
    throw ContentError(part.where, "\"" + part.src + "\" contains itself");
  return *source;
}

std::optional<engine::Rect> Painter::bounds(const Drawable& drawable, std::vector<const Drawable*>& open) {
  if (drawable.box) return drawable.box;
  if (drawable.sheet) {
    RsvgRectangle ink{}, logical{};
    const RsvgRectangle viewport = rsvgRect(drawable.sheet->viewport);
    GError* error = nullptr;
    if (!rsvg_handle_get_geometry_for_layer(handle(drawable, ""), drawable.id.c_str(), &viewport, &ink, &logical,
                                            &error))
      throw ContentError(drawable.where, "librsvg cannot measure it: " + errorText(error));
    if (ink.width <= 0 || ink.height <= 0) return std::nullopt;
    const engine::Rect onSheet{{ink.x, ink.y}, {ink.x + ink.width, ink.y + ink.height}};
    return drawable.placement.inverse() * onSheet;
  }
  open.push_back(&drawable);
  std::optional<engine::Rect> all;
  for (const PartUse& part : drawable.parts)
    if (const auto inner = bounds(partSource(drawable, part, open), open)) {
      const engine::Rect placed = part.place * *inner;
      all = all ? all->united(placed) : placed;
    }
  open.pop_back();
  return all;
}

void Painter::draw(cairo_t* cairo, const Drawable& drawable, const Colours& around,
                   std::vector<const Drawable*>& open) {
  // What a drawable says of its own colours holds wherever it is used; what encloses it fills the rest.
  const Colours colours = layered(around, drawable.colours);
  cairo_save(cairo);
  if (drawable.box) {
    const engine::Rect& box = *drawable.box;
    cairo_rectangle(cairo, box.min.x, box.min.y, box.size().x, box.size().y);
    cairo_clip(cairo);
  }
  if (drawable.sheet) {
    const cairo_matrix_t toSheet = cairoMatrix(drawable.placement.inverse());
    cairo_transform(cairo, &toSheet);
    const RsvgRectangle viewport = rsvgRect(drawable.sheet->viewport);
    GError* error = nullptr;
    if (!rsvg_handle_render_layer(handle(drawable, stylesheet(colours)), cairo, drawable.id.c_str(), &viewport, &error))
      throw ContentError(drawable.where, "librsvg cannot draw it: " + errorText(error));
  } else {
    open.push_back(&drawable);
    for (const PartUse& part : drawable.parts) {
      const Drawable& source = partSource(drawable, part, open);
      cairo_save(cairo);
      const cairo_matrix_t place = cairoMatrix(part.place);
      cairo_transform(cairo, &place);
      draw(cairo, source, layered(colours, part.colours), open);
      cairo_restore(cairo);
    }
    open.pop_back();
  }
  cairo_restore(cairo);
}

Image Painter::render(const Drawable& sprite, int width, int height, double scaleX, double scaleY,
                      engine::Vec2 origin) {
  if (width > kLargestSide || height > kLargestSide)
    throw ContentError(sprite.where, "\"" + sprite.name + "\" would be " + std::to_string(width) + " x " +
                                         std::to_string(height) + " pixels, more than a page holds");
  const std::unique_ptr<cairo_surface_t, decltype(&cairo_surface_destroy)> surface(
      cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height), &cairo_surface_destroy);
  {
    const std::unique_ptr<cairo_t, decltype(&cairo_destroy)> cairo(cairo_create(surface.get()), &cairo_destroy);
    cairo_scale(cairo.get(), scaleX, scaleY);
    cairo_translate(cairo.get(), -origin.x, -origin.y);
    std::vector<const Drawable*> open;
    draw(cairo.get(), sprite, {}, open);
  }
  return imageOf(surface.get());
}

Picture Painter::paint(const Drawable& sprite) {
  const double scale = sprite.scale;
  Picture picture{&sprite, {}, {}};
  if (sprite.box) {
    const engine::Vec2 size = sprite.box->size();
    const int width = std::max(1, static_cast<int>(std::lround(size.x * scale)));
    const int height = std::max(1, static_cast<int>(std::lround(size.y * scale)));
    picture.image = render(sprite, width, height, width / size.x, height / size.y, sprite.box->min);
    picture.box = *sprite.box;
  } else {
    std::vector<const Drawable*> open;
    const auto measured = bounds(sprite, open);
    if (!measured) throw ContentError(sprite.where, "\"" + sprite.name + "\" draws nothing");
    const engine::Vec2 low{std::floor(measured->min.x * scale) - kInkMargin,
                           std::floor(measured->min.y * scale) - kInkMargin};
    const engine::Vec2 high{std::ceil(measured->max.x * scale) + kInkMargin,
                            std::ceil(measured->max.y * scale) + kInkMargin};
    const Image whole =
        render(sprite, static_cast<int>(high.x - low.x), static_cast<int>(high.y - low.y), scale, scale, low / scale);
    const auto ink = inkOf(whole);
    if (!ink) throw ContentError(sprite.where, "\"" + sprite.name + "\" draws nothing");
    picture.image = cropped(whole, *ink);
    picture.box = {(low + engine::Vec2{ink->minX, ink->minY}) / scale,
                   (low + engine::Vec2{ink->maxX, ink->maxY}) / scale};
  }
  if (sprite.slice) {
    const auto& slice = *sprite.slice;
    const engine::Vec2 size = picture.box.size();
    if (slice.left + slice.right > size.x || slice.top + slice.bottom > size.y)
      throw ContentError(sprite.where, "the data-slice of \"" + sprite.name + "\" is larger than its box");
  }
  return picture;
}

}  // namespace baker
