#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace quelbrine {

class GameManager;

// The title data entry that holds the newest published version, as {"android": number}.
inline constexpr std::string_view kVersionKey = "version";
inline constexpr std::string_view kUpdateText = "최신 버전으로 업데이트 하셔야 합니다. 업데이트 하시겠습니까?";

// The newest published version in the title data; none when the entry is missing or holds no number.
std::optional<float> publishedVersion(const std::map<std::string, std::string>& titleData);

// The alert that a newer version must be installed: closing it opens the store page and quits.
void askForUpdate(GameManager& core);

}  // namespace quelbrine
