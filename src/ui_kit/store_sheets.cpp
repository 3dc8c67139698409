/*
 * Puts the store's purchase question and the rewarded video on screen as popups under the main
 * camera. StoreSheets registers itself with the store and listens to the video; show() fills a
 * purchase sheet and ties its buttons to the decision, while showVideo() opens a card and gives it
 * the video. VideoCard then drives the video from its own onFrame and closes it when disabled.
 * Closing works from both ends: the video's closed event hides the sheet, and a sheet that goes
 * away closes the video.
 */
#include "ui_kit/store_sheets.h"

#include <cmath>
#include <memory>

#include "engine/resources/prefabs.h"
#include "engine/scene/object.h"
#include "engine/scene/world.h"
#include "engine/view/camera.h"
#include "engine/widgets/label.h"
#include "engine/widgets/sprite.h"
#include "ui_kit/kit_services.h"
#include "ui_kit/ui_popup.h"

namespace quelbrine::ui_kit {
namespace {

constexpr std::string_view kPlaceholder = "{0}";
// A product id that begins with this text gets the ruby icon; other ids get the shop icon.
constexpr std::string_view kRubyPrefix = "quelbrine_ruby";
constexpr const char* kRubyIcon = "i_ruby";
constexpr const char* kProductIcon = "i_shop";

// A path that is not found, or an object without a label, is skipped silently, so a renamed prefab
// child keeps its template text.
void setLabel(engine::Object& sheet, std::string_view path, std::string text) {
  engine::Object* holder = sheet.find(path);
  if (auto* label = holder ? holder->get<engine::widgets::Label>() : nullptr) label->setText(std::move(text));
}

// Replaces the first placeholder only; a translation without one comes back unchanged.
std::string withNumber(std::string text, int number) {
  const std::size_t at = text.find(kPlaceholder);
  if (at != std::string::npos) text.replace(at, kPlaceholder.size(), std::to_string(number));
  return text;
}

}  // namespace

void VideoCard::refresh() {
  if (!video || !video->showing()) return;
  video->update();
  const double remaining = video->remainingSeconds();
  // The bar fills as time passes: 0 with the whole card time left, 1 when none remains.
  if (bar) bar->fillAmount = 1 - remaining / platform::CardVideo::kCardSeconds;
  // Rounded up, so 4.2 s left reads as 5, and the watched text waits until no time is left.
  const int seconds = static_cast<int>(std::ceil(remaining));
  // onFrame comes here continually; the label is translated and written again only when the whole
  // second changes.
  if (seconds == shownSeconds_ || !countdown) return;
  shownSeconds_ = seconds;
  countdown->setText(seconds > 0 ? withNumber(translated(world(), kVideoWaiting), seconds)
                                 : translated(world(), kVideoWatched));
}

// However the card goes (its close button, the Back key, its scene's end), the video ends with it.
void VideoCard::onDisable() {
  if (video && video->showing()) video->close();
}

ENGINE_COMPONENT(VideoCard);

StoreSheets::StoreSheets(engine::World& world, engine::Prefabs& prefabs, platform::LocalStore& store,
                         platform::CardVideo& video)
    : world_(world), prefabs_(prefabs), store_(store), video_(video) {
  store_.setSheet(this);
  // Both callbacks capture this, so their subscriptions are kept as members that go when this
  // object does.
  shown_ = video_.onShown([this] { showVideo(); });
  closed_ = video_.onClosed([this](bool) { closeVideoSheet(); });
}

// The card may outlive this object in a world that goes later; it lets the video go first.
StoreSheets::~StoreSheets() {
  store_.setSheet(nullptr);
  if (engine::Object* sheet = videoSheet_.get())
    if (auto* card = sheet->getInChildren<VideoCard>(true)) card->video = nullptr;
}

// Returns null when the scene has no main camera. Callers must handle that: show() returns without
// an answer, and showVideo() closes the video.
engine::Object* StoreSheets::open(std::string_view name) {
  engine::view::Camera* camera = engine::view::Camera::main(world_);
  if (!camera) return nullptr;
  engine::Object& sheet = camera->object().adopt(prefabs_.instantiate("Prefabs/" + std::string(name)));
  sheet.setName(std::string(name));
  sheet.setScale(1.0);
  return &sheet;
}

void StoreSheets::show(const platform::PurchaseOffer& offer, platform::PurchaseDecision decision) {
  engine::Object* sheet = open(kPurchaseSheet);
  if (!sheet) return;  // the dropped decision cancels
  setLabel(*sheet, "Child/top_txt", translated(world_, kPurchaseTitle));
  // An offer without a title shows its raw product id, untranslated.
  setLabel(*sheet, "Child/product", offer.title.empty() ? offer.productId : translated(world_, offer.title));
  setLabel(*sheet, "Child/priceBack/price", offer.price);
  setLabel(*sheet, "Child/noticeBack/notice", translated(world_, offer.notice));
  setLabel(*sheet, "Child/BuyBtn/text", translated(world_, kBuyText));
  setLabel(*sheet, "Child/CancelBtn/text", translated(world_, kCancelText));
  if (engine::Object* icon = sheet->find("Child/icon"))
    if (auto* sprite = icon->get<engine::widgets::Sprite>())
      sprite->setSpriteName(offer.productId.starts_with(kRubyPrefix) ? kRubyIcon : kProductIcon);

  // The popup's callbacks share the one answer; the popup's end drops it, which cancels an unanswered offer.
  auto answer = std::make_shared<platform::PurchaseDecision>(std::move(decision));
  // The purchase prefab has to carry a UIPopup on its root object, since the result is used
  // directly.
  auto* popup = sheet->get<UIPopup>();
  popup->OnYesCallback = [answer](engine::Object&) { answer->confirm(); };
  popup->OnNoCallback = [answer](engine::Object&) { answer->cancel(); };
  popup->OnCloseCallback = [answer](engine::Object&) { answer->cancel(); };
}

void StoreSheets::showVideo() {
  // A sheet left from an earlier video is hidden first, because videoSheet_ can track just one.
  closeVideoSheet();
  engine::Object* sheet = open(kVideoSheet);
  if (!sheet) {
    video_.close();
    return;
  }
  // Kept as a handle, not a pointer, because the sheet can be destroyed with its scene while this
  // object lives on.
  videoSheet_ = sheet->handle();
  setLabel(*sheet, "Child/top_txt", translated(world_, kVideoTitle));
  setLabel(*sheet, "Child/screen/notice", translated(world_, kVideoNotice));
  setLabel(*sheet, "Child/NoBtn/text", translated(world_, kCloseText));
  if (auto* card = sheet->getInChildren<VideoCard>(true)) {
    card->video = &video_;
    // Fills in the countdown and bar now, without waiting for the card's first onFrame.
    card->refresh();
  }
}

void StoreSheets::closeVideoSheet() {
  engine::Object* sheet = videoSheet_.get();
  // Cleared before the sheet is hidden: hiding can disable the card, which may close the video and
  // lead back into this method. The second entry then finds no sheet and returns.
  videoSheet_ = {};
  if (!sheet || !sheet->activeSelf()) return;
  sheet->setActive(false);
  // The sheet disappears at once through setActive; the object itself goes after the popup's
  // delay.
  sheet->destroy(UIPopup::kDestroyDelay);
}

}  // namespace quelbrine::ui_kit
