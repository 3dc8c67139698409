#pragma once

#include <array>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace platform {

enum class PreferenceChange {
  Stored,      // in memory and on disk
  Refused,     // bad input, or a tamper-evident store without its key: nothing changed
  NotWritten,  // in memory, but the file could not be written (see writeFailed)
};

// A key-value store of the player's choices on this device, kept in one file that only its owner can read.
// Every change is written at once, by atomic replacement. Reading a key that is missing, or that holds a value
// of another type, gives the fallback.
//
// The tamper-evident kind keeps a keyed hash beside each value: a value changed outside the game, or sealed with
// another private key, reads as unset. It refuses to read or write until it has its private key.
class PreferenceStore {
 public:
  static PreferenceStore plain(std::filesystem::path file);
  static PreferenceStore tamperEvident(std::filesystem::path file);

  // The key that seals and checks the values of a tamper-evident store; a plain store ignores it.
  void setPrivateKey(std::string_view privateKey);

  int getInt(std::string_view key, int fallback = 0) const;
  float getFloat(std::string_view key, float fallback = 0) const;
  std::string getString(std::string_view key, std::string_view fallback = {}) const;
  bool hasKey(std::string_view key) const;

  // A key or text that is not valid UTF-8, holds a NUL or is oversized, and a float that is not finite, are
  // refused and logged: the store stays as it was.
  PreferenceChange setInt(std::string_view key, int value);
  PreferenceChange setFloat(std::string_view key, float value);
  PreferenceChange setString(std::string_view key, std::string_view value);
  PreferenceChange deleteKey(std::string_view key);
  PreferenceChange deleteAll();

  // True when the last write to the file failed (a full disk, say). The values stay in memory, and the next
  // change writes them all again.
  bool writeFailed() const { return writeFailed_; }

  static constexpr std::size_t kMaxKeyBytes = 256;
  static constexpr std::size_t kMaxTextBytes = 64 * 1024;

 private:
  enum class Type : char { Int = 'i', Float = 'f', String = 's' };
  struct Entry {
    Type type;
    std::string text;
    std::string seal;  // hex of the keyed hash; empty in a plain store
  };
  using Seal = std::array<unsigned char, 32>;

  PreferenceStore(std::filesystem::path file, bool tamperEvident);
  void load();
  PreferenceChange put(std::string_view key, Type type, std::string text);
  std::optional<std::string> read(std::string_view key, Type type) const;
  bool sealed(const Entry& entry, std::string_view key) const;
  std::string sealOf(std::string_view key, Type type, std::string_view text) const;
  PreferenceChange save();

  std::filesystem::path file_;
  bool tamperEvident_;
  std::optional<Seal> sealKey_;
  std::map<std::string, Entry, std::less<>> entries_;
  bool writeFailed_ = false;
};

}  // namespace platform
