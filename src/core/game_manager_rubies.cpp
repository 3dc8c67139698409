#include <spdlog/spdlog.h>

#include <memory>

#include "core/game_manager.h"
#include "core/product_grants.h"
#include "core/saturating.h"
#include "engine/scene/world.h"
#include "platform/store.h"

namespace quelbrine {

namespace {

const std::string kRubies = "RB";

}  // namespace

void GameManager::addRuby(std::int64_t n) {
  RB = saturatingAdd(RB, n);
  if (n == 0) return;
  // The id is known once the call returns, and answers come only later, from poll().
  auto asked = std::make_shared<backend::RequestId>(0);
  auto answer = answers_.own([this, asked, n](const backend::Outcome<backend::Balance>& balance) {
    if (!balance) {
      rubyChanges_.forget(*asked);
      OnApiCallError(balance.error());
    } else if (n > 0) {
      RB = rubyChanges_.answered(*asked, balance->amount);
    } else {
      rubyChanges_.forget(*asked);  // a spending's answer is not used
    }
  });
  *asked = n > 0 ? client().addCurrency(kRubies, n, std::move(answer))
                 : client().subtractCurrency(kRubies, n == INT64_MIN ? INT64_MAX : -n, std::move(answer));
  rubyChanges_.asked(*asked, n);
}

void GameManager::readRubies() {
  auto asked = std::make_shared<backend::RequestId>(0);
  *asked = client().readInventory(answers_.own([this, asked](const backend::Outcome<backend::Inventory>& inventory) {
    // Until it is read, the balance shown would be 0 and nothing could be spent.
    if (!inventory) return invoke("readRubies", kRetrySeconds);
    const auto found = inventory->find(kRubies);
    RB = rubyChanges_.answered(*asked, found == inventory->end() ? 0 : found->second.amount);
  }));
}

void GameManager::ProductConsumed(std::string_view pid, int /*purchase*/) {
  const ProductGrant grant = grantProduct(pid, userData);
  addRuby(grant.rubies);
  if (grant.queuesUserData) saveUserDataToServer({{"userData", toJson(userData)}});
  saveAllUserDataToServer();
}

void GameManager::OnProductConsumed(const std::string& productId) {
  ProductConsumed(productId, 0);
  // The message's argument is an object named by the product id.
  const std::unique_ptr<engine::Object> product = world().make(productId);
  world().broadcastToRoots("doInAppSucess", product.get());
}

void GameManager::OnPurchaseFailed(const std::string& /*productId*/) { spdlog::debug("BILLING error"); }

void GameManager::getPriceList() {
  // A second ready event gives the prices of that moment.
  for (const platform::StoreProduct& product : services_.store->products())
    priceList.insert_or_assign(product.id, product.price);
}

}  // namespace quelbrine
