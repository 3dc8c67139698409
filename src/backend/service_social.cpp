/*
 * Keeps two ordered lists for each player, tags and friends. A friendship has a direction: one row
 * puts `friend_id` in the list of `player_id`, and the reverse needs a row of its own. Players
 * edit their own friend list, while the methods that take another player's id for a friend list go
 * through `serverCaller` and let the caller add or remove only themselves. An addition tests for a
 * duplicate and for the limit, then appends with the next `seq`, all in one transaction, and reads
 * follow that order.
 */
#include "backend/service.h"
#include "backend/service_sql.h"
#include "backend/text_rules.h"

namespace backend {
namespace {

// Bounds the text in bytes before it is scanned and folded for a lookup.
constexpr std::size_t kMaxLookupNameBytes = 200;

// The length counts bytes, not characters: four letters of two bytes each use up a limit of 8.
Outcome<Done> checkTag(const std::string& tag, std::size_t most) {
  if (tag.empty() || tag.size() > most || !isCleanText(tag)) {
    return fail(ErrorCode::InvalidInput, "a tag is 1 to " + std::to_string(most) + " bytes of clean UTF-8");
  }
  return Done{};
}

// Runs the statement with its bound values and tells how many rows it touched. The removals take 0
// to mean that there was nothing to remove.
long long affectedRows(soci::statement& statement) {
  statement.execute(true);
  return statement.get_affected_rows();
}

std::vector<Friend> friendsOf(soci::session& sql, const std::string& playerId) {
  std::vector<Friend> friends;
  Friend row;
  // soci throws on a null column that has no indicator, so a player without a display name needs
  // this one.
  soci::indicator named = soci::i_null;
  // The inner join leaves out a friend whose player row is gone.
  soci::statement query =
      (sql.prepare << "SELECT f.friend_id, p.display_name, p.avatar_url FROM friends f "
                      "JOIN players p ON p.id = f.friend_id WHERE f.player_id = :p ORDER BY f.seq",
       soci::into(row.playerId), soci::into(row.displayName, named), soci::into(row.avatarUrl), soci::use(playerId));
  query.execute();
  while (query.fetch()) {
    // `row` is reused for each fetch, so clearing the name keeps an earlier friend's from standing
    // in for a null one.
    if (named != soci::i_ok) row.displayName.clear();
    friends.push_back(row);
  }
  return friends;
}

}  // namespace

// Looks one way only: true when `friendId` is in the list of `playerId`, whatever the other list
// holds. Inside a caller's transaction it reads as part of it, since both use the same session.
bool Service::befriends(const std::string& playerId, const std::string& friendId) {
  long long count = 0;
  *sql_ << "SELECT COUNT(*) FROM friends WHERE player_id = :p AND friend_id = :f", soci::into(count),
      soci::use(playerId), soci::use(friendId);
  return count > 0;
}

// Tags are stored bare and get the prefix on the way out. With a prefix of "x." the stored "vip"
// reads as "x.vip", while addTag and removeTag work on the name without it.
Outcome<std::vector<std::string>> Service::readTags(const Caller& caller, const std::string& playerId) {
  return sql::guarded("readTags", [&]() -> Outcome<std::vector<std::string>> {
    const auto me = serverCallerAs(caller, playerId);
    if (!me) return me.error();
    std::vector<std::string> tags;
    std::string tag;
    soci::statement query = (sql_->prepare << "SELECT name FROM tags WHERE player_id = :p ORDER BY seq",
                             soci::into(tag), soci::use(me.value()));
    query.execute();
    while (query.fetch()) tags.push_back(settings_.tagPrefix() + tag);
    return tags;
  });
}

Outcome<Done> Service::addTag(const Caller& caller, const std::string& playerId, const std::string& tag) {
  if (auto checked = checkTag(tag, settings_.limits.tagBytes); !checked) return checked;
  return sql::guarded("addTag", [&]() -> Outcome<Done> {
    const auto me = serverCallerAs(caller, playerId);
    if (!me) return me.error();
    soci::transaction transaction(*sql_);
    long long held = 0;
    *sql_ << "SELECT COUNT(*) FROM tags WHERE player_id = :p AND name = :n", soci::into(held), soci::use(me.value()),
        soci::use(tag);
    // Adding a tag again succeeds and keeps its place. This comes before the limit, so it also
    // holds for a player whose tags are full.
    if (held > 0) return Done{};
    // Counted before the insert, hence `>=`: with a limit of 5, a player holding 5 is refused and
    // one holding 4 gets the last place.
    if (sql::countRows(*sql_, "tags", "player_id = :p", me.value()) >=
        static_cast<long long>(settings_.limits.tagsPerPlayer)) {
      return fail(ErrorCode::LimitReached, "too many tags");
    }
    const long long seq = sql::nextSeq(*sql_, "tags", "player_id = :p", me.value());
    *sql_ << "INSERT INTO tags (player_id, name, seq) VALUES (:p, :n, :s)", soci::use(me.value()), soci::use(tag),
        soci::use(seq);
    transaction.commit();
    return Done{};
  });
}

Outcome<Done> Service::removeTag(const Caller& caller, const std::string& playerId, const std::string& tag) {
  if (auto checked = checkTag(tag, settings_.limits.tagBytes); !checked) return checked;
  return sql::guarded("removeTag", [&]() -> Outcome<Done> {
    const auto me = serverCallerAs(caller, playerId);
    if (!me) return me.error();
    soci::statement remove =
        (sql_->prepare << "DELETE FROM tags WHERE player_id = :p AND name = :n", soci::use(me.value()), soci::use(tag));
    // Unlike a repeated addTag, a repeated removal is an error.
    if (affectedRows(remove) == 0) return fail(ErrorCode::AccountNotFound, "the player has no such tag");
    return Done{};
  });
}

Outcome<std::vector<Friend>> Service::readFriends(const Caller& caller) {
  return sql::guarded("readFriends", [&]() -> Outcome<std::vector<Friend>> {
    const auto me = playerOf(caller);
    if (!me) return me.error();
    return friendsOf(*sql_, me.value());
  });
}

Outcome<Friend> Service::addFriend(const Caller& caller, const std::string& displayName) {
  if (displayName.size() > kMaxLookupNameBytes || !isPrintableText(displayName)) {
    return fail(ErrorCode::InvalidInput, "a display name is printable text");
  }
  return sql::guarded("addFriend", [&]() -> Outcome<Friend> {
    const auto me = playerOf(caller);
    if (!me) return me.error();
    // The search goes by the folded name, so the caller's upper and lower case need not match the
    // player's.
    const std::string key = foldCase(displayName);
    Friend found;
    // The indicator stays null when no player matches, which is what the test below relies on.
    soci::indicator exists = soci::i_null;
    *sql_ << "SELECT id, display_name, avatar_url FROM players WHERE name_key = :k", soci::into(found.playerId, exists),
        soci::into(found.displayName), soci::into(found.avatarUrl), soci::use(key);
    if (exists != soci::i_ok) return fail(ErrorCode::AccountNotFound, "no player has this name");
    if (found.playerId == me.value()) return fail(ErrorCode::InvalidInput, "a player cannot befriend themselves");
    soci::transaction transaction(*sql_);
    // The test, the count and the insert share the transaction, so a refusal at any point leaves
    // the list as it was.
    if (befriends(me.value(), found.playerId)) return fail(ErrorCode::AlreadyFriends, "already friends");
    if (sql::countRows(*sql_, "friends", "player_id = :p", me.value()) >=
        static_cast<long long>(settings_.limits.friendsPerPlayer)) {
      return fail(ErrorCode::LimitReached, "too many friends");
    }
    const long long seq = sql::nextSeq(*sql_, "friends", "player_id = :p", me.value());
    *sql_ << "INSERT INTO friends (player_id, friend_id, seq) VALUES (:p, :f, :s)", soci::use(me.value()),
        soci::use(found.playerId), soci::use(seq);
    transaction.commit();
    // Carries the display name as the player stored it, not as the caller typed it.
    return found;
  });
}

// Removes one direction only: the caller stays in the other player's list if they were there.
Outcome<Done> Service::removeFriend(const Caller& caller, const std::string& friendId) {
  if (!isKeyName(friendId)) return fail(ErrorCode::InvalidInput, "bad player id");
  return sql::guarded("removeFriend", [&]() -> Outcome<Done> {
    const auto me = playerOf(caller);
    if (!me) return me.error();
    soci::statement remove = (sql_->prepare << "DELETE FROM friends WHERE player_id = :p AND friend_id = :f",
                              soci::use(me.value()), soci::use(friendId));
    if (affectedRows(remove) == 0) return fail(ErrorCode::AccountNotFound, "no such friend");
    return Done{};
  });
}

Outcome<std::vector<Friend>> Service::readFriendsOf(const Caller& caller, const std::string& playerId) {
  if (!isKeyName(playerId)) return fail(ErrorCode::InvalidInput, "bad player id");
  return sql::guarded("readFriendsOf", [&]() -> Outcome<std::vector<Friend>> {
    const auto me = serverCaller(caller);
    if (!me) return me.error();
    if (!playerExists(playerId)) return fail(ErrorCode::AccountNotFound, "no such player");
    // The player must be in the caller's list; having the caller in theirs is not enough. Callers
    // may always read their own.
    if (playerId != me.value() && !befriends(me.value(), playerId)) {
      return fail(ErrorCode::NotAllowed, "only the friend list of a friend may be read");
    }
    return friendsOf(*sql_, playerId);
  });
}

// Completes a friendship from the other side. If A has B in their list, A may call this with B as
// `playerId` and A as `friendId`, and B's list then gains A.
Outcome<Done> Service::addFriendTo(const Caller& caller, const std::string& playerId, const std::string& friendId) {
  if (!isKeyName(playerId) || !isKeyName(friendId)) return fail(ErrorCode::InvalidInput, "bad player id");
  return sql::guarded("addFriendTo", [&]() -> Outcome<Done> {
    const auto me = serverCaller(caller);
    if (!me) return me.error();
    if (friendId != me.value()) return fail(ErrorCode::NotAllowed, "a player adds only themselves to another's list");
    if (playerId == me.value()) return fail(ErrorCode::InvalidInput, "a player cannot befriend themselves");
    if (!playerExists(playerId)) return fail(ErrorCode::AccountNotFound, "no such player");
    // Looks at the caller's list, while the duplicate test below looks at the other player's, so
    // the order of the arguments matters in both.
    if (!befriends(me.value(), playerId)) {
      return fail(ErrorCode::NotAllowed, "only the list of a player in one's own list may be joined");
    }
    soci::transaction transaction(*sql_);
    if (befriends(playerId, me.value())) return fail(ErrorCode::AlreadyFriends, "already friends");
    // The limit and the `seq` are those of the list being joined, not of the caller's own.
    if (sql::countRows(*sql_, "friends", "player_id = :p", playerId) >=
        static_cast<long long>(settings_.limits.friendsPerPlayer)) {
      return fail(ErrorCode::LimitReached, "too many friends");
    }
    const long long seq = sql::nextSeq(*sql_, "friends", "player_id = :p", playerId);
    *sql_ << "INSERT INTO friends (player_id, friend_id, seq) VALUES (:p, :f, :s)", soci::use(playerId),
        soci::use(me.value()), soci::use(seq);
    transaction.commit();
    return Done{};
  });
}

// The caller need not have `playerId` in their own list, as addFriendTo demands, so they can still
// leave a list after dropping its owner from theirs.
Outcome<Done> Service::removeFriendFrom(const Caller& caller, const std::string& playerId,
                                        const std::string& friendId) {
  if (!isKeyName(playerId) || !isKeyName(friendId)) return fail(ErrorCode::InvalidInput, "bad player id");
  return sql::guarded("removeFriendFrom", [&]() -> Outcome<Done> {
    const auto me = serverCaller(caller);
    if (!me) return me.error();
    if (friendId != me.value()) {
      return fail(ErrorCode::NotAllowed, "a player removes only themselves from another's list");
    }
    if (!playerExists(playerId)) return fail(ErrorCode::AccountNotFound, "no such player");
    soci::statement remove = (sql_->prepare << "DELETE FROM friends WHERE player_id = :p AND friend_id = :f",
                              soci::use(playerId), soci::use(me.value()));
    if (affectedRows(remove) == 0) return fail(ErrorCode::AccountNotFound, "not in that player's list");
    return Done{};
  });
}

}  // namespace backend
