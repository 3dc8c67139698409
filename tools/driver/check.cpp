// What the driver finds wrong with the screen shown: text that overflows its box or shrinks too small to read, two
// texts drawn over each other, a glyph or sprite that is missing, Korean left in another language, and a control
// that a press at its centre cannot reach.
#include <algorithm>
#include <cmath>
#include <glm/common.hpp>
#include <optional>
#include <sstream>
#include <string_view>

#include "driver/driver.h"
#include "driver/object_path.h"
#include "engine/physics/collider.h"
#include "engine/scene/world.h"
#include "engine/text/font_library.h"
#include "engine/text/glyph_cache.h"
#include "engine/text/markup.h"
#include "engine/text/utf8.h"
#include "engine/tween/tweening.h"
#include "engine/tween/tweens.h"
#include "engine/view/camera.h"
#include "engine/widgets/label.h"
#include "engine/widgets/painter.h"
#include "engine/widgets/pointer_events.h"
#include "engine/widgets/scroll_view.h"
#include "engine/widgets/sprite.h"
#include "engine/widgets/text_input.h"

namespace driver {
namespace {

// A hit area at least this share of the window's width and height is a backdrop: what lies under it is shielded
// on purpose, not covered by mistake.
constexpr double kBackdropShare = 0.9;
constexpr std::string_view kKoreanInKorean = "한국어";
// Text is at least 16 units high. A tight box may take a unit off that as text shrinks to fit its height, but text
// squeezed further, by a long translation in a short box, is too small to read.
constexpr double kSmallestReadableSize = 15;
// Ink of two texts that crosses by more than this many pixels both ways is one text drawn over another.
constexpr double kOverlapPixels = 2;

bool isHangul(char32_t code) {
  return (code >= 0xAC00 && code <= 0xD7A3) || (code >= 0x1100 && code <= 0x11FF) || (code >= 0x3130 && code <= 0x318F);
}

std::string codeText(char32_t code) {
  std::ostringstream text;
  text << "U+" << std::hex << std::uppercase << static_cast<unsigned>(code);
  return text.str();
}

bool isControl(const engine::Object& object) {
  const auto* area = object.get<engine::physics::BoxCollider>();
  if (!area || !area->activeAndEnabled() || area->trigger) return false;
  for (std::size_t i = 0; i < object.componentCount(); ++i) {
    const engine::Component& component = object.component(i);
    if (component.activeAndEnabled() && dynamic_cast<const engine::widgets::PointerHandler*>(&component)) return true;
  }
  return false;
}

bool typedInto(const engine::Object& object) {
  return object.get<engine::widgets::TextInput>() ||
         (object.parent() && object.parent()->get<engine::widgets::TextInput>());
}

bool inScrollView(const engine::Object& object) {
  for (const engine::Object* above = object.parent(); above; above = above->parent())
    if (above->get<engine::widgets::ScrollView>()) return true;
  return false;
}

class Inspection {
 public:
  Inspection(engine::World& world, bool korean) : world_(world), korean_(korean) {
    const engine::view::Camera* camera = engine::view::Camera::main(world);
    if (!camera) throw CommandFailure("no camera shows the scene");
    seen_ = camera->view();
    if (!camera->object().children().empty()) screenLayer_ = &camera->object();
    seen_.window = engine::view::camerasOf(world).window();
  }

  // The nearest backdrop shields what lies under it: only what is drawn above it is checked for reach.
  void findBackdrop(const engine::Object& object) {
    if (!object.alive() || !object.activeInHierarchy()) return;
    if (isBackdrop(object)) {
      const engine::widgets::DrawRank rank = engine::widgets::drawRankOf(world_, object);
      if (!frontBackdrop_ || rank > *frontBackdrop_) frontBackdrop_ = rank;
    }
    for (const engine::Object& child : object.children()) findBackdrop(child);
  }

  void visit(const engine::Object& object) {
    if (!object.alive() || !object.activeInHierarchy()) return;
    if (auto* label = object.get<engine::widgets::Label>()) checkLabel(object, *label);
    if (const auto* sprite = object.get<engine::widgets::Sprite>(); sprite && sprite->activeAndEnabled())
      if (!sprite->spriteName().empty() && !sprite->frame()) fault(object, "shows no sprite " + sprite->spriteName());
    if (isControl(object) && !isBackdrop(object) && !shielded(object)) checkReach(object);
    for (const engine::Object& child : object.children()) visit(child);
  }

  // Two texts whose ink overlaps, each drawn over the other.
  void checkOverlaps() {
    for (std::size_t i = 0; i < texts_.size(); ++i)
      for (std::size_t j = i + 1; j < texts_.size(); ++j) {
        const engine::Rect& a = texts_[i].pixels;
        const engine::Rect& b = texts_[j].pixels;
        const double wide = std::min(a.max.x, b.max.x) - std::max(a.min.x, b.min.x);
        const double high = std::min(a.max.y, b.max.y) - std::max(a.min.y, b.min.y);
        if (wide > kOverlapPixels && high > kOverlapPixels)
          fault(*texts_[i].object, "overlaps the text of " + pathOf(*texts_[j].object));
      }
  }

  const std::vector<std::string>& faults() const { return faults_; }

 private:
  void fault(const engine::Object& object, const std::string& why) { faults_.push_back(pathOf(object) + " " + why); }

  void checkLabel(const engine::Object& object, engine::widgets::Label& label) {
    // What a player types is theirs, in any language and at any length (the field scrolls it).
    if (!label.activeAndEnabled() || label.text().empty() || typedInto(object)) return;
    const engine::widgets::TextSettings& settings = engine::widgets::textSettingsOf(world_);
    if (label.textCut()) fault(object, "does not fit its text \"" + label.text() + "\"");
    // Glyphs come in whole pixels, so a window smaller than the least view rounds the floor down with them.
    const double pixelsPerUnit = 1 / seen_.unitsPerPixel();
    if (const double shown = label.fontSizeShown();
        std::round(shown * pixelsPerUnit) < std::floor(kSmallestReadableSize * pixelsPerUnit))
      fault(object, "shrinks its text to " + std::to_string(static_cast<int>(std::lround(shown))) + " units: \"" +
                        label.text() + "\"");
    bool hangul = false;
    for (const engine::text::StyledChar& c :
         engine::text::parseMarkup(engine::text::decodeUtf8(label.text()), label.style().bold)) {
      hangul = hangul || isHangul(c.code);
      if (!settings.glyphs || engine::text::isInvisible(c.code) || c.code == U' ') continue;
      const engine::text::FontSpec font{settings.script, c.bold, 22};
      if (!settings.glyphs->fonts().provides(font, c.code))
        fault(object, "lacks the glyph " + codeText(c.code) + " in \"" + label.text() + "\"");
    }
    // The language list names each language in itself.
    if (hangul && !korean_ && label.text() != kKoreanInKorean) fault(object, "shows Korean: \"" + label.text() + "\"");

    // Where the camera carries the screen's own layer, only that layer is laid out: what stands in the world crowds
    // as the fighters do. A text in motion, such as a number that rises from a hit, passes over others on its way.
    const engine::tween::Tweens& tweens = engine::tween::tweensOf(world_);
    const bool inWorld = screenLayer_ && !object.isDescendantOf(*screenLayer_);
    if (shielded(object) || inWorld || tweens.isTweening(&object) ||
        tweens.isTweening(static_cast<const engine::Component*>(&label)))
      return;
    if (const std::optional<engine::Rect> ink = label.inkBox()) {
      const engine::Affine toWorld = object.worldTransform();
      engine::Rect pixels{{INFINITY, INFINITY}, {-INFINITY, -INFINITY}};
      for (const engine::Vec2 corner :
           {ink->min, ink->max, engine::Vec2{ink->min.x, ink->max.y}, engine::Vec2{ink->max.x, ink->min.y}}) {
        const engine::Vec2 at = seen_.worldToScreen(toWorld * corner);
        pixels.min = glm::min(pixels.min, at);
        pixels.max = glm::max(pixels.max, at);
      }
      texts_.push_back({&object, pixels});
    }
  }

  // As a tap presses it: at the hit area's centre, which must lie in the window and reach the control (or what
  // it lies in or holds). Items of a list are scrolled to before a tap.
  void checkReach(const engine::Object& control) {
    const auto* area = control.get<engine::physics::BoxCollider>();
    const engine::Vec2 pixel = seen_.worldToScreen(control.worldTransform() * area->offset);
    const engine::Vec2 window = seen_.window;
    const bool inside = pixel.x >= 0 && pixel.y >= 0 && pixel.x < window.x && pixel.y < window.y;
    const engine::Object* hit = inside ? engine::widgets::pointerEventsOf(world_).topmostAt(pixel) : nullptr;
    if (hit && (hit == &control || control.isDescendantOf(*hit) || hit->isDescendantOf(control))) return;
    if (inScrollView(control)) return;
    if (!inside)
      fault(control, "lies outside the window");
    else
      fault(control, hit ? "is covered by " + pathOf(*hit) : "takes no press at its centre");
  }

  bool shielded(const engine::Object& object) {
    return frontBackdrop_ && engine::widgets::drawRankOf(world_, object) < *frontBackdrop_;
  }

  bool isBackdrop(const engine::Object& object) const {
    const auto* area = object.get<engine::physics::BoxCollider>();
    if (!area || !area->activeAndEnabled() || area->trigger) return false;
    const engine::Affine toWorld = object.worldTransform();
    const double pixelsPerUnit = 1 / seen_.unitsPerPixel();
    return area->size.x * engine::length(toWorld.xAxis) * pixelsPerUnit >= kBackdropShare * seen_.window.x &&
           area->size.y * engine::length(toWorld.yAxis) * pixelsPerUnit >= kBackdropShare * seen_.window.y;
  }

  engine::World& world_;
  bool korean_;
  engine::view::View seen_;
  std::optional<engine::widgets::DrawRank> frontBackdrop_;
  const engine::Object* screenLayer_ = nullptr;
  std::vector<std::string> faults_;
  struct Text {
    const engine::Object* object;
    engine::Rect pixels;
  };
  std::vector<Text> texts_;
};

}  // namespace

void Driver::check() {
  Inspection inspection(game_->world(), game_->language() == platform::Language::Korean);
  for (const engine::Object* root : game_->world().roots()) inspection.findBackdrop(*root);
  for (const engine::Object* root : game_->world().roots()) inspection.visit(*root);
  inspection.checkOverlaps();
  if (inspection.faults().empty()) return;
  std::string why = std::to_string(inspection.faults().size()) + " faults on screen:";
  for (const std::string& fault : inspection.faults()) why += "\n  " + fault;
  throw CommandFailure(why);
}

}  // namespace driver
