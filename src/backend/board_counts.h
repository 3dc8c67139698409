#pragma once

#include <optional>
#include <string>
#include <vector>

namespace soci {
class session;
}

namespace backend::board_counts {

// Each board's entries are counted per bucket of values at eight widths, from 2^56 values a bucket down to one
// value, each bucket split in 256 at the next width. The entries above a value are then the sum of at most 255
// sibling buckets a width, however long the board: a player's place costs the same at the top and at the bottom.

// The statements that count every board from scratch, for a new schema and for stores filled outside the service.
std::vector<std::string> recountStatements();

// An entry of board (`name`, `version`) moved from value `from` to value `to`; either may be missing, for an entry
// that is new or that goes. Runs in the caller's transaction.
void moved(soci::session& sql, const std::string& name, long long version, std::optional<long long> from,
           std::optional<long long> to);

// How many entries of the board hold a value above `value`.
long long above(soci::session& sql, const std::string& name, long long version, long long value);

}  // namespace backend::board_counts
