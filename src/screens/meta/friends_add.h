#pragma once

#include <string>

#include "backend/api.h"
#include "engine/scene/component_class.h"
#include "engine/scene/handle.h"
#include "screens/meta/meta_host.h"

namespace quelbrine {

// The raid friends: at most five, each with place, name and hero portrait; added by name with a mutual link,
// removed on both sides, and their heroes opened. The screen stays open while a request runs.
class FriendsAdd : public MetaScreen {
 public:
  static constexpr std::string_view kRowTemplate = "Prefabs/friendRow";
  static constexpr int maxFriendsNum = 5;

  engine::Handle<engine::Object> Waiting;
  engine::Handle<engine::Object> grid;
  engine::Handle<engine::Object> panel;
  bool doNotColse = false;

  static void describe(engine::ComponentClass<FriendsAdd> c);

  void updateFriendList();
  void FriendNameOK(engine::Object* button);
  void unregisterBtn(engine::Object* button);
  void rankClick(engine::Object* element);

 protected:
  void onStart() override;

 private:
  void lock(bool locked);
  void emptyInput();
  // After the player's own link: the friend's list decides whether the link becomes mutual or is undone.
  void linkBack(const std::string& name);
  void reloadFriends(bool rebuild);
};

}  // namespace quelbrine
