/*
 * Checks how backend settings are read from JSON text and from a file: defaults for what is left
 * out, replacement by what is given, and errors that name the setting at fault. Most cases go
 * straight to parseBackendSettings(), and the last test goes through loadBackendSettings() with a
 * file in a temporary folder. Either call yields settings or an error whose message starts its
 * path at "backend".
 */
#include "backend/settings_file.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fstream>

#include "backend/temp_dir.h"

namespace backend::testing {
namespace {

using ::testing::HasSubstr;

TEST(BackendSettingsFile, LeftOutMembersKeepTheirDefaults) {
  const auto settings = parseBackendSettings("{}");
  ASSERT_TRUE(settings);
  EXPECT_EQ(settings->titleId, "quelbrine");
  EXPECT_EQ(settings->developerSecret, "") << "no secret is built in";
  EXPECT_EQ(settings->currency("RB")->initial, 300);
  EXPECT_EQ(settings->currency("PV")->rechargeMax, 10);
  // A title data value that is a JSON object is kept as its text, without spaces, and not as a
  // parsed object.
  EXPECT_EQ(settings->titleData.at("version"), R"({"android":1.6})");
}

TEST(BackendSettingsFile, GivenMembersReplaceTheDefaults) {
  const auto settings = parseBackendSettings(R"({
    "titleId": "island", "developerSecret": "s3cret",
    "currencies": [{"code": "GM", "initial": 5, "rechargeAmount": 2, "rechargePeriodSeconds": 3600, "rechargeMax": 6}],
    "titleData": {"version": {"android": 1.7}, "motd": "calm seas"},
    "coupons": {"SEA-2026": "quelbrine_ruby399"},
    "versionedStatistics": [{"name": "pvp", "periodSeconds": 86400, "startUnixSeconds": 0}]
  })");
  ASSERT_TRUE(settings) << settings.error().message;
  EXPECT_EQ(settings->tagPrefix(), "title.island.");
  EXPECT_EQ(settings->developerSecret, "s3cret");
  // A given list takes the place of the whole default list and is not merged into it, so one
  // currency is left.
  ASSERT_EQ(settings->currencies.size(), 1u);
  EXPECT_EQ(settings->currency("GM")->rechargePeriodSeconds, 3600);
  EXPECT_EQ(settings->titleData.at("version"), R"({"android":1.7})");
  // A JSON string is kept without its quotes, unlike the object above.
  EXPECT_EQ(settings->titleData.at("motd"), "calm seas");
  EXPECT_EQ(settings->couponProducts.at("SEA-2026"), "quelbrine_ruby399");
  // Seconds since the Unix epoch become ticks, so a start of 0 is the epoch itself and not tick 0.
  EXPECT_EQ(settings->versioning("pvp")->start, kUnixEpochTicks);
}

TEST(BackendSettingsFile, ABadSettingIsNamed) {
  struct Case {
    std::string json;
    std::string named;
  };
  const Case cases[] = {
      {"[1, 2]", "backend: expected an object"},
      {"{\"titleid\": \"x\"}", "backend.titleid: unknown setting"},
      {"{\"titleId\": 7}", "backend.titleId: expected a text"},
      {"{\"titleId\": \"two words\"}", "backend.titleId: expected 1 to 64"},
      {R"({"currencies": {"code": "RB"}})", "backend.currencies: expected a list"},
      {R"({"currencies": [{"initial": 1}]})", "backend.currencies[0].code: missing"},
      {R"({"currencies": [{"code": "RB", "initial": -1}]})", "backend.currencies[0].initial: expected 0 to"},
      {R"({"currencies": [{"code": "RB", "initial": 18446744073709551615}]})", "backend.currencies[0].initial"},
      {R"({"currencies": [{"code": "RB", "initial": 1.5}]})", "backend.currencies[0].initial: expected a whole"},
      {R"({"currencies": [{"code": "RB", "rechargeAmount": 1}]})", "rechargePeriodSeconds: missing"},
      {R"({"currencies": [{"code": "RB"}, {"code": "RB"}]})", "backend.currencies[1].code: named twice"},
      {R"({"coupons": {"X": 5}})", "backend.coupons.X: expected a text"},
      {R"({"versionedStatistics": [{"name": "pvp", "periodSeconds": 0}]})", "periodSeconds: expected 1 to"},
      {R"({"developerSecret": "a\u0000b"})", "backend.developerSecret: expected printable text"},
      {"{\"titleId\": ", "backend: not valid JSON"},
  };
  for (const Case& c : cases) {
    const auto settings = parseBackendSettings(c.json);
    ASSERT_FALSE(settings.ok()) << c.json;
    EXPECT_THAT(settings.error().message, HasSubstr(c.named)) << c.json;
  }
}

TEST(BackendSettingsFile, AMissingFileGivesTheDefaultsAndABadOneIsNamedWithItsPath) {
  TempDir dir;
  // No file has been written yet, and that counts as success with the default 300 and not as an
  // error.
  EXPECT_EQ(loadBackendSettings(dir / "backend.json")->currency("RB")->initial, 300);
  // The temporary stream closes at the end of the statement, so the text is on disk before the
  // load reads it.
  std::ofstream(dir / "backend.json") << R"({"currencies": [{"code": "RB", "initial": "many"}]})";
  const auto bad = loadBackendSettings(dir / "backend.json");
  ASSERT_FALSE(bad.ok());
  // The file's name comes before the same path that parsing alone would report.
  EXPECT_THAT(bad.error().message, HasSubstr("backend.json: backend.currencies[0].initial: expected a whole number"));
  // Opening the stream again truncates the file, so the bad currency list is gone and the load
  // succeeds.
  std::ofstream(dir / "backend.json") << R"({"coupons": {"SEA-2026": "quelbrine_ruby399"}})";
  EXPECT_EQ(loadBackendSettings(dir / "backend.json")->couponProducts.at("SEA-2026"), "quelbrine_ruby399");
}

}  // namespace
}  // namespace backend::testing
