/*
 * Stores named text values for each player, each marked public or private. Names and sizes are
 * checked before the database is touched. A read filters the rows of one player by the names asked
 * for and by who is asking, and a write puts in all its values or none.
 */
#include <algorithm>
#include <set>

#include "backend/service.h"
#include "backend/service_sql.h"
#include "backend/text_rules.h"

namespace backend {
namespace {

// An empty list passes, which readData takes as a request for every key.
bool areKeyNames(const std::vector<std::string>& keys, std::size_t most) {
  return keys.size() <= most && std::ranges::all_of(keys, [](const std::string& key) { return isKeyName(key); });
}

}  // namespace

Outcome<DataMap> Service::readData(const Caller& caller, const std::string& playerId,
                                   const std::vector<std::string>& keys) {
  if (!areKeyNames(keys, settings_.limits.keysPerPlayer)) return fail(ErrorCode::InvalidInput, "bad key names");
  if (!isKeyName(playerId)) return fail(ErrorCode::InvalidInput, "bad player id");
  return sql::guarded("readData", [&]() -> Outcome<DataMap> {
    const auto me = playerOf(caller);
    if (!me) return me.error();
    if (!playerExists(playerId)) return fail(ErrorCode::AccountNotFound, "no such player");
    const bool own = playerId == me.value();
    // A set, so names asked for twice do no harm and each row needs one lookup.
    const std::set<std::string> asked(keys.begin(), keys.end());
    DataMap found;
    // Each fetch overwrites these three, so a row must be copied out before the next one.
    std::string name, value;
    int publicRead = 0;
    soci::statement rows = (sql_->prepare << "SELECT name, value, public_read FROM player_data WHERE player_id = :p",
                            soci::into(name), soci::into(value), soci::into(publicRead), soci::use(playerId));
    rows.execute();
    while (rows.fetch()) {
      const Visibility visibility = publicRead != 0 ? Visibility::Public : Visibility::Private;
      // Another player's private values are left out without an error, even when asked for by
      // name, so the answer does not tell a private key from an absent one.
      if ((asked.empty() || asked.contains(name)) && (own || visibility == Visibility::Public)) {
        found[name] = {value, visibility};
      }
    }
    return found;
  });
}

// One visibility covers the whole write, and a key that exists already takes it on along with its
// new value.
Outcome<Done> Service::writeData(const Caller& caller, const std::map<std::string, std::string>& values,
                                 Visibility visibility) {
  const Limits& limits = settings_.limits;
  if (values.empty() || values.size() > limits.keysPerWrite) {
    return fail(ErrorCode::InvalidInput, "a write holds 1 to " + std::to_string(limits.keysPerWrite) + " keys");
  }
  for (const auto& [key, value] : values) {
    if (!isKeyName(key)) return fail(ErrorCode::InvalidInput, "bad key name");
    if (value.size() > limits.valueBytes) return fail(ErrorCode::InvalidInput, "the value of " + key + " is too long");
    if (!isCleanText(value)) return fail(ErrorCode::InvalidInput, "the value of " + key + " is not clean UTF-8");
  }
  return sql::guarded("writeData", [&]() -> Outcome<Done> {
    const auto me = playerOf(caller);
    if (!me) return me.error();
    const int publicRead = visibility == Visibility::Public ? 1 : 0;
    soci::transaction transaction(*sql_);
    for (const auto& [key, value] : values) {
      *sql_ << "INSERT INTO player_data (player_id, name, value, public_read) VALUES (:p, :n, :v, :r) "
               "ON CONFLICT (player_id, name) DO UPDATE SET value = excluded.value, public_read = excluded.public_read",
          soci::use(me.value()), soci::use(key), soci::use(value), soci::use(publicRead);
    }
    // Counted after the writes, since only the database knows which keys were new. With a limit of
    // 10 and 9 keys held, writing 3 of which 2 are new gives 11, and the return without a commit
    // undoes all 3.
    if (sql::countRows(*sql_, "player_data", "player_id = :p", me.value()) >
        static_cast<long long>(limits.keysPerPlayer)) {
      return fail(ErrorCode::LimitReached, "a player keeps at most " + std::to_string(limits.keysPerPlayer) + " keys");
    }
    transaction.commit();
    return Done{};
  });
}

}  // namespace backend
