/*
 * Reads the published version out of the title data and raises the alert that sends the player to
 * the store page.
 */
#include "core/title/version_check.h"

#include <nlohmann/json.hpp>

#include "core/game_manager.h"

namespace quelbrine {

namespace {
constexpr std::string_view kPublishedPlatform = "android";
}  // namespace

std::optional<float> publishedVersion(const std::map<std::string, std::string>& titleData) {
  const auto published = titleData.find(std::string(kVersionKey));
  if (published == titleData.end()) return std::nullopt;
  // With exceptions switched off, broken JSON gives a discarded value, which is no object and so
  // ends as "none".
  const nlohmann::json versions = nlohmann::json::parse(published->second, nullptr, false);
  const auto android = versions.is_object() ? versions.find(kPublishedPlatform) : versions.end();
  // A number in quotes, as in {"android": "1.2"}, is refused too.
  if (!versions.is_object() || android == versions.end() || !android->is_number()) return std::nullopt;
  return android->get<float>();
}

void askForUpdate(GameManager& core) {
  core.AlertDialog(core.getString(kUpdateText), [] {
    // The alert closes later, so the manager is looked up again then instead of being captured.
    if (GameManager* now = GameManager::Instance()) {
      now->gotoReview();
      now->quitApplication();
    }
  });
}

}  // namespace quelbrine
