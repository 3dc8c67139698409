#pragma once

#include <string>

#include "engine/scene/component.h"
#include "engine/scene/component_class.h"
#include "engine/scene/handle.h"
#include "engine/widgets/label.h"
#include "engine/widgets/sprite.h"
#include "platform/listeners.h"
#include "platform/rewarded_video.h"
#include "platform/store.h"

namespace engine {
class Object;
class Prefabs;
class World;
}  // namespace engine

namespace quelbrine::ui_kit {

// The texts the sheets write themselves, as Korean sources.
inline constexpr std::string_view kPurchaseTitle = "구매";
inline constexpr std::string_view kBuyText = "구매하기";
inline constexpr std::string_view kCancelText = "취소";
inline constexpr std::string_view kVideoTitle = "광고 영상";
inline constexpr std::string_view kVideoNotice = "체험용 광고입니다. 실제 광고 대신 이 카드가 잠시 보입니다.";
inline constexpr std::string_view kVideoWaiting = "{0}초 후에 보상을 받을 수 있습니다";
inline constexpr std::string_view kVideoWatched = "시청 완료! 닫으면 보상을 받습니다";
inline constexpr std::string_view kCloseText = "닫기";

// The card of "Prefabs/VideoSheet" while a video is up: it lets the video complete on time, counts the seconds
// down on its label and bar, and closes the video with its popup. Gone with its scene, it closes the video too, so
// that the next one can be shown.
class VideoCard final : public engine::Component {
 public:
  engine::Handle<engine::widgets::Label> countdown;
  engine::Handle<engine::widgets::Sprite> bar;
  platform::CardVideo* video = nullptr;

  static void describe(engine::ComponentClass<VideoCard> c) {
    c.field("countdown", &VideoCard::countdown).field("bar", &VideoCard::bar);
  }

  void refresh();

 protected:
  void onFrame() override { refresh(); }
  void onDisable() override;

 private:
  int shownSeconds_ = -1;
};

// The sheets of the platform's store and video, in the kit's look: a purchase asks on "Prefabs/PurchaseSheet",
// a video is shown on "Prefabs/VideoSheet". Both stand under the current scene's main camera, above every screen
// and dialog; in a scene without one, a purchase is cancelled and a video closed at once.
class StoreSheets final : public platform::PurchaseSheet {
 public:
  static constexpr std::string_view kPurchaseSheet = "PurchaseSheet";
  static constexpr std::string_view kVideoSheet = "VideoSheet";

  // Becomes the store's sheet and the video's; both must outlive this object.
  StoreSheets(engine::World& world, engine::Prefabs& prefabs, platform::LocalStore& store, platform::CardVideo& video);
  ~StoreSheets() override;
  StoreSheets(const StoreSheets&) = delete;
  StoreSheets& operator=(const StoreSheets&) = delete;

  void show(const platform::PurchaseOffer& offer, platform::PurchaseDecision decision) override;

 private:
  engine::Object* open(std::string_view name);
  void showVideo();
  void closeVideoSheet();

  engine::World& world_;
  engine::Prefabs& prefabs_;
  platform::LocalStore& store_;
  platform::CardVideo& video_;
  engine::Handle<engine::Object> videoSheet_;
  platform::Subscription shown_;
  platform::Subscription closed_;
};

}  // namespace quelbrine::ui_kit
