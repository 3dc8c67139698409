#pragma once

#include "engine/widgets/text_input.h"

namespace app {

// The system's clipboard, which input fields paste from.
class SdlClipboard final : public engine::widgets::Clipboard {
 public:
  std::string text() const override;
};

}  // namespace app
