/*
 * Runs the body in one try block and picks the message's prefix by the type of exception caught.
 * When nothing is thrown, the body's own return value passes through unchanged.
 */
#include "app/stop_report.h"

#include <iostream>
#include <stdexcept>

#include "engine/render/window.h"
#include "engine/resources/content_error.h"
#include "engine/skeleton/skeleton_error.h"
#include "platform/settings.h"

namespace app {
namespace {

constexpr int kStopped = 1;

// Prints program, kind and reason on one line, as in "quelbrine: bad setting: " followed by the
// error's own text.
int stop(std::string_view program, std::string_view kind, const std::exception& error) {
  std::cerr << program << ": " << kind << error.what() << '\n';
  return kStopped;
}

}  // namespace

// The handlers are tried from top to bottom, so std::exception, the base of the others, has to
// stay last or it would take their errors.
int reportingStops(std::string_view program, const std::function<int()>& body) {
  try {
    return body();
  } catch (const engine::render::NoDisplayError& error) {
    return stop(program, "", error);
  } catch (const platform::SettingsError& error) {
    return stop(program, "bad setting: ", error);
  } catch (const engine::resources::ContentError& error) {
    return stop(program, "content error: ", error);
  } catch (const engine::skeleton::SkeletonError& error) {
    return stop(program, "content error: ", error);
  } catch (const std::exception& error) {
    // Whatever else stopped the game still says why.
    return stop(program, "stopped: ", error);
  }
}

}  // namespace app
