#pragma once

#include "engine/geometry.h"
#include "engine/scene/component.h"
#include "engine/scene/component_class.h"

namespace engine::widgets {

// Draws the widgets below it that no nearer panel claims. Panels are drawn by `depth`, lowest first; a panel's
// `alpha` fades everything it draws and multiplies with the panels above it. A clipping panel shows its widgets
// only inside its box (`clipSize` around `clipOffset`), and so do the panels inside it.
class Panel : public Component {
 public:
  int depth = 0;
  float alpha = 1;
  bool clipping = false;
  Vec2 clipSize{0, 0};
  Vec2 clipOffset{0, 0};

  static void describe(ComponentClass<Panel> c) {
    c.field("depth", &Panel::depth).field("alpha", &Panel::alpha).field("clipping", &Panel::clipping);
    c.field("clipSize", &Panel::clipSize).field("clipOffset", &Panel::clipOffset);
  }

  // The panel around this one, if any.
  Panel* outer() const;
  // The alpha it draws with: its own times those of the panels around it.
  float finalAlpha() const;
  // Where it clips, in world units; the whole plane when neither it nor a panel around it clips. `drawn` takes where a
  // frame draws what carries it (interpolated between two steps, as its widgets are), rather than where it stands now.
  Rect worldClip(bool drawn = false) const;
  bool clips() const;
};

}  // namespace engine::widgets
