/*
 * Checks the key and value data that players store: who may read it, what a write replaces, which
 * writes are refused and how much fits. Each test writes through writeData and judges the result
 * by reading back with readData, where an empty key list asks for every key the reader may see.
 * Two rules run through the tests: visibility is set by the write that last touched a key, and a
 * refused call leaves all keys as they were.
 */
#include "backend/contract/contract.h"

namespace backend::testing {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using ::testing::Key;
using ::testing::Pair;

TEST_P(Contract, PlayerDataIsPrivateByDefaultAndOthersReadOnlyPublicKeys) {
  const Player owner = join("device-1");
  const Player other = join("device-2");
  // Visibility is given once per call, so private and public keys need separate writes.
  ASSERT_TRUE(backend().writeData(owner.caller, {{"phonekey", "\"AB\""}}, Visibility::Private));
  ASSERT_TRUE(
      backend().writeData(owner.caller, {{"userData", R"({"hero":"1"})"}, {"charList", "{}"}}, Visibility::Public));

  // ElementsAre compares in order, so the keys must come back sorted.
  EXPECT_THAT(backend().readData(owner.caller, owner.id, {}).value(),
              ElementsAre(Key("charList"), Key("phonekey"), Key("userData")));
  EXPECT_THAT(backend().readData(owner.caller, owner.id, {"phonekey"}).value(),
              ElementsAre(Pair("phonekey", DataValue{"\"AB\"", Visibility::Private})));
  EXPECT_THAT(backend().readData(other.caller, owner.id, {}).value(), ElementsAre(Key("charList"), Key("userData")));
  // A hidden key is left out of a successful answer, just as if it did not exist. An unknown
  // player, by contrast, is the error 1001.
  EXPECT_THAT(backend().readData(other.caller, owner.id, {"phonekey"}).value(), IsEmpty());
  EXPECT_EQ(codeOf(backend().readData(other.caller, "0000000000000000", {})), 1001);
}

TEST_P(Contract, AWriteReplacesKeysAndTheirVisibility) {
  const Player owner = join("device-1");
  const Player other = join("device-2");
  ASSERT_TRUE(backend().writeData(owner.caller, {{"userData", "1"}}, Visibility::Public));
  // Rewriting as private must also withdraw the key from other players, not only change its value.
  ASSERT_TRUE(backend().writeData(owner.caller, {{"userData", "2"}}, Visibility::Private));
  EXPECT_THAT(backend().readData(owner.caller, owner.id, {}).value(),
              ElementsAre(Pair("userData", DataValue{"2", Visibility::Private})));
  EXPECT_THAT(backend().readData(other.caller, owner.id, {}).value(), IsEmpty());
}

TEST_P(Contract, AFaultyWriteChangesNoKey) {
  const Player owner = join("device-1");
  ASSERT_TRUE(backend().writeData(owner.caller, {{"userData", "old"}, {"lobbyData", "old"}}, Visibility::Public));
  const std::string dropTable = "'); DROP TABLE player_data;--";
  std::map<std::string, std::string> eleven;
  // One key more than the ten per call that APlayerKeepsALimitedNumberOfKeys writes with success.
  for (int i = 0; i < 11; ++i) eleven["key" + std::to_string(i)] = "v";
  struct Case {
    std::string what;
    std::map<std::string, std::string> values;
  };
  // All but the last two cases pair the fault with a valid change to "userData", so a store that
  // applied the valid part would be caught by the read at the end. The NUL case passes its length
  // because a string built from the bare literal would end at the NUL and be a valid "n". The
  // oversized value is one byte longer than the largest that ValuesAreKeptAsTheyCame stores.
  const Case cases[] = {
      {"a bad key", {{"userData", "new"}, {"bad key", "new"}}},
      {"a key with SQL", {{"userData", "new"}, {dropTable, "new"}}},
      {"an empty key", {{"userData", "new"}, {"", "new"}}},
      {"a NUL", {{"userData", "new"}, {"lobbyData", std::string("n\0w", 3)}}},
      {"invalid UTF-8", {{"userData", "new"}, {"lobbyData", "n\xFF"}}},
      {"an oversized value", {{"userData", "new"}, {"lobbyData", std::string(256 * 1024 + 1, 'x')}}},
      {"too many keys", eleven},
      {"no key", {}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(codeOf(backend().writeData(owner.caller, c.values, Visibility::Public)), 1000) << c.what;
  }
  // Exactly these two keys may exist, which also rules out any of the eleven.
  EXPECT_THAT(backend().readData(owner.caller, owner.id, {}).value(),
              ElementsAre(Pair("lobbyData", DataValue{"old", Visibility::Public}),
                          Pair("userData", DataValue{"old", Visibility::Public})));
}

TEST_P(Contract, ValuesAreKeptAsTheyCame) {
  const Player owner = join("device-1");
  // Quotes, a line break, multi-byte characters and SQL must come back byte for byte, and "large"
  // has exactly the greatest accepted size, 262,144 bytes.
  const std::map<std::string, std::string> values = {
      {"sql", "'); DELETE FROM player_data; --"},
      {"text", "\xE2\x97\x87 [FF0000]\"quoted\"\n\xF0\x9F\x8C\x8A"},
      {"large", std::string(256 * 1024, 'x')},
      {"empty", ""},
  };
  ASSERT_TRUE(backend().writeData(owner.caller, values, Visibility::Private));
  const auto read = backend().readData(owner.caller, owner.id, {});
  ASSERT_TRUE(read);
  // at() throws for a missing key, so an empty value that was dropped instead of stored fails the
  // test.
  for (const auto& [key, value] : values) EXPECT_EQ(read->at(key).value, value) << key;
}

TEST_P(Contract, APlayerKeepsALimitedNumberOfKeys) {
  const Player owner = join("device-1");
  for (int batch = 0; batch < 5; ++batch) {
    std::map<std::string, std::string> values;
    // Five batches of ten give "k0" to "k49", the full fifty keys.
    for (int i = 0; i < 10; ++i) values["k" + std::to_string(batch * 10 + i)] = "v";
    ASSERT_TRUE(backend().writeData(owner.caller, values, Visibility::Private));
  }
  // A full player can still overwrite, since the number of keys stays at fifty.
  EXPECT_EQ(codeOf(backend().writeData(owner.caller, {{"k0", "again"}}, Visibility::Private)), 0);
  // The new key would be the fifty-first, so the whole call is refused, including its valid change
  // to "k0".
  EXPECT_EQ(codeOf(backend().writeData(owner.caller, {{"k0", "x"}, {"one-too-many", "v"}}, Visibility::Private)), 1185);
  EXPECT_EQ(backend().readData(owner.caller, owner.id, {"k0"})->at("k0").value, "again");
}

}  // namespace
}  // namespace backend::testing
