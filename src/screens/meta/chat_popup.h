#pragma once

#include <cstdint>
#include <string>

#include "core/chat_lines.h"
#include "engine/scene/component_class.h"
#include "engine/scene/handle.h"
#include "engine/widgets/text_input.h"
#include "screens/meta/meta_host.h"

namespace quelbrine {

// The world chat: the lines of the players who posted last on the language's chat board, read every two seconds,
// and the player's own post, kept among at most five own lines.
class ChatPopup : public MetaScreen {
 public:
  static constexpr std::string_view kLineTemplate = "Prefabs/chatLine";

  engine::Handle<engine::Object> Waiting;
  engine::Handle<engine::widgets::TextInput> uiinput;
  engine::Handle<engine::Object> table;
  OwnLines totalchatlist;
  OwnLines mychatlist;
  std::int32_t rankkey = -50'000;
  float refreshSec = 2;
  bool exit = false;

  static void describe(engine::ComponentClass<ChatPopup> c);

  void getChatList();
  void refreshChatList();
  void sendBtnClick(engine::Object* sender);
  void setOnTotalChat();

 protected:
  void onStart() override;
  void onDisable() override;

 private:
  void post(const std::string& line);
  void addLine(const std::string& key, const std::string& text);
  void scrollToEndAfter(double seconds);
  void restartPolling();
  void cleanUp();
  void layOut();
  void showEmptyNote();
};

}  // namespace quelbrine
