// A sprite that a template marks opaque lets the painter leave out what lies under the middle of its box, so that
// middle must hold no pixel that is not wholly opaque in the baked atlas: else the hub would show through as black.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <pugixml.hpp>
#include <string>
#include <vector>

#include "engine/render/atlases.h"
#include "engine/resources/paths.h"
#include "support/memory_texture.h"

namespace quelbrine {
namespace {

struct Marked {
  std::string where, sprite, kind;
};

// Every element of the resources marked opaque="true", with the sprite it names.
std::vector<Marked> markedOpaque() {
  std::vector<Marked> found;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(engine::resources::root())) {
    if (entry.path().extension() != ".xml") continue;
    pugi::xml_document document;
    if (!document.load_file(entry.path().c_str())) continue;
    for (const pugi::xpath_node& node : document.select_nodes("//*[@opaque='true']")) {
      const pugi::xml_node element = node.node();
      found.push_back({entry.path().filename().string() + ": " + element.attribute("name").value(),
                       element.attribute("sprite").value(), element.attribute("kind").value()});
    }
  }
  return found;
}

TEST(OpaqueSprites, EverySpriteMarkedOpaqueIsOpaqueInTheMiddleOfItsPicture) {
  support::MemoryTextureMaker pages;
  engine::render::Atlases atlases{engine::render::Atlases::besideBinary(), pages};
  const std::vector<Marked> marked = markedOpaque();
  ASSERT_FALSE(marked.empty()) << "the screens' frames are marked";
  for (const Marked& m : marked) {
    SCOPED_TRACE(m.where);
    const engine::render::SpriteFrame* frame = atlases.findSprite(m.sprite);
    ASSERT_NE(frame, nullptr) << "it names its sprite itself: \"" << m.sprite << "\"";
    const auto& page = dynamic_cast<const support::MemoryTexture&>(frame->page->loaded());
    const double left = frame->uv.min.x * page.width(), right = frame->uv.max.x * page.width();
    const double top = frame->uv.min.y * page.height(), bottom = frame->uv.max.y * page.height();
    const double perUnit = (right - left) / frame->box.size().x;
    engine::render::Insets slice;
    if (m.kind == "sliced") slice = frame->slice;
    // Every pixel the middle samples from, the ones around its edges too.
    const int x0 = static_cast<int>(std::floor(left + slice.left * perUnit)) - 1;
    const int x1 = static_cast<int>(std::ceil(right - slice.right * perUnit)) + 1;
    const int y0 = static_cast<int>(std::floor(top + slice.top * perUnit)) - 1;
    const int y1 = static_cast<int>(std::ceil(bottom - slice.bottom * perUnit)) + 1;
    ASSERT_LT(x0, x1);
    ASSERT_LT(y0, y1);
    int seeThrough = 0;
    for (int y = y0; y < y1; ++y)
      for (int x = x0; x < x1; ++x) seeThrough += (page.at(x, y) >> 24) != 0xff;
    EXPECT_EQ(seeThrough, 0) << "of " << (x1 - x0) * (y1 - y0) << " pixels of " << m.sprite;
  }
}

}  // namespace
}  // namespace quelbrine
