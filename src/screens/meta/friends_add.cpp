/*
 * Lists the player's friends and adds or removes them on both sides of the friendship. Adding is a
 * chain of backend calls: add by name, read the list again to learn the id, read the friend's own
 * list, then join it or take the addition back if it is full. The lock is held from the first call
 * until the chain ends, and each way out has to release it. GameManager's Friends is the shared
 * list that the rows are built from.
 */
#include "screens/meta/friends_add.h"

#include <algorithm>
#include <cctype>

#include "core/game_manager.h"
#include "engine/widgets/grid.h"
#include "engine/widgets/scroll_view.h"
#include "engine/widgets/text_input.h"
#include "screens/meta/screen_parts.h"
#include "ui_kit/ui_popup.h"

namespace quelbrine {

namespace {

constexpr std::string_view kTip =
    "보스 레이드를 하기 위해 친구의 이름를 등록해주세요.\n레이드 친구 등록은 최대 {0}명까지만 가능합니다.";
constexpr std::string_view kLimit = "친구 등록 한도는 최대 {0}명 까지입니다.";
constexpr std::string_view kAlreadyFriends = "이미 친구 등록된 이름입니다. 다른 이름을 입력하여 주세요!.";
constexpr std::string_view kNoSuchName = "존재하지 않는 이름입니다. 다른 이름을 입력하여 주세요!.";
constexpr std::string_view kNotAllowed = "허용되지 않는 이름입니다.. 다른 이름을 입력하여 주세요!.";
constexpr std::string_view kTheirListFull = "등록하려는 친구의 친구가 {0}명 가득찼습니다.";

std::string lowered(std::string text) {
  // tolower is undefined for negative values, so bytes pass as unsigned char. It works byte by
  // byte, and in the C locale letters outside ASCII stay as they are.
  std::ranges::transform(text, text.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return text;
}

engine::widgets::TextInput* nameInput(engine::Object& screen) {
  engine::Object* field = screen.find("Child/input");
  return field ? field->get<engine::widgets::TextInput>() : nullptr;
}

}  // namespace

ENGINE_COMPONENT(FriendsAdd);

void FriendsAdd::describe(engine::ComponentClass<FriendsAdd> c) {
  c.message("SetGameScene", &FriendsAdd::SetGameScene);
  c.field("Waiting", &FriendsAdd::Waiting).field("grid", &FriendsAdd::grid).field("panel", &FriendsAdd::panel);
  c.message("FriendNameOK", &FriendsAdd::FriendNameOK)
      .message("unregisterBtn", &FriendsAdd::unregisterBtn)
      .message("rankClick", &FriendsAdd::rankClick);
}

void FriendsAdd::onStart() {
  // The callback reads doNotColse at the moment the popup asks, so it follows each later lock and
  // release.
  if (auto* popup = get<ui_kit::UIPopup>()) popup->checkBeforeCloseCallback = [this] { return doNotColse; };
  meta::setLabel(object(), "Child/tip", meta::trFormat(kTip, maxFriendsNum));
  meta::setLabel(object(), "Child/input/hint", meta::tr(meta::kEnterName));
  emptyInput();
  updateFriendList();
}

void FriendsAdd::lock(bool locked) {
  // The close check and the waiting sign change together, so the sign shows while calls are under
  // way.
  doNotColse = locked;
  if (Waiting) Waiting->setActive(locked);
}

void FriendsAdd::emptyInput() {
  if (auto* input = nameInput(object())) input->setText("");
}

void FriendsAdd::updateFriendList() {
  GameManager* core = GameManager::Instance();
  if (!core || !grid) return;
  meta::clearChildren(*grid);
  int place = 0;
  for (const backend::Friend& entry : core->Friends) {
    // Friends past the limit get no row. place also counts a friend whose row could not be opened,
    // so the numbers follow the list.
    if (++place > maxFriendsNum) break;
    engine::Object* row = core->openScreen(kRowTemplate, *grid);
    if (!row) continue;
    // The row's name carries the player id; unregisterBtn and rankClick read it back from the
    // parent of the clicked element.
    row->setName(entry.playerId);
    meta::aimButtons(*row, object());
    meta::setLabel(*row, "idx", std::to_string(place));
    meta::setLabel(*row, "name", meta::shownName(entry.displayName));
    // A rebuild can clear this row before its data arrives, so the answer holds a handle and
    // checks it.
    engine::Handle<engine::Object> held = *row;
    core->backendClient().readData(entry.playerId, {"userData"},
                                   engine::whileAlive(*this, [held](const backend::Outcome<backend::DataMap>& data) {
                                     if (!held || !data) return;
                                     const auto found = data->find("userData");
                                     if (found == data->end()) return;
                                     // A record that can't be parsed leaves the template's
                                     // portrait in place.
                                     const auto record = fromJson<UserData>(found->second.value);
                                     if (auto* portrait = meta::spriteAt(*held, "detail"); portrait && record)
                                       meta::showHeroSprite(*portrait, "profile{}_icon", record->hero);
                                   }));
  }
  if (auto* layout = grid->get<engine::widgets::Grid>()) layout->reposition();
  meta::scrollBack(*grid);
  meta::showAt(object(), "Child/emptyNote", core->Friends.empty());
}

void FriendsAdd::FriendNameOK(engine::Object* /*button*/) {
  GameManager* core = GameManager::Instance();
  auto* input = nameInput(object());
  if (!core || !input) return;
  // The own limit is checked before a call is made, against the list as last read.
  if (core->Friends.size() >= static_cast<std::size_t>(maxFriendsNum))
    return core->Toast(meta::trFormat(kLimit, maxFriendsNum));
  const std::optional<std::string> typed = meta::typedName(*input);
  // The lock is not taken yet, so these early returns have nothing to release.
  if (!typed) return;
  const std::string& name = *typed;
  lock(true);
  // The callback keeps its own copy of the name, because typed is gone by the time the answer
  // comes.
  core->backendClient().addFriend(
      name, engine::whileAlive(*this, [this, name](const backend::Outcome<backend::Friend>& added) {
        // On success the lock stays on and passes to linkBack.
        if (added) return linkBack(name);
        emptyInput();
        lock(false);
        switch (added.code()) {
          case backend::ErrorCode::AlreadyFriends:
            return meta::toast(kAlreadyFriends);
          case backend::ErrorCode::AccountNotFound:
            return meta::toast(kNoSuchName);
          default:
            return meta::toast(kNotAllowed);
        }
      }));
}

void FriendsAdd::linkBack(const std::string& name) {
  GameManager::Instance()->backendClient().readFriends(
      engine::whileAlive(*this, [this, name](const backend::Outcome<std::vector<backend::Friend>>& friends) {
        GameManager* core = GameManager::Instance();
        // Whatever fails from here on, the screen is free again.
        if (!friends) return lock(false);
        core->Friends = friends.value();
        // The id is looked up by display name in the fresh list. Both sides are lowered, so typing
        // "abc" finds "ABC".
        const auto added = std::ranges::find_if(core->Friends, [&name](const backend::Friend& entry) {
          return lowered(entry.displayName) == lowered(name);
        });
        if (added == core->Friends.end()) return lock(false);
        const std::string friendId = added->playerId;
        core->backendClient().readFriendsOf(
            friendId,
            engine::whileAlive(*this, [this, friendId](const backend::Outcome<std::vector<backend::Friend>>& theirs) {
              GameManager* now = GameManager::Instance();
              if (!theirs) return lock(false);
              emptyInput();
              // With a limit of 10, a list of 9 takes one more and a list of 10 does not.
              if (theirs->size() < static_cast<std::size_t>(maxFriendsNum)) {
                lock(false);
                // Enters the player on the friend's side. Nothing waits for the answer, so the
                // screen is released beforehand.
                now->backendClient().joinFriendsOf(friendId, [](const backend::Outcome<backend::Done>&) {});
                now->saveUserDataToServer({{"lobbyData", toJson(now->lobbyData)}});
                return updateFriendList();
              }
              now->Toast(meta::trFormat(kTheirListFull, maxFriendsNum));
              // The friend's side has no room, so the own side is taken back rather than left
              // one-sided. The rows were not redrawn since the addition, so reloading without a
              // rebuild is enough to put Friends right.
              now->backendClient().removeFriend(
                  friendId, engine::whileAlive(*this, [this](const backend::Outcome<backend::Done>& undone) {
                    if (!undone) return lock(false);
                    reloadFriends(false);
                  }));
            }));
      }));
}

void FriendsAdd::reloadFriends(bool rebuild) {
  GameManager::Instance()->backendClient().readFriends(
      engine::whileAlive(*this, [this, rebuild](const backend::Outcome<std::vector<backend::Friend>>& friends) {
        // A failed read keeps the list as it was; rows and lock are handled in either case.
        if (friends) GameManager::Instance()->Friends = friends.value();
        if (Waiting) Waiting->setActive(false);
        if (rebuild) updateFriendList();
        lock(false);
      }));
}

void FriendsAdd::unregisterBtn(engine::Object* button) {
  GameManager* core = GameManager::Instance();
  if (!core || !button || !button->parent()) return;
  // Taken before the call, since the row may be gone when the answer comes.
  const std::string friendId = button->parent()->name();
  lock(true);
  core->backendClient().removeFriend(
      friendId, engine::whileAlive(*this, [this, friendId](const backend::Outcome<backend::Done>& removed) {
        if (!removed) return lock(false);
        // The friend's side is left after the own removal has succeeded, and its answer is not
        // awaited. The reload then rebuilds the rows without the friend.
        GameManager::Instance()->backendClient().leaveFriendsOf(friendId,
                                                                [](const backend::Outcome<backend::Done>&) {});
        reloadFriends(true);
      }));
}

void FriendsAdd::rankClick(engine::Object* element) {
  engine::Object* row = element ? element->parent() : nullptr;
  engine::Object* holder = object().find("Child");
  if (!row || !holder || !gameScene) return;
  // The row supplies both the id, from its name, and the name to show, from its label.
  gameScene->showPlayerHeroes(*holder, row->name(), meta::labelText(*row, "name"));
}

}  // namespace quelbrine
