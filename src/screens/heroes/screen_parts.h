#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "core/records.h"
#include "core/save_batch.h"
#include "engine/color.h"
#include "engine/scene/component.h"
#include "engine/scene/component_class.h"
#include "engine/scene/handle.h"
#include "units/heroes/hero_stats.h"

namespace engine {
class Object;
namespace skeleton {
class SkeletonAnimation;
}
namespace widgets {
class Label;
class Sprite;
}  // namespace widgets
}  // namespace engine

namespace quelbrine {

class GameManager;
class ScreenHost;

// What every hero, gear, treasure and summon screen shares: the host that opened it, its buttons aimed at it, the
// purse it keeps in view, and the texts and pictures it fills by path.
class HeroesScreen : public engine::Component {
 public:
  ScreenHost* host = nullptr;

  // The copy of a row template (under "Prefabs/"), named and under `parent`, its buttons aimed at this screen.
  engine::Object& makeRow(std::string_view templatePath, const std::string& name, engine::Object& parent);
  bool started() const { return started_; }

 protected:
  void onStart() override;
  void onEnable() override;
  void onDisable() override;

  // The screen's own gold and ruby counters ("purse/gold", "purse/ruby"); `heldRubies` is spending not yet
  // charged.
  void showPurse(std::int64_t heldRubies = 0);
  // The batch write, the hero rebuild and the combat power as "stat", as the hero, gear and treasure screens
  // commit when they close.
  void commit(const SaveBatch::Entries& records);

 private:
  void coverHostCounters(bool covered);

  bool started_ = false;
  bool covering_ = false;
  engine::Handle<engine::Component> hostAlive_;  // the host goes first when its scene closes
};

// The preference of the list order, shared by the hero, gear, house and tower lists: 1 shows owned grades first.
inline constexpr std::string_view kIncreasePreference = "increase";
// The grades 1 to `rows` in the order a list shows them: upwards, or owned ones from the top down, then the rest.
std::vector<std::int32_t> listOrder(std::int32_t rows, bool ownedFirst, const std::function<bool(std::int32_t)>& owned);

// Puts the worn gear's skins on a hero figure (a ranged hero holds its bow; the viewer may hide helmets).
void dressFigure(engine::skeleton::SkeletonAnimation& figure, const HeroSkins& skins, std::int32_t job,
                 bool hideHelmet);

GameManager& screenCore();
std::string tr(std::string_view korean);
bool koreanShown();

// Every kit button and toggle below `root` that has no target sends its message to `target`.
void aimButtons(engine::Object& root, engine::Object& target);

engine::widgets::Label* labelAt(engine::Object& from, std::string_view path);
engine::widgets::Sprite* spriteAt(engine::Object& from, std::string_view path);
void setText(engine::Object& from, std::string_view path, std::string text);
void setShown(engine::Object& from, std::string_view path, bool shown);
// A kit button at `path` takes presses or not.
void setButton(engine::Object& from, std::string_view path, bool enabled);
// The sprite at `path` shows `name` at `height` (its width keeps the sprite's proportions) or, with `byWidth`, at
// that width.
void showPicture(engine::Object& from, std::string_view path, const std::string& name, double side,
                 bool byWidth = false);

// "{0:0.##}": at most two decimals, none when whole.
std::string upToTwoDecimals(double value);
// A float as a placeholder writes it: a plain decimal of at most 7 significant digits, so that 12.924999f reads
// 12.925.
std::string plainFloat(float value);
// "#,##0".
std::string withThousands(std::int64_t value);
// "{0}/{1}" in red below `needed`, else in white.
std::string copiesText(std::int64_t have, std::int64_t needed);
// A whole number as the big-number text of the language shown.
std::string bigNumber(double value);

inline constexpr std::int32_t kCopiesPerMerge = 5;
inline constexpr engine::Color kWhite{1, 1, 1, 1};
inline constexpr engine::Color kSilhouette{0, 0, 0, 1};
inline constexpr engine::Color kWornYellow{1, 0.922F, 0.016F, 1};

// The hero the screens show and price as the current one: the stored key, or the first hero when no table holds it.
std::string heroInUse(const GameManager& core);
// The current hero's combat power, by the core's records.
double currentPower(const GameManager& core);

}  // namespace quelbrine
