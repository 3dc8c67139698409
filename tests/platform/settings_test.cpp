/*
 * Checks how settings are put together from defaults, the settings file in the data folder, the
 * command line and an environment variable, and which source wins. The fixture writes a text as
 * the settings file of a temporary folder and loads it with the launch options a test chooses. Bad
 * values are expected to throw a SettingsError that tells where they stand, and not to give way to
 * a default in silence.
 */
#include "platform/settings.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include "platform/owner_file.h"
#include "platform/store_catalog.h"
#include "temp_folder.h"

namespace platform {
namespace {

class SettingsTest : public ::testing::Test {
 protected:
  // A secret set in the shell that runs the tests would win over the one in the file and change
  // the results. Clearing it again afterwards keeps one test from reaching into the next.
  void SetUp() override { unsetenv(kSecretVariable); }
  void TearDown() override { unsetenv(kSecretVariable); }

  // Each call overwrites the file of the one before, so a test can load several texts in turn. A
  // data folder given in the options is replaced by the fixture's own.
  Settings load(const std::string& text, LaunchOptions options = {}) {
    writeText(folder / kSettingsFile, text);
    options.dataFolder = folder.path();
    return loadSettings(options);
  }

  TempFolder folder;
};

TEST_F(SettingsTest, DefaultsWorkWithoutAFile) {
  // Neither of the two folder levels exists yet, so loading has to create both.
  const auto data = folder / "new" / "quelbrine";
  const Settings settings = loadSettings({.dataFolder = data});
  EXPECT_EQ(settings.dataFolder, data);
  EXPECT_EQ(settings.backend.file, data / kEmbeddedBackendFile);
  EXPECT_TRUE(settings.backend.url.empty());
  EXPECT_EQ(settings.titleId, "quelbrine");
  EXPECT_TRUE(settings.links.storePage.empty());
  // There is one price for each product of the catalogue even when the file names none, and
  // products without a setting keep their default.
  ASSERT_EQ(settings.prices.size(), kStoreCatalog.size());
  EXPECT_EQ(settings.prices.front().id, "quelbrine_ruby99");
  EXPECT_EQ(settings.prices.front().price, "$0.99");

  EXPECT_TRUE(settings.developerSecret.empty()) << "no built-in secret: the embedded service makes its own";
  EXPECT_EQ(std::filesystem::status(data).permissions() & std::filesystem::perms::all,
            std::filesystem::perms::owner_all);

  // A commented settings file is left for the player, and it says nothing that changes a default.
  const std::string written = readText(data / kSettingsFile);
  EXPECT_NE(written.find("# address = embedded"), std::string::npos);
  EXPECT_EQ(parseSettings(written, "settings.ini", data).prices.back().price, kStoreCatalog.back().defaultPrice);
}

TEST_F(SettingsTest, TakesEveryKey) {
  std::filesystem::create_directory(folder / "saves");
  // The text also tries the forms an editor may leave: a byte order mark, a line ending in \r\n
  // and an equals sign without blanks. Values may contain = and #, so the secret keeps its #! and
  // the store link its ?id=1#reviews.
  const Settings settings = load(
      "\xEF\xBB\xBF# comment\n"
      "[backend]\n"
      "address = saves/game.sqlite\n"
      "title = quelbrine-test\r\n"
      "secret = 0123456789abcdef#!\n"
      "[links]\n"
      "store = https://store.example.org/quelbrine?id=1#reviews\n"
      "community=http://board.example.org\n"
      "chat = https://chat.example.org/room\n"
      "privacy_ko = https://example.org/privacy/ko\n"
      "privacy_en = https://example.org/privacy/en\n"
      "translators = translate+quelbrine@example.org\n"
      "translators_subject = 번역 도우미\n"
      "[prices]\n"
      "quelbrine_luckybag = ₩12,000\n");
  // A relative address in the file starts from the data folder, unlike one given on the command
  // line.
  EXPECT_EQ(settings.backend.file, folder / "saves" / "game.sqlite");
  EXPECT_EQ(settings.titleId, "quelbrine-test");
  EXPECT_EQ(settings.developerSecret, "0123456789abcdef#!");
  EXPECT_EQ(settings.links.storePage, "https://store.example.org/quelbrine?id=1#reviews");
  EXPECT_EQ(settings.links.communityBoard, "http://board.example.org");
  EXPECT_EQ(settings.links.translatorsMail, "translate+quelbrine@example.org");
  EXPECT_EQ(settings.links.translatorsSubject, "번역 도우미");
  EXPECT_EQ(settings.prices.back().price, "₩12,000");
}

TEST_F(SettingsTest, ABadSettingNamesItsFileLineAndKey) {
  const struct {
    std::string text;
    int line;
    std::string key;
  } cases[] = {
      {"[backend]\naddress = ftp://example.org\n", 2, "backend.address"},
      {"[backend]\naddress = https://\n", 2, "backend.address"},
      {"[backend]\naddress =\n", 2, "backend.address"},
      {"[backend]\naddress = .\n", 2, "backend.address"},
      {"[backend]\ntitle = two words\n", 2, "backend.title"},
      {"[backend]\nsecret = short\n", 2, "backend.secret"},
      {"[backend]\nsecret = has blanks in it somewhere\n", 2, "backend.secret"},
      {"[links]\nstore = javascript:alert(1)\n", 2, "links.store"},
      {"[links]\nchat = file:///etc/passwd\n", 2, "links.chat"},
      {"[links]\nprivacy_ko = https://example.org/a b\n", 2, "links.privacy_ko"},
      {"[links]\ntranslators = a?cc=b@example.org\n", 2, "links.translators"},
      {"[links]\ntranslators_subject = a\x01 b\n", 2, "links.translators_subject"},
      {"[prices]\nquelbrine_ruby99 =\n", 2, "prices.quelbrine_ruby99"},
      {"[prices]\nquelbrine_starter999 = $1\n", 2, "prices.quelbrine_starter999"},
      {"[backend]\ntitle = a\n\ntitle = b\n", 4, "backend.title"},
      {"[backend]\ncolour = blue\n", 2, "backend.colour"},
      {"title = a\n", 1, "title"},
      {"[sound]\n", 1, "[sound]"},
      {"[backend]\njust words\n", 2, ""},
      {"[backend\n", 1, ""},
      {"[links]\nchat = https://example.org/\xff\n", 2, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    try {
      load(c.text);
      // Reached only when loading did not throw. An exception of another type passes the catch
      // below and fails the test too.
      ADD_FAILURE() << "accepted";
    } catch (const SettingsError& error) {
      EXPECT_EQ(error.where(), (folder / kSettingsFile).string() + " line " + std::to_string(c.line));
      EXPECT_EQ(error.key(), c.key);
      EXPECT_FALSE(error.why().empty());
      EXPECT_NE(std::string(error.what()).find(error.where()), std::string::npos);
    }
  }
}

TEST_F(SettingsTest, TheCommandLineGoesOverTheFile) {
  // Only the address is overruled: the file's database is dropped, but its secret still counts and
  // is needed here, since a web address is refused without one.
  const Settings byUrl = load("[backend]\naddress = other.sqlite\nsecret = 0123456789abcdef\n",
                              {.backend = "https://game.example.org:8443"});
  EXPECT_EQ(byUrl.backend.url, "https://game.example.org:8443");
  EXPECT_TRUE(byUrl.backend.file.empty());
  // A file on the command line is where the player stands, not inside the data folder.
  const Settings byFile = load("", {.backend = "mine.sqlite"});
  EXPECT_EQ(byFile.backend.file, std::filesystem::current_path() / "mine.sqlite");
  // The word embedded is not taken for a file name. It stands for the default database inside the
  // data folder.
  EXPECT_EQ(load("", {.backend = "embedded"}).backend.file, folder / kEmbeddedBackendFile);

  // An unknown scheme is not taken for a file name, and an option given as empty is an error,
  // whereas an absent one leaves the choice to the file.
  for (const LaunchOptions& bad : {LaunchOptions{.backend = "gopher://x"}, LaunchOptions{.backend = ""}}) {
    try {
      load("", bad);
      ADD_FAILURE() << "accepted " << *bad.backend;
    } catch (const SettingsError& error) {
      // The error names the option itself, because no line of the settings file is to blame.
      EXPECT_EQ(error.key(), "--backend");
    }
  }
  // An empty data folder is refused as well and does not fall back to the default one.
  EXPECT_THROW(loadSettings({.dataFolder = ""}), SettingsError);
}

TEST_F(SettingsTest, TheSecretComesFromTheEnvironmentOrTheFile) {
  setenv(kSecretVariable, "from-the-environment", 1);
  // Both secrets are long enough to be accepted, so the result shows which source goes first.
  EXPECT_EQ(load("[backend]\nsecret = from-the-settings-file\n").developerSecret, "from-the-environment");
  // A variable that is too short is reported and not passed over, although the same empty file
  // loads without any secret when the variable is unset.
  setenv(kSecretVariable, "short", 1);
  try {
    load("");
    ADD_FAILURE() << "a short secret was taken";
  } catch (const SettingsError& error) {
    EXPECT_EQ(error.key(), kSecretVariable);
  }
  // Cleared by hand, because the next cases need a load with no secret at all and one with only
  // the file's.
  unsetenv(kSecretVariable);

  // A hosted service has the secret its host chose: the game cannot make one up.
  try {
    load("", {.backend = "https://game.example.org"});
    ADD_FAILURE() << "a hosted service was reached without a secret";
  } catch (const SettingsError& error) {
    EXPECT_EQ(error.key(), "backend.secret");
  }
  // The same address is accepted once the file supplies a secret, here one of 16 characters, so
  // the error above came from the missing secret and not from the address.
  EXPECT_EQ(load("[backend]\nsecret = 0123456789abcdef\n", {.backend = "https://game.example.org"}).developerSecret,
            "0123456789abcdef");
}

}  // namespace
}  // namespace platform
