#pragma once

#include <memory>
#include <string_view>

#include "engine/scene/handle.h"
#include "engine/scene/routine.h"

namespace engine {

class Object;
class World;
struct ComponentClassInfo;

// A behaviour on an object. A class derives from this, overrides the hooks it needs, lists its template
// fields and messages in `static void describe(ComponentClass<Self>&)` and registers itself with
// ENGINE_COMPONENT (component_class.h).
//
// Life cycle, all on the main thread:
//   onWake     once, when the object is first active in the hierarchy (also when the component is disabled)
//   onEnable   each time object and component become active and enabled
//   onStart    once, before the first onStep or onFrame after the first onEnable
//   onStep     every fixed step of 0.02 s of engine time, while active and enabled
//   onFrame    every frame, while active and enabled
//   onDisable  on deactivation, destruction, scene change and quit (when it was enabled)
//   onDestroy  when it goes, if it ever woke
class Component {
 public:
  Component() = default;
  Component(const Component&) = delete;
  Component& operator=(const Component&) = delete;
  virtual ~Component();

  Object& object() const { return *object_; }
  World& world() const;
  const ComponentClassInfo& componentClass() const { return *class_; }

  // The component's own switch; it takes part only while its object is active in the hierarchy, too.
  bool enabled() const { return enabled_; }
  void setEnabled(bool enabled);
  bool activeAndEnabled() const { return hooked_; }

  // Calls this component's message `name` after `delay` s of engine time, or first after `delay` and then
  // every `period` s. Several calls that fall due in one step all run, in order (catch-up). An infinite
  // delay is legal and never fires. They go on while the object is inactive and are dropped with it.
  // An unknown message name throws std::invalid_argument.
  void invoke(std::string_view message, double delay);
  void invokeRepeating(std::string_view message, double delay, double period);
  void cancelInvoke(std::string_view message);
  void cancelInvoke();  // all of this component's
  bool isInvoking(std::string_view message) const;
  bool isInvoking() const;

  // Starts a waiting routine: it runs at once up to its first wait. On an object that is not active in
  // the hierarchy it does not run at all. Routines end when the object is deactivated or destroyed.
  void startRoutine(Routine routine);
  void stopRoutines();

  // Sends a message to this component alone; false when its class does not answer it.
  bool receive(std::string_view message, Object* argument = nullptr);

  template <class T>
  T* get() const;

  std::shared_ptr<const Lifetime> lifetime() const { return lifetime_; }

 protected:
  virtual void onWake() {}
  virtual void onEnable() {}
  virtual void onStart() {}
  virtual void onStep() {}
  virtual void onFrame() {}
  virtual void onDisable() {}
  virtual void onDestroy() {}

 private:
  friend class Object;
  friend class World;

  Object* object_ = nullptr;
  const ComponentClassInfo* class_ = nullptr;
  std::shared_ptr<Lifetime> lifetime_ = std::make_shared<Lifetime>();
  bool enabled_ = true;
  bool woken_ = false;
  bool started_ = false;
  bool hooked_ = false;       // onEnable ran, onDisable has not
  bool startQueued_ = false;  // waiting in the world's list of components to start
  int slot_ = -1;             // index in the world's list of enabled components
};

}  // namespace engine
