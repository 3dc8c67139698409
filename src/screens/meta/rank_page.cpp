/*
 * Shows five leaderboards, each read from the backend when its tab is opened with an empty grid.
 * TabBtnClick disables the tabs and starts readPage, whose reply fills the grid through loadData
 * and looks for the player among the entries; findOwnEntry asks separately if the player is not
 * there. These paths end in checkMyRank, which enables the tabs again and writes the player's own
 * panel. nowPage picks the grid and the slot in myRank and myscore, where places count from 0 and
 * -1 means none.
 */
#include "screens/meta/rank_page.h"

#include <algorithm>

#include "core/game_manager.h"
#include "core/records.h"
#include "core/tolvic_utils.h"
#include "engine/widgets/grid.h"
#include "screens/meta/screen_parts.h"
#include "ui_kit/tolvic_btn.h"

namespace quelbrine {

namespace {

constexpr std::int64_t kBoardEntries = 100;
constexpr std::int32_t kDuelPage = 3;
constexpr std::int64_t kMedals = 3;
constexpr engine::Color kOwnName{0, 0, 1, 1};
constexpr std::string_view kRewardTitle = "PVP 랭킹 보상(일주일마다 초기화)";
// One text, as the translation table holds it.
// clang-format off
constexpr std::string_view kRewardTable = "* 1위:루비 3000개\n* 2위:루비 2000개\n* 3위:루비 1000개\n* 4위~10위:루비 500개\n* 11위~20위:루비 300개\n* 21위~50위:루비 100개\n* 51위~100위:루비 50개\n* 101위~1000위: 루비 10개";
// clang-format on
constexpr std::string_view kMyRank = "내순위 : {0}";

// How one board is named and its values worded. A row uses rowFormat; the player's own line joins
// ownWord and the value through ownFormat, or uses ownFormat alone when ownWord is empty.
struct Page {
  std::string_view statistic;
  std::string_view rowFormat;  // translated
  std::string_view ownWord;    // translated, or empty for a format of its own
  std::string_view ownFormat;
};

// The order is the page number, so the duel board must stay at index kDuelPage. On the last page
// the format adds a digit: a value of 12 reads "120M".
constexpr std::array<Page, RankPage::kPages> kBoards{{
    {RankBoard::RANK_STAT, "{0}", "전투력", "{0} : {1}"},
    {RankBoard::RANK_STAGE, "{0} Stage", "스테이지", "{0} : {1}"},
    {RankBoard::RANK_WAVE, "{0} Wave", "웨이브", "{0} : {1}"},
    {RankBoard::RANK_PVP, "{0}점", "", "PVP 점수 : {0}점"},
    {RankBoard::RANK_Explore, "{0}0M", "탐험거리", "{0} : {1}0M"},
}};

bool korean() {
  const GameManager* core = GameManager::Instance();
  return core && core->Launguage == platform::Language::Korean;
}

// The battle power in big-number text; every other value in plain digits.
std::string valueText(std::int32_t page, std::int64_t value) {
  return page == 0 ? TolvicUtils::numToHan(value, korean()) : std::to_string(value);
}

std::string rowValue(std::int32_t page, std::int64_t value) {
  return meta::trFormat(kBoards[static_cast<std::size_t>(page)].rowFormat, valueText(page, value));
}

// With a word of its own, only the word is translated and the format is used as it stands; without
// one, the whole format is translated. On the duel page 1200 gives "PVP 점수 : 1200점" before
// translation.
std::string ownValue(std::int32_t page, std::int64_t value) {
  const Page& board = kBoards[static_cast<std::size_t>(page)];
  if (board.ownWord.empty()) return meta::trFormat(board.ownFormat, valueText(page, value));
  return fmt::format(fmt::runtime(board.ownFormat), meta::tr(board.ownWord), valueText(page, value));
}

}  // namespace

ENGINE_COMPONENT(RankPage);

void RankPage::describe(engine::ComponentClass<RankPage> c) {
  c.message("SetGameScene", &RankPage::SetGameScene);
  c.field("TabBtn", &RankPage::TabBtn).field("grids", &RankPage::grids);
  c.field("bgDragScrollView", &RankPage::bgDragScrollView).field("resetDetails", &RankPage::resetDetails);
  c.field("resettext", &RankPage::resettext).field("nowPage", &RankPage::nowPage);
  c.message("TabBtnClick", &RankPage::TabBtnClick)
      .message("rankClick", &RankPage::rankClick)
      .message("rewardBtnClick", &RankPage::rewardBtnClick);
}

void RankPage::onStart() {
  // Looked up before the first tab is opened, because TabBtnClick hides or shows this button.
  rewardBtn = object().find("Child/myInfo/rewardBtn");
  // nowPage is a described field, so the first page may be set from outside. A negative value
  // turns into a huge index and fails the bound check.
  if (static_cast<std::size_t>(nowPage) < TabBtn.size() && TabBtn[static_cast<std::size_t>(nowPage)])
    TabBtnClick(TabBtn[static_cast<std::size_t>(nowPage)].get());
  if (GameManager* core = GameManager::Instance()) meta::setLabel(object(), "Child/myInfo/name", core->playerName);
  if (resettext) resettext->setText(meta::tr(kRewardTitle));
  if (resetDetails) resetDetails->setText(meta::tr(kRewardTable));
}

void RankPage::enableTabs(bool enabled) {
  for (auto& tab : TabBtn)
    if (tab)
      if (auto* button = tab->get<ui_kit::TolvicBtn>()) button->setDisable(!enabled);
  // The buttons' own dimming goes over the chosen tab's mark: mark it again.
  if (enabled) meta::showTab(TabBtn, grids, nowPage, bgDragScrollView ? &bgDragScrollView->object() : nullptr);
}

void RankPage::TabBtnClick(engine::Object* tab) {
  GameManager* core = GameManager::Instance();
  if (!tab || !core) return;
  if (rewardBtn) rewardBtn->setActive(false);
  meta::showAt(object(), "Child/myInfo/icon/ribbon", false);
  meta::setLabel(object(), "Child/myInfo/icon/rank", "");
  meta::setLabel(object(), "Child/myInfo/text", "");
  // A tab name whose digits read 4 gives page 3. A name without digits gives -1 and ends the call,
  // with the own panel already blanked.
  const std::int64_t page = meta::numberIn(tab->name()) - 1;
  if (page < 0 || page >= static_cast<std::int64_t>(kPages)) return;
  nowPage = static_cast<std::int32_t>(page);
  // The tabs stay disabled until checkMyRank or a failed read frees them. This keeps the player
  // from changing nowPage while a reply is due, which matters because the reply fills the grid of
  // nowPage.
  enableTabs(false);
  meta::showTab(TabBtn, grids, nowPage, bgDragScrollView ? &bgDragScrollView->object() : nullptr);
  engine::Object* grid =
      static_cast<std::size_t>(nowPage) < grids.size() ? grids[static_cast<std::size_t>(nowPage)].get() : nullptr;
  // A filled grid is not read again while this screen lives, and the stored rank and score are
  // shown at once. A board that came back empty is read anew at the next click.
  if (grid && grid->childCount() > 0)
    checkMyRank();
  else
    readPage(nowPage);
  if (nowPage == kDuelPage && rewardBtn && core->lobbyData.pvprewards > 0) {
    rewardBtn->setActive(true);
    meta::setLabel(*rewardBtn, "ruby/num", std::to_string(core->lobbyData.pvprewards));
  }
}

void RankPage::readPage(std::int32_t page) {
  GameManager* core = GameManager::Instance();
  const std::string statistic(kBoards[static_cast<std::size_t>(page)].statistic);
  core->backendClient().readBoard(
      {.statistic = statistic, .start = 0, .count = kBoardEntries},
      engine::whileAlive(*this, [this, page](const backend::Outcome<backend::Board>& board) {
        if (!board) {
          // A failed read frees the tabs again and says why.
          enableTabs(true);
          if (GameManager* now = GameManager::Instance()) now->Toast(board.error().message);
          return;
        }
        // getList keeps the reply's order; loadData takes its own copy and sorts that.
        getList = board->entries;
        loadData(getList, nowPage);
        const std::string& self = GameManager::Instance()->BackendId;
        const auto own = std::ranges::find(getList, self, &backend::BoardEntry::playerId);
        // A player outside the entries read has no row here, so the place needs a request of its
        // own. The tabs stay disabled until that one answers.
        if (own == getList.end()) return findOwnEntry(page);
        myRank[static_cast<std::size_t>(page)] = own->position;
        myscore[static_cast<std::size_t>(page)] = own->value;
        checkMyRank();
      }));
}

void RankPage::findOwnEntry(std::int32_t page) {
  GameManager* core = GameManager::Instance();
  const std::string statistic(kBoards[static_cast<std::size_t>(page)].statistic);
  core->backendClient().readBoardAroundPlayer(
      {.statistic = statistic, .start = 0, .count = 1},
      engine::whileAlive(*this, [this, page](const backend::Outcome<backend::Board>& around) {
        // A value of 0 counts as not ranked: myRank stays at -1 and the panel shows "-". A failed
        // read takes the same way, so checkMyRank runs and the tabs are freed in either case.
        if (around && !around->entries.empty() && around->entries.front().value != 0) {
          myRank[static_cast<std::size_t>(page)] = around->entries.front().position;
          myscore[static_cast<std::size_t>(page)] = around->entries.front().value;
        }
        checkMyRank();
      }));
}

void RankPage::loadData(std::vector<backend::BoardEntry> entries, std::int32_t page) {
  GameManager* core = GameManager::Instance();
  if (static_cast<std::size_t>(page) >= grids.size() || !grids[static_cast<std::size_t>(page)]) return;
  engine::Object& grid = *grids[static_cast<std::size_t>(page)];
  // Rows are created in ascending place; entries with equal positions keep the reply's order.
  std::ranges::stable_sort(entries, {}, &backend::BoardEntry::position);
  auto* scroll = grid.parent() ? grid.parent()->get<engine::widgets::ScrollView>() : nullptr;
  for (const backend::BoardEntry& entry : entries) {
    engine::Object* row = core->openScreen(kRowTemplate, grid);
    if (!row) continue;
    // rankClick takes the player id from this name, so it must stay the id and not the shown name.
    row->setName(entry.playerId);
    meta::aimButtons(*row, object());
    if (engine::Object* detail = row->find("detail")) {
      // Points the row's drag area at the list that holds it, so that a drag begun on a row
      // scrolls this page.
      if (auto* drag = detail->get<engine::widgets::ScrollDragArea>(); drag && scroll) drag->scrollView = *scroll;
      if (auto* avatar = detail->get<engine::widgets::Sprite>(); avatar && !entry.avatarUrl.empty())
        meta::showHeroSprite(*avatar, "profile{}_icon", entry.avatarUrl);
    }
    meta::setLabel(*row, "name", meta::shownName(entry.displayName));
    showPlace(*row, entry.position, "icon/rank", std::to_string(entry.position + 1));
    meta::setLabel(*row, "point", rowValue(page, entry.value));
    // The player's own row stands out by the colour of its name.
    if (entry.playerId == core->BackendId)
      if (auto* name = meta::labelAt(*row, "name")) name->style().color = kOwnName;
  }
  // Laid out once, after all rows exist.
  if (auto* layout = grid.get<engine::widgets::Grid>()) layout->reposition();
}

void RankPage::showPlace(engine::Object& holder, std::int64_t position, std::string_view rankLabel,
                         std::string rankText) {
  // The ribbon is the rank label's sibling: "icon/rank" gives "icon/ribbon". A path without a
  // slash gives plain "ribbon", since npos + 1 wraps to 0.
  const std::string ribbonPath = std::string(rankLabel.substr(0, rankLabel.rfind('/') + 1)) + "ribbon";
  // Position 1 shows ranks[1], "i_medal2", and empties the label; position 3 hides the ribbon and
  // keeps its text. The -1 of an unranked player gets no medal either. ranks must hold at least
  // kMedals names.
  const bool medal = position >= 0 && position < kMedals;
  meta::showAt(holder, ribbonPath, medal);
  if (auto* ribbon = meta::spriteAt(holder, ribbonPath); ribbon && medal)
    ribbon->setSpriteName(ranks[static_cast<std::size_t>(position)]);
  meta::setLabel(holder, rankLabel, medal ? std::string() : std::move(rankText));
}

void RankPage::checkMyRank() {
  if (TabBtn.empty() || !TabBtn.front()) return;
  enableTabs(true);
  engine::Object* grid = grids[static_cast<std::size_t>(nowPage)].get();
  // Grids are filled before this runs, so a grid without children here means the board has no rows
  // to show.
  meta::showAt(object(), "Child/emptyNote", grid && grid->childCount() == 0);
  const std::int64_t rank = myRank[static_cast<std::size_t>(nowPage)];
  engine::Object& panel = object();
  // A stored place of 11 reads "내순위 : 12" before translation.
  showPlace(panel, rank, "Child/myInfo/icon/rank", rank < 0 ? "-" : meta::trFormat(kMyRank, rank + 1));
  meta::setLabel(panel, "Child/myInfo/text", ownValue(nowPage, myscore[static_cast<std::size_t>(nowPage)]));
}

// The clicked element must be a direct child of the row, whose name is the player id loadData gave
// it.
void RankPage::rankClick(engine::Object* element) {
  engine::Object* row = element ? element->parent() : nullptr;
  engine::Object* holder = object().find("Child");
  if (!row || !holder || !gameScene) return;
  gameScene->showPlayerHeroes(*holder, row->name(), meta::labelText(*row, "name"));
}

void RankPage::rewardBtnClick(engine::Object* button) {
  GameManager* core = GameManager::Instance();
  if (!core) return;
  if (nowPage == kDuelPage && core->lobbyData.pvprewards > 0) {
    if (button) button->setActive(false);
    // addRuby comes before UpdateRuby, which counts to the balance. pvprewards is set to 0 only
    // after it was paid, but before the save below, so the stored lobby data no longer holds the
    // reward.
    core->addRuby(core->lobbyData.pvprewards);
    meta::playSound("Sounds/itemget");
    if (gameScene) gameScene->UpdateRuby();
    core->lobbyData.pvprewards = 0;
  }
  // Reached without a reward too: the badge goes out and the lobby data is saved on each click.
  if (gameScene) gameScene->setBadge(MetaHost::Badge::Rank, false);
  core->saveUserDataToServer({{"lobbyData", toJson(core->lobbyData)}});
}

}  // namespace quelbrine
