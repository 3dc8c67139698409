#pragma once

#include <cstdint>

#include "engine/color.h"
#include "engine/geometry.h"
#include "engine/render/draw_list.h"
#include "engine/render/sprite_frame.h"

namespace engine::render {

// A flipped sprite shows its picture mirrored inside the same box.
struct Flip {
  bool x = false, y = false;
};

struct SpriteStyle {
  Color tint = kWhite;
  Blend blend = Blend::Normal;
  Flip flip;
};

// Where a linear fill starts: an amount of 0.3 from the left shows the left 30 % of the box.
enum class FillOrigin : std::uint8_t { Left, Right, Bottom, Top };

// Each draws a sprite into `box`, given in the units of `placement`, which maps them into view units. The
// natural box is frame.box; any other stretches the picture. Amounts are clamped to 0..1.

// The whole picture, stretched to the box.
void drawSprite(DrawList& list, const SpriteFrame& frame, const Affine& placement, const Rect& box,
                const SpriteStyle& style = {});
// Corners keep their size, edges stretch along their length and the centre both ways. A box too small for two
// corners shrinks them alike, so that they meet and never overlap.
void drawSlicedSprite(DrawList& list, const SpriteFrame& frame, const Affine& placement, const Rect& box,
                      const SpriteStyle& style = {});
// The part of the picture from `origin` to `amount` of the way across.
void drawLinearFill(DrawList& list, const SpriteFrame& frame, const Affine& placement, const Rect& box,
                    FillOrigin origin, double amount, const SpriteStyle& style = {});
// A fan from the centre, clockwise from the top, over `amount` of a full turn.
void drawRadialFill(DrawList& list, const SpriteFrame& frame, const Affine& placement, const Rect& box, double amount,
                    const SpriteStyle& style = {});

}  // namespace engine::render
