/*
 * Routes clicks on the hub to screens, popups and scene changes, and charges for the modes that
 * cost an entry. A click is resolved by object name, then either openScreen builds a template
 * under the HUD or an entry goes through enterMode, which takes a ticket or asks for rubies before
 * leaveFor starts the fade. entering_ and spend_ are shared by those steps: whenever spend_ is set
 * entering_ is set too, and spend_ has to be cleared before the scene can be left. The frame
 * handler gives up overdue tickets and handles Back and touches.
 */
#include "stage/hub/hub_navigation.h"

#include <fmt/format.h>

#include <algorithm>
#include <charconv>

#include "battle/camera_follow.h"
#include "core/game_manager.h"
#include "core/title/scene_flow.h"
#include "engine/resources/paths.h"
#include "engine/resources/prefabs.h"
#include "engine/resources/template.h"
#include "engine/scene/object.h"
#include "engine/scene/scene_manager.h"
#include "engine/scene/world.h"
#include "engine/skeleton/skeleton_animation.h"
#include "engine/tween/tweening.h"
#include "engine/view/camera.h"
#include "engine/widgets/glyph_warmup.h"
#include "engine/widgets/grid.h"
#include "engine/widgets/label.h"
#include "engine/widgets/panel.h"
#include "engine/widgets/scroll_view.h"
#include "platform/language.h"
#include "platform/preference_store.h"
#include "screens/heroes/screen_parts.h"
#include "screens/heroes/screen_texts.h"
#include "screens/meta/shop_rules.h"
#include "stage/game_scene.h"
#include "stage/hub/hub_preferences.h"
#include "stage/hub/hub_rules.h"
#include "stage/hub/hub_state.h"
#include "stage/wave_manager.h"
#include "ui_kit/kit_button.h"
#include "ui_kit/ui_popup.h"

namespace quelbrine {

namespace {

constexpr std::string_view kDuelScene = "PvP", kRaidScene = "Boss", kDefenseScene = "Defense";
constexpr std::string_view kDuelTickets = "PV", kRaidTickets = "BO";
constexpr double kListSettle = 0.1;
constexpr double kPreviewHeight = 200, kPreviewFloor = -150;
constexpr engine::Vec2 kPreviewBox{190, 230};
constexpr double kTableUnit = 3.36;
constexpr int kPreviewOrder = 16;

// The screens the hub opens by the name of the clicked button: the template and the screen's object name.
struct ScreenEntry {
  std::string_view button, templateName, objectName;
};
// Template and object name are separate because they can differ: the settings button opens
// "settngPopup" but names the object "settngsPopup". Both spellings are used as they stand, so a
// change here must match the template and whoever looks the object up.
constexpr ScreenEntry kScreens[] = {
    {"quest", "questPopup", "questPopup"},
    {"checkIn", "checkInPopup", "checkInPopup"},
    {"settings", "settngPopup", "settngsPopup"},
    {"gear", "gearPopup", "gearPopup"},
    {"character", "characterPopup", "characterPopup"},
    {"draw", "drawPopup", "drawPopup"},
    {"treasure", "TreasurePopup", "TreasurePopup"},
    {"ranking", "rankPage", "rankPage"},
};

constexpr std::string_view kBossListTemplate = "Prefabs/BossPopup";

// The screens full of text whose first opening would draw most glyphs, and the rows they fill their lists with.
constexpr std::string_view kWarmedScreens[] = {"characterPopup", "gearPopup", "TreasurePopup", "drawPopup"};
constexpr std::string_view kWarmedRows[] = {"heroes/heroRow", "heroes/gearRow", "heroes/treasureRow",
                                            "heroes/summonItem", "heroes/oddsRow"};

// Depth-first search that tests the node itself before its children. The result points into the
// caller's tree, so that tree must outlive it.
const engine::resources::TemplateNode* findNode(const engine::resources::TemplateNode& node, std::string_view name) {
  if (const std::string* own = node.attribute("name"); own && *own == name) return &node;
  for (const auto& child : node.children)
    if (const auto* found = findNode(child, name)) return found;
  return nullptr;
}

// Does nothing when the path or its label is absent, so a template may leave out a text.
void setLabel(engine::Object& root, std::string_view path, std::string text) {
  if (engine::Object* found = root.find(path))
    if (auto* label = found->get<engine::widgets::Label>()) label->setText(std::move(text));
}

// Reads the raid level back from the name fillBossList gave the cell. The name must be a number
// from end to end: "12" gives 12, while "item" or "12a" gives none and the click is dropped.
std::optional<std::int64_t> levelOf(const engine::Object* cell) {
  if (!cell) return std::nullopt;
  std::int64_t level = 0;
  const std::string& name = cell->name();
  auto [end, error] = std::from_chars(name.data(), name.data() + name.size(), level);
  if (error != std::errc{} || end != name.data() + name.size()) return std::nullopt;
  return level;
}

}  // namespace

ENGINE_COMPONENT(HubNavigation);

void HubNavigation::describe(engine::ComponentClass<HubNavigation> c) {
  c.field("HudT", &HubNavigation::HudT).field("ripple", &HubNavigation::ripple);
  c.message("BtnClick", &HubNavigation::BtnClick).message("BossCellClick", &HubNavigation::BossCellClick);
  c.message("FriendBtnClick", &HubNavigation::FriendBtnClick);
}

// The template's text is looked up first, so a name without a template returns null instead of
// being instantiated. The new screen belongs to its parent, and the returned pointer is only
// borrowed. The host message goes out after the screen is attached and placed; a HeroesScreen also
// gets its host set directly.
engine::Object* HubNavigation::openScreen(std::string_view name, engine::Object* parent) {
  engine::Prefabs* prefabs = engine::prefabsOf(world());
  const std::string path = "Prefabs/" + std::string(name);
  if (!prefabs || !engine::resources::readText(path, ".xml")) return nullptr;
  engine::Object* under = parent ? parent : HudT.get();
  if (!under) return nullptr;
  engine::Object& screen = under->adopt(prefabs->instantiate(path));
  screen.setScale(1);
  screen.setPosition({0, 0});
  screen.send(kHostMessage, &object());
  if (auto* heroesScreen = screen.get<HeroesScreen>()) heroesScreen->host = object().get<GameScene>();
  return &screen;
}

void HubNavigation::warmScreenGlyphs() {
  engine::Prefabs* prefabs = engine::prefabsOf(world());
  GameManager* core = GameManager::Instance();
  if (!prefabs || !core) return;
  const engine::text::Script script = engine::widgets::textSettingsOf(world()).script;
  const std::string language(platform::languageName(core->Launguage));
  // Looks up the manager on each call instead of capturing it, so the translator holds no pointer
  // that could go stale. Without a manager the Korean text itself is used.
  const auto translate = [](std::string_view korean) {
    const GameManager* now = GameManager::Instance();
    return now ? now->getString(korean) : std::string(korean);
  };
  engine::widgets::GlyphWarmup& warmup = engine::widgets::glyphWarmupOf(world());
  for (const std::string_view name : kWarmedScreens)
    warmup.addTemplate(prefabs->library(), "Prefabs/" + std::string(name), language, script, translate);
  for (const std::string_view name : kWarmedRows)
    warmup.addTemplate(prefabs->library(), "Prefabs/" + std::string(name), language, script, translate);
  // And what the screens fill in from the tables and the player's records: names, roles, bonuses, the panels.
  for (const auto made : {&screens::heroScreenTexts, &screens::gearScreenTexts, &screens::treasureScreenTexts})
    for (screens::TemplateTexts& filled : made())
      warmup.addLabelTexts(prefabs->library(), std::move(filled.path), script, std::move(filled.labels));
}

// The table is tried first and ends the search on a match; the names below it need more than a
// plain openScreen under the HUD. An unknown name does nothing.
void HubNavigation::BtnClick(engine::Object* obj) {
  if (!obj) return;
  const std::string& name = obj->name();
  for (const ScreenEntry& entry : kScreens)
    if (name == entry.button) {
      if (engine::Object* screen = openScreen(entry.templateName)) screen->setName(std::string(entry.objectName));
      return;
    }
  if (name == "chat") {
    // The chat hangs under the main camera's object rather than the HUD. Without a camera the
    // parent is null, and openScreen falls back to HudT.
    engine::view::Camera* camera = engine::view::Camera::main(world());
    if (engine::Object* screen = openScreen("chatPopup", camera ? &camera->object() : nullptr))
      screen->setName("chatPopup");
  } else if (name == "shop") {
    showShopPopUP();
  } else if (name == "explore") {
    // Handed on as a message to the hub's own object; nothing is opened here.
    object().send("showExplorePopUP");
  } else if (name == "defense") {
    leaveFor(kDefenseScene);
  } else if (name == "pvp") {
    enterDuel();
  } else if (name == "raid") {
    showBossList();
  }
}

engine::Object* HubNavigation::showShopPopUP() {
  engine::Object* shop = openScreen("shopPopup");
  if (shop) shop->setName("shopPopup");
  return shop;
}

// Offers the shop when a price can't be met. Nothing has been charged at this point, and accepting
// the dialog opens the shop without resuming the entry, so the player has to press the mode again.
void HubNavigation::NotEnoughRuby() {
  GameManager* core = GameManager::Instance();
  if (!core) return;
  core->Dialog("", core->getString(kNoRubiesText), [this] {
    // The shop opens on its first tab.
    if (engine::Object* shop = showShopPopUP()) shop->send("TabBtnClick", shop->findDeep("TabBtn1"));
  });
}

void HubNavigation::leaveFor(std::string_view scene) {
  // While a ticket is being taken the hub waits for it, rather than leave for another mode with it unspoken for.
  if (spend_ || !world().scenes().has(scene)) return;
  // Stays set while the fade runs, so enterMode refuses a further press and a ruby dialog still
  // open can no longer charge.
  entering_ = true;
  world().scenes().fadeTo(scene, kSceneFade, kSceneFade);
}

// Describes the duel for enterMode, using pointers to the lobby fields that hold its day and its
// count of bought entries, so that duel and raid share one payment path. The question names the
// entry about to be bought: with one already bought today it asks about the 2nd.
void HubNavigation::enterDuel() {
  const HubState* hub = object().get<HubState>();
  if (!hub) return;
  enterMode({.scene = kDuelScene,
             .tickets = kDuelTickets,
             .held = hub->pvpPlayNum,
             .day = &LobbyData::pvpday,
             .bought = &LobbyData::pvpdaynum,
             .base = kDuelEntryBase},
            [](const GameManager& core, std::int32_t price, std::int32_t bought) {
              return fmt::format(fmt::runtime(core.getString(kDuelText)), kDuelEntriesADay, price, bought + 1);
            });
}

// The clicked object is the cell's "bg", so the level is read from its parent's name. It travels
// in the ModeEntry and reaches the core only when the entry goes ahead.
void HubNavigation::BossCellClick(engine::Object* g) {
  const auto level = levelOf(g ? g->parent() : nullptr);
  const HubState* hub = object().get<HubState>();
  if (!level || !hub) return;
  enterMode({.scene = kRaidScene,
             .tickets = kRaidTickets,
             .held = hub->BossPlayNum,
             .day = &LobbyData::bossday,
             .bought = &LobbyData::bossdaynum,
             .base = kRaidEntryBase,
             .raidLevel = *level},
            [](const GameManager& core, std::int32_t price, std::int32_t bought) {
              return fmt::format(fmt::runtime(core.getString(kRaidText)), price, bought + 1);
            });
}

// Two ways in: with a ticket held, the backend takes one and the scene is left once it answers;
// with none, a dialog offers an extra entry for rubies. The scene is checked before either, so
// nothing is charged for a mode that can't be opened.
void HubNavigation::enterMode(const ModeEntry& mode, const EntryQuestion& question) {
  GameManager* core = GameManager::Instance();
  if (!core || entering_ || !world().scenes().has(mode.scene)) return;
  if (mode.held >= 1) {
    entering_ = true;
    // Shared with the request's callback, which must still be able to read givenUp after the hub
    // has dropped its own pointer or been destroyed.
    spend_ = std::make_shared<TicketSpend>();
    spendGivenUpAt_ = world().clocks().realTime() + kSpendWait;
    // This handler uses the hub through `this`, so it is wrapped by answers_. The outer callback
    // below captures only values, which lets it run the refund without the hub.
    auto answered = answers_.own([this, mode](const backend::Outcome<backend::Balance>& paid) {
      GameManager* now = GameManager::Instance();
      if (!now) return;
      // Has to come before leaveFor, which refuses to leave while a spend is pending.
      spend_.reset();
      if (!paid) {
        // The failed request entered nothing, so the hub takes presses again.
        entering_ = false;
        return now->OnApiCallError(paid.error());
      }
      leaveFor(mode);
    });
    // The core outlives the hub, so a ticket taken after the hub gave up comes back even once the hub is gone.
    core->backendClient().subtractCurrency(
        std::string(mode.tickets), 1,
        [spend = spend_, tickets = std::string(mode.tickets),
         answered = std::move(answered)](const backend::Outcome<backend::Balance>& paid) {
          // An answer in time goes to the hub. A late one enters nothing: if the ticket was taken
          // it is added back, and if the request failed there is nothing to return.
          if (!spend->givenUp) return answered(paid);
          GameManager* now = GameManager::Instance();
          if (paid && now)
            now->backendClient().addCurrency(tickets, 1, [](const backend::Outcome<backend::Balance>&) {});
        });
    return;
  }
  LobbyData& lobby = core->lobbyData;
  // Runs before the count is read, so the price and the question follow from today's count and not
  // from an earlier day's.
  if (restartDayCount(lobby.*mode.day, lobby.*mode.bought, meta::dayOfMonth(core->serverTime)))
    core->saveUserDataToServer({{"lobbyData", toJson(lobby)}});
  const std::int32_t bought = lobby.*mode.bought;
  const std::int32_t price = extraEntryPrice(bought, mode.base);
  // Price and count are captured as they were asked, so the player pays the sum shown in the
  // question.
  core->Dialog("", question(*core, price, bought), [this, mode, price, bought] {
    GameManager* now = GameManager::Instance();
    // Checked again because the state may have changed while the dialog was open. It also means no
    // ticket is pending, so the leaveFor at the end isn't held back after the rubies are gone.
    if (!now || entering_) return;
    // Holding exactly the price is enough. This comes before the count and the balance are
    // touched, so a refused purchase changes neither.
    if (now->RB < price) return NotEnoughRuby();
    now->lobbyData.*mode.bought = bought + 1;
    now->saveUserDataToServer({{"lobbyData", toJson(now->lobbyData)}});
    now->addRuby(-price);
    if (auto* scene = object().get<GameScene>()) scene->UpdateRuby();
    leaveFor(mode);
  });
}

void HubNavigation::leaveFor(const ModeEntry& mode) {
  // The raid level is written before the fade starts, so it is in place when the scene changes. A
  // duel carries no level and leaves core->boss as it was.
  if (mode.raidLevel)
    if (GameManager* core = GameManager::Instance()) core->boss = *mode.raidLevel;
  leaveFor(mode.scene);
}

void HubNavigation::FriendBtnClick(engine::Object*) {
  if (engine::Object* screen = openScreen("FriendsAdd")) screen->setName("FriendsAdd");
}

engine::Object* HubNavigation::showBossList() {
  // openScreen puts "Prefabs/" in front again, while fillBossList expands the full path, so the
  // constant keeps the prefix and it is cut off here.
  engine::Object* list = openScreen(kBossListTemplate.substr(std::string_view("Prefabs/").size()));
  if (!list) return nullptr;
  list->setName("BossPopup");
  // Undoes the setCameraFollow(false) below: the camera stands still while the list is open and
  // follows again once it closes.
  if (auto* popup = list->get<ui_kit::UIPopup>())
    popup->OnCloseCallback = [this](engine::Object&) { setCameraFollow(true); };
  // Points the button at the hub's object, where FriendBtnClick is registered.
  if (engine::Object* friends = list->find("Child/FriendBtn"))
    if (auto* button = friends->get<ui_kit::KitButton>()) button->target = object();
  fillBossList(*list);
  setCameraFollow(false);
  return list;
}

// Builds one cell per level under the grid, numbered from 1. Levels up to maxboss get an animated
// preview, and those above it are shown locked.
void HubNavigation::fillBossList(engine::Object& list) {
  const GameManager* core = GameManager::Instance();
  engine::Object* grid = list.find("Child/list/scroll/grid");
  engine::Prefabs* prefabs = engine::prefabsOf(world());
  if (!core || !grid || !prefabs) return;
  // The cell is the template's object "item" beside the grid, made anew for each level.
  const engine::resources::TemplateNode listTemplate = prefabs->library().expand(kBossListTemplate);
  // Points into listTemplate, which therefore has to stay alive until the last cell is made.
  const engine::resources::TemplateNode* cellTemplate = findNode(listTemplate, "item");
  if (!cellTemplate) return;
  const std::int64_t open = core->userData.maxboss;
  const std::int32_t count = raidListLength(open);
  const auto* waves = object().get<WaveManager>();
  const auto* listPanel = grid->parent() ? grid->parent()->get<engine::widgets::Panel>() : nullptr;
  // Without a panel around the grid the depth falls back to kPreviewOrder.
  const int listDepth = listPanel ? listPanel->depth : kPreviewOrder;
  for (std::int32_t level = 1; level <= count; ++level) {
    engine::Object& cell = grid->adopt(prefabs->make(*cellTemplate));
    cell.setName(std::to_string(level));
    cell.setActive(true);
    cell.setScale(1);
    setLabel(cell, "text", std::to_string(level));
    engine::Object* bg = cell.child("bg");
    if (bg)
      if (auto* button = bg->get<ui_kit::KitButton>()) button->target = object();
    // A locked cell keeps its number but has its button disabled, and it skips the preview work
    // altogether.
    if (level > open) {
      if (bg)
        if (auto* button = bg->get<ui_kit::KitButton>()) button->Disabled = true;
      if (engine::Object* lock = cell.findDeep("lock")) lock->setActive(true);
      continue;
    }
    // Preview enemies are numbered in a row: level 1 shows kRaidPreviewFirstEnemy itself, level 3
    // the one two further on. A level without a template keeps a usable cell with no picture.
    const std::int32_t enemy = kRaidPreviewFirstEnemy + level - 1;
    const std::string path = "Prefabs/enemy/enemy" + std::to_string(enemy);
    if (!bg || !engine::resources::readText(path, ".xml")) continue;
    engine::Object& preview = bg->adopt(prefabs->instantiate(path));
    // The preview is only a picture, so the enemy's effect object and its circle collider are
    // taken off.
    if (engine::Object* effect = preview.child("effect")) effect->destroyNow();
    if (auto* collider = preview.get<engine::physics::CircleCollider>()) preview.remove(*collider);
    engine::Object* body = preview.child("skeleton");
    auto* skeleton = body ? body->get<engine::skeleton::SkeletonAnimation>() : nullptr;
    double height = 0;
    if (waves)
      if (auto row = waves->enemyInfoList.find(enemy); row != waves->enemyInfoList.end()) height = row->second.height;
    // A table height of 100 gives 200 / 336, about 0.6. With no height in the table the scale
    // starts at 1.
    double size = height > 0 ? kPreviewHeight / (height * kTableUnit) : 1;
    // Broad bosses are drawn smaller still, so that each stands inside its own cell.
    if (skeleton && skeleton->hasSkeleton())
      if (const engine::Vec2 pose = skeleton->skeleton().bounds().size(); pose.x > 0 && pose.y > 0)
        size = std::min({size, kPreviewBox.x / pose.x, kPreviewBox.y / pose.y});
    preview.setScale(size);
    preview.setPosition({0, kPreviewFloor});
    // The boss stands in front of its cell, inside the list's clipping panel.
    if (auto* panel = preview.get<engine::widgets::Panel>()) panel->depth = listDepth + 1;
    if (!skeleton || !skeleton->hasSkeleton()) continue;
    skeleton->initialize();
    skeleton->setSortingOrder(kPreviewOrder);
    // The track is emptied first, then "spawn" plays once and the queued "idle" loops after it.
    skeleton->skeleton().clearTrack(0);
    skeleton->skeleton().setAnimation(0, "spawn", false);
    skeleton->skeleton().addAnimation(0, "idle", true);
  }
  // Laid out once, after all the cells are in, rather than for each cell.
  if (auto* layout = grid->get<engine::widgets::Grid>()) layout->reposition();
  // The scroll position is reset a moment after the layout. The list may be closed during that
  // wait, so the callback holds a handle and checks it instead of keeping a raw pointer.
  engine::tween::wait(*grid, kListSettle).onComplete([grid = engine::Handle<engine::Object>(*grid)] {
    if (!grid || !grid->parent()) return;
    if (auto* scroll = grid->parent()->get<engine::widgets::ScrollView>()) scroll->resetPosition();
  });
}

void HubNavigation::setCameraFollow(bool follow) {
  if (engine::view::Camera* camera = engine::view::Camera::main(world()))
    if (auto* follower = camera->object().get<CameraFollow>()) follower->follow = follow;
}

void HubNavigation::onFrame() {
  // Handled before input, so a Back press in the same frame can't skip it. The deadline is in real
  // time: a ticket asked for at 100 s is given up on the first frame at or after 110 s.
  if (spend_ && world().clocks().realTime() >= spendGivenUpAt_) giveUpSpend();
  engine::Input& input = world().input();
  // Back ends the frame's work here, so no ripple is shown for a touch in the same frame.
  if (input.pressed(engine::Key::Back)) return onBackKey();
  if (const auto at = input.primaryWentDownAt()) showRipple(ripple.get(), *at);
}

// A hub left another way while a ticket was being taken (the explore, the intro) hands the answer to the core,
// which gives back a ticket that was taken after all.
void HubNavigation::onDestroy() {
  if (spend_) spend_->givenUp = true;
}

// The ticket's answer is overdue: the entry may be pressed again, and the player hears why nothing happened.
void HubNavigation::giveUpSpend() {
  // The flag must be set before the pointer is dropped: the request's callback holds the same
  // object and learns from it that a late ticket has to go back.
  spend_->givenUp = true;
  spend_.reset();
  entering_ = false;
  if (GameManager* core = GameManager::Instance()) core->Toast(core->getString(GameManager::kServerErrorText));
}

// Back first closes the topmost popup and does nothing more on that press. With none open it asks
// whether to quit, or asks for a review if the player has not yet agreed to one.
void HubNavigation::onBackKey() {
  if (ui_kit::closeTopmostPopup(world())) return;
  GameManager* core = GameManager::Instance();
  if (!core) return;
  // Nonzero once the player has accepted the review dialog below; from then on Back shows the
  // plain quit question.
  if (core->sealedPreferences().getInt(kRatingPreference) != 0) {
    core->Dialog("", core->getString(kQuitText), [] {
      if (GameManager* now = GameManager::Instance()) now->quitApplication();
    });
    return;
  }
  engine::Prefabs* prefabs = engine::prefabsOf(world());
  engine::view::Camera* camera = engine::view::Camera::main(world());
  if (!prefabs || !camera) return;
  engine::Object& dialog = camera->object().adopt(prefabs->instantiate("Prefabs/Dialog"));
  dialog.setName("ReviewDialog");
  dialog.setScale(1);
  setLabel(dialog, "Child/top_txt", core->getString(kReviewQuitText));
  setLabel(dialog, "Child/text", core->getString(kReviewText));
  setLabel(dialog, "Child/NoBtn/text", core->getString(kReviewQuitText));
  auto* popup = dialog.get<ui_kit::UIPopup>();
  if (!popup) return;
  popup->objectdestoy = true;
  popup->OnYesCallback = [](engine::Object&) {
    GameManager* now = GameManager::Instance();
    if (!now) return;
    // Stored before the review page is opened, so the request isn't repeated on the next Back.
    now->sealedPreferences().setInt(kRatingPreference, 1);
    now->gotoReview();
  };
  // Declining quits without storing anything, so the review is asked for again another time.
  popup->OnNoCallback = [](engine::Object&) {
    if (GameManager* now = GameManager::Instance()) now->quitApplication();
  };
}

}  // namespace quelbrine
