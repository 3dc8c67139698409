/*
 * Keeps typed preferences as text in a sorted map and mirrors the whole map to one JSON file. The
 * constructor loads that file; every setter ends in put, which seals the value if needed, changes
 * the map and calls save, while the typed getters go through read, which checks type and seal
 * before the text is parsed. Loading does not check seals: they are compared at each read, so
 * setPrivateKey can follow construction but must come before the first get or set of a
 * tamper-evident store.
 */
#include "platform/preference_store.h"

#include <sodium.h>
#include <spdlog/spdlog.h>
#include <utf8cpp/utf8.h>

#include <charconv>
#include <cmath>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <system_error>

#include "platform/owner_file.h"
#include "platform/secure_random.h"

namespace platform {
namespace {

constexpr std::size_t kMaxFileBytes = 4 * 1024 * 1024;
// Binds a seal to this use, so that a hash made for anything else never passes as one.
constexpr std::string_view kSealContext = "quelbrine preference v1";

// Guards both keys and string values. The UTF-8 test matters to save as well: the JSON dump throws
// on invalid UTF-8, and save catches only std::system_error.
bool acceptable(std::string_view text, std::size_t maxBytes) {
  return text.size() <= maxBytes && text.find('\0') == std::string_view::npos &&
         utf8::is_valid(text.begin(), text.end());
}

template <typename Number>
std::optional<Number> parseNumber(std::string_view text) {
  Number value{};
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  // The number must fill the whole text: "12" gives 12, while "12x", " 12" and an empty text give
  // nullopt, as does a value too large for the type.
  if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

// Without a precision, to_chars writes the shortest text that from_chars reads back as the same
// value, so 0.1f is stored as "0.1" and survives the round trip in any locale.
template <typename Number>
std::string numberText(Number value) {
  char buffer[64];
  const auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, value);
  return error == std::errc() ? std::string(buffer, end) : std::string();
}

std::string typeName(char type) {
  switch (type) {
    case 'i':
      return "int";
    case 'f':
      return "float";
    default:
      return "string";
  }
}

// The inverse of typeName. It returns only characters that are enumerators of Type, which is what
// lets load cast the result.
std::optional<char> typeNamed(std::string_view name) {
  if (name == "int") return 'i';
  if (name == "float") return 'f';
  if (name == "string") return 's';
  return std::nullopt;
}

}  // namespace

PreferenceStore PreferenceStore::plain(std::filesystem::path file) { return PreferenceStore(std::move(file), false); }

PreferenceStore PreferenceStore::tamperEvident(std::filesystem::path file) {
  return PreferenceStore(std::move(file), true);
}

PreferenceStore::PreferenceStore(std::filesystem::path file, bool tamperEvident)
    : file_(std::move(file)), tamperEvident_(tamperEvident) {
  requireSodium();
  load();
}

void PreferenceStore::setPrivateKey(std::string_view privateKey) {
  if (!tamperEvident_) return;
  // The private key may be any text: hashing it gives a key of the length the keyed hash wants.
  Seal key;
  crypto_generichash(key.data(), key.size(), reinterpret_cast<const unsigned char*>(privateKey.data()),
                     privateKey.size(), nullptr, 0);
  // Entries already in the map are not sealed again: after a change of key, those sealed with the
  // former one read as unset until they are set anew.
  sealKey_ = key;
}

int PreferenceStore::getInt(std::string_view key, int fallback) const {
  const auto text = read(key, Type::Int);
  return text ? parseNumber<int>(*text).value_or(fallback) : fallback;
}

float PreferenceStore::getFloat(std::string_view key, float fallback) const {
  const auto text = read(key, Type::Float);
  if (!text) return fallback;
  const auto value = parseNumber<float>(*text);
  // from_chars also accepts "inf" and "nan", which setFloat refuses but an edited file may hold;
  // they give the fallback.
  return value && std::isfinite(*value) ? *value : fallback;
}

std::string PreferenceStore::getString(std::string_view key, std::string_view fallback) const {
  return read(key, Type::String).value_or(std::string(fallback));
}

// The type plays no part here: a key that holds an int is present, although getString would give
// its fallback for it.
bool PreferenceStore::hasKey(std::string_view key) const {
  const auto found = entries_.find(key);
  return found != entries_.end() && sealed(found->second, key);
}

PreferenceChange PreferenceStore::setInt(std::string_view key, int value) {
  return put(key, Type::Int, numberText(value));
}

PreferenceChange PreferenceStore::setFloat(std::string_view key, float value) {
  if (!std::isfinite(value)) {
    spdlog::warn("preference {} refused: {} is not a finite number", key, value);
    return PreferenceChange::Refused;
  }
  return put(key, Type::Float, numberText(value));
}

PreferenceChange PreferenceStore::setString(std::string_view key, std::string_view value) {
  if (!acceptable(value, kMaxTextBytes)) {
    spdlog::warn("preference {} refused: its text is oversized, holds a NUL or is not UTF-8", key);
    return PreferenceChange::Refused;
  }
  return put(key, Type::String, std::string(value));
}

PreferenceChange PreferenceStore::deleteKey(std::string_view key) {
  const auto found = entries_.find(key);
  // Deleting a key that is not there counts as Stored and does not touch the file.
  if (found == entries_.end()) return PreferenceChange::Stored;
  entries_.erase(found);
  return save();
}

PreferenceChange PreferenceStore::deleteAll() {
  entries_.clear();
  return save();
}

PreferenceChange PreferenceStore::put(std::string_view key, Type type, std::string text) {
  if (!acceptable(key, kMaxKeyBytes) || key.empty()) {
    spdlog::warn("a preference key was refused: it is empty, oversized, holds a NUL or is not UTF-8");
    return PreferenceChange::Refused;
  }
  // sealOf dereferences sealKey_ unchecked, so this test has to come before it.
  if (tamperEvident_ && !sealKey_) {
    spdlog::error("preference {} not stored: the tamper-evident store has no private key yet", key);
    return PreferenceChange::Refused;
  }
  // The seal is computed before the next statement moves the text away.
  std::string seal = tamperEvident_ ? sealOf(key, type, text) : std::string();
  entries_.insert_or_assign(std::string(key), Entry{type, std::move(text), std::move(seal)});
  // The map has changed by now, so after NotWritten the new value can still be read, and the next
  // successful save writes it too.
  return save();
}

std::optional<std::string> PreferenceStore::read(std::string_view key, Type type) const {
  const auto found = entries_.find(key);
  if (found == entries_.end() || found->second.type != type || !sealed(found->second, key)) return std::nullopt;
  return found->second.text;
}

bool PreferenceStore::sealed(const Entry& entry, std::string_view key) const {
  if (!tamperEvident_) return true;
  if (!sealKey_) return false;
  const std::string expected = sealOf(key, entry.type, entry.text);
  // A seal from the file can have any length, and sodium_memcmp reads expected.size() bytes from
  // both sides, so the sizes are compared first. Its running time does not tell where the two
  // differ.
  return entry.seal.size() == expected.size() &&
         sodium_memcmp(entry.seal.data(), expected.data(), expected.size()) == 0;
}

std::string PreferenceStore::sealOf(std::string_view key, Type type, std::string_view text) const {
  // Each part goes in with its length, so that no two different entries hash the same bytes.
  crypto_generichash_state state;
  crypto_generichash_init(&state, sealKey_->data(), sealKey_->size(), crypto_generichash_BYTES);
  const auto add = [&state](std::string_view part) {
    // Key "xs" with string "1" and key "x" with string "s1" would both run together as "xss1";
    // with lengths they hash as "2:xs1:s1:1" and "1:x1:s2:s1".
    const std::string length = std::to_string(part.size()) + ":";
    crypto_generichash_update(&state, reinterpret_cast<const unsigned char*>(length.data()), length.size());
    crypto_generichash_update(&state, reinterpret_cast<const unsigned char*>(part.data()), part.size());
  };
  add(kSealContext);
  // With key and type under the seal, a value and its seal copied to another key, or given another
  // type, no longer match.
  add(key);
  add(std::string(1, static_cast<char>(type)));
  add(text);
  Seal hash;
  crypto_generichash_final(&state, hash.data(), hash.size());
  return hexOf(hash);
}

void PreferenceStore::load() {
  std::optional<std::string> bytes;
  try {
    bytes = readFile(file_, kMaxFileBytes);
  } catch (const std::length_error& error) {
    spdlog::error("preferences damaged: {}", error.what());
  }
  // Without bytes the file is either missing, which is a normal empty store, or too large. The
  // second case goes on: the empty text does not parse, so the file is set aside like any damaged
  // one. Other read errors leave the constructor as std::system_error.
  if (!bytes && !std::filesystem::exists(file_)) return;
  const nlohmann::json document = nlohmann::json::parse(bytes.value_or(""), nullptr, false);
  if (!document.is_object()) {
    // Kept aside rather than overwritten, so that what was in it can still be looked at.
    std::filesystem::path aside = file_;
    aside += ".damaged";
    std::error_code ignored;
    std::filesystem::rename(file_, aside, ignored);
    spdlog::error("preferences in {} are damaged and start empty; the old file is {}", file_.string(), aside.string());
    return;
  }
  for (const auto& [key, item] : document.items()) {
    if (!item.is_object() || !item.contains("type") || !item.contains("value") || !item["type"].is_string() ||
        !item["value"].is_string()) {
      // A malformed item is skipped without failing the rest. It also vanishes from the file at
      // the next save, which writes only what is in entries_.
      continue;
    }
    const auto type = typeNamed(item["type"].get<std::string>());
    if (!type) continue;
    // A missing seal becomes an empty one, which never equals a computed seal: a tamper-evident
    // store then treats the entry as unset.
    std::string seal = item.contains("seal") && item["seal"].is_string() ? item["seal"].get<std::string>() : "";
    entries_.insert_or_assign(key, Entry{static_cast<Type>(*type), item["value"].get<std::string>(), seal});
  }
}

PreferenceChange PreferenceStore::save() {
  // The ordered kind keeps "type", "value" and "seal" in the order they are added below; the keys
  // follow the sorted order of the map.
  nlohmann::ordered_json document = nlohmann::ordered_json::object();
  for (const auto& [key, entry] : entries_) {
    auto& item = document[key];
    item["type"] = typeName(static_cast<char>(entry.type));
    item["value"] = entry.text;
    if (tamperEvident_) item["seal"] = entry.seal;
  }
  try {
    replaceFile(file_, document.dump(1, '\t') + "\n");
    writeFailed_ = false;
    return PreferenceChange::Stored;
  } catch (const std::system_error& error) {
    writeFailed_ = true;
    spdlog::error("preferences not saved: {}", error.what());
    return PreferenceChange::NotWritten;
  }
}

}  // namespace platform
