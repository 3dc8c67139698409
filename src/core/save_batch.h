#pragma once

#include <tsl/ordered_map.h>

#include <cstdint>
#include <map>
#include <string>

namespace quelbrine {

// The pending save batch: record key to the JSON text of the whole record, at most kMaxKeys keys. Each entry
// remembers which change it holds, so that a write takes away only what it carried and a record queued while
// the write was under way stays pending.
class SaveBatch {
 public:
  static constexpr std::size_t kMaxKeys = 10;
  using Entries = tsl::ordered_map<std::string, std::string>;
  // Which change of each key a write carried.
  using Carried = std::map<std::string, std::uint64_t>;

  // Merges `update` in its order; once the batch holds kMaxKeys keys, the rest of the call is dropped, replacements
  // of keys already held included.
  void merge(const Entries& update);
  void put(const std::string& key, std::string json) { merge(Entries{{key, std::move(json)}}); }

  bool empty() const { return entries_.empty(); }
  std::size_t size() const { return entries_.size(); }
  bool contains(const std::string& key) const { return entries_.contains(key); }
  const std::string& at(const std::string& key) const { return entries_.at(key).json; }

  // What to write now, and which changes it carries.
  Entries texts() const;
  Carried carried() const;
  // The write of `carried` has succeeded: those changes are no longer pending.
  void written(const Carried& carried);

 private:
  struct Entry {
    std::string json;
    std::uint64_t change = 0;
  };
  tsl::ordered_map<std::string, Entry> entries_;
  std::uint64_t changes_ = 0;
};

}  // namespace quelbrine
