#pragma once

#include <cstdint>
#include <set>
#include <string>

namespace backend {
class Client;
}

namespace driver {

// The driver's view of this device's account on the backend: it logs in as the game would and waits for
// each answer. A refused call is a CommandFailure that says why.
class Account {
 public:
  Account(backend::Client& client, std::string customId, std::set<std::string> currencies);

  // A currency's balance, or a record's JSON as it stands (readable by other players, as the game saves it).
  void give(const std::string& key, const std::string& value);
  // What the backend holds for the player under the key, on one line: a currency's balance, a statistic's
  // value (0 while none was posted) or a record.
  std::string stored(const std::string& key);
  // As if the player had been away so long; kept in the store.
  void away(std::int64_t seconds);

 private:
  void logIn();

  backend::Client& client_;
  std::string customId_;
  std::set<std::string> currencies_;
};

}  // namespace driver
