#pragma once

#include "engine/scene/component.h"
#include "engine/scene/component_class.h"
#include "engine/time/random.h"

namespace quelbrine {

// One layer of the endless background: its children are strips laid side by side. A strip 1.5 widths behind the
// camera jumps ahead of the others, so the layer never ends; `speedrate` is the share of the camera's movement
// the strips follow (0 fixed in the world, 1 fixed on screen).
class ScrollingScript : public engine::Component {
 public:
  float sizeX = 1600;
  float speedrate = 0;
  double oldcameraX = 0;
  double xoffset = 0;

  static void describe(engine::ComponentClass<ScrollingScript> c) {
    c.field("sizeX", &ScrollingScript::sizeX).field("speedrate", &ScrollingScript::speedrate);
  }

  // Puts the sprite on every strip and starts from the camera where it stands.
  void InitBG(const std::string& sprite);
  // One scroll step against the camera's x, in the layer's frame.
  void scroll(double cameraX);

 protected:
  void onStep() override;
};

// One of the five regions at random on the three layers of a scrolling background: the ground moves with the
// world, the middle at 0.6 of the camera, the sky at 0.8 (1 for the region whose sky fills the view).
void changeBackground(engine::Random& random, ScrollingScript* ground, ScrollingScript* middle, ScrollingScript* sky);

// The same in two steps, for a scene that knows ahead when its background changes: the region is drawn at random
// (1 to 5) and its pictures are asked for, so that they are read by the time it is shown. Showing it lets go of the
// pictures of the region shown before.
int pickRegion(engine::Random& random);
void wantRegion(engine::World& world, int region);
void showRegion(int region, ScrollingScript* ground, ScrollingScript* middle, ScrollingScript* sky);

}  // namespace quelbrine
