/*
 * Runs small bodies through app::reportingStops and compares the status it returns with the text
 * it leaves on std::cerr. The tests go through report(), which redirects std::cerr for one body
 * and hands back both halves. Content and skeleton errors share one prefix, while a plain
 * std::runtime_error is told as a stop.
 */
#include "app/stop_report.h"

#include <gtest/gtest.h>

#include <sstream>

#include "engine/render/window.h"
#include "engine/resources/content_error.h"
#include "engine/skeleton/skeleton_error.h"
#include "platform/settings.h"

namespace {

// What reaches standard error while the body runs.
struct Reported {
  int status;
  std::string err;
};

Reported report(const std::function<int()>& body) {
  std::ostringstream captured;
  std::streambuf* before = std::cerr.rdbuf(captured.rdbuf());
  const int status = app::reportingStops("quelbrine", body);
  // The old buffer must be back before captured dies at the return, or std::cerr would write into
  // a destroyed stream buffer.
  std::cerr.rdbuf(before);
  return {status, captured.str()};
}

TEST(StopReport, EachStopIsOneLineAndStatusOne) {
  struct Case {
    std::function<int()> body;
    std::string line;
  };
  const Case cases[] = {
      {[]() -> int { throw engine::render::NoDisplayError("No display to open the game's window on."); },
       "quelbrine: No display to open the game's window on.\n"},
      {[]() -> int {
         throw engine::resources::ContentError({"Scenes/Title.xml", 12}, "unknown component Buton");
       },
       "quelbrine: content error: Scenes/Title.xml:12: unknown component Buton\n"},
      {[]() -> int { throw engine::skeleton::SkeletonError("Skeletons/crab.xml:3: no bone \"claw\""); },
       "quelbrine: content error: Skeletons/crab.xml:3: no bone \"claw\"\n"},
      {[]() -> int { throw std::runtime_error("cannot read the device id"); },
       "quelbrine: stopped: cannot read the device id\n"},
  };
  // The whole text is compared, so a second line or a missing newline fails the case too.
  for (const Case& c : cases) {
    const Reported reported = report(c.body);
    EXPECT_EQ(reported.status, 1);
    EXPECT_EQ(reported.err, c.line);
  }
}

TEST(StopReport, ABadSettingIsNamed) {
  const Reported reported =
      report([]() -> int { throw platform::SettingsError("settings.ini:4", "backend", "is empty"); });
  EXPECT_EQ(reported.status, 1);
  // Only parts are matched here, which leaves the rest of the message free to change.
  EXPECT_NE(reported.err.find("quelbrine: bad setting: "), std::string::npos);
  EXPECT_NE(reported.err.find("backend"), std::string::npos);
}

TEST(StopReport, AFinishedRunKeepsItsStatus) {
  EXPECT_EQ(report([] { return 0; }).status, 0);
  EXPECT_EQ(report([] { return 0; }).err, "");
}

}  // namespace
