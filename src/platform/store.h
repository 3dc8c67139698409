#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/listeners.h"

namespace platform {

struct StoreProduct {
  std::string id;
  std::string price;  // the text shown on a buy button
};

enum class PurchaseFailure {
  Cancelled,       // the player said no
  UnknownProduct,  // the store does not sell it
  Busy,            // another purchase is waiting for its answer
  NoSheet,         // nothing can ask the player
};

struct StoreEvents {
  std::function<void()> ready;
  std::function<void(const std::string& productId)> purchased;
  std::function<void(const std::string& productId, PurchaseFailure why)> failed;
};

// The platform's store: ready with each product's price text, then reports each purchase as completed or failed.
class Store {
 public:
  virtual ~Store() = default;
  // `ready` follows as soon as the products are known: at once when they already are.
  [[nodiscard]] virtual Subscription connect(StoreEvents events) = 0;
  virtual const std::vector<StoreProduct>& products() const = 0;
  virtual void purchase(std::string_view productId) = 0;
};

// What the confirmation sheet shows. The notice and the title are Korean source texts, translated like every
// other; the title is empty for a product the catalog does not name.
struct PurchaseOffer {
  std::string productId;
  std::string price;
  std::string_view notice;
  std::string_view title;
};

inline constexpr std::string_view kNoMoneyNotice =
    "체험용 상점입니다. 실제 결제는 이루어지지 않으며 돈은 청구되지 않습니다.";

// The player's answer to one offer. Only the first answer counts; a decision dropped unanswered (its sheet was
// closed with the scene, say) cancels.
class PurchaseDecision {
 public:
  PurchaseDecision(PurchaseDecision&&) noexcept = default;
  PurchaseDecision& operator=(PurchaseDecision&&) noexcept;
  PurchaseDecision(const PurchaseDecision&) = delete;
  PurchaseDecision& operator=(const PurchaseDecision&) = delete;
  ~PurchaseDecision();

  void confirm() { answer(true); }
  void cancel() { answer(false); }

 private:
  friend class LocalStore;
  struct Pending;
  PurchaseDecision(std::weak_ptr<Pending> pending, long serial) : pending_(std::move(pending)), serial_(serial) {}
  void answer(bool confirmed);

  std::weak_ptr<Pending> pending_;
  long serial_ = 0;
};

// Shows an offer to the player, who answers through the decision. The UI kit provides it.
class PurchaseSheet {
 public:
  virtual ~PurchaseSheet() = default;
  virtual void show(const PurchaseOffer& offer, PurchaseDecision decision) = 0;
};

// A store that takes no money: every purchase is an offer that the player confirms or cancels on the sheet,
// and a confirmed one completes at once.
class LocalStore final : public Store {
 public:
  explicit LocalStore(std::vector<StoreProduct> products);
  ~LocalStore() override;

  // The sheet must outlive the store or be unset first; without one, purchases fail with NoSheet.
  void setSheet(PurchaseSheet* sheet) { sheet_ = sheet; }

  Subscription connect(StoreEvents events) override;
  const std::vector<StoreProduct>& products() const override { return products_; }
  void purchase(std::string_view productId) override;

 private:
  std::vector<StoreProduct> products_;
  PurchaseSheet* sheet_ = nullptr;
  std::shared_ptr<PurchaseDecision::Pending> pending_;
};

}  // namespace platform
