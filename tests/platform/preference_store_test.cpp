/*
 * Exercises stored preferences from single values up to a whole device: typed values in plain and
 * sealed JSON files, the replacement of a file on disk, the device id, and the pair of stores
 * opened together at start. Many checks read through a second store on the same file, so they see
 * what reached the disk and not what the first store holds in memory. A sealed store needs its
 * private key before it takes or gives values. Several tests edit, cut short or block files to see
 * what is refused, kept or set aside.
 */
#include "platform/preference_store.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <functional>
#include <nlohmann/json.hpp>
#include <random>
#include <regex>
#include <thread>

#include "platform/device_id.h"
#include "platform/device_preferences.h"
#include "platform/owner_file.h"
#include "temp_folder.h"

namespace platform {
namespace {

constexpr std::string_view kDeviceId = "0123456789abcdef0123456789abcdef";

TEST(PreferenceStore, KeepsTypedValuesAcrossReopening) {
  TempFolder folder;
  for (const bool sealed : {false, true}) {
    SCOPED_TRACE(sealed ? "tamper-evident" : "plain");
    const auto file = folder / (sealed ? "sealed.json" : "plain.json");
    const auto open = [&] {
      auto store = sealed ? PreferenceStore::tamperEvident(file) : PreferenceStore::plain(file);
      // Must come before the first access, because a sealed store refuses changes and shows no
      // values without its key. The plain store takes the call too, so both kinds run through the
      // same steps.
      store.setPrivateKey(kDeviceId);
      return store;
    };
    {
      auto store = open();
      store.setInt("music", 1);
      // The lowest int is written as a difference because 2147483648 does not fit an int, and the
      // minus sign is not part of the literal.
      store.setInt("Launguage", -2147483647 - 1);
      store.setFloat("volume", 0.1f);
      store.setString("playerId", "한국어 \"quoted\"\n");
      store.setString("empty", "");
    }
    const auto store = open();
    EXPECT_EQ(store.getInt("music"), 1);
    EXPECT_EQ(store.getInt("Launguage"), -2147483647 - 1);
    // 0.1 has no exact binary form, so equality here means that the stored text keeps enough
    // digits to give back the same float.
    EXPECT_EQ(store.getFloat("volume"), 0.1f);
    EXPECT_EQ(store.getString("playerId"), "한국어 \"quoted\"\n");
    // An empty string is a stored value and not the same as a missing key.
    EXPECT_TRUE(store.hasKey("empty"));
    // Missing keys and values of another type give the fallback, as the game expects of its store.
    EXPECT_EQ(store.getInt("introdone", 7), 7);
    EXPECT_EQ(store.getInt("playerId", 3), 3);
    EXPECT_EQ(store.getString("music", "none"), "none");
    EXPECT_FALSE(store.hasKey("introdone"));
  }
}

TEST(PreferenceStore, RefusesBadInputAndKeepsTheOldValue) {
  TempFolder folder;
  auto store = PreferenceStore::plain(folder / "plain.json");
  ASSERT_EQ(store.setString("name", "kept"), PreferenceChange::Stored);
  ASSERT_EQ(store.setFloat("speed", 1.5f), PreferenceChange::Stored);
  // Each change breaks one rule: a zero byte or bad UTF-8 in the text, a text one byte too long,
  // an infinite or undefined number, and a key that is too long, empty or not UTF-8. The length 3
  // is passed because a string built from the bare literal would end at its zero byte.
  const std::function<PreferenceChange()> refused[] = {
      [&] { return store.setString("name", std::string("a\0b", 3)); },
      [&] { return store.setString("name", "\xff\xfe"); },
      [&] { return store.setString("name", std::string(PreferenceStore::kMaxTextBytes + 1, 'x')); },
      [&] { return store.setFloat("speed", std::numeric_limits<float>::infinity()); },
      [&] { return store.setFloat("speed", std::numeric_limits<float>::quiet_NaN()); },
      [&] { return store.setInt(std::string(PreferenceStore::kMaxKeyBytes + 1, 'k'), 1); },
      [&] { return store.setInt("", 1); },
      [&] { return store.setInt("bad\xc0key", 1); },
  };
  for (const auto& change : refused) EXPECT_EQ(change(), PreferenceChange::Refused);
  auto sealed = PreferenceStore::tamperEvident(folder / "sealed.json");
  EXPECT_EQ(sealed.setInt("music", 1), PreferenceChange::Refused) << "no private key yet";

  // Read back from the disk, where a refused change must not have left a trace either.
  const auto reopened = PreferenceStore::plain(folder / "plain.json");
  EXPECT_EQ(reopened.getString("name"), "kept");
  EXPECT_EQ(reopened.getFloat("speed"), 1.5f);
}

TEST(PreferenceStore, AFailedWriteKeepsTheValuesForTheNext) {
  TempFolder folder;
  auto store = PreferenceStore::plain(folder / "plain.json");
  // The temporary cannot be made, as when the disk is full.
  std::filesystem::create_directory(folder / "plain.json.tmp");
  // NotWritten differs from Refused: the new value holds in memory, and the next write that
  // succeeds takes it to the disk together with its own.
  EXPECT_EQ(store.setInt("music", 0), PreferenceChange::NotWritten);
  EXPECT_TRUE(store.writeFailed());
  EXPECT_EQ(store.getInt("music", 1), 0);
  std::filesystem::remove(folder / "plain.json.tmp");
  EXPECT_EQ(store.setInt("effect", 0), PreferenceChange::Stored);
  EXPECT_FALSE(store.writeFailed());
  EXPECT_EQ(PreferenceStore::plain(folder / "plain.json").getInt("music", 1), 0);
}

TEST(PreferenceStore, DeletesOneKeyOrAll) {
  TempFolder folder;
  auto store = PreferenceStore::plain(folder / "plain.json");
  store.setInt("a", 1);
  store.setInt("b", 2);
  store.deleteKey("a");
  // The first store is still open, so the deletion must have been written by deleteKey itself and
  // not at closing.
  EXPECT_FALSE(PreferenceStore::plain(folder / "plain.json").hasKey("a"));
  EXPECT_EQ(PreferenceStore::plain(folder / "plain.json").getInt("b"), 2);
  store.deleteAll();
  EXPECT_FALSE(PreferenceStore::plain(folder / "plain.json").hasKey("b"));
}

// Edits the file as someone with a text editor would.
void editFile(const std::filesystem::path& file, const std::function<void(nlohmann::json&)>& edit) {
  // Parsing throws if the file is not whole JSON, so an edit cannot start from a damaged file.
  nlohmann::json document = nlohmann::json::parse(readText(file));
  edit(document);
  writeText(file, document.dump());
}

TEST(PreferenceStore, TamperedValuesReadAsUnset) {
  TempFolder folder;
  const auto file = folder / "sealed.json";
  {
    // This store is gone before the file is edited, so its values in memory play no part in what
    // follows.
    auto store = PreferenceStore::tamperEvident(file);
    store.setPrivateKey(kDeviceId);
    store.setInt("RB", 100);
    store.setInt("autoOn", 1);
    store.setString("coupon_a", "1");
    store.setString("coupon_b", "5");
  }
  editFile(file, [](nlohmann::json& document) {
    document["RB"]["value"] = "999999";
    // A seal moved from another key does not vouch for this one.
    document["coupon_a"]["seal"] = document["coupon_b"]["seal"];
    // Value and seal are now both those of coupon_b, so the entry can only be told from a true one
    // if the seal covers the key name as well.
    document["coupon_a"]["value"] = "5";
    // Nor does a seal made for another type.
    document["autoOn"]["type"] = "string";
  });

  auto store = PreferenceStore::tamperEvident(file);
  store.setPrivateKey(kDeviceId);
  EXPECT_FALSE(store.hasKey("RB"));
  EXPECT_EQ(store.getInt("RB", -1), -1);
  EXPECT_FALSE(store.hasKey("coupon_a"));
  EXPECT_EQ(store.getString("autoOn", "unset"), "unset");
  // Each value has a seal of its own, so an untouched entry stays readable beside the changed
  // ones.
  EXPECT_EQ(store.getString("coupon_b"), "5");

  // Another private key vouches for nothing, and neither does a store without one.
  auto otherKey = PreferenceStore::tamperEvident(file);
  otherKey.setPrivateKey("fedcba9876543210fedcba9876543210");
  EXPECT_FALSE(otherKey.hasKey("coupon_b"));
  EXPECT_FALSE(PreferenceStore::tamperEvident(file).hasKey("coupon_b"));
}

TEST(PreferenceStore, ValuesOfTheWrongShapeReadAsUnset) {
  TempFolder folder;
  const auto file = folder / "plain.json";
  // Only the last entry is sound. The others hold a number beyond an int, letters after the
  // digits, a number beyond a float's range of about 3.4e38, a value that is no number, an unknown
  // type, and a bare value in place of an object. One bad entry must not cost the good one.
  writeText(file, R"({"big": {"type": "int", "value": "99999999999"},
                      "word": {"type": "int", "value": "12abc"},
                      "huge": {"type": "float", "value": "1e50"},
                      "nan": {"type": "float", "value": "nan"},
                      "odd": {"type": "colour", "value": "red"},
                      "bare": 5,
                      "kept": {"type": "int", "value": "-7"}})");
  const auto store = PreferenceStore::plain(file);
  EXPECT_EQ(store.getInt("big", 1), 1);
  EXPECT_EQ(store.getInt("word", 1), 1);
  EXPECT_EQ(store.getFloat("huge", 1), 1);
  EXPECT_EQ(store.getFloat("nan", 1), 1);
  EXPECT_FALSE(store.hasKey("odd"));
  EXPECT_FALSE(store.hasKey("bare"));
  EXPECT_EQ(store.getInt("kept"), -7);
}

TEST(PreferenceStore, FilesAreForTheirOwnerOnly) {
  TempFolder folder;
  // With the mask cleared, nothing but the store itself narrows the permissions of the new file.
  // The old mask is put back because it belongs to the whole process.
  const mode_t oldMask = umask(0);
  auto store = PreferenceStore::plain(folder / "plain.json");
  store.setInt("music", 1);
  umask(oldMask);
  EXPECT_EQ(std::filesystem::status(folder / "plain.json").permissions() & std::filesystem::perms::all, kOwnerOnly);
}

TEST(PreferenceStore, AWriterKilledAtAnyMomentLeavesAWholeFile) {
  TempFolder folder;
  const auto file = folder / "plain.json";
  std::mt19937 random(20261229);
  for (int round = 0; round < 20; ++round) {
    const pid_t writer = fork();
    ASSERT_GE(writer, 0);
    // The child's loop has no end of its own. It stops through the kill below and so does not run
    // on into the rest of the test.
    if (writer == 0) {
      auto store = PreferenceStore::plain(file);
      // Goes on from the last whole pair, so that the counter never runs two ahead of its echo.
      for (int i = std::stoi(store.getString("echo", "0")) + 1;; ++i) {
        // Each of the two calls writes the file, so a kill between them leaves counter 8 with echo
        // 7. The next writer then starts from 7 + 1 = 8, and the two stay at most one apart.
        store.setInt("counter", i);
        store.setString("echo", std::to_string(i));
      }
    }
    // Waits between 0.2 and 20 ms, so that the kill may fall before the first write as well as in
    // the midst of later ones.
    std::this_thread::sleep_for(std::chrono::microseconds(std::uniform_int_distribution(200, 20000)(random)));
    kill(writer, SIGKILL);
    int status = 0;
    waitpid(writer, &status, 0);
    // Shows that the writer died by a signal and did not end by itself, which would make the round
    // worthless.
    ASSERT_TRUE(WIFSIGNALED(status));

    // Each write holds both keys as the last one left them: the echo is the counter or the one before (none
    // yet, when the very first counter was written and the writer died before its echo).
    const auto store = PreferenceStore::plain(file);
    // -1 stands for no counter yet, as when the first writer died before its first write was done.
    const int counter = store.getInt("counter", -1);
    const std::string echo = store.getString("echo", "none");
    EXPECT_TRUE(echo == std::to_string(counter) || echo == std::to_string(counter - 1) || counter == -1 ||
                (counter == 1 && echo == "none"))
        << counter << " " << echo;
    // An unreadable file is set aside under this name and its values read as unset. The counter
    // would then be -1, which the check above lets pass, so damage has to be ruled out here.
    ASSERT_FALSE(std::filesystem::exists(folder / "plain.json.damaged"));
  }
}

TEST(ReplaceFile, LeavesTheNewContentOrTheOld) {
  TempFolder folder;
  const auto file = folder / "data";
  writeText(file, "old");
  // The old file is open to everyone, so the check below shows that its permissions are not
  // carried over to the new content.
  std::filesystem::permissions(file, std::filesystem::perms::all);
  replaceFile(file, "new");
  EXPECT_EQ(readText(file), "new");
  EXPECT_EQ(std::filesystem::status(file).permissions() & std::filesystem::perms::all, kOwnerOnly);
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.path()), {}), 1) << "no temporary is left";

  // The temporary cannot be made: the write fails loudly and the old content stays.
  std::filesystem::create_directory(folder / "data.tmp");
  EXPECT_THROW(replaceFile(file, "newer"), std::system_error);
  EXPECT_EQ(readText(file), "new");
}

TEST(DevicePreferences, DamagedPreferencesKeepTheAccount) {
  TempFolder folder;
  const std::string deviceId = loadOrCreateDeviceId(folder.path());
  {
    auto first = openPreferences(folder.path(), deviceId);
    EXPECT_TRUE(first.firstRun);
    EXPECT_EQ(first.plain.getString(kPrivateKeyPreference), deviceId);
    first.tamperEvident.setString("playerId", deviceId);
  }
  EXPECT_FALSE(openPreferences(folder.path(), deviceId).firstRun);

  // The text stops in the middle of a string, as after a broken write. Only the plain file is
  // damaged: the device id and the sealed values are read from elsewhere, and the same id still
  // opens them.
  writeText(folder / kPlainPreferencesFile, "{\"privateKey\": {\"type\": \"str");
  const std::string again = loadOrCreateDeviceId(folder.path());
  EXPECT_EQ(again, deviceId);
  auto reopened = openPreferences(folder.path(), again);
  // With the plain values lost the device counts as new again, although its account is still
  // there.
  EXPECT_TRUE(reopened.firstRun);
  EXPECT_EQ(reopened.tamperEvident.getString("playerId"), deviceId);
  EXPECT_TRUE(std::filesystem::exists(folder / (std::string(kPlainPreferencesFile) + ".damaged")));
}

TEST(DeviceId, IsMadeOnceAndNeverSilentlyReplaced) {
  TempFolder folder;
  const std::string id = loadOrCreateDeviceId(folder.path());
  EXPECT_TRUE(std::regex_match(id, std::regex("[0-9a-f]{32}"))) << id;
  EXPECT_EQ(loadOrCreateDeviceId(folder.path()), id);
  TempFolder other;
  // Another folder gets another id, so the id is not simply derived from the machine.
  EXPECT_NE(loadOrCreateDeviceId(other.path()), id);
  EXPECT_EQ(std::filesystem::status(folder / kDeviceIdFile).permissions() & std::filesystem::perms::all, kOwnerOnly);

  // The damaged ids are empty, not hexadecimal, one digit short and far too long. Each must throw,
  // since a fresh id would no longer match the key under which the sealed preferences were
  // written.
  for (const std::string& damage : std::vector<std::string>{"", "xyz\n", id.substr(1) + "\n", std::string(1000, 'a')}) {
    writeText(folder / kDeviceIdFile, damage);
    EXPECT_THROW(loadOrCreateDeviceId(folder.path()), DeviceIdError) << damage;
  }
}

}  // namespace
}  // namespace platform
