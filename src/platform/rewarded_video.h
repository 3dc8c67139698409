#pragma once

#include <functional>
#include <optional>

#include "platform/listeners.h"

namespace platform {

// The rewarded-video service: load, ready, show, and an event for each video watched to its end.
class RewardedVideo {
 public:
  virtual ~RewardedVideo() = default;
  virtual void load() = 0;
  virtual bool ready() const = 0;
  // Starts the loaded video; false when none is ready. A shown video is used up: load the next one.
  virtual bool show() = 0;
  [[nodiscard]] virtual Subscription onCompleted(std::function<void()> handler) = 0;
};

// Seconds on a clock that goes on while the game is frozen (its real clock).
using SecondsClock = std::function<double()>;

// Stands in for a video with a card that stays up for five seconds. Watched to the end it completes once;
// closed before, it pays nothing. Its sheet draws it from remainingSeconds() and answers the close button.
class CardVideo final : public RewardedVideo {
 public:
  static constexpr double kCardSeconds = 5.0;

  explicit CardVideo(SecondsClock clock);

  // The card needs nothing to download, so it is ready at once.
  void load() override { loaded_ = true; }
  bool ready() const override { return loaded_ && !shownAt_; }
  bool show() override;
  Subscription onCompleted(std::function<void()> handler) override;

  // For the sheet, which opens on onShown and closes on onClosed.
  [[nodiscard]] Subscription onShown(std::function<void()> handler);
  [[nodiscard]] Subscription onClosed(std::function<void(bool completed)> handler);
  bool showing() const { return shownAt_.has_value(); }
  double remainingSeconds() const;
  // Completes the card once its time has passed; the sheet calls it every frame while the card is up.
  void update();
  // The player closes the card: after its time that completes it first, before it pays nothing.
  void close();

 private:
  SecondsClock clock_;
  bool loaded_ = false;
  std::optional<double> shownAt_;
  bool completed_ = false;
  Listeners<> completedListeners_;
  Listeners<> shownListeners_;
  Listeners<bool> closedListeners_;
};

}  // namespace platform
