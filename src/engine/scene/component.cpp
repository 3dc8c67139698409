/*
 * Passes a component's requests on to whatever carries them out: switching goes to its object,
 * delayed messages to the world's timers, routines to the world's routines. Message names are
 * resolved through the component's class. Calls that go through world() need object_ to be set, as
 * it is dereferenced unchecked.
 */
#include "engine/scene/component.h"

#include <stdexcept>
#include <string>

#include "engine/scene/component_class.h"
#include "engine/scene/object.h"
#include "engine/scene/routines.h"
#include "engine/scene/timers.h"
#include "engine/scene/world.h"

namespace engine {
namespace {

// An unknown name throws while the arguments of schedule are still being evaluated, so no timer is
// added.
const MessageHandler& messageOf(const Component& component, std::string_view message) {
  const ComponentClassInfo& info = component.componentClass();
  if (const MessageHandler* handler = info.message(message)) return *handler;
  throw std::invalid_argument("component " + info.name + " has no message \"" + std::string(message) + "\"");
}

}  // namespace

Component::~Component() = default;

World& Component::world() const { return object_->world(); }

// Setting the current value again does nothing. Without an object only the flag is stored.
void Component::setEnabled(bool enabled) {
  if (enabled_ == enabled) return;
  enabled_ = enabled;
  if (!object_) return;
  if (enabled)
    object_->enableComponent(*this);
  else
    object_->disableComponent(*this);
}

void Component::invoke(std::string_view message, double delay) {
  world().timers().schedule(*this, message, messageOf(*this, message), delay, -1);
}

// A negative period is raised to 0, since invoke passes -1 to mean a single call: -0.5 becomes 0
// and still repeats.
void Component::invokeRepeating(std::string_view message, double delay, double period) {
  world().timers().schedule(*this, message, messageOf(*this, message), delay, period < 0 ? 0 : period);
}

void Component::cancelInvoke(std::string_view message) { world().timers().cancel(*this, message); }
void Component::cancelInvoke() { world().timers().cancel(*this); }
bool Component::isInvoking(std::string_view message) const { return world().timers().pending(*this, message); }
bool Component::isInvoking() const { return world().timers().pending(*this); }

void Component::startRoutine(Routine routine) { world().routines().start(*this, std::move(routine)); }
void Component::stopRoutines() { world().routines().stop(*this); }

// Returns false for a destroyed component too, even if its class knows the message.
bool Component::receive(std::string_view message, Object* argument) {
  const MessageHandler* handler = class_->message(message);
  if (!handler || !lifetime_->alive) return false;
  (*handler)(*this, argument);
  return true;
}

}  // namespace engine
