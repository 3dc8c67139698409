#pragma once

#include "engine/render/atlases.h"
#include "engine/render/renderer.h"
#include "engine/scene/world.h"
#include "engine/text/glyph_cache.h"
#include "engine/text/shared_fonts.h"
#include "engine/view/camera.h"
#include "engine/widgets/label.h"
#include "engine/widgets/sprite.h"

namespace support {

// A world drawn as the game draws it: the baked atlases, real glyphs at the renderer's density, Korean text and a
// window of the given size.
struct DrawnWorld {
  DrawnWorld(engine::render::Renderer& renderer, engine::Vec2 window)
      : atlases(engine::render::Atlases::besideBinary(), renderer), glyphs(engine::text::sharedFonts(), renderer) {
    glyphs.setPixelsPerUnit(renderer.view().pixelsPerUnit);
    engine::widgets::spriteSettingsOf(world).sprites = &atlases;
    engine::widgets::textSettingsOf(world).glyphs = &glyphs;
    engine::widgets::textSettingsOf(world).script = engine::text::Script::Korean;
    engine::view::camerasOf(world).setWindow(window);
  }

  engine::render::Atlases atlases;
  engine::text::GlyphCache glyphs;
  engine::World world;
};

}  // namespace support
