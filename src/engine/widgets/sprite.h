#pragma once

#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "engine/render/sprite_frame.h"
#include "engine/render/sprite_geometry.h"
#include "engine/widgets/widget.h"

namespace engine::widgets {

// Where sprite widgets find their pictures. The game hands the atlases over once it has a window; until then a
// sprite draws nothing.
struct SpriteSettings {
  const render::SpriteSource* sprites = nullptr;
};
SpriteSettings& spriteSettingsOf(World& world);

// The pages of sprites that a scene knows it will draw: asked for ahead, so that their first drawing does not wait
// for them to be read (render::Texture::want), or let go once it draws them no more. Nothing before the atlases are
// known; a name that no atlas holds is an error that names it.
void wantSprites(World& world, std::initializer_list<std::string_view> names);
void dropSpritePages(World& world, std::initializer_list<std::string_view> names);
// The same asking, for pages whose textures are made only where they are first drawn (render::Texture::wantForLater).
void wantSpritePagesForLater(World& world, std::initializer_list<std::string_view> names);
// The pages of sprites that the scene may show later, asked for ahead as above while it is idle: a page so read
// and not drawn is let go as the scene changes. A name that no atlas holds is skipped.
void readSpritesAhead(World& world, const std::vector<std::string>& names);

// How a sprite fills its box: stretched whole, nine-sliced (when the sprite has borders), or a part of it.
enum class SpriteKind : std::uint8_t { Plain, Sliced, LinearFill, RadialFill };
// Where a linear fill grows from: an amount of 0.3 from the left shows the left 30 % of the box.
enum class FillOrigin : std::uint8_t { Left, Right, Bottom, Top };

// A widget that shows a baked sprite by name, stretched to `size`, nine-sliced, or filled by `fillAmount`
// (0..1) along a side or clockwise from the top around its centre. A name that no atlas holds is an error that
// names it.
class Sprite : public Widget {
 public:
  SpriteKind kind = SpriteKind::Plain;
  FillOrigin fillOrigin = FillOrigin::Left;
  double fillAmount = 1;
  bool flipX = false, flipY = false;
  render::Blend blend = render::Blend::Normal;
  // Its picture has no pixel that is not wholly opaque inside its slice (in all of it, for a sprite without one):
  // what is drawn before it there is covered, and left out of the drawing. A content test holds each sprite so
  // marked to its pixels.
  bool opaque = false;

  static void describe(ComponentClass<Sprite> c);

  const std::string& spriteName() const { return name_; }
  // Throws std::invalid_argument naming the sprite when the atlases are known and none holds it.
  void setSpriteName(std::string name);
  // The picture shown; none before the atlases are known or without a name.
  const render::SpriteFrame* frame() const;

  // Takes the sprite's natural box: its size, and the pivot where the sprite's own pivot lies.
  void makePixelPerfect();

  void paint(render::DrawList& list, const Affine& toView, Color tint) const override;
  // The middle of its box, when it is marked opaque and drawn whole, upright, at full opacity and blended normally.
  std::optional<Rect> opaqueArea(const Affine& toView, Color tint) const override;

 private:
  void setNaturalSize(bool natural);

  std::string name_;
  bool naturalSize_ = false;
};

}  // namespace engine::widgets
