/*
 * Runs a duel from the search for an opponent to the score. `onStart` arms a watchdog and asks the
 * board for nearby players; `onBoard` picks one and requests its records, and `onOpponent` checks
 * them. That path and the fallback `pvpAiStart` both go through `makeOtherChar` to `PvPStart`,
 * which sets `pvpAlreadyStart` so that later answers and watchdog steps do nothing. After the
 * countdown a repeating tick drives both fighters until one falls, and `gameOver` shows the result
 * and passes the points to `setScore`.
 */
#include "modes/side/pvp_scene.h"

#include <vector>

#include "core/game_manager.h"
#include "core/other_player.h"
#include "engine/scene/world.h"
#include "engine/tween/tweening.h"
#include "modes/side/duel_rules.h"
#include "modes/side/raid_rules.h"
#include "ui_kit/ui_popup.h"

namespace quelbrine {
namespace {

constexpr double kTick = 0.02;
constexpr double kUserStartX = -400, kOtherStartX = 400;
constexpr std::string_view kDuelQuests[] = {"6", "11"};

// Whether the opponent's own hero map, as it was stored, held its current hero: a player who could not have
// written such records is no opponent.
bool heldItsHero(const backend::DataMap& data, const OtherPlayer& other) {
  // The stored text is parsed afresh. A missing current hero, a missing or unreadable "charList"
  // and a map without that hero all give false.
  const auto stored = data.find("charList");
  if (!other.hero || stored == data.end()) return false;
  const auto heroes = fromJson<CharList>(stored->second.value);
  return heroes && heroes->contains(*other.hero);
}

}  // namespace

void PvpScene::describe(engine::ComponentClass<PvpScene> c) {
  describeSide(c);
  c.field("OtherCharlayer", &PvpScene::OtherCharlayer).field("userHP", &PvpScene::userHP);
  c.field("otherHP", &PvpScene::otherHP).field("UserSkillBtn", &PvpScene::UserSkillBtn);
  c.field("OtherSkillBtn", &PvpScene::OtherSkillBtn).field("UserName", &PvpScene::UserName);
  c.field("OtherName", &PvpScene::OtherName);
  c.message("AttackClick", &PvpScene::AttackClick);
}
ENGINE_COMPONENT(PvpScene);

// The watchdog is armed before the request goes out, so a read that fails or never answers still
// leads to a duel against the copy of the player's own hero.
void PvpScene::onStart() {
  showName(UserName.get(), "");
  showName(OtherName.get(), "");
  core().Bg_sound("Sounds/bgm_boss");
  if (ReadyCount) ReadyCount->object().setActive(false);
  fitLane();
  ModeScene::playSpeed = kPlaySpeed;
  startWatchdog();
  getOtherPvPData();
  if (engine::Object* group = skillBtn ? skillBtn->object().parent() : nullptr) skillPos = group->position();
  refreshAutoBtns();
}

float PvpScene::heroSkeletonSpeed() const {
  // Before the fight the player's fighter does not exist yet; its skeletons then go back to the duel's pace.
  return mainUser ? mainUser->skeletonSpeed() : BossPlayer::skeletonSpeedAt(ModeScene::playSpeed);
}

// Eight one-second steps on the tween clock, the first after half a second; the last starts "AI Robot".
void PvpScene::startWatchdog() {
  engine::tween::wait(*GameChild, 1).delay(kWatchdogFirst).loops(watchdog_).onLoop([this] {
    // Counts from 8 down to 0. A duel that has begun by then cancels the wait; otherwise the step
    // that reaches 0 starts the fallback.
    --watchdog_;
    if (pvpAlreadyStart) {
      engine::tween::kill(*GameChild);
      return;
    }
    if (watchdog_ == 0) pvpAiStart();
  });
}

void PvpScene::getOtherPvPData() {
  core().backendClient().readBoardAroundPlayer(
      {.statistic = std::string(RankBoard::RANK_STAT), .count = kOpponentPool},
      answers_.own([this](const backend::Outcome<backend::Board>& board) { onBoard(board); }));
}

void PvpScene::onBoard(const backend::Outcome<backend::Board>& board) {
  // A failed read is left to the watchdog, like one that never answers.
  if (!board || pvpAlreadyStart) return;
  // The ids keep the order of the board's entries, so the index that `chooseOpponent` returns is
  // valid for `entries` as well.
  std::vector<std::string> ids;
  for (const auto& entry : board.value().entries) ids.push_back(entry.playerId);
  const auto chosen = chooseOpponent(ids, core().BackendId, world().random().value());
  if (!chosen) {
    pvpAiStart();
    return;
  }
  const backend::BoardEntry& entry = board.value().entries[*chosen];
  // The display name is copied into the callback because `entry` refers into the board answer,
  // which need not live until the records arrive.
  core().backendClient().readData(
      entry.playerId, {std::begin(kOtherPlayerKeys), std::end(kOtherPlayerKeys)},
      answers_.own([this, name = entry.displayName](const backend::Outcome<backend::DataMap>& data) {
        onOpponent(data, name);
      }));
}

// The two failures differ: without data the method just returns and the watchdog decides, while
// data that arrived but fails the hero check starts the fallback at once.
void PvpScene::onOpponent(const backend::Outcome<backend::DataMap>& data, const std::string& name) {
  if (pvpAlreadyStart || !data) return;
  OtherPlayer read = readOtherPlayer(data.value(), core().tables);
  if (!heldItsHero(data.value(), read)) {
    pvpAiStart();
    return;
  }
  opponent = std::move(read);
  showName(OtherName.get(), name);
  makeOtherChar();
  PvPStart();
}

// Reached from the watchdog, from an empty choice and from a rejected opponent, so it must
// tolerate a duel that has already begun.
void PvpScene::pvpAiStart() {
  if (pvpAlreadyStart) return;
  GameManager& c = core();
  opponent = OtherPlayer{.userData = c.userData,
                         .charList = c.charList,
                         .invenList = c.invenList,
                         .treasureList = c.treasureList,
                         .hero = c.userData.hero};
  showName(UserName.get(), c.playerName);
  if (OtherName) OtherName->setText(std::string(kAiRobot));
  makeOtherChar();
  PvPStart();
}

// Shared by both sides; only layer, hero, role, button and start differ. The caller must still
// call `build` with the records of the fighter's owner.
BossPlayer& PvpScene::makeFighter(engine::Object& layer, const std::string& heroKey, const SideRole& role,
                                  ui_kit::CoolingBtn* button, double startX) {
  engine::Object& body = layer.adopt(instantiate("Prefabs/Player"));
  body.setName("char" + heroKey);
  BossPlayer& fighter = body.add<BossPlayer>();
  fighter.gameScene = this;
  fighter.arena = this;
  fighter.role = role;
  fighter.mainChar = true;
  // The bounds are symmetric around the lane's middle: a lane 1000 wide gives 500 - 32 = 468, so
  // the fighter moves between -468 and 468.
  fighter.maxX = static_cast<float>(mapSizeX * 0.5 - kHeroBoundInset);
  fighter.minX = -fighter.maxX;
  // Without a button the fighter gets no portrait and no health bar from here; both are looked up
  // in the button's parent group.
  if (button) {
    button->target = body;
    fighter.SkillBtn = *button;
    if (engine::Object* group = button->object().parent()) {
      showPortrait(*group, heroKey);
      if (engine::Object* bar = group->child("hp")) fighter.healthBar = bar->get<ui_kit::HealthBar>();
    }
  }
  fighter.StartPos = {startX, kGroundY};
  return fighter;
}

// The hero is checked again here because `opponent.charList.at(hero)` below needs the entry to
// exist. A failed check drops the records and turns to the fallback.
void PvpScene::makeOtherChar() {
  if (opponent.charList.empty() || !opponent.hero || !opponent.charList.contains(*opponent.hero)) {
    opponent = {};
    pvpAiStart();
    return;
  }
  const std::string hero = *opponent.hero;
  BossPlayer& other = makeFighter(*OtherCharlayer, hero, kDuelOtherRole, OtherSkillBtn.get(), kOtherStartX);
  mainOther = other;
  other.build({core().tables, opponent.userData, opponent.invenList, opponent.treasureList}, hero,
              opponent.charList.at(hero));
}

void PvpScene::PvPStart() {
  // `makeOtherChar` may itself have started the duel through the fallback. Its caller still calls
  // this method afterwards, and this guard keeps the quests from counting twice and a second
  // player fighter from being built.
  if (pvpAlreadyStart) return;
  GameManager& c = core();
  // The quests count a duel begun, not a duel won: they rise and are saved before the countdown.
  for (std::string_view quest : kDuelQuests) ++c.questList[std::string(quest)].num;
  c.saveUserDataToServer({{"questList", toJson(c.questList)}});
  pvpAlreadyStart = true;
  showName(UserName.get(), c.playerName);
  getCharsInfo();
  // Nothing extra happens at "GO". The 0.02 s tick starts only when the label is gone, so neither
  // fighter is driven by it before then.
  readyCountdown([] {}, [this] { invokeRepeating("playerUpdate", 0, kTick); });
}

void PvpScene::getCharsInfo() {
  GameManager& c = core();
  const std::string hero = c.userData.hero;
  BossPlayer& user = makeFighter(*Charlayer, hero, kDuelUserRole, UserSkillBtn.get(), kUserStartX);
  mainUser = user;
  // A current hero without an entry in the player's hero map fights with a default `CharData`.
  const auto own = c.charList.find(hero);
  user.build({c.tables, c.userData, c.invenList, c.treasureList}, hero,
             own == c.charList.end() ? CharData{} : own->second);
}

// Also run by each press and release of a hold pad, once both fighters stand.
void PvpScene::playerUpdate() {
  // A press on a hold pad can arrive before the fighters exist, hence the check for both. Once the
  // player's hero is dead only the opponent is still updated; it gets no held direction.
  if (!mainUser || !mainOther) return;
  if (mainUser && !mainUser->dead) mainUser->playerUpdate(leftHeld(), rightHeld());
  if (mainOther) mainOther->playerUpdate(false, false);
}

void PvpScene::AttackClick(engine::Object*) {
  if (mainUser && !mainUser->dead) mainUser->AttackClick();
}

// Fighters are told apart by address, so anyone other than the player's hero targets the player's
// hero.
Combatant* PvpScene::targetOf(const BossPlayer& fighter) {
  if (&fighter == mainUser.get()) return mainOther.get();
  return mainUser.get();
}

ui_kit::HealthBar* PvpScene::healthMirror(const BossPlayer& fighter) {
  return &fighter == mainUser.get() ? userHP.get() : otherHP.get();
}

// The pause is given in battle time and converted with the play speed. The other fighter can fall
// during it, which would lead to a second `gameOver`.
void PvpScene::heroFallen(BossPlayer&) {
  engine::tween::wait(object(), battleSeconds(0.5, ModeScene::playSpeed)).onComplete([this] { gameOver(); });
}

void PvpScene::gameOver() {
  // Lets only the first fall open the popup and change the score.
  if (game_over) return;
  game_over = true;
  engine::tween::wait(*Game_Over, kResultDelay).onComplete([this] {
    Game_Over->setActive(true);
    if (auto* popup = Game_Over->get<ui_kit::UIPopup>()) {
      popup->OnCloseCallback = [this](engine::Object& g) { Game_End(&g); };
      popup->OnYesCallback = popup->OnCloseCallback;
    }
    // Read when the popup opens, not when the first hero fell: if both are dead by then, the duel
    // counts as lost.
    const bool lost = mainUser && mainUser->dead;
    setLabel("Child/top/top_txt", lost ? "[FF0000]You Lost" : "[00FF00]You Win");
    setLabel("Child/des/text",
             translate(lost ? "PVP에서 패배하여 점수를 얻지 못했습니다." : "PVP에서 승리하여 점수 5점을 얻었습니다."));
    setScore(lost ? 0 : kDuelWinPoints);
  });
}

// The new value is worked out from the current one, so the board is read first and the update is
// sent from its answer. The callback captures the client and the offset rather than the scene.
void PvpScene::setScore(std::int32_t offset) {
  backend::Client& client = core().backendClient();
  client.readBoardAroundPlayer(
      {.statistic = std::string(RankBoard::RANK_PVP), .count = 1},
      answers_.own([offset, &client](const backend::Outcome<backend::Board>& board) {
        // A failed read must not pass for a player without an entry, so nothing is written. Only a
        // successful read with no entries hands `duelScore` an empty value.
        if (!board) return;
        std::optional<std::int64_t> entry;
        if (!board.value().entries.empty()) entry = board.value().entries.front().value;
        if (auto value = duelScore(entry, offset))
          client.updateStatistics({{std::string(RankBoard::RANK_PVP), *value}}, [](const auto&) {});
      }));
}

}  // namespace quelbrine
