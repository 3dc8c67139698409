/*
 * Keeps the list of enabled colliders and turns their movement between two updates into enter,
 * stay and exit messages. An update first refreshes where each collider is, then settles the known
 * contacts, sweeps for new ones, sorts the resulting events and only then delivers them. Entries
 * and contacts are tied by ids instead of pointers, because the messages run game code that can
 * change both lists. contactsOf creates the system on first use and hooks its update into the
 * world's step and tween stages.
 */
#include "engine/physics/contacts.h"

#include <algorithm>
#include <numeric>
#include <set>
#include <utility>

#include "engine/scene/object.h"
#include "engine/scene/world.h"

namespace engine::physics {
namespace {

constexpr const char* kEnter = "OnContactEnter";
constexpr const char* kStay = "OnContactStay";
constexpr const char* kExit = "OnContactExit";

bool isCircle(const Shape& shape) { return std::holds_alternative<Circle>(shape); }

// Boxes that share only an edge overlap too: shapes touching there are in contact.
bool overlap(const Rect& a, const Rect& b) {
  return a.min.x <= b.max.x && b.min.x <= a.max.x && a.min.y <= b.max.y && b.min.y <= a.max.y;
}

}  // namespace

// Each call takes a new id, so a collider that is disabled and enabled again counts as a new one,
// and contacts of its old id no longer find an entry.
void Contacts::add(Collider& collider) {
  const Shape now = collider.worldShape();
  // Until it is first looked at a new collider has not moved: it is not swept from wherever it was made.
  entries_.push_back({nextId_++, collider, collider.object().handle(), now, now, true});
}

// Only the entry goes. Its contacts stay listed until findLasting misses the id and reports their
// exit.
void Contacts::remove(Collider& collider) {
  std::erase_if(entries_,
                [&collider](const Entry& entry) { return !entry.collider || entry.collider.get() == &collider; });
}

// The pointer leads into entries_, so it must not be kept across anything that adds or removes an
// entry.
const Contacts::Entry* Contacts::entry(std::uint64_t id) const {
  const auto found = std::find_if(entries_.begin(), entries_.end(), [id](const Entry& e) { return e.id == id; });
  return found == entries_.end() || !found->collider ? nullptr : &*found;
}

void Contacts::update(bool enteringOnly) {
  // From here until delivery every entry has a live collider, which is why the code below follows
  // the handles unchecked.
  std::erase_if(entries_, [](const Entry& entry) { return !entry.collider; });
  for (Entry& entry : entries_) {
    entry.now = entry.collider->worldShape();
    if (entry.fresh) entry.before = entry.now;
    entry.fresh = false;
  }

  std::vector<Event> events;
  // Known contacts are settled before new ones are added; the other way round a new contact would
  // get a stay along with its enter.
  if (!enteringOnly) findLasting(events);
  findEntered(events);
  // This must wait until the sweeps are done, as they need the old place. It also happens in a
  // tween tick, so the next sweep starts where this one ended.
  for (Entry& entry : entries_) entry.before = entry.now;

  // Kinds compare in the order of their enumerators. The sort is stable, so events of equal kind
  // and time stay in the order they were found.
  std::stable_sort(events.begin(), events.end(), [](const Event& x, const Event& y) {
    if (x.kind != y.kind) return x.kind < y.kind;
    return x.when < y.when;
  });
  // Receivers may destroy objects or toggle colliders; the loop is unharmed because it walks a
  // local list that holds handles and ids.
  for (const Event& event : events) deliver(event);
}

void Contacts::findLasting(std::vector<Event>& events) {
  std::vector<Contact> kept;
  for (const Contact& contact : contacts_) {
    const Entry* a = entry(contact.a);
    const Entry* b = entry(contact.b);
    // Whether a contact lasts depends on where the shapes are now, not on the path between.
    const bool lasts = a && b && touching(a->now, b->now);
    events.push_back({lasts ? Kind::Stay : Kind::Exit, contact.a, contact.b, contact.objectA, contact.objectB, 0});
    if (lasts) kept.push_back(contact);
  }
  contacts_ = std::move(kept);
}

void Contacts::findEntered(std::vector<Event>& events) {
  std::set<std::pair<std::uint64_t, std::uint64_t>> known;
  for (const Contact& contact : contacts_) known.emplace(contact.a, contact.b);

  // Sweep and prune along x over the boxes that each collider swept since the last update.
  std::vector<Rect> swept(entries_.size());
  // A circle of radius 5 that went from x = 0 to x = 100 gets a box from -5 to 105.
  for (std::size_t i = 0; i < entries_.size(); ++i)
    swept[i] = bounds(entries_[i].before).united(bounds(entries_[i].now));
  std::vector<std::size_t> order(entries_.size());
  std::iota(order.begin(), order.end(), 0);
  std::sort(order.begin(), order.end(),
            [&swept](std::size_t x, std::size_t y) { return swept[x].min.x < swept[y].min.x; });

  for (std::size_t i = 0; i < order.size(); ++i) {
    const Entry& first = entries_[order[i]];
    // The boxes are sorted by left edge, so the first one that starts beyond this right edge ends
    // the search: all later ones start at least as far right.
    for (std::size_t j = i + 1; j < order.size() && swept[order[j]].min.x <= swept[order[i]].max.x; ++j) {
      const Entry& second = entries_[order[j]];
      if (!first.collider->trigger || !second.collider->trigger) continue;
      if (!isCircle(first.now) && !isCircle(second.now)) continue;
      if (first.object == second.object) continue;  // two areas of one object never touch each other
      if (!overlap(swept[order[i]], swept[order[j]])) continue;
      // The smaller id goes first, giving a pair one key whichever side the sweep meets first: 7
      // and 3 become {3, 7}.
      const auto [low, high] = std::minmax(first.id, second.id);
      if (known.contains({low, high})) continue;
      const auto when = firstTouch(first.before, first.now, second.before, second.now);
      if (!when) continue;
      const Entry& a = first.id == low ? first : second;
      const Entry& b = first.id == low ? second : first;
      contacts_.push_back({low, high, a.object, b.object});
      events.push_back({Kind::Enter, low, high, a.object, b.object, *when});
    }
  }
}

void Contacts::deliver(const Event& event) {
  // Each side is asked again before it is told: the message to the first may have destroyed either.
  if (event.kind == Kind::Exit) {
    if (event.first) event.first->send(kExit, event.second.get());
    if (event.second) event.second->send(kExit, event.first.get());
    return;
  }
  if (event.kind == Kind::Stay) {
    if (event.first && event.second) event.first->send(kStay, event.second.get());
    if (event.first && event.second) event.second->send(kStay, event.first.get());
    return;
  }
  // A side that was never told of the enter is never told of an exit either.
  if (!event.first || !event.second) return forget(event.a, event.b);
  event.first->send(kEnter, event.second.get());
  // The second side has heard nothing yet, so the contact is dropped. Had the second gone instead,
  // the contact would stay, since the first was told and is owed an exit.
  if (!event.first) return forget(event.a, event.b);
  if (event.second) event.second->send(kEnter, event.first.get());
}

void Contacts::forget(std::uint64_t a, std::uint64_t b) {
  std::erase_if(contacts_, [a, b](const Contact& contact) { return contact.a == a && contact.b == b; });
}

std::vector<Collider*> Contacts::at(Vec2 world) const {
  std::vector<Collider*> found;
  for (auto entry = entries_.rbegin(); entry != entries_.rend(); ++entry)
    if (Collider* collider = entry->collider.get(); collider && collider->contains(world)) found.push_back(collider);
  return found;
}

// Both stages hold a reference to the attached system, so it has to live as long as they can run.
Contacts& contactsOf(World& world) {
  if (Contacts* contacts = world.system<Contacts>()) return *contacts;
  Contacts& contacts = world.attach(std::make_unique<Contacts>());
  world.addStepStage(Contacts::kStepStage, [&contacts] { contacts.update(false); });
  world.addTweenStage(Contacts::kTweenStage, [&contacts] { contacts.update(true); });
  return contacts;
}

}  // namespace engine::physics
