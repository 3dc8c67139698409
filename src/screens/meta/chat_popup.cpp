/*
 * Keeps a chat list current by polling a board, gathering the lines in its entries' tags and
 * rebuilding the rows when the newest line is not the last one shown. A post shows its row at
 * once, sends rankkey as the player's board value and stores the line as one of the player's tags.
 * Polling stops during those tag calls and starts again once they have answered or failed. rankkey
 * and mychatlist carry the last board read over into the next post, which needs them for the value
 * to send and the old line to drop.
 */
#include "screens/meta/chat_popup.h"

#include <spdlog/spdlog.h>

#include "core/game_manager.h"
#include "core/saturating.h"
#include "engine/tween/tweening.h"
#include "engine/widgets/grid.h"
#include "engine/widgets/scroll_view.h"
#include "screens/meta/chat_board.h"
#include "screens/meta/screen_parts.h"

namespace quelbrine {

namespace {

constexpr std::int64_t kBoardEntries = 100;
constexpr std::size_t kMostLinesShown = 500;
// Four own lines leave room for a fifth. From five on, a post removes the oldest first, so 5 - 1 +
// 1 stays 5.
constexpr std::size_t kMostOwnLinesBeforePost = 4;
constexpr std::size_t kFreedOnCleanUp = 2;
// The text of kTooLong spells this number out, so the two have to change together.
constexpr std::size_t kLongestLine = 100;
constexpr double kRestartDelay = 0.1;
constexpr double kScrollAfterRead = 0.2;
constexpr double kScrollAfterPost = 0.1;
constexpr std::string_view kEnterText = "텍스트를 입력해주세요!";
constexpr std::string_view kTooShort = "2자 이상 입력해주세요!";
constexpr std::string_view kTooLong = "100자까지 허용이 됩니다.";
constexpr std::string_view kForbiddenWord = "허용되지 않는 단어를 포함하고 있습니다.";
constexpr std::string_view kRankSuffix = "위";

// Generic in its argument, so that one helper fits calls whose outcomes differ in type.
auto ignored() {
  return [](const auto&) {};
}

}  // namespace

ENGINE_COMPONENT(ChatPopup);

void ChatPopup::describe(engine::ComponentClass<ChatPopup> c) {
  c.message("SetGameScene", &ChatPopup::SetGameScene);
  c.field("Waiting", &ChatPopup::Waiting).field("uiinput", &ChatPopup::uiinput).field("table", &ChatPopup::table);
  c.field("refreshSec", &ChatPopup::refreshSec);
  // invokeRepeating and cancelInvoke name getChatList by this string, so a rename has to reach
  // those calls as well.
  c.message("getChatList", &ChatPopup::getChatList).message("sendBtnClick", &ChatPopup::sendBtnClick);
}

void ChatPopup::onStart() { invokeRepeating("getChatList", 0, refreshSec); }

// A board answer still on its way when the popup is disabled meets this flag and leaves the lists
// and rows alone.
void ChatPopup::onDisable() { exit = true; }

void ChatPopup::getChatList() {
  GameManager* core = GameManager::Instance();
  if (!core) return;
  core->backendClient().readBoard({.statistic = core->getChatBoard(), .start = 0, .count = kBoardEntries},
                                  engine::whileAlive(*this, [this](const backend::Outcome<backend::Board>& board) {
                                    GameManager* now = GameManager::Instance();
                                    if (exit || !now) return;
                                    // A failed board read is followed by a tag read, and the toast
                                    // shows if that one succeeds; when both fail, nothing is said.
                                    if (!board) {
                                      now->backendClient().readTags(engine::whileAlive(
                                          *this, [](const backend::Outcome<std::vector<std::string>>& tags) {
                                            if (tags)
                                              if (GameManager* still = GameManager::Instance())
                                                still->Toast("Chat Error");
                                          }));
                                      return;
                                    }
                                    mychatlist.clear();
                                    totalchatlist.clear();
                                    if (board->entries.empty()) {
                                      if (Waiting) Waiting->setActive(false);
                                      showEmptyNote();
                                      return;
                                    }
                                    // One above the first entry's value, for the next post to
                                    // send: 41 at the front gives 42. Both steps saturate, so a
                                    // value at the top of the range stays there rather than
                                    // wrapping to a negative one. An empty board leaves the
                                    // earlier rankkey.
                                    rankkey = saturated<std::int32_t>(saturatingAdd(board->entries.front().value, 1));
                                    const std::string prefix = now->tagPrefix();
                                    for (const backend::BoardEntry& entry : board->entries) {
                                      if (entry.tags.empty()) continue;
                                      const OwnLines lines = meta::chatLinesOf(entry.tags, prefix);
                                      // Lines of two players with the same key share one slot, and
                                      // the entry read first keeps it.
                                      for (const auto& [key, line] : lines) totalchatlist.emplace(key, line);
                                      if (entry.playerId == now->BackendId) mychatlist = lines;
                                    }
                                    refreshChatList();
                                  }));
}

void ChatPopup::refreshChatList() {
  totalchatlist = meta::inTimeOrder(totalchatlist);
  if (!table) return;
  auto* scroll = table->parent() ? table->parent()->get<engine::widgets::ScrollView>() : nullptr;
  const bool hadLines = table->childCount() > 0;
  if (hadLines) {
    // The last row's text stands for the whole list: if it equals the newest line, the rows and
    // the scroll position are kept. This relies on the sort above, which puts the newest line at
    // the back.
    const std::string shownLast = meta::labelText(table->child(table->childCount() - 1), "");
    if (totalchatlist.empty() || shownLast == totalchatlist.back().second) {
      if (Waiting) Waiting->setActive(false);
      return;
    }
    meta::clearChildren(*table);
  }
  std::size_t built = 0;
  for (const auto& [key, line] : totalchatlist) {
    if (built++ == kMostLinesShown) break;
    addLine(key, line);
  }
  layOut();
  // A player reading back through the list keeps the place.
  if (!(hadLines && scroll && scroll->held())) scrollToEndAfter(kScrollAfterRead);
  if (Waiting) Waiting->setActive(false);
  showEmptyNote();
}

void ChatPopup::showEmptyNote() { meta::showAt(object(), "Child/emptyNote", table && table->childCount() == 0); }

void ChatPopup::addLine(const std::string& key, const std::string& text) {
  GameManager* core = GameManager::Instance();
  engine::Object* line = core ? core->openScreen(kLineTemplate, *table) : nullptr;
  if (!line) return;
  line->setName(key);
  meta::setLabel(*line, "", text);
}

void ChatPopup::layOut() {
  // Callers check table first, since both this and addLine dereference it.
  if (auto* layout = table->get<engine::widgets::Table>()) layout->reposition();
}

void ChatPopup::scrollToEndAfter(double seconds) {
  engine::tween::wait(*table, seconds).onComplete(engine::whileAlive(*this, [this] {
    // The table is looked up again after the wait, as it may have gone in the meantime.
    engine::Object* panel = table ? table->parent() : nullptr;
    if (auto* scroll = panel ? panel->get<engine::widgets::ScrollView>() : nullptr) scroll->scrollToEnd();
  }));
}

void ChatPopup::sendBtnClick(engine::Object* /*sender*/) {
  GameManager* core = GameManager::Instance();
  if (!core || !uiinput) return;
  meta::playSound("Sounds/keyboard");
  const std::string text = meta::trimmed(uiinput->text());
  // Counted after trimming and in UTF-16 units, so a character outside the basic plane counts as
  // two and passes the lower limit. 100 units are accepted, 101 are not.
  const std::size_t length = meta::utf16Length(text);
  if (length == 0) return meta::toast(kEnterText);
  if (length == 1) return meta::toast(kTooShort);
  if (length > kLongestLine) return meta::toast(kTooLong);
  if (core->isForbidden(text)) {
    // The typed text stays in the field until the dialog calls back.
    core->AlertDialog(core->getString(kForbiddenWord), engine::whileAlive(*this, [this] {
                        if (uiinput) uiinput->setText("");
                      }));
    return;
  }
  // Without a game scene there is no rank to ask for, and the line carries 1000.
  post(
      meta::playerLine(gameScene ? gameScene->statRank() : 1000, core->getString(kRankSuffix), core->playerName, text));
}

void ChatPopup::post(const std::string& line) {
  // The server's time becomes the key, so lines from different devices sort by one clock. If it
  // can't be had, nothing is shown or sent and the input keeps its text.
  GameManager::Instance()->backendClient().serverTime(
      engine::whileAlive(*this, [this, line](const backend::Outcome<backend::Ticks>& time) {
        GameManager* core = GameManager::Instance();
        if (!time || !core) return;
        core->serverTime = time.value();
        const std::string key = std::to_string(time.value());
        if (uiinput) uiinput->setText("");
        if (table) {
          addLine(key, line);
          layOut();
          scrollToEndAfter(kScrollAfterPost);
          showEmptyNote();
        }
        // A poll sent before the tag is stored could rebuild the list without the new line, so
        // polling rests until the tag calls are done.
        cancelInvoke("getChatList");
        setOnTotalChat();
        backend::Client& client = core->backendClient();
        const std::string added = chatTag(key, line);
        if (mychatlist.size() <= kMostOwnLinesBeforePost) {
          client.addTag(added, engine::whileAlive(*this, [this](const backend::Outcome<backend::Done>& done) {
                          if (!done) spdlog::debug("{}", done.error().message);
                          restartPolling();
                        }));
          return;
        }
        // Sorted so that begin() is the oldest line. Its tag is put together from key and text in
        // the same way as the added one, because removeTag is given the whole tag.
        mychatlist = meta::inTimeOrder(mychatlist);
        const auto& [oldestKey, oldestLine] = *mychatlist.begin();
        client.removeTag(chatTag(oldestKey, oldestLine),
                         engine::whileAlive(*this, [this, added](const backend::Outcome<backend::Done>& removed) {
                           // The new tag is added after the old one is gone, which keeps the count
                           // from passing five. Either failure goes to cleanUp, which restarts
                           // polling itself.
                           if (!removed) return cleanUp();
                           GameManager::Instance()->backendClient().addTag(
                               added, engine::whileAlive(*this, [this](const backend::Outcome<backend::Done>& done) {
                                 if (!done) return cleanUp();
                                 restartPolling();
                               }));
                         }));
      }));
}

void ChatPopup::setOnTotalChat() {
  GameManager* core = GameManager::Instance();
  // rankkey dates from the last board read, so two players who post after the same read send the
  // same value.
  if (core) core->backendClient().updateStatistics({{core->getChatBoard(), rankkey}}, ignored());
}

void ChatPopup::cleanUp() {
  // Frees up to two tags, the first ones in the answer's order. They are read with the prefix and
  // removed without it. Polling restarts even if this read fails, because post has stopped it.
  GameManager::Instance()->backendClient().readTags(
      engine::whileAlive(*this, [this](const backend::Outcome<std::vector<std::string>>& tags) {
        GameManager* core = GameManager::Instance();
        if (tags && core)
          for (std::size_t i = 0; i < tags->size() && i < kFreedOnCleanUp; ++i)
            core->backendClient().removeTag(std::string(withoutPrefix(tags.value()[i], core->tagPrefix())), ignored());
        restartPolling();
      }));
}

void ChatPopup::restartPolling() {
  // Cancelling first leaves one repeating call, however often this runs. The short delay soon
  // brings the stored line back from the board.
  cancelInvoke("getChatList");
  invokeRepeating("getChatList", kRestartDelay, refreshSec);
}

}  // namespace quelbrine
