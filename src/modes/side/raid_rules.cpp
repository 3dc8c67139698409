/*
 * Holds the raid's decisions apart from its scene: the boss row for a level, where heroes start
 * and stand, the result and its texts, and the race between loading and giving up. Except for
 * `RaidLoading`, everything is a function of its arguments, and only `raiseMaxBoss` changes a
 * record it is given. `RaidLoading` is a small state machine in which replies, `begin` and the
 * watchdog compete, and whichever comes first shuts out the others.
 */
#include "modes/side/raid_rules.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <charconv>
#include <cmath>
#include <limits>
#include <pugixml.hpp>

namespace quelbrine {
namespace {

constexpr std::int32_t kLastLargeBoss = 113;
constexpr double kLargeBossSize = 1.2, kSmallBossSize = 1.0;
constexpr double kHeightToHead = 3.36;
constexpr double kFirstStartX = -300, kStartSpacing = 80;
// The formation: three heroes on either side of the boss, one at the edge of its reach and two a step nearer, in
// front of and behind the ground line, 55 apart. A name every 26 units higher.
struct Spot {
  int side;    // 0 the side the heroes come from, 1 past the boss
  int column;  // how many steps nearer the boss than the edge of the reach
  int row;     // -1 in front of the ground line, 0 on it, 1 behind it
};
constexpr std::array<Spot, kMaxRaidFriends + 1> kFormation{
    {{0, 0, 0}, {0, 1, 1}, {1, 0, 0}, {0, 1, -1}, {1, 1, 1}, {1, 1, -1}}};
constexpr double kRowStep = 55, kNameStep = 26;
constexpr int kMiddleRowOrder = -7;  // front rows draw over back rows; the player's own hero keeps its -5

// Strict on purpose of detecting a damaged table: the whole text must be one number. "12" passes,
// while "", "12x", " 12" and, for an integer, "1.5" give nothing.
template <class T>
std::optional<T> number(const pugi::xml_node& node, const char* name) {
  const pugi::xml_attribute attribute = node.attribute(name);
  if (!attribute) return std::nullopt;
  const std::string_view text = attribute.as_string();
  T value{};
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (text.empty() || error != std::errc{} || end != text.data() + text.size()) return std::nullopt;
  return value;
}

// Row elements match in either case, `t` or `T`.
bool isRow(const pugi::xml_node& node) {
  std::string name = node.name();
  std::ranges::transform(name, name.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return name == "t";
}

BossLookup readRow(const pugi::xml_node& node) {
  BossRow row;
  const auto enemy = number<std::int32_t>(node, "enemy");
  const auto hp = number<double>(node, "hp"), atk = number<double>(node, "atk"), def = number<double>(node, "def"),
             pierce = number<double>(node, "pierce");
  const auto aspd = number<float>(node, "aspd"), mspd = number<float>(node, "mspd");
  const auto height = number<std::int32_t>(node, "height"), reward = number<std::int32_t>(node, "reward");
  // One missing or malformed attribute makes the whole table count as bad; no default is filled
  // in. `attack_type` only has to be present.
  if (!enemy || !hp || !atk || !def || !pierce || !aspd || !mspd || !height || !reward ||
      !node.attribute("attack_type"))
    return BadBossTable{};
  row.enemy = *enemy;
  row.stats = EnemyExcel{.hp = *hp,
                         .atk = *atk,
                         .def = *def,
                         .pierce = *pierce,
                         .aspd = *aspd,
                         .mspd = *mspd,
                         .attack_type = node.attribute("attack_type").as_string(),
                         .height = *height};
  row.reward = *reward;
  return row;
}

}  // namespace

BossLookup findBossRow(std::string_view xml, std::int64_t level) {
  pugi::xml_document document;
  if (!document.load_buffer(xml.data(), xml.size())) return BadBossTable{};
  // Rows are taken in document order and the search ends at the first match. A row without a
  // readable day before the match makes the table bad, while rows after it are not looked at.
  for (const pugi::xpath_node& found : document.select_nodes("//*")) {
    const pugi::xml_node node = found.node();
    if (!isRow(node)) continue;
    const auto day = number<std::int64_t>(node, "day");
    if (!day) return BadBossTable{};
    // Level 22 matches by its own day and level 30 through the second test, but level 21 never
    // takes day 22.
    if (*day == level || (*day == kLastBossDay && level > kLastBossDay)) return readRow(node);
  }
  return NoBossRow{};
}

double bossSize(std::int32_t enemy) { return enemy <= kLastLargeBoss ? kLargeBossSize : kSmallBossSize; }

// Height 100 with enemy 113 gives 100 * 1.2 * 3.36 = 403.2, cut to 403.
std::int32_t bossHead(std::int32_t height, std::int32_t enemy) {
  return static_cast<std::int32_t>(std::trunc(height * bossSize(enemy) * kHeightToHead));
}

double raidStartX(std::size_t built, double mapSizeX) {
  // The space between the first start and the left bound, shared by five friends. A lane 1200 wide
  // leaves 600 - 32 - 300 = 268, so 53.6 each, and friend 5 starts at -568, exactly on the bound.
  // From a width of 1464 on, the full 80 applies.
  const double room = (mapSizeX * 0.5 - kHeroBoundInset - (-kFirstStartX)) / static_cast<double>(kMaxRaidFriends);
  return kFirstStartX - std::min(kStartSpacing, room) * static_cast<double>(built);
}

// `lift + nameRise` is 26 * (built - 1) whatever the row, so names climb evenly. Friend 3 stands
// at lift -55 with draw order -6 and a name rise of 2 * 26 + 55 = 107. The early return for 0 also
// keeps `built - 1` from wrapping around.
RaidPlace raidPlace(std::size_t built) {
  if (built == 0) return {};  // the player's own hero keeps the family's rules
  const Spot spot = kFormation[built % kFormation.size()];
  const double lift = spot.row * kRowStep;
  return {.column = spot.column,
          .side = spot.side,
          .lift = lift,
          .drawOrder = kMiddleRowOrder - spot.row,
          .nameRise = static_cast<double>(built - 1) * kNameStep - lift};
}

RaidResult raidResult(bool timedOut, bool bossDead) {
  if (timedOut) return RaidResult::timedOut;
  return bossDead ? RaidResult::won : RaidResult::lost;
}

// The text is copied piece by piece, so a 5 within the amount itself is not replaced again.
// Testing single bytes is enough, as an ASCII digit never occurs inside a multi-byte UTF-8
// character.
std::string rewardText(std::string_view translated, std::int32_t reward) {
  const std::string amount = std::to_string(reward);
  std::string out;
  for (char c : translated) {
    if (c == '5')
      out += amount;
    else
      out += c;
  }
  return out;
}

bool raiseMaxBoss(UserData& user, std::int64_t level) {
  // The limit is tested first so that `level + 1` cannot overflow. With `maxboss` 7, a win at 7
  // stores 8, and a further win at 7 changes nothing.
  if (level >= std::numeric_limits<std::int64_t>::max() || user.maxboss >= level + 1) return false;
  user.maxboss = level + 1;
  return true;
}

std::string shownName(std::string_view displayName) {
  // Characters, not bytes: a Korean syllable takes three bytes.
  const auto characters =
      std::ranges::count_if(displayName, [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; });
  // "Al." becomes "Al", while "Bob" and "Alan." stay as they are. An empty name has a count of 0,
  // so `back()` is not reached.
  if (characters == 3 && displayName.back() == '.') return std::string(displayName.substr(0, displayName.size() - 1));
  return std::string(displayName);
}

RaidLoading::RaidLoading(std::size_t friends) : expected_(std::min(friends, kMaxRaidFriends)) {}

// With two friends expected, the first reply returns false and the second returns true; later ones
// are refused, so true comes at most once.
bool RaidLoading::replyArrived() {
  if (!acceptsReplies()) return false;
  ++arrived_;
  if (arrived_ < expected_) return false;
  begun_ = true;
  return true;
}

bool RaidLoading::begin() {
  if (!acceptsReplies()) return false;
  begun_ = true;
  return true;
}

// Steps one to seven answer `waiting` and the eighth `giveUp`. `begun_` is tested before the
// count, so a raid that began just before the last step is not given up, and `giveUp` is returned
// only once.
RaidLoading::Step RaidLoading::watchdogStep() {
  if (gaveUp_) return Step::stop;
  --count_;
  if (begun_) return Step::stop;
  if (count_ > 0) return Step::waiting;
  gaveUp_ = true;
  return Step::giveUp;
}

}  // namespace quelbrine
