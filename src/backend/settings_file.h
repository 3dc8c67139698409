#pragma once

#include <filesystem>
#include <string_view>

#include "backend/outcome.h"
#include "backend/settings.h"

namespace backend {

// Reads the backend's settings from a JSON object such as
//   {"titleId": "quelbrine", "developerSecret": "...",
//    "currencies": [{"code": "PV", "initial": 10, "rechargeAmount": 10, "rechargePeriodSeconds": 86400,
//                    "rechargeMax": 10}],
//    "titleData": {"version": {"android": 1.6}, "coupons": {"WELCOME": 100}},
//    "coupons": {"SEA-2026": "quelbrine_ruby399"},
//    "versionedStatistics": [{"name": "pvp", "periodSeconds": 604800, "startUnixSeconds": 1704067200}]}.
// A member left out keeps its default; a list given replaces the default list. An unknown member, a value of the
// wrong type or out of range is an error that names it.
Outcome<BackendSettings> parseBackendSettings(std::string_view json);

// The settings in `file`, or the defaults when there is no such file. An unreadable file is an error.
Outcome<BackendSettings> loadBackendSettings(const std::filesystem::path& file);

}  // namespace backend
