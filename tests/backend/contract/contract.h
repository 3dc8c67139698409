#pragma once

// The contract that every store and transport of the backend keeps. A store or transport joins the suite with one line
// in stores.cpp; a fixture derived from Contract is instantiated over stores() too.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "backend/api.h"
#include "backend/settings.h"
#include "backend/temp_dir.h"

namespace backend::testing {

// A store opened for one test; a transport holds what serves it, and keeps it up while the backend lives.
struct Store {
  std::string name;
  std::function<std::shared_ptr<Backend>(const std::filesystem::path& dir, const BackendSettings&, const Clock&)> open;
};

inline void PrintTo(const Store& store, std::ostream* out) { *out << store.name; }

// Every store and transport that the suite runs on.
std::vector<Store> stores();

// Wednesday 7 January 2026, 12:00 UTC: the middle of a week of the "pvp" board.
constexpr Ticks kStart = fromUnixSeconds(1'767'787'200);
inline const std::string kSecret = "developer-secret-of-the-tests";
inline const std::string kDiamond = "\xE2\x97\x87";  // U+25C7, between a chat line's ticks and its text

struct Player {
  Caller caller;
  std::string id;
};

class Contract : public ::testing::TestWithParam<Store> {
 protected:
  Contract() { settings.developerSecret = kSecret; }

  Backend& backend() {
    if (!backend_) backend_ = GetParam().open(dir.path(), settings, clock);
    return *backend_;
  }

  // Logs in (creating the account) and, when given, takes the display name.
  Player join(const std::string& customId, const std::string& name = "") {
    auto login = backend().login(customId);
    EXPECT_TRUE(login.ok()) << customId;
    Player player{{login->session, kSecret}, login->playerId};
    if (!name.empty()) {
      EXPECT_TRUE(backend().setDisplayName(player.caller, name).ok()) << name;
    }
    return player;
  }

  TempDir dir;
  ManualClock clock{kStart};
  BackendSettings settings;

 private:
  std::shared_ptr<Backend> backend_;
};

// The error code of an outcome, or 0 for a success: lets a table hold both.
template <class T>
int codeOf(const Outcome<T>& outcome) {
  return outcome.ok() ? 0 : number(outcome.code());
}

}  // namespace backend::testing
