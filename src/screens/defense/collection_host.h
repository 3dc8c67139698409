#pragma once

#include <string>
#include <string_view>

#include "core/records.h"
#include "core/tables.h"

namespace quelbrine {

struct DefenseRecords;  // screens/defense/defense_records.h

enum class CollectionKind { House, Tower };

// What the house and tower screens ask of the scene that opened them.
class CollectionHost {
 public:
  virtual ~CollectionHost() = default;
  virtual const DefenseRecords& collection() const = 0;
  // The gold changed: the counter follows.
  virtual void UpdateGold() = 0;
  // The screen closed: its records are saved and the scene's house or tower is rebuilt.
  virtual void collectionClosed(CollectionKind kind) = 0;
  virtual void toast(std::string_view korean) = 0;
  virtual void effectSound(const std::string& clip) = 0;
};

}  // namespace quelbrine
