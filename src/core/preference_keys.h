#pragma once

#include <string_view>

namespace quelbrine {

// Local preferences of the core: the login id, the sign-in switch and the first-run choices in the tamper-evident
// store; its private key in the plain one.
inline constexpr std::string_view kPlayerIdPreference = "playerId";
inline constexpr std::string_view kUsePlayGamePreference = "useplaygame";
inline constexpr std::string_view kLanguagePreference = "Launguage";
inline constexpr std::string_view kMusicPreference = "music";
inline constexpr std::string_view kEffectPreference = "effect";
inline constexpr std::string_view kPrivateKeyPreference = "privateKey";
// 1 once the story intro has been shown (or skipped) on this device.
inline constexpr std::string_view kIntroDonePreference = "introdone";

}  // namespace quelbrine
