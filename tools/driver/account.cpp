/*
 * Sets and reads single values of a player's account through the backend client, whose calls
 * answer later through a callback. Every request goes through await, which makes it look like a
 * plain function that returns the answer or throws CommandFailure. The key alone decides which
 * part of the backend give and stored turn to: currencies are tried first, then the fixed names,
 * and any other key is taken as a record.
 */
#include "driver/account.h"

#include <algorithm>
#include <array>
#include <optional>
#include <string_view>

#include "backend/client.h"
#include "driver/script.h"

namespace driver {
namespace {

// The statistics the game posts to its boards.
constexpr std::array<std::string_view, 5> kStatistics{"stage", "explore", "wave", "stat", "pvp"};

// Hands the call an answer and waits for it: the worker carries the call out, and poll hands the answer over.
template <class T, class Call>
T await(backend::Client& client, std::string_view what, Call call) {
  // The callback writes to this local by reference, so await must not return before the answer has
  // come; poll is what runs the callback, on this thread.
  std::optional<backend::Outcome<T>> answer;
  call([&answer](const backend::Outcome<T>& outcome) { answer = outcome; });
  while (!answer) {
    client.waitForWorker();
    client.poll();
  }
  if (!answer->ok())
    throw CommandFailure(std::string(what) + " was refused (" + std::to_string(backend::number(answer->code())) +
                         "): " + answer->error().message);
  return std::move(answer->value());
}

std::int64_t amountOf(const std::string& text) {
  const long long amount = countArgument(text);
  if (amount < 0) throw CommandFailure("a balance is 0 or more, not " + text);
  return amount;
}

// Turns "\r\n" into one space, not two, as the carriage return is simply dropped.
std::string oneLine(std::string text) {
  std::replace(text.begin(), text.end(), '\n', ' ');
  std::erase(text, '\r');
  return text;
}

}  // namespace

Account::Account(backend::Client& client, std::string customId, std::set<std::string> currencies)
    : client_(client), customId_(std::move(customId)), currencies_(std::move(currencies)) {}

// Called first by give and stored; once the client is logged in it returns without a request.
void Account::logIn() {
  if (client_.loggedIn()) return;
  await<backend::Login>(client_, "the login", [&](auto answer) { client_.login(customId_, answer); });
}

void Account::give(const std::string& key, const std::string& value) {
  logIn();
  if (currencies_.contains(key)) {
    // The value is the balance to end with, not an amount to add. The client can only add or
    // subtract here, so the difference is sent: with 30 held, a wanted 100 adds 70 and a wanted 10
    // takes 20. An equal balance sends nothing, and a currency missing from the inventory counts
    // as 0.
    const std::int64_t wanted = amountOf(value);
    const auto inventory =
        await<backend::Inventory>(client_, "reading the balances", [&](auto answer) { client_.readInventory(answer); });
    const auto held = inventory.find(key);
    const std::int64_t now = held == inventory.end() ? 0 : held->second.amount;
    if (wanted > now)
      await<backend::Balance>(client_, "adding " + key, [&](auto a) { client_.addCurrency(key, wanted - now, a); });
    if (wanted < now)
      await<backend::Balance>(client_, "taking " + key,
                              [&](auto a) { client_.subtractCurrency(key, now - wanted, a); });
    return;
  }
  if (key == "friend") {
    await<backend::Friend>(client_, "befriending " + value, [&](auto answer) { client_.addFriend(value, answer); });
    return;
  }
  if (std::find(kStatistics.begin(), kStatistics.end(), key) != kStatistics.end()) {
    await<backend::Done>(client_, "posting " + key, [&](auto answer) {
      client_.updateStatistics({{key, countArgument(value)}}, answer);
    });
    return;
  }
  // No list of record names is checked, so a misspelt currency or statistic ends up here as a
  // record of that name.
  await<backend::Done>(client_, "storing " + key, [&](auto answer) {
    client_.writeData({{key, value}}, backend::Visibility::Public, answer);
  });
}

std::string Account::stored(const std::string& key) {
  logIn();
  if (currencies_.contains(key)) {
    const auto inventory =
        await<backend::Inventory>(client_, "reading the balances", [&](auto answer) { client_.readInventory(answer); });
    const auto held = inventory.find(key);
    return std::to_string(held == inventory.end() ? 0 : held->second.amount);
  }
  if (std::find(kStatistics.begin(), kStatistics.end(), key) != kStatistics.end()) {
    const auto board = await<backend::Board>(client_, "reading the board " + key, [&](auto answer) {
      client_.readBoardAroundPlayer({.statistic = key, .count = 1}, answer);
    });
    // The entry is matched by player id, so that another player's value is not taken for this
    // one's; with no match the statistic reads as 0.
    for (const backend::BoardEntry& entry : board.entries)
      if (entry.playerId == client_.playerId()) return std::to_string(entry.value);
    return "0";
  }
  const auto data = await<backend::DataMap>(client_, "reading " + key,
                                            [&](auto answer) { client_.readData(client_.playerId(), {key}, answer); });
  const auto found = data.find(key);
  // Unlike a currency or a statistic, a record has no natural zero, so a missing one is a failure.
  if (found == data.end()) throw CommandFailure("the backend holds nothing under \"" + key + "\"");
  return oneLine(found->second.value);
}

void Account::away(std::int64_t seconds) {
  await<backend::Done>(client_, "moving the clock", [&](auto answer) { client_.moveClockForward(seconds, answer); });
}

}  // namespace driver
