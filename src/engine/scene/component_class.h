#pragma once

#include <functional>
#include <initializer_list>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <utility>
#include <vector>

#include "engine/scene/component.h"
#include "engine/scene/field_text.h"
#include "engine/scene/handle.h"
#include "engine/scene/object.h"

namespace engine {

// One template field of a component class. A value field takes text; a reference field takes an object
// (bound later by the loader, by path or by `field="..."`), and a list field collects every object bound to it.
struct FieldInfo {
  std::function<void(Component&, std::string_view)> fromText;  // value fields
  std::function<void(Component&, Object&)> bind;               // reference and list fields
  bool list = false;
  bool isReference() const { return static_cast<bool>(bind); }
};

// A message a component class answers; the argument is an object or none.
using MessageHandler = std::function<void(Component&, Object*)>;

// What the engine knows of a component class: its name, how to make one, its fields and its messages.
struct ComponentClassInfo {
  std::string name;
  std::function<std::unique_ptr<Component>()> make;  // empty for an abstract class
  std::vector<std::string> fieldOrder;               // names in declaration order
  std::map<std::string, FieldInfo, std::less<>> fields;
  std::map<std::string, MessageHandler, std::less<>> messages;

  const FieldInfo* field(std::string_view name) const {
    const auto found = fields.find(name);
    return found == fields.end() ? nullptr : &found->second;
  }
  const MessageHandler* message(std::string_view name) const {
    const auto found = messages.find(name);
    return found == messages.end() ? nullptr : &found->second;
  }
};

template <class T>
const ComponentClassInfo& componentClassOf();

// The declaration of a component class, one line a field or message:
//
//   static void describe(engine::ComponentClass<TolvicBtn> c) {
//     c.field("target", &TolvicBtn::target).field("message", &TolvicBtn::message).field("scalerate",
//     &TolvicBtn::scalerate); c.message("OnClick", &TolvicBtn::onClick);
//   }
//
// A derived class calls its base's describe first (the class converts); one that declares nothing has its base's.
// Fields of numbers, bool, std::string, Vec2 ("x y") and Color ("#rrggbb[aa]") read text; an enum is given
// its names; Handle<Object> and Handle<C> (C a component, found on the bound object) are references, and
// std::vector of either is a list. A member function taking one value is a field too (a setter).
template <class T>
class ComponentClass {
 public:
  explicit ComponentClass(ComponentClassInfo& info) : info_(&info) {}
  template <class D>
  requires std::derived_from<D, T> ComponentClass(ComponentClass<D> derived) : info_(derived.info_) {}

  template <class M, class B>
  requires std::derived_from<T, B> ComponentClass& field(std::string name, M B::*member) {
    if constexpr (std::is_member_function_pointer_v<M B::*>) {
      return setter(std::move(name), member);
    } else {
      FieldInfo field;
      if constexpr (isHandle<M>::value) {
        field.bind = [member](Component& c, Object& object) { self<B>(c).*member = referenceTo<M>(object); };
      } else if constexpr (isHandleList<M>::value) {
        field.list = true;
        field.bind = [member](Component& c, Object& object) {
          (self<B>(c).*member).push_back(referenceTo<typename M::value_type>(object));
        };
      } else {
        static_assert(TextField<M>, "a field of this type needs a FieldText<T> parser or enum names");
        field.fromText = [member](Component& c, std::string_view text) {
          self<B>(c).*member = FieldText<M>::parse(text);
        };
      }
      return add(std::move(name), std::move(field));
    }
  }

  // An enum field, with the names it is written by.
  template <class E, class B>
  requires std::is_enum_v<E> && std::derived_from<T, B> ComponentClass& field(
      std::string name, E B::*member, std::initializer_list<std::pair<std::string_view, E>> names) {
    std::vector<std::pair<std::string, E>> table;
    for (const auto& [text, value] : names) table.emplace_back(text, value);
    FieldInfo field;
    field.fromText = [member, table = std::move(table)](Component& c, std::string_view text) {
      for (const auto& [written, value] : table)
        if (written == text) {
          self<B>(c).*member = value;
          return;
        }
      throw std::invalid_argument("\"" + std::string(text) + "\" is not one of its names");
    };
    return add(std::move(name), std::move(field));
  }

  template <class B>
  requires std::derived_from<T, B> ComponentClass& message(std::string name, void (B::*handler)()) {
    return addMessage(std::move(name), [handler](Component& c, Object*) { (self<B>(c).*handler)(); });
  }
  template <class B>
  requires std::derived_from<T, B> ComponentClass& message(std::string name, void (B::*handler)(Object*)) {
    return addMessage(std::move(name), [handler](Component& c, Object* argument) { (self<B>(c).*handler)(argument); });
  }

 private:
  template <class U>
  friend class ComponentClass;

  template <class M>
  struct isHandle : std::false_type {};
  template <class M>
  struct isHandle<Handle<M>> : std::true_type {};
  template <class M>
  struct isHandleList : std::false_type {};
  template <class M>
  struct isHandleList<std::vector<Handle<M>>> : std::true_type {};

  // Through T, so that a field or message of a base beside Component (a mixin) is reached too.
  template <class B>
  static B& self(Component& c) {
    return static_cast<T&>(c);
  }

  template <class H>
  static H referenceTo(Object& object);

  template <class V, class B>
  ComponentClass& setter(std::string name, void (B::*set)(V)) {
    using Value = std::remove_cvref_t<V>;
    FieldInfo field;
    field.fromText = [set](Component& c, std::string_view text) { (self<B>(c).*set)(FieldText<Value>::parse(text)); };
    return add(std::move(name), std::move(field));
  }

  ComponentClass& add(std::string name, FieldInfo field) {
    if (!info_->fields.contains(name)) info_->fieldOrder.push_back(name);
    info_->fields[std::move(name)] = std::move(field);
    return *this;
  }
  ComponentClass& addMessage(std::string name, MessageHandler handler) {
    info_->messages[std::move(name)] = std::move(handler);
    return *this;
  }

  ComponentClassInfo* info_;
};

// Every component class known by name, for templates and scenes.
class ComponentRegistry {
 public:
  static ComponentRegistry& global();

  // A second class of the same name throws std::logic_error.
  void add(const ComponentClassInfo& info);
  const ComponentClassInfo* find(std::string_view name) const;
  // Throws std::invalid_argument naming the class when there is none, or when it is abstract.
  const ComponentClassInfo& get(std::string_view name) const;

 private:
  std::map<std::string, const ComponentClassInfo*, std::less<>> classes_;
};

template <class T>
template <class H>
H ComponentClass<T>::referenceTo(Object& object) {
  if constexpr (std::same_as<H, Handle<Object>>) {
    return object;
  } else {
    using Target = std::remove_pointer_t<decltype(std::declval<H>().get())>;
    if (Target* found = object.get<Target>()) return *found;
    throw std::invalid_argument("object \"" + object.name() + "\" has no " + componentClassOf<Target>().name);
  }
}

namespace detail {
template <class T>
ComponentClassInfo& mutableClassOf() {
  static ComponentClassInfo info = [] {
    ComponentClassInfo built;
    built.name = typeid(T).name();
    if constexpr (std::is_default_constructible_v<T> && !std::is_abstract_v<T>)
      built.make = [] { return std::unique_ptr<Component>(std::make_unique<T>()); };
    if constexpr (requires(ComponentClass<T> c) { T::describe(c); }) T::describe(ComponentClass<T>(built));
    return built;
  }();
  return info;
}
}  // namespace detail

template <class T>
const ComponentClassInfo& componentClassOf() {
  return detail::mutableClassOf<T>();
}

template <class T>
bool registerComponent(std::string_view name) {
  ComponentClassInfo& info = detail::mutableClassOf<T>();
  info.name = name;
  ComponentRegistry::global().add(info);
  return true;
}

}  // namespace engine

// Registers a component class under its own name; put it in the class's .cpp file, in its namespace.
#define ENGINE_COMPONENT(Type) \
  [[maybe_unused]] static const bool engineComponent##Type = ::engine::registerComponent<Type>(#Type)
