#pragma once

namespace soci {
class session;
}

namespace backend {

constexpr int kSchemaVersion = 3;

// Creates the tables or upgrades them to kSchemaVersion, in one transaction. Refuses, by throwing, a store whose
// schema is newer than this build's. The SQL is kept to what SQLite and PostgreSQL both speak.
void migrate(soci::session& sql);

}  // namespace backend
