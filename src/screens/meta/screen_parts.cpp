/*
 * Shared pieces of the hub's screens: finding widgets by path, translated texts, sounds, name
 * rules, tabs and scrolling. The lookups accept a missing object or widget and then do nothing or
 * return an empty result, so screens can call them without testing first. typedName and shownName
 * form a pair, one adding the dot that the other takes off.
 */
#include "screens/meta/screen_parts.h"

#include <utf8.h>

#include <algorithm>
#include <charconv>
#include <stdexcept>

#include "core/saturating.h"
#include "engine/widgets/scroll_view.h"
#include "engine/widgets/text_input.h"
#include "screens/meta/meta_host.h"
#include "ui_kit/kit_button.h"

namespace quelbrine {

// Searches the host object's components for one that is a MetaHost; with several, the last wins.
// Without a host or a match gameScene stays null, so screens test it before use.
void MetaScreen::SetGameScene(engine::Object* host) {
  gameScene = nullptr;
  if (!host) return;
  for (engine::Component& part : host->components())
    if (auto* found = dynamic_cast<MetaHost*>(&part)) gameScene = found;
}

}  // namespace quelbrine

namespace quelbrine::meta {

// An empty path means the root itself, which lets a caller holding the label's own object use
// setLabel.
engine::widgets::Label* labelAt(const engine::Object& root, std::string_view path) {
  engine::Object* found = path.empty() ? const_cast<engine::Object*>(&root) : root.find(path);
  return found ? found->get<engine::widgets::Label>() : nullptr;
}

engine::widgets::Sprite* spriteAt(const engine::Object& root, std::string_view path) {
  engine::Object* found = path.empty() ? const_cast<engine::Object*>(&root) : root.find(path);
  return found ? found->get<engine::widgets::Sprite>() : nullptr;
}

void setLabel(const engine::Object& root, std::string_view path, std::string text) {
  if (auto* label = labelAt(root, path)) label->setText(std::move(text));
}

std::string labelText(const engine::Object& root, std::string_view path) {
  auto* label = labelAt(root, path);
  return label ? label->text() : std::string();
}

void showAt(const engine::Object& root, std::string_view path, bool shown) {
  if (engine::Object* found = root.find(path)) found->setActive(shown);
}

// Asks for the object's own switch, not its parents', so a button on a hidden tab still counts as
// shown. Claiming every quest at once relies on this.
bool shownAt(const engine::Object& root, std::string_view path) {
  engine::Object* found = root.find(path);
  return found && found->activeSelf();
}

// Without a game manager the Korean text itself is returned.
std::string tr(std::string_view ko) {
  GameManager* core = GameManager::Instance();
  return core ? core->getString(ko) : std::string(ko);
}

void toast(std::string_view ko) {
  if (GameManager* core = GameManager::Instance()) core->Toast(core->getString(ko));
}

void playSound(const std::string& clip) {
  if (GameManager* core = GameManager::Instance()) core->Effect_sound(clip);
}

bool showHeroSprite(engine::widgets::Sprite& sprite, std::string_view format, std::string_view heroKey) {
  GameManager* core = GameManager::Instance();
  if (!core || !core->tables.CharExcels.contains(std::string(heroKey))) return false;
  try {
    sprite.setSpriteName(fmt::format(fmt::runtime(format), heroKey));
  } catch (const std::invalid_argument&) {
    return false;  // a row without its picture keeps the template's
  }
  return true;
}

std::string shownName(std::string_view displayName) {
  // "ab." has length 3 and is shown as "ab"; "abc." has length 4 and keeps its dot.
  if (displayName.ends_with('.') && utf16Length(displayName) == 3)
    return std::string(displayName.substr(0, displayName.size() - 1));
  return std::string(displayName);
}

std::string trimmed(std::string_view text) {
  constexpr std::string_view kBlank = " \t\r\n\f\v";
  const std::size_t first = text.find_first_not_of(kBlank);
  if (first == std::string_view::npos) return {};
  return std::string(text.substr(first, text.find_last_not_of(kBlank) - first + 1));
}

// A Korean syllable counts 1, a character beyond the 16-bit range 2. Text that is not valid UTF-8
// counts its bytes, as the conversion would throw.
std::size_t utf16Length(std::string_view text) {
  if (!utf8::is_valid(text.begin(), text.end())) return text.size();
  std::u16string wide;
  utf8::utf8to16(text.begin(), text.end(), std::back_inserter(wide));
  return wide.size();
}

std::optional<std::string> typedName(engine::widgets::TextInput& input) {
  constexpr std::size_t kShortestName = 2, kLongestName = 15;
  if (input.text().empty()) return toast(kEnterName), std::nullopt;
  std::string name = trimmed(input.text());
  const std::size_t length = utf16Length(name);
  // A text of blanks alone passes the empty test above, is trimmed to length 0 and is turned down
  // here.
  if (length < kShortestName) return toast("2자 이상 입력해주세요!"), std::nullopt;
  if (length > kLongestName) return toast("이름은 15자까지 허용이 됩니다."), std::nullopt;
  // A two-unit name gets a dot, "ab" becoming "ab.", and the input shows the padded form too.
  if (length == kShortestName) {
    name += ".";
    input.setText(name);
  }
  return name;
}

// Needs the immediate destroyNow: the loop ends only because childCount falls with each call.
void clearChildren(engine::Object& parent) {
  while (parent.childCount() > 0) parent.child(parent.childCount() - 1).destroyNow();
}

// Rows are made from templates, so their buttons must be pointed at the screen that handles their
// clicks.
void aimButtons(engine::Object& row, engine::Object& screen) {
  for (auto* button : row.getAllInChildren<ui_kit::KitButton>(true)) button->target = screen;
}

// A hero already owned gains one copy, held at the type's maximum; a new one starts with
// CharData's defaults.
void addHeroCopy(CharList& heroes, const std::string& key) {
  if (auto owned = heroes.find(key); owned != heroes.end())
    owned.value().have = saturatingAdd(owned->second.have, 1);
  else
    heroes.emplace(key, CharData{});
}

void scrollBack(engine::Object& grid) {
  engine::Object* panel = grid.parent();
  // A list never shown yet still stands at its start, and knows that start only once it wakes.
  if (!panel || !panel->activeInHierarchy()) return;
  if (auto* scroll = panel->get<engine::widgets::ScrollView>()) scroll->resetPosition();
}

void showTab(const std::vector<engine::Handle<engine::Object>>& tabs,
             const std::vector<engine::Handle<engine::Object>>& grids, std::int64_t chosen, engine::Object* dragArea) {
  constexpr float kChosenTabAlpha = 1.0F;
  constexpr float kOtherTabAlpha = 0.8F;
  // Stops at the shorter list. A chosen index outside it hides every page and dims every tab.
  for (std::size_t i = 0; i < tabs.size() && i < grids.size(); ++i) {
    const bool isChosen = static_cast<std::int64_t>(i) == chosen;
    if (tabs[i])
      if (auto* sprite = tabs[i]->get<engine::widgets::Sprite>())
        sprite->setAlpha(isChosen ? kChosenTabAlpha : kOtherTabAlpha);
    if (!grids[i] || !grids[i]->parent()) continue;
    engine::Object& page = *grids[i]->parent();
    page.setActive(isChosen);
    if (!isChosen) continue;
    // Must follow setActive, because scrollBack leaves a list alone while it is inactive.
    scrollBack(*grids[i]);
    auto* area = dragArea ? dragArea->get<engine::widgets::ScrollDragArea>() : nullptr;
    if (auto* scroll = page.get<engine::widgets::ScrollView>(); area && scroll) area->scrollView = *scroll;
  }
}

// Joins all digits, so "TabBtn3" gives 3 and "1,250" gives 1250. A minus counts only before the
// first digit. No digits, or a number beyond 64 bits, gives 0, because from_chars then leaves
// value unchanged.
std::int64_t numberIn(std::string_view text) {
  std::string digits;
  for (char c : text)
    if ((c >= '0' && c <= '9') || (c == '-' && digits.empty())) digits += c;
  std::int64_t value = 0;
  std::from_chars(digits.data(), digits.data() + digits.size(), value);
  return value;
}

}  // namespace quelbrine::meta
