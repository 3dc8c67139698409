#pragma once

#include <string>

#include "engine/scene/component_class.h"
#include "engine/scene/handle.h"
#include "engine/widgets/sprite.h"
#include "platform/language.h"

namespace quelbrine {

// Swaps a template sprite for the chosen language's picture; Korean keeps the template's own.
class LocalImage final : public engine::Component {
 public:
  engine::Handle<engine::widgets::Sprite> Image;
  std::string ja, zh_cn, zh_tw, en;
  bool resizeImage = false;

  static void describe(engine::ComponentClass<LocalImage> c);

 protected:
  void onStart() override;

 private:
  const std::string* pictureFor(platform::Language language) const;
};

}  // namespace quelbrine
