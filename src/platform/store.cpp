/*
 * Sells without money by turning each purchase into an offer with a one-time decision. The store
 * and its decisions share one Pending record, the decisions only weakly, so an answer after the
 * store is gone does nothing. purchase() fills the record and shows the sheet; the answer empties
 * it and notifies the listeners. While it is filled, a further purchase of a known product fails
 * as Busy.
 */
#include "platform/store.h"

#include <algorithm>
#include <optional>

#include "platform/store_catalog.h"

namespace platform {

// The one purchase a store waits for, shared with the decisions it hands out.
struct PurchaseDecision::Pending {
  Listeners<const std::string&> purchased;
  Listeners<const std::string&, PurchaseFailure> failed;
  std::optional<std::string> productId;  // set while an offer waits for its answer
  long serial = 0;                       // which decision may answer it
};

PurchaseDecision& PurchaseDecision::operator=(PurchaseDecision&& other) noexcept {
  if (this != &other) {
    // The offer held so far is cancelled before this object takes over another.
    cancel();
    pending_ = std::move(other.pending_);
    serial_ = other.serial_;
  }
  return *this;
}

PurchaseDecision::~PurchaseDecision() { cancel(); }

void PurchaseDecision::answer(bool confirmed) {
  const auto pending = pending_.lock();
  pending_.reset();
  if (!pending || !pending->productId || pending->serial != serial_) return;
  // Cleared before the listeners run, so a handler may start the next purchase at once.
  const std::string productId = *std::exchange(pending->productId, std::nullopt);
  if (confirmed) {
    pending->purchased.notify(productId);
  } else {
    pending->failed.notify(productId, PurchaseFailure::Cancelled);
  }
}

LocalStore::LocalStore(std::vector<StoreProduct> products)
    : products_(std::move(products)), pending_(std::make_shared<PurchaseDecision::Pending>()) {}

LocalStore::~LocalStore() = default;

Subscription LocalStore::connect(StoreEvents events) {
  Subscription purchased =
      events.purchased ? pending_->purchased.subscribe(std::move(events.purchased)) : Subscription();
  Subscription failed = events.failed ? pending_->failed.subscribe(std::move(events.failed)) : Subscription();
  // Called after subscribing, so a purchase made inside ready is already reported to these
  // handlers.
  if (events.ready) events.ready();
  return Subscription([purchased = std::make_shared<Subscription>(std::move(purchased)),
                       failed = std::make_shared<Subscription>(std::move(failed))] {
    purchased->cancel();
    failed->cancel();
  });
}

void LocalStore::purchase(std::string_view productId) {
  const auto product = std::find_if(products_.begin(), products_.end(),
                                    [productId](const StoreProduct& p) { return p.id == productId; });
  const auto fail = [&](PurchaseFailure why) { pending_->failed.notify(std::string(productId), why); };
  if (product == products_.end()) return fail(PurchaseFailure::UnknownProduct);
  if (pending_->productId) return fail(PurchaseFailure::Busy);
  if (sheet_ == nullptr) return fail(PurchaseFailure::NoSheet);
  // The record is filled before show(), so the sheet may answer right inside that call.
  pending_->productId = product->id;
  const long serial = ++pending_->serial;
  sheet_->show(PurchaseOffer{product->id, product->price, kNoMoneyNotice, productTitle(product->id)},
               PurchaseDecision(pending_, serial));
}

}  // namespace platform
