/*
 * Runs a boss raid from loading to its result. Starting the scene builds the player's hero and
 * requests the friends' records; the last reply starts the fight, while without friends a delayed
 * call does. The heroes are then shown, the boss is built from its table row, and a countdown
 * leads to its release and the hero ticks. The loading state decides whether a late reply still
 * counts. The raid timer, the last hero's fall and the boss's end all lead into one ending that
 * runs only once.
 */
#include "modes/side/boss_scene.h"

#include <fmt/format.h>

#include "battle/wave_plan.h"
#include "core/game_manager.h"
#include "core/title/scene_flow.h"
#include "engine/resources/paths.h"
#include "engine/scene/world.h"
#include "engine/tween/tweening.h"
#include "engine/view/camera.h"
#include "modes/side/explore_rules.h"
#include "screens/meta/shop_rules.h"
#include "stage/hub/hub_rules.h"
#include "ui_kit/ui_popup.h"

namespace quelbrine {
namespace {

constexpr double kTick = 0.02;
constexpr double kNoFriendsStart = 2;
constexpr double kWatchdogFirst = 0.5;
constexpr double kBossEntryX = 400;
constexpr double kLastHandOver = 0.2;
constexpr double kSkillSpacing = 112;
constexpr std::string_view kRaidTickets = "BO";
constexpr std::string_view kBadTable = "Error : boss.xml";
constexpr std::string_view kFriendsLost = "친구들 데이터 정보를 가져오지 못하였습니다. 재접속 바랍니다.";
constexpr std::string_view kRetryText =
    "하루에 3번 레이드에 입장 가능합니다. 루비 {0}개를 사용하여 추가 {1}번째 입장하시겠습니까?";

}  // namespace

void BossScene::describe(engine::ComponentClass<BossScene> c) {
  describeSide(c);
  c.field("skillGrid", &BossScene::skillGrid).field("BossHealthBar", &BossScene::BossHealthBar);
  c.field("TimerHP", &BossScene::TimerHP).field("Title", &BossScene::Title);
  c.message("BossStart", &BossScene::BossStart).message("AttackClick", &BossScene::AttackClick);
  c.message("ReTryClick", &BossScene::ReTryClick);
}
ENGINE_COMPONENT(BossScene);

// loading_ has to exist before the watchdog and the friend requests, which both use it. The
// player's hero is built before the requests go out, so it takes its place ahead of the friends'
// heroes. Without friends no hero is built here; BossStart does that when it finds Charlayer
// empty.
void BossScene::onStart() {
  fitLane();
  ModeScene::playSpeed = kPlaySpeed;
  if (ReadyCount) ReadyCount->object().setActive(false);
  if (BossHealthBar) BossHealthBar->object().setActive(false);
  GameManager& c = core();
  c.Bg_sound("Sounds/bgm_boss");
  if (Title) Title->setText(fmt::format("BOSS {0}", c.boss));
  startRaidTimer();
  loading_.emplace(c.Friends.size());
  if (loading_->expected() == 0) {
    invoke("BossStart", kNoFriendsStart);
  } else {
    startWatchdog();
    getCharInfo(c.userData.hero);
    getOtherUserData();
  }
  if (skillGrid) skillPos = skillGrid->position();
  refreshAutoBtns();
}

float BossScene::heroSkeletonSpeed() const {
  // Before the own hero is built, the skeletons go back to the raid's pace.
  return mainPlayer ? mainPlayer->skeletonSpeed() : BossPlayer::skeletonSpeedAt(ModeScene::playSpeed);
}

// 30 steps of a second on the tween clock, the first 3 s after the start: loading and countdown count too.
void BossScene::startRaidTimer() {
  if (!TimerHP) return;
  const auto show = [this] {
    TimerHP->setFillAmount(static_cast<double>(tcount) / kRaidTimeout);
    TimerHP->setText(fmt::format("{0}/{1}", tcount, kRaidTimeout));
  };
  show();
  engine::tween::wait(TimerHP->object(), 1).delay(kRaidTimerDelay - 1).loops(kRaidTimeout).onLoop([this, show] {
    --tcount;
    show();
    if (tcount > 0) return;
    // loose has to be set before gameOver, which reads it to tell a timeout from a defeat.
    loose = true;
    gameOver();
  });
}

// Eight steps of a second, the first half a second after the start. Once it gives up, the ticket is refunded and
// no reply that comes later can begin the raid.
void BossScene::startWatchdog() {
  engine::tween::wait(*GameChild, 1).delay(kWatchdogFirst).loops(watchdog_).onLoop([this] {
    switch (loading_->watchdogStep()) {
      case RaidLoading::Step::waiting:
        return;
      case RaidLoading::Step::stop:
        engine::tween::kill(*GameChild);
        return;
      case RaidLoading::Step::giveUp:
        // The dialog may outlast the scene, so the callback checks a handle. refunded_ makes a
        // second answer do nothing, so one ticket at most is given back. The scene change does not
        // wait for the refund's reply.
        core().AlertDialog(translate(kFriendsLost), [handle = engine::Handle<BossScene>(*this)] {
          if (!handle || handle->refunded_) return;
          handle->refunded_ = true;
          core().backendClient().addCurrency(std::string(kRaidTickets), 1, [](const auto&) {});
          handle->changeScene(kHubScene);
        });
        return;
    }
  });
}

// Returns the hero hidden and not yet built: the caller runs build() once the fields here are set,
// and BossStart shows it. Without skillGrid no skill button or health bar is linked.
BossPlayer& BossScene::makeHero(const std::string& key, bool own) {
  engine::Object& body = Charlayer->adopt(instantiate("Prefabs/Player"));
  body.setName("char" + key);
  body.setActive(false);
  BossPlayer& hero = body.add<BossPlayer>();
  hero.gameScene = this;
  hero.arena = this;
  hero.mainChar = own;
  hero.maxX = static_cast<float>(mapSizeX * 0.5 - kHeroBoundInset);
  hero.minX = -hero.maxX;
  if (skillGrid) {
    engine::Object& entry = skillGrid->adopt(instantiate("Prefabs/SkillEntry"));
    entry.setName("skill" + key);
    // A provisional place, counted by order; layOutSkills later centres the row.
    entry.setPosition({static_cast<double>(order) * kSkillSpacing, 0});
    showPortrait(entry, key);
    if (engine::Object* button = entry.child("SkillBtn"))
      if (auto* cooling = button->get<ui_kit::CoolingBtn>()) {
        cooling->target = body;
        hero.SkillBtn = *cooling;
      }
    if (engine::Object* bar = entry.child("hp")) hero.healthBar = bar->get<ui_kit::HealthBar>();
  }
  // order picks the skill slot, the standing place and the start x, so it is raised only after all
  // three have read it. Friends take their places in the order their replies arrive.
  const RaidPlace place = raidPlace(order);
  hero.placeColumn = place.column;
  hero.placeSide = place.side;
  hero.groundY = kGroundY + place.lift;
  hero.drawOrder = place.drawOrder;
  hero.nameRise = place.nameRise;
  hero.StartPos = {raidStartX(order, mapSizeX), hero.groundY};
  ++order;
  return hero;
}

// The skill row centred on its place, in the order the heroes were built.
void BossScene::layOutSkills() {
  if (!skillGrid) return;
  // With three entries the first lands at -112 and the others at 0 and 112; with two, they stand
  // at -56 and 56.
  const double first = -kSkillSpacing * static_cast<double>(skillGrid->childCount() - 1) * 0.5;
  for (std::size_t i = 0; i < skillGrid->childCount(); ++i)
    skillGrid->child(i).setPosition({first + kSkillSpacing * static_cast<double>(i), 0});
}

void BossScene::getCharInfo(const std::string& key) {
  GameManager& c = core();
  BossPlayer& hero = makeHero(key, true);
  mainPlayer = hero;
  const auto own = c.charList.find(key);
  hero.build({c.tables, c.userData, c.invenList, c.treasureList}, key,
             own == c.charList.end() ? CharData{} : own->second);
}

void BossScene::getOtherUserData() {
  GameManager& c = core();
  for (std::size_t i = 0; i < loading_->expected(); ++i) {
    const backend::Friend who = c.Friends[i];
    c.backendClient().readData(
        who.playerId, {std::begin(kOtherPlayerKeys), std::end(kOtherPlayerKeys)},
        answers_.own([this, who](const backend::Outcome<backend::DataMap>& data) { onFriend(data, who); }));
  }
}

// One usable reply gives one hero. When the friend's hero is unusable the whole record is
// replaced, so none of that friend's upgrades, inventory or treasures carry over, and the hero key
// read below has a value in either case.
void BossScene::onFriend(const backend::Outcome<backend::DataMap>& data, const backend::Friend& who) {
  // A failed read counts as one that never answers: the watchdog covers it.
  if (!data || !loading_->acceptsReplies()) return;
  // A friend whose records this game could not have written fights with the defaults.
  OtherPlayer records = readOtherPlayer(data.value(), core().tables);
  // A friend whose current hero is no hero of this game fights with the defaults.
  if (!records.hero) records = OtherPlayer{.hero = UserData{}.hero};
  const std::string key = *records.hero;
  const auto upgrades = records.charList.find(key);
  BossPlayer& hero = makeHero(key, false);
  engine::Object& label = hero.object().adopt(instantiate("Prefabs/UserName"));
  label.setName("UserName");
  showName(label.get<engine::widgets::Label>(), who.displayName);
  hero.build({core().tables, records.userData, records.invenList, records.treasureList}, key,
             upgrades == records.charList.end() ? CharData{} : upgrades->second);
  // Counted only after the hero is built, since the last reply starts the fight at once and
  // BossStart shows the heroes it finds in Charlayer.
  if (loading_->replyArrived()) BossStart();
}

// Two ways lead here: the last friend's reply, and the delayed call when there are no friends, for
// which loading is begun here. If it has not begun and cannot begin, nothing happens.
void BossScene::BossStart() {
  if (!loading_->begun() && !loading_->begin()) return;
  GameManager& c = core();
  BossPlayNum = 0;
  // Read without holding up the fight. Until the reply comes, or if it fails or lists no tickets,
  // BossPlayNum stays 0 and ReTryClick asks for rubies instead.
  c.backendClient().readInventory(answers_.own([this](const backend::Outcome<backend::Inventory>& inventory) {
    if (!inventory) return;
    const auto tickets = inventory.value().find(std::string(kRaidTickets));
    if (tickets != inventory.value().end()) BossPlayNum = tickets->second.amount;
  }));
  if (Charlayer->childCount() == 0) getCharInfo(c.userData.hero);
  for (std::size_t i = 0; i < Charlayer->childCount(); ++i) Charlayer->child(i).setActive(true);
  if (Title) Title->object().setActive(false);
  layOutSkills();
  // The countdown's callback uses mainBoss, which is set only when this succeeds.
  if (!getBossInfo()) return;
  readyCountdown([this] { mainBoss->release(); },
                 [this] {
                   if (BossHealthBar) BossHealthBar->object().setActive(true);
                   invokeRepeating("playerUpdate", 0, kTick);
                 });
}

bool BossScene::getBossInfo() {
  const auto text = engine::resources::readText("XmlData/boss", ".xml");
  const BossLookup lookup = text ? findBossRow(*text, core().boss) : BossLookup{BadBossTable{}};
  if (std::holds_alternative<BadBossTable>(lookup)) {
    core().AlertDialog(kBadTable);
    return false;
  }
  if (std::holds_alternative<NoBossRow>(lookup)) {
    // No fight without a boss: the alert leads back to the hub.
    core().AlertDialog(kBadTable, [handle = engine::Handle<BossScene>(*this)] {
      if (handle) handle->changeScene(kHubScene);
    });
    return false;
  }
  const BossRow& row = std::get<BossRow>(lookup);
  reward = row.reward;
  const std::string name = "enemy" + std::to_string(row.enemy);
  engine::Object& made = EnemyLayer->adopt(instantiate("Prefabs/enemy/" + name));
  made.setName(name);
  BossEnemy& boss = made.add<BossEnemy>();
  boss.gameScene = this;
  boss.stats = {.MaxHealth = row.stats.hp,
                .atk = row.stats.atk,
                .def = row.stats.def,
                .pierce = row.stats.pierce,
                .aspd = row.stats.aspd,
                .mspd = row.stats.mspd};
  splitAttacks(row.stats.attack_type, boss.attack_types, boss.ranges);
  boss.bossType = kBoss;
  boss.headendYpos = bossHead(row.stats.height, row.enemy);
  made.setScale(1);
  // The root stays at 1 and only these two parts take the boss's size, so anything else on the
  // prefab is not scaled by it.
  const double size = bossSize(row.enemy);
  for (const char* part : {"skeleton", "effect"})
    if (engine::Object* child = made.child(part)) child->setScale({size, size});
  // The boss asks the scene on each call instead of holding a list, so it sees the heroes as they
  // are at that moment.
  boss.chooseTarget = [this](double x) { return heroNear(x); };
  boss.everyHero = [this] { return everyHero(); };
  boss.maxX = mapSizeX * 0.5 - kHeroBoundInset;
  boss.minX = -boss.maxX;
  mainBoss = boss;
  boss.summon(kBossEntryX);
  return true;
}

// Left wins when both directions are held. Every hero gets the same two flags, the friends' heroes
// as well.
void BossScene::playerUpdate() {
  const bool leftPress = leftHeld();
  const bool rightPress = !leftPress && rightHeld();
  for (std::size_t i = 0; i < Charlayer->childCount(); ++i)
    if (auto* hero = Charlayer->child(i).get<BossPlayer>()) hero->playerUpdate(leftPress, rightPress);
}

void BossScene::AttackClick(engine::Object*) {
  if (mainPlayer && !mainPlayer->dead) mainPlayer->AttackClick();
}

// spots and heroes are filled side by side, so the chosen index fits heroes but not Charlayer.
// With children A, hidden B and C, index 1 means C. Fallen heroes that are still shown are passed
// on with their dead flag. Null means there is no target.
Combatant* BossScene::heroNear(double bossX) {
  std::vector<Spot> spots;
  std::vector<BossPlayer*> heroes;
  for (std::size_t i = 0; i < Charlayer->childCount(); ++i) {
    engine::Object& child = Charlayer->child(i);
    auto* hero = child.get<BossPlayer>();
    if (!hero || !child.activeSelf()) continue;
    spots.push_back({.x = child.position().x, .dead = hero->dead});
    heroes.push_back(hero);
  }
  const auto chosen = enemyTarget(bossX, spots);
  return chosen ? heroes[*chosen] : nullptr;
}

// Unlike heroNear, this returns the dead and the hidden heroes too.
std::vector<Combatant*> BossScene::everyHero() {
  std::vector<Combatant*> heroes;
  for (std::size_t i = 0; i < Charlayer->childCount(); ++i)
    if (auto* hero = Charlayer->child(i).get<BossPlayer>()) heroes.push_back(hero);
  return heroes;
}

bool BossScene::allPlayerDead() const {
  for (std::size_t i = 0; i < Charlayer->childCount(); ++i)
    if (auto* hero = Charlayer->child(i).get<BossPlayer>(); hero && !hero->dead) return false;
  return true;
}

// Counts the heroes that are shown, the fallen one included. With three shown, the fallen one is
// hidden and two remain; the last one stays visible and ends the raid after a short wait fitted to
// the play speed.
void BossScene::heroFallen(BossPlayer& fallen) {
  std::size_t shown = 0;
  for (std::size_t i = 0; i < Charlayer->childCount(); ++i)
    if (Charlayer->child(i).activeSelf()) ++shown;
  if (shown > 1) {
    fallen.object().setActive(false);
    return;
  }
  engine::tween::wait(object(), battleSeconds(kLastHandOver, ModeScene::playSpeed)).onComplete([this] { gameOver(); });
}

void BossScene::checkAliveEnemy() {
  if (!mainBoss || mainBoss->dead) gameOver();
}

// The first cause to get here settles the raid; later calls return at once, so the reward is not
// paid twice. The timer is stopped so that it does not count on behind the result. Without the
// Game_Over object the method ends before any result or reward.
void BossScene::gameOver() {
  if (game_over) return;
  if (TimerHP) engine::tween::kill(TimerHP->object());
  game_over = true;
  if (!Game_Over) return;
  Game_Over->setActive(true);
  if (auto* popup = Game_Over->get<ui_kit::UIPopup>()) {
    popup->OnCloseCallback = [this](engine::Object& g) { Game_End(&g); };
    popup->OnYesCallback = popup->OnCloseCallback;
  }
  GameManager& c = core();
  switch (raidResult(loose, mainBoss && mainBoss->dead)) {
    case RaidResult::timedOut:
      setLabel("Child/des/text", translate("시간초과로 보스전에서 패배하였습니다."));
      break;
    case RaidResult::won:
      setLabel("Child/top/top_txt", "[00FF00]Boss Clear");
      setLabel("Child/des/text", rewardText(translate("보스전에서 승리하여 루비5개를 얻었습니다."), reward));
      c.addRuby(reward);
      playSound("Sounds/itemget");
      if (raiseMaxBoss(c.userData, c.boss)) c.saveUserDataToServer({{"userData", toJson(c.userData)}});
      break;
    case RaidResult::lost:
      setLabel("Child/des/text", translate("보스전에서 패배하였습니다."));
      break;
  }
}

// The same level again, for a ticket or, without one, for rubies. However often it is pressed, one retry is paid.
void BossScene::ReTryClick(engine::Object*) {
  // retrying_ stays set once a ticket is paid, as the scene is about to change; a failed ticket
  // payment clears it so that the button works again.
  if (retrying_) return;
  retrying_ = true;
  if (BossPlayNum > 0) {
    core().backendClient().subtractCurrency(std::string(kRaidTickets), 1,
                                            answers_.own([this](const backend::Outcome<backend::Balance>& paid) {
                                              if (!paid) {
                                                retrying_ = false;
                                                core().OnApiCallError(paid.error());
                                                return;
                                              }
                                              changeScene("Boss");
                                            }));
    return;
  }
  payRetry();
}

void BossScene::payRetry() {
  GameManager& c = core();
  LobbyData& lobby = c.lobbyData;
  // The day's count has to be brought up to date first, because the price is worked out from it.
  if (restartDayCount(lobby.bossday, lobby.bossdaynum, meta::dayOfMonth(c.serverTime)))
    c.saveUserDataToServer({{"lobbyData", toJson(lobby)}});
  const std::int32_t bought = lobby.bossdaynum;
  const std::int32_t price = extraEntryPrice(bought, kRaidEntryBase);
  const auto handle = engine::Handle<BossScene>(*this);
  // The callback holds the price and count shown in the dialog, so the player pays the amount that
  // was confirmed. With bought at 2, the dialog offers entry 3 and a yes stores 3 in bossdaynum.
  c.Dialog("", fmt::format(fmt::runtime(translate(kRetryText)), price, bought + 1), [handle, price, bought] {
    if (!handle) return;
    GameManager& now = core();
    // The rubies are checked on the answer, not when the dialog opens, since the balance may
    // change in between.
    if (now.RB < price) {
      now.AlertDialog(now.getString("루비가 충분하지 않습니다."));
      handle->retrying_ = false;
      return;
    }
    now.lobbyData.bossdaynum = bought + 1;
    now.saveUserDataToServer({{"lobbyData", toJson(now.lobbyData)}});
    now.addRuby(-price);
    handle->changeScene("Boss");
  });
  // A "no" or a close frees the button again.
  auto* camera = engine::view::Camera::main(world());
  engine::Object* dialog = camera ? camera->object().child("Dialog") : nullptr;
  if (auto* popup = dialog ? dialog->get<ui_kit::UIPopup>() : nullptr) {
    const auto free = [handle](engine::Object&) {
      if (handle) handle->retrying_ = false;
    };
    popup->OnNoCallback = free;
    popup->OnCloseCallback = free;
  }
}

}  // namespace quelbrine
