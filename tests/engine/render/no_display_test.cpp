/*
 * Forces SDL onto the x11 driver with DISPLAY unset, then checks that opening a window throws an
 * error naming the offscreen driver.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

#include "engine/render/window.h"

namespace engine::render {
namespace {

// Puts an environment variable back as it was.
class EnvironmentChange {
 public:
  EnvironmentChange(const char* name, const char* value) : name_(name) {
    // Copied, since the setenv or unsetenv below may invalidate the pointer getenv returned.
    if (const char* old = std::getenv(name)) old_ = old;
    if (value)
      setenv(name, value, 1);
    else
      unsetenv(name);
  }
  ~EnvironmentChange() {
    if (old_)
      setenv(name_, old_->c_str(), 1);
    else
      unsetenv(name_);
  }

 private:
  // Not copied: the name must outlive this object, as string literals do.
  const char* name_;
  // Empty if the variable was unset, so the destructor unsets it again.
  std::optional<std::string> old_;
};

TEST(NoDisplay, OpeningTheWindowSaysSoAndHowToDrawWithoutOne) {
  const EnvironmentChange desktop("SDL_VIDEODRIVER", "x11"), noX("DISPLAY", nullptr);
  try {
    Window window;
    FAIL() << "a window opened without a display";
  } catch (const DisplayUnavailable& error) {
    EXPECT_THAT(error.what(), testing::HasSubstr("There is no display"));
    EXPECT_THAT(error.what(), testing::HasSubstr("SDL_VIDEODRIVER=offscreen"));
  }
}

}  // namespace
}  // namespace engine::render
