/*
 * Finds pictures by name in the SpriteSettings shared by the whole world and draws them into
 * widget boxes. A sprite keeps its name and not a frame: paint and opaqueArea look it up anew, so
 * atlases handed over later show up without further calls. paint turns the kind and fill fields
 * into a SpriteLook, while opaqueArea tells which part of the box hides what lies below, so a
 * change to what paint covers has to be matched there.
 */
#include "engine/widgets/sprite.h"

#include <stdexcept>

#include "engine/render/texture.h"
#include "engine/scene/object.h"
#include "engine/scene/world.h"

namespace engine::widgets {

SpriteSettings& spriteSettingsOf(World& world) {
  if (SpriteSettings* settings = world.system<SpriteSettings>()) return *settings;
  return world.attach(std::make_unique<SpriteSettings>());
}

void Sprite::describe(ComponentClass<Sprite> c) {
  Widget::describe(c);
  using K = SpriteKind;
  using O = FillOrigin;
  c.field("sprite", &Sprite::setSpriteName);
  c.field("kind", &Sprite::kind,
          {{"plain", K::Plain}, {"sliced", K::Sliced}, {"linearFill", K::LinearFill}, {"radialFill", K::RadialFill}});
  c.field("fillOrigin", &Sprite::fillOrigin,
          {{"left", O::Left}, {"right", O::Right}, {"bottom", O::Bottom}, {"top", O::Top}});
  c.field("fillAmount", &Sprite::fillAmount).field("flipX", &Sprite::flipX).field("flipY", &Sprite::flipY);
  c.field("blend", &Sprite::blend, {{"normal", render::Blend::Normal}, {"add", render::Blend::Additive}});
  c.field("naturalSize", &Sprite::setNaturalSize).field("opaque", &Sprite::opaque);
}

namespace {
const render::SpriteFrame* lookUp(World& world, std::string_view name) {
  const render::SpriteSource* sprites = spriteSettingsOf(world).sprites;
  // Before the atlases are known even a misspelt name gives null; it throws at the first lookup
  // after that.
  if (!sprites || name.empty()) return nullptr;
  if (const render::SpriteFrame* frame = sprites->findSprite(name)) return frame;
  throw std::invalid_argument("no sprite is named \"" + std::string(name) + "\"");
}
}  // namespace

// Names are taken in order, so an unknown one throws after the pages before it were already asked
// for.
void wantSprites(World& world, std::initializer_list<std::string_view> names) {
  for (const std::string_view name : names)
    if (const render::SpriteFrame* frame = lookUp(world, name); frame && frame->page) frame->page->want();
}

void wantSpritePagesForLater(World& world, std::initializer_list<std::string_view> names) {
  for (const std::string_view name : names)
    if (const render::SpriteFrame* frame = lookUp(world, name); frame && frame->page) frame->page->wantForLater();
}

void dropSpritePages(World& world, std::initializer_list<std::string_view> names) {
  for (const std::string_view name : names)
    if (const render::SpriteFrame* frame = lookUp(world, name); frame && frame->page) frame->page->drop();
}

void readSpritesAhead(World& world, const std::vector<std::string>& names) {
  const render::SpriteSource* sprites = spriteSettingsOf(world).sprites;
  if (!sprites) return;
  // Asks the source directly, because the throw in lookUp would end the list at the first unknown
  // name.
  for (const std::string& name : names)
    if (const render::SpriteFrame* frame = sprites->findSprite(name); frame && frame->page) frame->page->want();
}

void Sprite::setSpriteName(std::string name) {
  name_ = std::move(name);
  // Looked up only for its throw, so that a wrong name is reported where it is set and not first
  // in paint.
  lookUp(world(), name_);
  if (naturalSize_) makePixelPerfect();
}

const render::SpriteFrame* Sprite::frame() const { return lookUp(world(), name_); }

void Sprite::setNaturalSize(bool natural) {
  naturalSize_ = natural;
  // setSpriteName does the same, so name and natural size may be set in either order. Turning it
  // off leaves size and pivot as they are.
  if (natural) makePixelPerfect();
}

void Sprite::makePixelPerfect() {
  const render::SpriteFrame* shown = frame();
  if (!shown) return;
  const Vec2 natural = shown->box.size();
  if (natural.x <= 0 || natural.y <= 0) return;
  size = natural;
  // The box is measured from the sprite's own pivot: one from (-20, -10), 80 by 40 in size, gives
  // the pivot (0.25, 0.25), and localRect() then starts at (-20, -10) again.
  pivot = -shown->box.min / natural;
}

void Sprite::paint(render::DrawList& list, const Affine& toView, Color tint) const {
  const render::SpriteFrame* shown = frame();
  if (!shown) return;
  // A copy, because the slice may be cleared next and the frame itself belongs to the sprite
  // source.
  render::SpriteFrame drawn = *shown;
  if (kind != SpriteKind::Sliced) drawn.slice = {};  // stretched whole
  render::SpriteLook look;
  look.size = size;
  look.tint = tint;
  look.blend = blend;
  look.flipX = flipX, look.flipY = flipY;
  look.amount = fillAmount;
  if (kind == SpriteKind::RadialFill) look.fill = render::Fill::Radial;
  if (kind == SpriteKind::LinearFill) {
    const bool across = fillOrigin == FillOrigin::Left || fillOrigin == FillOrigin::Right;
    look.fill = across ? render::Fill::Horizontal : render::Fill::Vertical;
    look.reversed = fillOrigin == FillOrigin::Right || fillOrigin == FillOrigin::Top;
  }
  // The sprite lies around its own pivot; the widget's box is placed by the widget's.
  const Vec2 shift = localRect().min - render::spriteArea(drawn, size).min;
  // The shift applies first, in the widget's units: a sprite area starting at (-20, -10) in a box
  // starting at (-50, -50) moves by (-30, -40).
  render::drawSprite(list, drawn, toView * Affine::of(shift), look);
}

std::optional<Rect> Sprite::opaqueArea(const Affine& toView, Color tint) const {
  // A unit in from where the opaque pixels end, so that rounding never lets an edge of what is left out show.
  constexpr double kMargin = 1;
  if (!opaque || tint.a < 1 || blend != render::Blend::Normal) return std::nullopt;
  if (kind != SpriteKind::Plain && kind != SpriteKind::Sliced) return std::nullopt;
  if (toView.xAxis.y != 0 || toView.yAxis.x != 0) return std::nullopt;  // turned: its box is no upright one
  const render::SpriteFrame* shown = frame();
  if (!shown) return std::nullopt;
  Rect middle = localRect();
  if (kind == SpriteKind::Sliced) {
    // Borders wider than the box shrink until they meet (drawSprite): then no middle is left.
    const render::Insets& slice = shown->slice;
    middle.min += Vec2{slice.left, slice.bottom};
    middle.max -= Vec2{slice.right, slice.top};
  }
  if (middle.empty()) return std::nullopt;
  // A centred box of 100 by 100 with borders of 10 leaves -40 to 40; at twice the size that is -80
  // to 80 in the view, and -79 to 79 inside the margin.
  Rect area = toView * middle;
  area.min += Vec2{kMargin, kMargin};
  area.max -= Vec2{kMargin, kMargin};
  if (area.empty()) return std::nullopt;
  return area;
}

ENGINE_COMPONENT(Sprite);

}  // namespace engine::widgets
