/*
 * Brings the hub's labels and badges in line with the player's records and the backend's answers.
 * VersionCheck starts one chain: it waits for the records and the server time, stamps and saves
 * the lobby record and, unless a newer version is published, goes on to GetServerInfo and
 * updateRank. isNewInCheckIn starts another, from the inventory to the ticket counts and the duel
 * season. Backend answers come later through answers_, so the callbacks fetch GameManager again,
 * or call a method that does, instead of keeping the old pointer.
 */
#include "stage/hub/hub_state.h"

#include <fmt/format.h>

#include <charconv>

#include "core/game_manager.h"
#include "core/quest_rules.h"
#include "core/title/nickname.h"
#include "core/title/version_check.h"
#include "engine/scene/object.h"
#include "engine/tween/tweening.h"
#include "stage/mini_chat.h"

namespace quelbrine {

namespace {

constexpr backend::Ticks kKnownTime = 10'000'000;
constexpr std::int64_t kSecondsPerHour = 3600, kSecondsPerMinute = 60;
constexpr double kCountdownStep = 1;
constexpr std::int32_t kChatLines = 3;
constexpr double kNotReadyRetry = 0.25;
const std::string kDuelTickets = "PV", kRaidTickets = "BO", kCheckInTokens = "CI";
const std::string kCombatBoard = "stat", kDuelBoard = "pvp";

void show(engine::Handle<engine::Object>& badge, bool shown) {
  if (badge) badge->setActive(shown);
}

void setText(engine::Handle<engine::widgets::Label>& label, std::string text) {
  if (label) label->setText(std::move(text));
}

// The core once the player's records are there to work on.
GameManager* readyCore() {
  GameManager* core = GameManager::Instance();
  return core && core->lobbyReady ? core : nullptr;
}

}  // namespace

ENGINE_COMPONENT(HubState);

void HubState::describe(engine::ComponentClass<HubState> c) {
  c.field("newInCheckIn", &HubState::newInCheckIn).field("newInQuest", &HubState::newInQuest);
  c.field("newRank", &HubState::newRank).field("playerName", &HubState::playerName);
  c.field("Ranktext", &HubState::Ranktext).field("LeftPvpNum", &HubState::LeftPvpNum);
  c.field("LeftBossNum", &HubState::LeftBossNum).field("minichat", &HubState::minichat);
  c.field("luckybag", &HubState::luckybag);
  // The timers below call these three by name, so a name changed here must change in invoke or
  // invokeRepeating too.
  c.message("VersionCheck", &HubState::VersionCheck).message("GetServerInfo", &HubState::GetServerInfo);
  c.message("showMiniChat", &HubState::showMiniChat);
}

std::string countdownText(std::int64_t seconds) {
  // 93,784 seconds give 26:03:04: 26 whole hours, then the 184 seconds left as 3 minutes and 4
  // seconds.
  return fmt::format("{:02}:{:02}:{:02}", seconds / kSecondsPerHour, seconds % kSecondsPerHour / kSecondsPerMinute,
                     seconds % kSecondsPerMinute);
}

void HubState::VersionCheck() {
  GameManager* core = GameManager::Instance();
  if (!core || !core->backendClient().loggedIn()) return;
  // Logged in, but the records or the server time are still on their way: the pass waits for them.
  if (!core->lobbyReady || core->serverTime < kKnownTime) return invoke("VersionCheck", kNotReadyRetry);
  const std::int64_t now = core->serverSeconds();
  LobbyData& lobby = core->lobbyData;
  lobby.lastCheckInTime = now;
  if (luckyBagLocked(lobby, now) && luckybag) luckybag->setActive(false);
  if (resetQuests(lobby, core->questList, core->tables.QuestExcels, now))
    core->saveUserDataToServer({{"questList", toJson(core->questList)}});
  // Saved on every pass, because lastCheckInTime has changed even when no quest was reset. The
  // badge is worked out after the reset, so it reflects the list as it now stands.
  core->saveUserDataToServer({{"lobbyData", toJson(lobby)}});
  refreshQuestNew();

  core->backendClient().readTitleData(
      {std::string(kVersionKey)},
      answers_.own([this](const backend::Outcome<std::map<std::string, std::string>>& data) {
        GameManager* now = GameManager::Instance();
        if (!now) return;
        if (!data) return now->OnApiCallError(data.error());
        const std::optional<float> published = publishedVersion(data.value());
        if (!published) return;
        // An equal or older published version lets the chain go on; a higher one ends it with the
        // request to update.
        if (*published > GameManager::kVersion) return askForUpdate(*now);
        GetServerInfo();
      }));
}

void HubState::refreshQuestNew() {
  GameManager* core = readyCore();
  if (!core) return;
  // Off first, then on again if at least one quest can be claimed, so a badge left from an earlier
  // state goes out.
  show(newInQuest, false);
  for (const auto& [key, row] : core->tables.QuestExcels)
    if (ShowRewadBtn(key, questGoal(key, row, core->questList))) show(newInQuest, true);
}

bool HubState::ShowRewadBtn(const std::string& key, std::int64_t goal) const {
  const GameManager* core = GameManager::Instance();
  if (!core) return false;
  const auto row = core->tables.QuestExcels.find(key);
  if (row == core->tables.QuestExcels.end()) return false;
  return questClaimable(key, row->second, core->questList, core->userData, goal);
}

void HubState::GetServerInfo() {
  const GameManager* core = GameManager::Instance();
  if (!core) return;
  // The name may arrive later than the records, so this tries again every quarter of a second
  // until it is there.
  if (!core->nameReady) return invoke("GetServerInfo", kNotReadyRetry);
  setText(playerName, shownNickname(core->playerName));
  updateRank();
}

void HubState::updateRank() {
  GameManager* core = GameManager::Instance();
  if (!core) return;
  // Rank 1000 stands in the label until the answer comes, and stays there if the answer fails, has
  // no entry or has a value of 0.
  setText(Ranktext, fmt::format(fmt::runtime(core->getString(kRankText)), kUnranked));
  core->backendClient().readBoardAroundPlayer(
      {.statistic = kCombatBoard, .count = 1}, answers_.own([this](const backend::Outcome<backend::Board>& board) {
        const GameManager* now = GameManager::Instance();
        if (!now || !board || board->entries.empty() || board->entries.front().value == 0) return;
        // The position counts from 0, so position 0 is rank 1.
        statRank = static_cast<std::int32_t>(std::min<std::int64_t>(board->entries.front().position + 1, INT32_MAX));
        setText(Ranktext, fmt::format(fmt::runtime(now->getString(kRankText)), statRank));
      }));
}

void HubState::isNewInCheckIn() {
  GameManager* core = GameManager::Instance();
  if (!core) return;
  core->backendClient().readInventory(answers_.own([this](const backend::Outcome<backend::Inventory>& inventory) {
    GameManager* now = GameManager::Instance();
    if (!now) return;
    if (!inventory) return now->OnApiCallError(inventory.error());
    // A balance missing from the inventory ends the pass at that point, and whatever is handled
    // after it keeps what it showed before.
    const auto duel = inventory->find(kDuelTickets);
    if (duel == inventory->end()) return;
    showTickets(static_cast<std::int32_t>(duel->second.amount), duel->second, pvpPlayNum, LeftPvpNum, pvpCountdown_);
    const auto raid = inventory->find(kRaidTickets);
    if (raid == inventory->end()) return;
    showTickets(static_cast<std::int32_t>(raid->second.amount), raid->second, BossPlayNum, LeftBossNum, bossCountdown_);
    now->backendClient().readBoardAroundPlayer({.statistic = kDuelBoard, .count = 1},
                                               answers_.own([this](const backend::Outcome<backend::Board>& board) {
                                                 if (board) checkDuelSeason(board.value());
                                               }));
    if (now->lobbyData.pvprewards > 0) show(newRank, true);
    const auto tokens = inventory->find(kCheckInTokens);
    if (tokens == inventory->end()) return;
    serverCINum = static_cast<std::int32_t>(tokens->second.amount);
    if (serverCINum > 0) show(newInCheckIn, true);
  }));
}

void HubState::showTickets(std::int32_t count, const backend::Balance& balance, std::int32_t& known,
                           engine::Handle<engine::widgets::Label>& label, Countdown& countdown) {
  known = count;
  // An earlier countdown on this label has to end first, or two loops would take seconds off the
  // same Countdown.
  if (label) engine::tween::kill(label->object());
  if (count > 0) return setText(label, std::to_string(count));
  if (!balance.secondsToNext || !label) return;
  countdown.secondsLeft = *balance.secondsToNext;
  // The callback keeps label, countdown and known by reference and runs long after this call
  // returns, so callers must pass members of this component, not locals.
  engine::tween::wait(label->object(), kCountdownStep).loops(-1).onLoop([this, &label, &countdown, &known] {
    tickCountdown(label, countdown, known);
  });
}

void HubState::tickCountdown(engine::Handle<engine::widgets::Label>& label, Countdown& countdown, std::int32_t& known) {
  if (!label) return;
  // From 2 seconds left, the first tick shows 00:00:01, the second 00:00:00, and the third ends
  // the loop and shows one ticket.
  if (countdown.secondsLeft > 0) {
    --countdown.secondsLeft;
    return label->setText(countdownText(countdown.secondsLeft));
  }
  engine::tween::kill(label->object());
  // The hub's own assumption until the next set-up asks the backend again.
  known = 1;
  label->setText("1");
}

void HubState::checkDuelSeason(const backend::Board& board) {
  GameManager* core = readyCore();
  if (!core) return;
  const std::int64_t version = board.version;
  LobbyData& lobby = core->lobbyData;
  if (version <= 0 || version == lobby.pvpversion) return;
  // Only the season directly after the recorded one pays: with 7 recorded and 8 on the board, the
  // standings of version 7 are read; with 5 recorded, nothing is paid and the record moves to 8.
  // Widening before the + 1 keeps it from overflowing.
  if (version == static_cast<std::int64_t>(lobby.pvpversion) + 1)
    core->backendClient().readBoardAroundPlayer({.statistic = kDuelBoard, .count = 1, .version = version - 1},
                                                answers_.own([this](const backend::Outcome<backend::Board>& last) {
                                                  if (last) payDuelSeason(last.value());
                                                }));
  // Recorded without waiting for the standings, so a later check in the same season does not ask
  // for them again.
  lobby.pvpversion = static_cast<std::int32_t>(std::min<std::int64_t>(version, INT32_MAX));
  core->saveUserDataToServer({{"lobbyData", toJson(lobby)}});
}

void HubState::payDuelSeason(const backend::Board& board) {
  GameManager* core = readyCore();
  // An entry with a value of 0 earns nothing, whatever its position.
  if (!core || board.entries.empty() || board.entries.front().value == 0) return;
  const std::int64_t rank = board.entries.front().position + 1;
  core->lobbyData.pvprewards = getpvpRewards(static_cast<std::int32_t>(std::min<std::int64_t>(rank, INT32_MAX)));
  if (core->lobbyData.pvprewards > 0) show(newRank, true);
  core->saveUserDataToServer({{"lobbyData", toJson(core->lobbyData)}});
}

std::int32_t HubState::getpvpRewards(std::int32_t previousrank) {
  struct Band {
    std::int32_t lastRank, rubies;
  };
  // The first band that holds the rank wins, so the rows must stay in rising order of lastRank:
  // rank 4 falls in {10, 500}, rank 11 in {20, 300}, and rank 1001 in none.
  static constexpr Band kBands[] = {{1, 3000}, {2, 2000}, {3, 1000}, {10, 500},
                                    {20, 300}, {50, 100}, {100, 50}, {1000, 10}};
  // Without this, 0 or a negative rank would match the first band and earn 3000.
  if (previousrank <= 0) return 0;
  for (const Band& band : kBands)
    if (previousrank <= band.lastRank) return band.rubies;
  return 0;
}

void HubState::startMiniChat() {
  // Dropping the old repeat first keeps a second call from leaving two running.
  cancelInvoke("showMiniChat");
  invokeRepeating("showMiniChat", kMiniChatFirst, kMiniChatSeconds);
}

void HubState::showMiniChat() {
  GameManager* core = GameManager::Instance();
  if (!core || !core->backendClient().loggedIn()) return;
  core->backendClient().readBoard({.statistic = core->getChatBoard(), .start = 0, .count = kChatLines},
                                  answers_.own([this](const backend::Outcome<backend::Board>& board) {
                                    const GameManager* now = GameManager::Instance();
                                    if (!now || !board || board->entries.empty()) return;
                                    std::vector<std::string> tags;
                                    // The tags of up to three entries are pooled, so the line is
                                    // picked across them and not from the first entry alone.
                                    for (const backend::BoardEntry& entry : board->entries)
                                      tags.insert(tags.end(), entry.tags.begin(), entry.tags.end());
                                    setText(minichat, newestChatLine(tags, now->chatPrefix()));
                                  }));
}

}  // namespace quelbrine
