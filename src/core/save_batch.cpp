/*
 * Numbers each merged entry from one growing counter, so that written can compare the number a
 * write carried with the entry's present one.
 */
#include "core/save_batch.h"

namespace quelbrine {

void SaveBatch::merge(const Entries& update) {
  for (const auto& [key, json] : update) {
    if (entries_.size() >= kMaxKeys) return;
    entries_.insert_or_assign(key, Entry{json, ++changes_});
  }
}

SaveBatch::Entries SaveBatch::texts() const {
  Entries texts;
  for (const auto& [key, entry] : entries_) texts.insert_or_assign(key, entry.json);
  return texts;
}

SaveBatch::Carried SaveBatch::carried() const {
  Carried carried;
  for (const auto& [key, entry] : entries_) carried.emplace(key, entry.change);
  return carried;
}

void SaveBatch::written(const Carried& carried) {
  // A key carried as change 3 and queued again as change 5 no longer matches, so its newer text
  // stays.
  for (const auto& [key, change] : carried)
    if (const auto found = entries_.find(key); found != entries_.end() && found->second.change == change)
      entries_.erase(found);
}

}  // namespace quelbrine
