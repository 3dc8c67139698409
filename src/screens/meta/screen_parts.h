#pragma once

#include <fmt/format.h>

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/game_manager.h"
#include "core/records.h"
#include "core/tables.h"
#include "engine/scene/handle.h"
#include "engine/scene/object.h"
#include "engine/widgets/label.h"
#include "engine/widgets/sprite.h"
#include "engine/widgets/text_input.h"

namespace quelbrine::meta {

// What every screen of the hub does to the objects of its template, by path below a root.
engine::widgets::Label* labelAt(const engine::Object& root, std::string_view path);
engine::widgets::Sprite* spriteAt(const engine::Object& root, std::string_view path);
void setLabel(const engine::Object& root, std::string_view path, std::string text);
std::string labelText(const engine::Object& root, std::string_view path);
void showAt(const engine::Object& root, std::string_view path, bool shown);
bool shownAt(const engine::Object& root, std::string_view path);

// The Korean source text in the chosen language; the text itself without a core.
std::string tr(std::string_view ko);
template <class... Args>
std::string trFormat(std::string_view ko, const Args&... args) {
  return fmt::format(fmt::runtime(tr(ko)), args...);
}
void toast(std::string_view ko);
void playSound(const std::string& clip);

// The portrait "profile{key}_icon" or picture "hero{key}" of a hero key that the hero table holds. A key that no
// row holds (another player's record can say anything) leaves the sprite as it is; false then.
bool showHeroSprite(engine::widgets::Sprite& sprite, std::string_view format, std::string_view heroKey);

// A backend display name as shown: two-letter names are stored with a trailing ".".
std::string shownName(std::string_view displayName);

// The trimmed text and its length in 16-bit text units, which name and chat limits count.
std::string trimmed(std::string_view text);
std::size_t utf16Length(std::string_view text);

// The name field's hint, and the name typed into it by the rules of names: none, after its toast, when it is empty,
// shorter than 2 or longer than 15 units; a two-unit name is stored with a trailing ".", which the field shows too.
inline constexpr std::string_view kEnterName = "이름을 입력해주세요!";
std::optional<std::string> typedName(engine::widgets::TextInput& input);

// Destroys every child at once, so that the rows made after it are the only ones.
void clearChildren(engine::Object& parent);

// Every kit button of a row made from its own template sends its message to `screen`.
void aimButtons(engine::Object& row, engine::Object& screen);

// One more copy of a hero: a new record when the player owns none.
void addHeroCopy(CharList& heroes, const std::string& key);

// Shows page `chosen` of a tabbed screen: its tab lit and its page (the grid's scroll panel) shown from its
// start and dragged by `dragArea`; the other tabs dimmed and their pages hidden.
void showTab(const std::vector<engine::Handle<engine::Object>>& tabs,
             const std::vector<engine::Handle<engine::Object>>& grids, std::int64_t chosen, engine::Object* dragArea);
// The grid's scroll panel back at its start.
void scrollBack(engine::Object& grid);

// A parsed whole number; 0 for text that holds none.
std::int64_t numberIn(std::string_view text);

}  // namespace quelbrine::meta
