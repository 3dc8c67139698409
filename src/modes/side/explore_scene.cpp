/*
 * Runs an endless march: the scene builds the party from the saved team, reads the enemy table and
 * then hands the days to the wave driver, which calls back for enemies, their entry positions and
 * the end of a day. Kills and won days change the GameManager's records, above all the meter that
 * the banners, enemy strength and drops read. Each fall reorders the party and may give it a new
 * leader, and the last one opens the loss popup that leads to the hub. Choosing a start distance
 * stores it as the meter and loads the scene again.
 */
#include "modes/side/explore_scene.h"

#include <fmt/format.h>

#include "battle/boss_drops.h"
#include "battle/camera_follow.h"
#include "battle/kill_rewards.h"
#include "battle/wave_plan.h"
#include "core/game_manager.h"
#include "core/progression.h"
#include "core/saturating.h"
#include "core/title/scene_flow.h"
#include "engine/resources/paths.h"
#include "engine/resources/prefabs.h"
#include "engine/scene/world.h"
#include "engine/tween/tweening.h"
#include "engine/view/camera.h"
#include "engine/widgets/slider.h"
#include "modes/side/explore_rules.h"
#include "modes/side/party_setup.h"
#include "modes/side/side_battle.h"
#include "screens/heroes/screen_parts.h"
#include "screens/heroes/summon_rules.h"
#include "ui_kit/ui_popup.h"
#include "units/enemies/explore_enemy.h"

namespace quelbrine {
namespace {

constexpr double kLoginWait = 2.5;
constexpr double kFirstDay = 2;
constexpr double kFirstBanner = 1.5, kLaterBanner = 1, kLaterDay = 0.5;
constexpr double kStartX = -1000;
// Offsets added to the leader's x in entryX, not positions on the map; kFarBehind alone is a
// position, the one that separates the far entry from the near one.
constexpr double kBossEntry = 1980, kFarEntry = 1600, kNearEntry = 1180, kFarBehind = -320;
constexpr double kLastFall = 1;
constexpr double kSkillSpacing = 112;
constexpr double kCoinLanding = -146, kCoinShown = 5;  // an explore coin stays longer
constexpr double kDropDelay = 1, kDropShown = 3, kDropPictureHeight = 82;
constexpr double kShakeSeconds = 0.5;

// The meter counts steps of ten metres and the zero is appended as text, so 12 shows as "120M".
std::string meterText(std::int64_t meter) { return fmt::format("{0}0M", meter); }

}  // namespace

// Ties the scene's field and message names to the members. onStart passes "refreshScene" to invoke
// as a string, so a message renamed here has to be renamed there too.
void ExploreScene::describe(engine::ComponentClass<ExploreScene> c) {
  ModeScene::describe(c);
  c.field("waveManager", &ExploreScene::waveManager).field("Charlayer", &ExploreScene::Charlayer);
  c.field("EnemyLayer", &ExploreScene::EnemyLayer).field("skillGrid", &ExploreScene::skillGrid);
  c.field("Game_Over", &ExploreScene::Game_Over).field("ItemPopup", &ExploreScene::ItemPopup);
  c.field("StagePopup", &ExploreScene::StagePopup).field("playerName", &ExploreScene::playerName);
  c.field("helpPopup", &ExploreScene::helpPopup).message("helpClick", &ExploreScene::helpClick);
  c.field("meterNum", &ExploreScene::meterNum).field("goldNum", &ExploreScene::goldNum);
  c.field("rubyNum", &ExploreScene::rubyNum).field("BossHealthBar", &ExploreScene::BossHealthBar);
  c.field("xOffset", &ExploreScene::xOffset).field("Ranktext", &ExploreScene::Ranktext);
  c.field("scrollingScript1", &ExploreScene::scrollingScript1);
  c.field("scrollingScript2", &ExploreScene::scrollingScript2);
  c.field("scrollingScript3", &ExploreScene::scrollingScript3);
  c.message("refreshScene", &ExploreScene::refreshScene).message("AttackClick", &ExploreScene::AttackClick);
  c.message("robyBtnClick", &ExploreScene::robyBtnClick).message("InfoClick", &ExploreScene::InfoClick);
  c.message("stageOK", &ExploreScene::stageOK).message("sliderNoiify", &ExploreScene::sliderNoiify);
  c.message("nextBtnClick", &ExploreScene::nextBtnClick);
}
ENGINE_COMPONENT(ExploreScene);

GameManager& ExploreScene::core() { return *GameManager::Instance(); }
const UserData& ExploreScene::progress() { return core().userData; }
const TreasureList& ExploreScene::treasures() { return core().treasureList; }
const Table<TreasureExcel>& ExploreScene::treasureRows() { return core().tables.TreasureExcels; }
std::int64_t ExploreScene::waveNumber() const { return core().userData.meter; }

void ExploreScene::onStart() {
  // Set before the rest because the banner, day and fall delays are divided by it.
  ModeScene::playSpeed = kPlaySpeed;
  core().Bg_sound("Sounds/bgm_lobby");
  if (DarkEffect) {
    DarkEffect->setActive(true);
    if (engine::Object* text = DarkEffect->child("text")) text->setActive(true);
  }
  if (waveManager) {
    // The driver asks its host for enemies and entry positions, so the link is made before
    // refreshScene starts the first day.
    waveManager->host = this;
    waveManager->startDividesDelay = true;
  }
  // Not logged in yet, the scene puts the refresh off by 2.5 s; logged in, it builds at once.
  if (core().backendClient().loggedIn())
    refreshScene();
  else
    invoke("refreshScene", kLoginWait);
}

void ExploreScene::refreshScene() {
  showMeter();
  getCharsInfo();
  if (playerName) playerName->setText(core().playerName);
  updateRank();
  const auto table = engine::resources::readText("XmlData/enemy", ".xml");
  auto rows = table ? readEnemyTable(*table, WalkSpeed::Required) : std::nullopt;
  // Without a readable table the method ends here: the party already stands in the scene, but no
  // day is started.
  if (!rows) {
    core().AlertDialog("Error : eneny.xml");
    return;
  }
  // enemyJoin looks ids up in this list, so it is filled before the driver is told to begin.
  enemyInfoList = std::move(*rows);
  if (waveManager) waveManager->nextDay(kFirstDay);
  changeBG();
  showDayBanner(meterText(core().userData.meter), kFirstBanner / ModeScene::playSpeed);
  if (rubyNum) rubyNum->SetInitNum(core().RB);
  if (goldNum) goldNum->SetInitNum(core().userData.gold);
  world().broadcastToRoots("updateTimeBuf");
}

void ExploreScene::updateRank() { showBoardRank(Ranktext, RankBoard::RANK_Explore); }

void ExploreScene::changeBG() {
  changeBackground(world().random(), scrollingScript1.get(), scrollingScript2.get(), scrollingScript3.get());
}

// While the loss is showing, going to the background opens nothing over it.
bool ExploreScene::pausesInBackground() const { return !Game_Over || !Game_Over->activeInHierarchy(); }

void ExploreScene::vibrateScene(double strengthRate) {
  if (!GameChild) return;
  GameChild->setPosition({0, 0});
  shakeGameChild(kShakeSeconds, strengthRate);
}

void ExploreScene::showMeter() {
  if (meterNum) meterNum->setText(meterText(core().userData.meter));
}

// Only heroes the player still owns set out; the hub lets no party with an empty slot leave.
void ExploreScene::getCharsInfo() {
  GameManager& c = core();
  for (const TeamData& slot : c.userData.teamlist)
    if (slotFilled(slot, c.charList)) AddCharTeam(slot);
  // Runs after the last member is added, since it ranks the whole list and picks the leader from
  // it.
  makeArrange();
  if (skillGrid) {
    // Centres the row around 0: three entries give a first x of -112 and then 0 and 112. With no
    // entries the loop does not run and the value goes unused.
    const double first = -kSkillSpacing * static_cast<double>(skillGrid->childCount() - 1) * 0.5;
    for (std::size_t i = 0; i < skillGrid->childCount(); ++i)
      skillGrid->child(i).setPosition({first + kSkillSpacing * static_cast<double>(i), 0});
  }
}

// Makes one hero's body and, where there is a skill grid, its entry with portrait, button and
// health bar. These links and the start position are set before build receives the hero's records.
// The final at() needs the key to be in charList, which is why getCharsInfo passes on only the
// slots that slotFilled accepts.
void ExploreScene::AddCharTeam(const TeamData& slot) {
  GameManager& c = core();
  const std::string& key = slot.member;
  engine::Object& body = Charlayer->adopt(instantiate("Prefabs/Player"));
  body.setName("char" + key);
  ExplorePlayer& member = body.add<ExplorePlayer>();
  member.gameScene = this;
  member.arena = this;
  member.party = this;
  playerList.emplace_back(member);
  if (skillGrid) {
    engine::Object& entry = skillGrid->adopt(instantiate("Prefabs/SkillEntry"));
    entry.setName("skill" + key);
    showPortrait(entry, key);
    if (engine::Object* button = entry.child("SkillBtn"))
      if (auto* cooling = button->get<ui_kit::CoolingBtn>()) {
        // The link goes both ways: the button gets the body it serves, and the member gets its
        // button.
        cooling->target = body;
        member.SkillBtn = *cooling;
      }
    if (engine::Object* bar = entry.child("hp")) member.healthBar = bar->get<ui_kit::HealthBar>();
  }
  member.StartPos = {kStartX, kGroundY};
  member.build({c.tables, c.userData, c.invenList, c.treasureList}, slot, key, c.charList.at(key));
}

// Runs once the party is built and again after each fall. The ranks stand in the same order as
// playerList, so the positions partyOrder returns index it directly. Members with reach and attack
// 100/5, 300/9 and 100/8 come out as third, first, second, and the third leads.
void ExploreScene::makeArrange() {
  std::vector<PartyRank> ranks;
  for (const auto& member : playerList) ranks.push_back({member->stats.range, member->stats.atk});
  std::vector<engine::Handle<ExplorePlayer>> ordered;
  for (std::size_t i : partyOrder(ranks)) ordered.push_back(playerList[i]);
  playerList = std::move(ordered);
  for (std::size_t i = 0; i < playerList.size(); ++i) {
    playerList[i]->order = static_cast<int>(i);
    playerList[i]->mainChar = i == 0;
  }
  // With nobody left, mainPlayer stays on the last leader, whose skeleton speed gameOver still
  // asks for when it pauses.
  if (playerList.empty()) return;
  mainPlayer = playerList.front();
  // The camera follows the leader at the leader's pace.
  auto* camera = engine::view::Camera::main(world());
  if (auto* follower = camera ? camera->object().get<CameraFollow>() : nullptr) {
    follower->player = mainPlayer->object();
    // The lambda holds its own handle to this leader and reads mspd at each call, so a changed
    // speed takes effect at once; when the leader no longer exists the pace is 0. A new leader
    // gets a new lambda from the next makeArrange.
    follower->pace = [leader = mainPlayer] { return leader ? leader->mspd : 0.0F; };
  }
}

void ExploreScene::playerUpdate() {
  // Loops over a copy, so that a memberFell call during an update, which erases from playerList
  // and reorders it, cannot upset the iteration. The check below skips handles that have gone
  // empty meanwhile.
  const auto members = playerList;
  for (const auto& member : members)
    if (member) member->playerUpdate();
}

float ExploreScene::heroSkeletonSpeed() const {
  return mainPlayer ? mainPlayer->skeletonSpeed() : BossPlayer::skeletonSpeedAt(ModeScene::playSpeed);
}

void ExploreScene::AttackClick(engine::Object*) {
  // A press reaches the leader alone; the other members do not react to it.
  if (mainPlayer && !mainPlayer->dead) mainPlayer->AttackClick();
}

// Builds a new list at each call, leaving out empty handles and objects without an ExploreEnemy.
// The pointers are raw, so use them at once and do not keep them.
std::vector<Foe*> ExploreScene::enemiesOfDay() {
  std::vector<Foe*> foes;
  if (!waveManager) return foes;
  for (const auto& enemy : waveManager->enemyList)
    if (enemy)
      if (auto* unit = enemy->get<ExploreEnemy>()) foes.push_back(unit);
  return foes;
}

Combatant* ExploreScene::memberNear(double enemyX) {
  std::vector<Spot> spots;
  // One spot per member in the same order, so the index that enemyTarget returns is also the index
  // in playerList.
  for (const auto& member : playerList) spots.push_back({.x = member->object().position().x, .dead = member->dead});
  const auto chosen = enemyTarget(enemyX, spots);
  return chosen ? playerList[*chosen].get() : nullptr;
}

void ExploreScene::memberFell(ExplorePlayer& member) {
  // The member leaves the list before the reordering, so the order numbers close up and, if it was
  // the leader, the next in rank takes over both the lead and the camera.
  std::erase_if(playerList, [&](const auto& m) { return m.get() == &member; });
  makeArrange();
}

// An empty playerList is the sign of the last fall, so memberFell has to have removed this member
// already. While others still stand, the body is just hidden; the last one stays active and
// carries the short wait before gameOver.
void ExploreScene::heroFallen(BossPlayer& member) {
  if (!playerList.empty()) {
    member.object().setActive(false);
    return;
  }
  engine::tween::wait(member.object(), kLastFall / ModeScene::playSpeed).onComplete([this] { gameOver(); });
}

// Gives the driver a null handle when the id has no table row or the scene has no enemy layer.
// Otherwise the enemy's numbers come from its row, its boss type and the current meter, so the
// same id can differ from day to day.
engine::Handle<engine::Object> ExploreScene::enemyJoin(std::int32_t id, std::int32_t bossType) {
  const auto row = enemyInfoList.find(id);
  if (row == enemyInfoList.end() || !EnemyLayer) return nullptr;
  engine::Object& made = EnemyLayer->adopt(instantiate("Prefabs/enemy/enemy" + std::to_string(id)));
  made.setName("enemy" + std::to_string(id));
  ExploreEnemy& enemy = made.add<ExploreEnemy>();
  const WaveEnemy numbers = waveEnemy(kExploreWaves, row->second, id, bossType, core().userData.meter);
  // The target is looked up at each call and not stored, so the enemy turns to another member once
  // its target has died or left the party.
  enemy.chooseTarget = [this](double x) { return memberNear(x); };
  dressWaveEnemy(enemy, numbers, bossType, *this);
  return made;
}

double ExploreScene::entryX(std::int32_t bossType) {
  const double x = mainPlayer ? mainPlayer->object().position().x : kStartX;
  if (bossType == kBoss) return x + kBossEntry;
  // A leader at -1000 brings the enemy in at 600, one at 0 brings it in at 1180. Bosses have been
  // handled above with one offset for every position.
  return x < kFarBehind ? x + kFarEntry : x + kNearEntry;
}

void ExploreScene::summon(engine::Object& enemy, double x) {
  if (auto* unit = enemy.get<ExploreEnemy>()) unit->summon(x);
}

void ExploreScene::countKill() {
  if (waveManager) waveManager->checkAliveEnemy();
}

void ExploreScene::enemyGone(engine::Object& enemy) {
  if (waveManager) waveManager->remove(enemy);
}

void ExploreScene::waveWon() {
  GameManager& c = core();
  UserData& user = c.userData;
  // Raised before the comparison with the best: with a best of 12, winning day 12 makes the meter
  // 13, which becomes the new best and is posted. A run restarted at 5 posts nothing until it
  // passes the best again.
  user.meter = saturatingAdd<std::int64_t>(user.meter, 1);
  if (user.maxmeter < user.meter) {
    updateRank();
    user.maxmeter = user.meter;
    // The statistic is sent as 32 bits, so a larger distance is posted as INT32_MAX while maxmeter
    // keeps the full value.
    c.backendClient().updateStatistics({{std::string(RankBoard::RANK_Explore),
                                         static_cast<std::int32_t>(std::min<std::int64_t>(user.maxmeter, INT32_MAX))}},
                                       [](const auto&) {});
  }
  // Saved after every won day, whether or not it set a new best.
  c.saveUserDataToServer({{"userData", toJson(user)}});
}

void ExploreScene::WaveClear() {
  if (DarkEffect) {
    DarkEffect->setActive(true);
    if (engine::Object* text = DarkEffect->child("text")) text->setActive(false);
    // Tweens still running on the overlay are stopped before nextBtnClick shows the banner of the
    // new day.
    engine::tween::kill(*DarkEffect);
  }
  // The banner and the distance label read the meter, so waveWon has to have raised it before this
  // call; otherwise they would show the day just finished.
  nextBtnClick();
  core().saveUserDataToServer({{"userData", toJson(core().userData)}});
}

void ExploreScene::nextBtnClick(engine::Object*) {
  changeBG();
  showMeter();
  showDayBanner(meterText(core().userData.meter), kLaterBanner / ModeScene::playSpeed);
  playSound("Sounds/next_day");
  if (waveManager) waveManager->nextdayStart(kLaterDay / ModeScene::playSpeed);
  // Fallen members are no longer in playerList, so a new day resets the survivors and brings
  // nobody back.
  for (const auto& member : playerList) member->InitPlayer();
}

// As in the defense, the gold comes with its coin: while every coin of the pool is in use, a kill pays none.
void ExploreScene::dropGold(std::int64_t num, engine::Object& enemy) {
  if (!coinFree()) return;
  GameManager& c = core();
  // The treasure bonus is worked out first, so the coin and the credit below carry the same
  // amount.
  const std::int32_t gold = withGoldTreasure(num, c.treasureList, c.tables.TreasureExcels);
  dropCoin({enemy.position().x, 0}, kCoinLanding, gold, kCoinShown);
  // Changes the record in memory only; it goes to the server with the next save of userData, such
  // as the one in creditKill or waveWon.
  creditGold(c.userData, gold);
  if (goldNum) goldNum->SetNum(c.userData.gold);
}

void ExploreScene::creditKill(const std::string& charidx) {
  GameManager& c = core();
  // The player's total goes up even if charidx is not in charList; the hero's own count goes up
  // only when the hero is found.
  c.userData.kills = saturatingAdd<std::int64_t>(c.userData.kills, 1);
  if (auto hero = c.charList.find(charidx); hero != c.charList.end())
    hero.value().kill = saturatingAdd(hero->second.kill, 1);
  c.saveUserDataToServer({{"userData", toJson(c.userData)}, {"charList", toJson(c.charList)}});
}

// A second later, in plain seconds: a treasure one time in fifty while the bag holds one, else an explorer card,
// granted, saved and shown in the drop popup for three seconds.
void ExploreScene::showItemPopup() {
  if (!ItemPopup) return;
  engine::tween::wait(*ItemPopup, kDropDelay).onComplete([this] {
    GameManager& c = core();
    engine::Object& popup = *ItemPopup;
    playSound("Sounds/itemget");
    popup.setActive(true);
    // Holds a handle and not the reference, since the popup may be gone when the three seconds are
    // over.
    engine::tween::wait(popup, kDropShown).onComplete([shown = popup.handle()] {
      if (shown) shown->setActive(false);
    });
    engine::Random& random = world().random();
    const double roll = random.value();
    // The treasure is drawn before it is known whether the roll asks for one. An empty result
    // makes dropIsTreasure false, so the optional is read below only when it holds a key.
    const std::optional<std::string> treasure = getTrasureDraw(c.tables.TreasureExcels, c.treasureList,
                                                               [&random](int count) { return random.range(0, count); });
    if (dropIsTreasure(roll, treasure.has_value())) {
      const std::string& key = *treasure;
      // A treasure already owned gains one in h; a new one enters the list with the default
      // TreasureData.
      if (auto owned = c.treasureList.find(key); owned != c.treasureList.end())
        owned.value().h = saturatingAdd(owned->second.h, 1);
      else
        c.treasureList.emplace(key, TreasureData{});
      c.saveUserDataToServer({{"treasureList", toJson(c.treasureList)}});
      const TreasureExcel& row = c.tables.TreasureExcels.at(key);
      setText(popup, "Child/title", c.getString("유물"));
      setShown(popup, "Child/item/rank", false);
      setText(popup, "Child/item/title", c.getString(row.title));
      showPicture(popup, "Child/item/image", "treasure_" + row.name, kDropPictureHeight);
      return;
    }
    const std::int32_t grade = dropGrade(highestOwnedKey(c.charList), c.userData.meter, random);
    grantGrade(c.charList, grade);
    c.saveUserDataToServer({{"charList", toJson(c.charList)}});
    // The card is granted and saved before this lookup, so a grade without a table row still
    // reaches the player and merely shows an empty title.
    const auto row = c.tables.CharExcels.find(std::to_string(grade));
    setText(popup, "Child/title", c.getString("탐험가"));
    setShown(popup, "Child/item/rank", true);
    setText(popup, "Child/item/rank", std::string(gradeLetter(grade)));
    setText(popup, "Child/item/title", row == c.tables.CharExcels.end() ? "" : c.getString(row->second.title));
    showPicture(popup, "Child/item/image", "hero" + std::to_string(grade), kDropPictureHeight);
  });
}

void ExploreScene::gameOver() {
  // Without a popup there is nothing to confirm, so the scene goes straight to the hub.
  if (!Game_Over) return leave();
  Game_Over->setActive(true);
  if (engine::Object* found = Game_Over->find("Child/des/text"))
    if (auto* label = found->get<engine::widgets::Label>())
      label->setText(translated("더 멀리 탐험하기 위해 강해져서 다시 도전하세요."));
  if (auto* popup = Game_Over->get<ui_kit::UIPopup>()) {
    popup->timePause(heroSkeletonSpeed());
    popup->OnCloseCallback = [this](engine::Object&) {
      // Ends the pause begun by timePause before leaving, so that it is not carried into the hub.
      if (auto* shown = Game_Over->get<ui_kit::UIPopup>()) shown->timeReStart();
      leave();
    };
    // Yes and close share one callback: both end the pause and leave.
    popup->OnYesCallback = popup->OnCloseCallback;
  }
}

void ExploreScene::leave() {
  changeScene(kHubScene);
  // The save reads the GameManager's records and none of this scene's members, so it can follow
  // the scene change.
  core().saveUserDataToServer({{"userData", toJson(core().userData)}});
}

void ExploreScene::robyBtnClick(engine::Object*) { leave(); }

void ExploreScene::helpClick(engine::Object*) {
  if (helpPopup) helpPopup->setActive(true);
}

// The popup opens on the best distance, and the distance it shows is the one applied, also when the slider is
// never moved.
void ExploreScene::InfoClick(engine::Object*) {
  if (!StagePopup) return;
  StagePopup->setActive(true);
  const std::int64_t best = core().userData.maxmeter;
  setText(*StagePopup, "Child/top_txt", meterText(best));
  setText(*StagePopup, "Child/max", meterText(best));
  setText(*StagePopup, "Child/min", meterText(1));
  // A slider value of 1 gives the best distance itself, or 1 when the best is lower than that.
  t_stage = startDistance(1, best);
  if (engine::Object* slider = StagePopup->find("Child/slider"))
    if (auto* bar = slider->get<engine::widgets::Slider>()) bar->setValue(1);
}

void ExploreScene::sliderNoiify(engine::Object* sender) {
  const auto* bar = sender ? sender->get<engine::widgets::Slider>() : nullptr;
  if (!bar || !StagePopup) return;
  // With a best of 50, a slider at 0.5 gives 25, shown as "250M".
  t_stage = startDistance(static_cast<float>(bar->value()), core().userData.maxmeter);
  setText(*StagePopup, "Child/top_txt", meterText(t_stage));
}

void ExploreScene::stageOK(engine::Object*) {
  if (StagePopup) StagePopup->setActive(false);
  // Sets the meter back but leaves maxmeter alone, so the best distance survives a shorter start.
  core().userData.meter = std::max<std::int64_t>(t_stage, 1);
  core().saveUserDataToServer({{"userData", toJson(core().userData)}});
  // Loading the scene again rebuilds the party and starts the day from the meter just stored.
  changeScene("Explore");
}

}  // namespace quelbrine
