/*
 * Chooses the sprite's picture from the game manager's language once, at start, so a later change
 * of language is not followed here.
 */
#include "core/title/local_image.h"

#include "core/game_manager.h"
#include "engine/scene/object.h"

namespace quelbrine {

ENGINE_COMPONENT(LocalImage);

void LocalImage::describe(engine::ComponentClass<LocalImage> c) {
  c.field("ja", &LocalImage::ja).field("zh_cn", &LocalImage::zh_cn).field("zh_tw", &LocalImage::zh_tw);
  c.field("en", &LocalImage::en).field("resizeImage", &LocalImage::resizeImage);
}

// Null means "leave the sprite as it is", the answer for Korean and for whatever else has no case.
const std::string* LocalImage::pictureFor(platform::Language language) const {
  switch (language) {
    case platform::Language::English:
      return &en;
    case platform::Language::Japanese:
      return &ja;
    case platform::Language::ChineseSimplified:
      return &zh_cn;
    case platform::Language::ChineseTraditional:
      return &zh_tw;
    default:
      return nullptr;
  }
}

void LocalImage::onStart() {
  // A sprite on the component's own object wins over one set through the field.
  if (auto* own = object().get<engine::widgets::Sprite>()) Image = *own;
  if (!Image) return;
  const GameManager* core = GameManager::Instance();
  if (const std::string* picture = core ? pictureFor(core->Launguage) : nullptr) Image->setSpriteName(*picture);
  // Comes after the swap, so that the size is taken from the new picture.
  if (resizeImage) Image->makePixelPerfect();
}

}  // namespace quelbrine
