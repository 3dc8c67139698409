// What a main-stage kill pays, as the dying enemy reports it.
#include "battle/kill_rewards.h"
#include "core/game_manager.h"
#include "core/saturating.h"
#include "stage/game_scene.h"

namespace quelbrine {

std::int32_t GameScene::DropItem(const std::string&, std::int64_t num, engine::Object*) {
  static const TreasureList kNoTreasures;
  static const Table<TreasureExcel> kNoRows;
  const TreasureList& owned = records.treasureList ? *records.treasureList : kNoTreasures;
  const Table<TreasureExcel>& rows = records.treasureRows ? *records.treasureRows : kNoRows;
  const std::int32_t paid = coinGold(num, bufgold, owned, rows);
  creditGold(*records.userData, paid);
  UpdateGold();
  return paid;
}

void GameScene::updateKills(const std::string& charidx) {
  UserData& user = *records.userData;
  user.kills = saturatingAdd<std::int64_t>(user.kills, 1);
  if (records.charList)
    if (auto hero = records.charList->find(charidx); hero != records.charList->end())
      hero.value().kill = saturatingAdd(hero->second.kill, 1);
  records.save("userData");
  records.save("charList");
}

void GameScene::Get_BuffBtn() {
  GameManager* core = theCore();
  if (!core) return;
  const auto running = [](float fill) { return fill > 0 && fill < 1; };
  if (running(core->atkbuff_ct) && atkbuff_Btn) {
    atkbuff_Btn->coolDown(core->atkbuff_ct);
    bufatk = kBuffOn;
  }
  if (running(core->speedbuf_ct) && speedbuf_Btn) {
    speedbuf_Btn->coolDown(core->speedbuf_ct);
    startSpeedBuff();
  }
  if (running(core->goldbuf_ct) && goldbuf_Btn) {
    goldbuf_Btn->coolDown(core->goldbuf_ct);
    bufgold = kBuffOn;
  }
  if (BossBtn) BossBtn->coolDown(running(core->boss_ct) ? core->boss_ct : 0);
}

void GameScene::BufAtkDone(engine::Object*) { bufatk = 1; }

void GameScene::BufGoldDone(engine::Object*) { bufgold = 1; }

void GameScene::UpdateRuby() {
  GameManager* core = theCore();
  if (!core) return;
  if (core->RB < 0) core->RB = 0;
  if (rubyNum) rubyNum->SetNum(core->RB);
}

void GameScene::UpdateGold() {
  if (records.userData->gold < 0) records.userData->gold = 0;
  if (goldNum) goldNum->SetNum(records.userData->gold);
}

}  // namespace quelbrine
