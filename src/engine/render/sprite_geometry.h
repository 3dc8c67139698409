#pragma once

#include <cstdint>

#include "engine/color.h"
#include "engine/geometry.h"
#include "engine/render/draw_list.h"
#include "engine/render/sprite_frame.h"

namespace engine::render {

// How much of a sprite is shown: all of it, a strip growing along an axis, or a sweep around its centre.
enum class Fill : std::uint8_t {
  None,
  Horizontal,  // from the left; reversed, from the right
  Vertical,    // from the bottom; reversed, from the top
  Radial,      // clockwise from the top, through 360°
};

struct SpriteLook {
  Vec2 size{0, 0};  // drawn size in units; the sprite's natural size where zero
  Color tint = kWhite;
  Blend blend = Blend::Normal;
  Fill fill = Fill::None;
  double amount = 1;  // share of the fill shown, 0..1
  bool reversed = false;
  // The picture mirrored in its own area; a fill still grows from where it says on screen.
  bool flipX = false, flipY = false;
};

// Where a sprite lies in its own space when drawn at `size`: its box, stretched about the pivot.
Rect spriteArea(const SpriteFrame& frame, Vec2 size);

// Writes a sprite into the list under `toView`. A sliced sprite keeps its corners at their size (shrinking
// them only where the sprite is smaller than its borders) and stretches its edges and middle. A radial fill
// sweeps the sprite as one piece, slice or not.
void drawSprite(DrawList& list, const SpriteFrame& frame, const Affine& toView, const SpriteLook& look);

}  // namespace engine::render
