#include "engine/widgets/sprite.h"

#include <stdexcept>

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
  using O = render::FillOrigin;
  c.field("sprite", &Sprite::setSpriteName);
  c.field("kind", &Sprite::kind,
          {{"plain", K::Plain}, {"sliced", K::Sliced}, {"linearFill", K::LinearFill}, {"radialFill", K::RadialFill}});
  c.field("fillOrigin", &Sprite::fillOrigin,
          {{"left", O::Left}, {"right", O::Right}, {"bottom", O::Bottom}, {"top", O::Top}});
  c.field("fillAmount", &Sprite::fillAmount).field("flipX", &Sprite::flipX).field("flipY", &Sprite::flipY);
  c.field("blend", &Sprite::blend, {{"normal", render::Blend::Normal}, {"add", render::Blend::Additive}});
  c.field("naturalSize", &Sprite::setNaturalSize);
}

namespace {
const render::SpriteFrame* lookUp(World& world, const std::string& name) {
  const render::SpriteSource* sprites = spriteSettingsOf(world).sprites;
  if (!sprites || name.empty()) return nullptr;
  if (const render::SpriteFrame* frame = sprites->findSprite(name)) return frame;
  throw std::invalid_argument("no sprite is named \"" + name + "\"");
}
}  // namespace

void Sprite::setSpriteName(std::string name) {
  name_ = std::move(name);
  lookUp(world(), name_);
  if (naturalSize_) makePixelPerfect();
}

const render::SpriteFrame* Sprite::frame() const { return lookUp(world(), name_); }

void Sprite::setNaturalSize(bool natural) {
  naturalSize_ = natural;
  if (natural) makePixelPerfect();
}

void Sprite::makePixelPerfect() {
  const render::SpriteFrame* shown = frame();
  if (!shown) return;
  const Vec2 natural = shown->box.size();
  if (natural.x <= 0 || natural.y <= 0) return;
  size = natural;
  pivot = -shown->box.min / natural;
}

void Sprite::paint(render::DrawList& list, const Affine& toView, Color tint) const {
  const render::SpriteFrame* shown = frame();
  if (!shown) return;
  const render::SpriteStyle style{tint, blend, {flipX, flipY}};
  const Rect box = localRect();
  switch (kind) {
    case SpriteKind::Plain:
      return render::drawSprite(list, *shown, toView, box, style);
    case SpriteKind::Sliced:
      return render::drawSlicedSprite(list, *shown, toView, box, style);
    case SpriteKind::LinearFill:
      return render::drawLinearFill(list, *shown, toView, box, fillOrigin, fillAmount, style);
    case SpriteKind::RadialFill:
      return render::drawRadialFill(list, *shown, toView, box, fillAmount, style);
  }
}

ENGINE_COMPONENT(Sprite);

}  // namespace engine::widgets
