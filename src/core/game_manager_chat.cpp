/*
 * Sends a chat line through two request chains that do not wait for each other: one lifts the
 * player's value on the language's board above the first entry, the other stores the line as one
 * of the player's tags. In the tag chain each request starts in the answer to the one before:
 * tags, server time, removal of the oldest line when there are too many, then the new tag.
 */
#include <fmt/format.h>

#include "core/chat_lines.h"
#include "core/game_manager.h"
#include "core/saturating.h"

namespace quelbrine {

namespace {

constexpr std::string_view kSystemLabel = "시스템";
constexpr std::string_view kPlayerCalled = "{0}님께서";
constexpr std::size_t kRemovedOnRecovery = 2;

// Takes an answer of any type and drops it, for requests whose failure changes nothing here.
auto ignored() {
  return [](const auto&) {};
}

}  // namespace

std::string GameManager::getChatBoard() const {
  return Launguage == platform::Language::Korean ? "Chat_ko" : "Chat_en";
}

void GameManager::sendChat(const std::string& msg) {
  const std::string board = getChatBoard();
  client().readBoard({.statistic = board, .start = 0, .count = 1},
                     answers_.own([this, board](const backend::Outcome<backend::Board>& top) {
                       if (!top) return;
                       // A first entry of 41 gives this player 42; an empty board starts at
                       // kEmptyBoardValue.
                       const std::int64_t value =
                           top->entries.empty() ? kEmptyBoardValue : saturatingAdd(top->entries.front().value, 1);
                       client().updateStatistics({{board, value}}, ignored());
                     }));

  const std::string prefix = "title." + services_.titleId + ".";
  const std::string line =
      systemLine(getString(kSystemLabel), fmt::format(fmt::runtime(getString(kPlayerCalled)), playerName), msg);
  // After a failed removal or add, up to two of the listed tags are removed to make room for later
  // lines. The line that failed is not sent again.
  const auto recover = [this, prefix] {
    client().readTags(answers_.own([this, prefix](const backend::Outcome<std::vector<std::string>>& tags) {
      if (!tags) return;
      for (std::size_t i = 0; i < tags->size() && i < kRemovedOnRecovery; ++i)
        client().removeTag(std::string(withoutPrefix(tags.value()[i], prefix)), ignored());
    }));
  };
  client().readTags(answers_.own([=, this](const backend::Outcome<std::vector<std::string>>& tags) {
    if (!tags) return;
    client().serverTime(
        answers_.own([=, this, read = ownLines(tags.value(), prefix)](const backend::Outcome<backend::Ticks>& time) {
          if (!time) return;
          OwnLines lines = read;
          serverTime = time.value();
          const std::string key = std::to_string(time.value());
          lines.emplace(key, line);
          const std::string added = chatTag(key, line);
          // The new line is already counted, so a player who held exactly kMaxOwnLines lines goes
          // on to the removal below.
          if (lines.size() <= kMaxOwnLines) {
            client().addTag(added, ignored());
            return;
          }
          const std::string oldest = oldestKey(lines);
          // The add waits for this answer, so that the tags do not grow past the limit when the
          // removal fails.
          client().removeTag(chatTag(oldest, lines.at(oldest)),
                             answers_.own([=, this](const backend::Outcome<backend::Done>& removed) {
                               if (!removed) {
                                 recover();
                                 return;
                               }
                               client().addTag(added, answers_.own([=](const backend::Outcome<backend::Done>& done) {
                                 if (!done) recover();
                               }));
                             }));
        }));
  }));
}

}  // namespace quelbrine
