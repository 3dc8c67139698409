/*
 * Checks the embedded backend through its asynchronous client: what survives a restart on the same
 * folder, and what happens when a file there is damaged. The fixture keeps the store path and the
 * clock, so each start() within a test meets the files left by the one before. Requests go through
 * ask(), which turns a callback into a returned outcome.
 */
#include "backend/embedded.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <fstream>

#include "backend/temp_dir.h"

namespace backend::testing {
namespace {

constexpr Ticks kStart = fromUnixSeconds(1'767'787'200);

class Embedded : public ::testing::Test {
 protected:
  std::unique_ptr<Client> start() { return startEmbedded(store, {}, clock); }

  // Asks, lets the worker answer and hands the answer over.
  template <class T, class Ask>
  Outcome<T> ask(Client& client, Ask call) {
    std::optional<Outcome<T>> answer;
    // The callback writes to a local variable, so the answer has to arrive before this method
    // returns. Waiting lets the worker finish first, and poll() then delivers the result on this
    // thread.
    call([&](const Outcome<T>& outcome) { answer = outcome; });
    client.waitForWorker();
    client.poll();
    EXPECT_TRUE(answer.has_value());
    return answer.value_or(fail(ErrorCode::Unreachable, "no answer"));
  }

  TempDir dir;
  // Built from dir, so it must be declared after it: members are initialised in the order of
  // declaration.
  std::filesystem::path store = dir / "backend.sqlite";
  std::shared_ptr<ManualClock> clock = std::make_shared<ManualClock>(kStart);
};

TEST_F(Embedded, AGameRestartedOnItsDataFolderFindsItsAccountAndTheClockMovedAway) {
  std::string playerId;
  {
    // The inner block destroys this client before the second one opens the same files.
    auto client = start();
    const auto login = ask<Login>(*client, [&](auto answer) { client->login("device-1", answer); });
    ASSERT_TRUE(login);
    playerId = login->playerId;
    ASSERT_TRUE(ask<Done>(*client, [&](auto a) { client->writeData({{"userData", "{}"}}, Visibility::Public, a); }));
    // Server calls work with the secret made for this folder.
    ASSERT_TRUE(ask<Done>(*client, [&](auto a) {
      client->addTag(
          "1"
          "\xE2\x97\x87"
          "hi",
          a);
    }));
    ASSERT_TRUE(ask<Done>(*client, [&](auto a) { client->moveClockForward(7200, a); }));
  }
  struct stat info {};
  ASSERT_EQ(::stat(secretFileFor(store).c_str(), &info), 0);
  // The mask drops the file type bits; 0600 leaves reading and writing to the owner alone.
  EXPECT_EQ(info.st_mode & 0777, 0600);

  auto client = start();
  const auto login = ask<Login>(*client, [&](auto answer) { client->login("device-1", answer); });
  ASSERT_TRUE(login);
  EXPECT_FALSE(login->created);
  EXPECT_EQ(login->playerId, playerId);
  // The test never advances its own clock, so the two hours can only come from moveClockForward
  // before the restart.
  EXPECT_EQ(ask<Ticks>(*client, [&](auto a) { client->serverTime(a); }).value(), kStart + 7200 * kTicksPerSecond);
  EXPECT_EQ(ask<std::vector<std::string>>(*client, [&](auto a) { client->readTags(a); })->size(), 1u);
}

TEST_F(Embedded, ADamagedStoreOrSecretIsAFailureNeverANewAccount) {
  for (const auto& damaged : {store, secretFileFor(store)}) {
    // Each round starts with neither file present and then creates just the damaged one. Removing
    // a file that does not exist is no error.
    std::filesystem::remove(store);
    std::filesystem::remove(secretFileFor(store));
    // The temporary stream closes at the end of this statement, so the text is on file before the
    // client starts.
    std::ofstream(damaged) << "damaged";
    auto client = start();
    const auto login = ask<Login>(*client, [&](auto answer) { client->login("device-1", answer); });
    ASSERT_FALSE(login.ok()) << damaged;
    EXPECT_EQ(login.code(), ErrorCode::StorageFailed);
    EXPECT_FALSE(client->loggedIn());
  }
}

}  // namespace
}  // namespace backend::testing
